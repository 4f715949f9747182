#include "platform/printing/PrinterSettings.h"

#include "platform/printing/Subgroups.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <cups/ppd.h>

#include <algorithm>
#include <cmath>

#include <sys/mman.h>
#include <unistd.h>

// PPDs are deprecated in libcups, but they are what the print server describes a queue with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace corvane {

namespace {

// Opens a description from its text; libcups reads it from memory of its own. Null when it is
// none.
ppd_file_t* openDescription(const QByteArray& text) {
    if (text.isEmpty())
        return nullptr;
    const int fd = memfd_create("printer-description", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto closeFd = qScopeGuard([fd] { close(fd); });
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.constData() + written, size_t(text.size() - written));
        if (n <= 0)
            return nullptr;
        written += n;
    }
    if (lseek(fd, 0, SEEK_SET) != 0)
        return nullptr;
    // Closed by libcups once it is read.
    closeFd.dismiss();
    return ppdOpenFd(fd);
}

// A text of the description: the word given for it, else its own (after localising), else its
// English translation, else the keyword itself.
QString textOf(ppd_file_t* ppd, const char* text, const char* translationOf, const char* name,
               const char* keyword, const QString& word = {}) {
    if (!word.isEmpty())
        return word;
    if (text && *text)
        return QString::fromUtf8(text);
    if (ppd_attr_t* a = ppdFindAttr(ppd, translationOf, name); a && a->text[0])
        return QString::fromUtf8(a->text);
    return QString::fromUtf8(keyword);
}

// The resolution a choice's code sets ("<</HWResolution[1440 720]>>setpagedevice").
Resolution codeResolution(const char* code) {
    static const QRegularExpression form(
        QStringLiteral("/HWResolution\\s*\\[\\s*(\\d+(?:\\.\\d+)?)\\s+(\\d+(?:\\.\\d+)?)\\s*\\]"));
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(code ? code : ""));
    if (!m.hasMatch())
        return {};
    return Resolution{int(std::lround(m.captured(1).toDouble())),
                      int(std::lround(m.captured(2).toDouble()))};
}

QString pointsText(double v) {
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// Options (name, value...) as libcups keeps them; freed with cupsFreeOptions.
int cupsOptionsOf(const QString& paper, const QStringList& options, cups_option_t** out) {
    int count = 0;
    *out = nullptr;
    if (!paper.isEmpty())
        count = cupsAddOption("PageSize", paper.toUtf8().constData(), count, out);
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        count = cupsAddOption(options[i].toUtf8().constData(), options[i + 1].toUtf8().constData(),
                              count, out);
    return count;
}

// Whether an open description is one the print server generated for a driverless printer: the
// server names the file so and the printer "MODEL - IPP Everywhere", and says which version of it
// wrote it.
bool generated(ppd_file_t* ppd) {
    const ppd_attr_t* file = ppdFindAttr(ppd, "PCFileName", nullptr);
    const ppd_attr_t* version = ppdFindAttr(ppd, "cupsVersion", nullptr);
    return file && file->value && qstrcmp(file->value, "ippeve.ppd") == 0 && version &&
           ppd->nickname && QByteArray(ppd->nickname).endsWith(" - IPP Everywhere");
}

} // namespace

bool generatedForDriverless(const QByteArray& ppdText) {
    ppd_file_t* ppd = openDescription(ppdText);
    if (!ppd)
        return false;
    const bool made = generated(ppd);
    ppdClose(ppd);
    return made;
}

PrinterDescription describePrinter(const QByteArray& ppdText, const PrinterWords& given) {
    PrinterDescription d;
    ppd_file_t* ppd = openDescription(ppdText);
    if (!ppd)
        return d;
    auto closePpd = qScopeGuard([ppd] { ppdClose(ppd); });
    d.text = ppdText;
    // Words only for a description generated from what a driverless printer reports; a
    // vendor's description is shown as its vendor wrote it.
    const PrinterWords none;
    const PrinterWords& words = generated(ppd) ? given : none;
    // The description's texts in the user's language, where it has them.
    ppdLocalize(ppd);
    ppdMarkDefaults(ppd);
    if (ppd_option_t* sizes = ppdFindOption(ppd, "PageSize")) {
        d.defaultPaper = QString::fromUtf8(sizes->defchoice);
        for (int i = 0; i < sizes->num_choices; ++i) {
            const ppd_choice_t& c = sizes->choices[i];
            const ppd_size_t* size = ppdPageSize(ppd, c.choice);
            if (!size || qstrcmp(c.choice, "Custom") == 0 || size->width <= 0 || size->length <= 0)
                continue;
            d.papers.append(PaperChoice{QString::fromUtf8(c.choice),
                                        textOf(ppd, c.text, "en.PageSize", c.choice, c.choice,
                                               words.paper(QString::fromUtf8(c.choice))),
                                        QSizeF(size->width, size->length),
                                        QMarginsF(size->left, size->length - size->top,
                                                  size->width - size->right, size->bottom)});
        }
    }
    if (ppd->variable_sizes && ppd->custom_max[0] > 0 && ppd->custom_max[1] > 0) {
        d.custom.allowed = true;
        d.custom.minimum = QSizeF(ppd->custom_min[0], ppd->custom_min[1]);
        d.custom.maximum = QSizeF(ppd->custom_max[0], ppd->custom_max[1]);
        // Left, bottom, right, top in the description.
        d.custom.margins = QMarginsF(ppd->custom_margins[0], ppd->custom_margins[3],
                                     ppd->custom_margins[2], ppd->custom_margins[1]);
    }
    // The subgroup of an option, which libcups leaves in the group around it: its text in the
    // user's language where the description has it, else its own.
    const QHash<QString, Subgroup> subgroups = descriptionSubgroups(ppdText);
    const auto subgroupOf = [&](const char* keyword) {
        const auto found = subgroups.constFind(QString::fromUtf8(keyword));
        if (found == subgroups.cend())
            return QString();
        if (ppd_attr_t* a = ppdLocalizeAttr(ppd, "Translation", found->name.toUtf8().constData());
            a && a->text[0])
            return QString::fromUtf8(a->text);
        return found->text.isEmpty() ? found->name : found->text;
    };
    const auto addOptions = [&](ppd_group_t& group, const QString& groupText,
                                const QString& subgroupText) {
        for (int i = 0; i < group.num_options; ++i) {
            const ppd_option_t& o = group.options[i];
            // The paper is chosen as a paper; the region follows it.
            if (qstrcmp(o.keyword, "PageSize") == 0 || qstrcmp(o.keyword, "PageRegion") == 0 ||
                o.num_choices < 1)
                continue;
            PrinterOption option;
            option.keyword = QString::fromUtf8(o.keyword);
            option.text = textOf(ppd, o.text, "en.Translation", o.keyword, o.keyword,
                                 words.option(option.keyword));
            option.defaultChoice = QString::fromUtf8(o.defchoice);
            option.group = groupText;
            option.subgroup = subgroupText.isEmpty() ? subgroupOf(o.keyword) : subgroupText;
            option.order = o.order;
            const QByteArray translated = "en." + QByteArray(o.keyword);
            for (int c = 0; c < o.num_choices; ++c) {
                const ppd_choice_t& choice = o.choices[c];
                // A custom value of an option (other than the paper) is not offered.
                if (qstrcmp(choice.choice, "Custom") == 0)
                    continue;
                option.choices << QString::fromUtf8(choice.choice);
                option.texts << textOf(ppd, choice.text, translated.constData(), choice.choice,
                                       choice.choice,
                                       words.choice(option.keyword, option.choices.last()));
                option.resolutions << codeResolution(choice.code);
            }
            if (!option.choices.isEmpty())
                d.options.append(option);
        }
    };
    for (int g = 0; g < ppd->num_groups; ++g) {
        ppd_group_t& group = ppd->groups[g];
        // What the printer has installed is no setting of a job.
        if (qstrcmp(group.name, "InstallableOptions") == 0)
            continue;
        // The library puts options of no group in one of its own.
        const QString text =
            textOf(ppd, group.text, "en.Translation", group.name, group.name,
                   qstrcmp(group.name, "General") == 0 ? words.generalGroup() : QString());
        addOptions(group, text, {});
        for (int s = 0; s < group.num_subgroups; ++s)
            addOptions(group.subgroups[s], text,
                       textOf(ppd, group.subgroups[s].text, "en.Translation",
                              group.subgroups[s].name, group.subgroups[s].name));
    }
    return d;
}

QPageSize pageSizeOf(const PaperChoice& paper) {
    return QPageSize(paper.size, QPageSize::Point, paper.text, QPageSize::ExactMatch);
}

PaperChoice customPaper(const PrinterDescription& description, const QSizeF& points) {
    const CustomSizes& c = description.custom;
    if (!c.allowed)
        return {};
    const QSizeF size(std::clamp(points.width(), c.minimum.width(), c.maximum.width()),
                      std::clamp(points.height(), c.minimum.height(), c.maximum.height()));
    PaperChoice p;
    p.key = QStringLiteral("Custom.%1x%2").arg(pointsText(size.width()), pointsText(size.height()));
    p.text = QStringLiteral("%1 x %2 mm")
                 .arg(QString::number(size.width() * 25.4 / 72, 'f', 1),
                      QString::number(size.height() * 25.4 / 72, 'f', 1));
    p.size = size;
    p.margins = c.margins;
    return p;
}

PaperChoice paperNamed(const PrinterDescription& description, const QString& key) {
    for (const PaperChoice& paper : description.papers)
        if (paper.key == key)
            return paper;
    // "Custom.WxH" with a unit of its own, points without.
    static const QRegularExpression form(
        QStringLiteral("^Custom\\.(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)(in|cm|mm|pt)?$"));
    if (const QRegularExpressionMatch m = form.match(key); m.hasMatch()) {
        const QString unit = m.captured(3);
        const double perUnit = unit == QLatin1String("in")   ? 72.0
                               : unit == QLatin1String("cm") ? 72 / 2.54
                               : unit == QLatin1String("mm") ? 72 / 25.4
                                                             : 1.0;
        return customPaper(description,
                           QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * perUnit);
    }
    return {};
}

QString chosenValue(const PrinterOption& option, const QStringList& jobOptions) {
    for (qsizetype i = 0; i + 1 < jobOptions.size(); i += 2)
        if (jobOptions[i] == option.keyword && option.choices.contains(jobOptions[i + 1]))
            return jobOptions[i + 1];
    return option.defaultChoice;
}

QStringList jobOptionsOf(const PrinterDescription& description,
                         const QList<std::pair<QString, QString>>& choices) {
    QStringList options;
    for (const PrinterOption& option : description.options)
        for (const auto& [keyword, choice] : choices)
            if (keyword == option.keyword && choice != option.defaultChoice &&
                option.choices.contains(choice))
                options << keyword << choice;
    return options;
}

bool greyColourModel(const QString& choice) {
    return choice.contains(QStringLiteral("gray"), Qt::CaseInsensitive) ||
           choice.contains(QStringLiteral("grey"), Qt::CaseInsensitive) ||
           choice.contains(QStringLiteral("mono"), Qt::CaseInsensitive);
}

Resolution declaredResolution(const PrinterDescription& description, const QStringList& options) {
    Resolution declared;
    double order = -1e300;
    for (const PrinterOption& option : description.options) {
        const qsizetype at = option.choices.indexOf(chosenValue(option, options));
        if (at < 0 || at >= option.resolutions.size() || !option.resolutions[at].valid())
            continue;
        if (option.order >= order) {
            declared = option.resolutions[at];
            order = option.order;
        }
    }
    if (declared.valid())
        return declared;
    for (const PrinterOption& option : description.options)
        if (option.keyword == QLatin1String("Resolution"))
            return parseResolution(chosenValue(option, options));
    return {};
}

SavedDefaults savedDefaults(const PrinterDescription& description, const QStringList& destOptions) {
    SavedDefaults saved;
    QList<std::pair<QString, QString>> choices;
    for (qsizetype i = 0; i + 1 < destOptions.size(); i += 2) {
        const QString& name = destOptions[i];
        const QString& value = destOptions[i + 1];
        if (name == QLatin1String("PageSize") ||
            (name == QLatin1String("media") && saved.paper.isEmpty())) {
            // media may name the size with its source and type ("A4,Upper"): its first part.
            const QString paper = value.section(QLatin1Char(','), 0, 0);
            if (!paperNamed(description, paper).key.isEmpty())
                saved.paper = paper;
        } else {
            choices.append({name, value});
        }
    }
    saved.options = jobOptionsOf(description, choices);
    // A saved choice that needs what the printer does not have installed (two sides without a
    // duplexer) is not taken: the dialog would not offer it either.
    if (!saved.options.isEmpty()) {
        PrinterRules rules(description.text);
        for (qsizetype i = 0; i + 1 < saved.options.size();)
            if (rules.notInstalled(saved.options[i], saved.options[i + 1]))
                saved.options.remove(i, 2);
            else
                i += 2;
    }
    return saved;
}

struct PrinterRules::File {
    ppd_file_t* ppd = nullptr;
    ~File() {
        if (ppd)
            ppdClose(ppd);
    }
    // Marks the description's defaults, then the paper and options.
    void mark(const QString& paper, const QStringList& options) {
        ppdMarkDefaults(ppd);
        cups_option_t* marked = nullptr;
        const int count = cupsOptionsOf(paper, options, &marked);
        cupsMarkOptions(ppd, count, marked);
        cupsFreeOptions(count, marked);
    }
};

PrinterRules::PrinterRules(const QByteArray& ppd) : file_(std::make_unique<File>()) {
    file_->ppd = openDescription(ppd);
    if (file_->ppd)
        ppdMarkDefaults(file_->ppd);
}

PrinterRules::~PrinterRules() = default;

QStringList PrinterRules::conflicts(const QString& paper, const QStringList& options) {
    QStringList keywords;
    ppd_file_t* ppd = file_->ppd;
    if (!ppd)
        return keywords;
    file_->mark(paper, options);
    if (ppdConflicts(ppd) == 0)
        return keywords;
    for (int g = 0; g < ppd->num_groups; ++g) {
        const auto add = [&keywords](const ppd_group_t& group) {
            for (int i = 0; i < group.num_options; ++i)
                if (group.options[i].conflicted)
                    keywords << QString::fromUtf8(group.options[i].keyword);
        };
        add(ppd->groups[g]);
        for (int s = 0; s < ppd->groups[g].num_subgroups; ++s)
            add(ppd->groups[g].subgroups[s]);
    }
    // The paper's region is the paper.
    keywords.removeAll(QStringLiteral("PageRegion"));
    if (keywords.isEmpty() || (keywords.size() == 1 && keywords[0] == QLatin1String("PageSize")))
        return {};
    return keywords;
}

std::optional<QStringList> PrinterRules::resolved(const QString& paper, const QStringList& options,
                                                  const QString& keep) {
    ppd_file_t* ppd = file_->ppd;
    if (!ppd)
        return std::nullopt;
    file_->mark(paper, options);
    cups_option_t* marked = nullptr;
    int count = cupsOptionsOf(paper, options, &marked);
    const QByteArray keyword = keep.toUtf8();
    const char* kept = keyword.isEmpty() ? nullptr
                       : keep == QLatin1String("PageSize")
                           ? nullptr
                           : cupsGetOption(keyword.constData(), count, marked);
    const QByteArray keptChoice = kept ? QByteArray(kept) : QByteArray();
    const int ok = cupsResolveConflicts(ppd, kept ? keyword.constData() : nullptr,
                                        kept ? keptChoice.constData() : nullptr, &count, &marked);
    QStringList result;
    if (ok)
        for (int i = 0; i < count; ++i)
            result << QString::fromUtf8(marked[i].name) << QString::fromUtf8(marked[i].value);
    cupsFreeOptions(count, marked);
    if (!ok)
        return std::nullopt;
    return result;
}

bool PrinterRules::notInstalled(const QString& keyword, const QString& choice) {
    ppd_file_t* ppd = file_->ppd;
    if (!ppd)
        return false;
    if (ppdInstallableConflict(ppd, keyword.toUtf8().constData(), choice.toUtf8().constData()))
        return true;
    // Printing on both sides needs a duplexer, which descriptions name among what is installed
    // ("OptionDuplex", "Duplexer", "DuplexUnit"...) without always saying so in a rule.
    if (keyword != QLatin1String("Duplex") || choice == QLatin1String("None"))
        return false;
    ppd_group_t* installed = nullptr;
    for (int g = 0; g < ppd->num_groups; ++g)
        if (qstrcmp(ppd->groups[g].name, "InstallableOptions") == 0)
            installed = &ppd->groups[g];
    for (int i = 0; installed && i < installed->num_options; ++i) {
        const ppd_option_t& o = installed->options[i];
        if (!QByteArray(o.keyword).toLower().contains("duplex") || o.ui != PPD_UI_BOOLEAN)
            continue;
        const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, o.keyword);
        return marked && qstrcmp(marked->choice, "False") == 0;
    }
    return false;
}

} // namespace corvane

#pragma GCC diagnostic pop
