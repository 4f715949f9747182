#include "platform/printing/PrinterSettings.h"

#include <QScopeGuard>

#include <cups/ppd.h>

#include <sys/mman.h>
#include <unistd.h>

namespace corvane {

namespace {

QString textOf(const char* text, const char* otherwise) {
    return QString::fromUtf8(text && *text ? text : otherwise);
}

} // namespace

PrinterDescription describePrinter(const QByteArray& ppdText) {
    PrinterDescription d;
    if (ppdText.isEmpty())
        return d;
    // libcups reads the description from memory of its own.
    const int fd = memfd_create("printer-description", MFD_CLOEXEC);
    if (fd < 0)
        return d;
    auto closeFd = qScopeGuard([fd] { close(fd); });
    qsizetype written = 0;
    while (written < ppdText.size()) {
        const ssize_t n =
            write(fd, ppdText.constData() + written, size_t(ppdText.size() - written));
        if (n <= 0)
            return d;
        written += n;
    }
    if (lseek(fd, 0, SEEK_SET) != 0)
        return d;
        // PPDs are deprecated in libcups, but they are what the print server describes a queue
        // with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // Closed by libcups once it is read.
    closeFd.dismiss();
    ppd_file_t* ppd = ppdOpenFd(fd);
    if (!ppd)
        return d;
    ppdMarkDefaults(ppd);
    if (ppd_option_t* sizes = ppdFindOption(ppd, "PageSize")) {
        d.defaultPaper = QString::fromUtf8(sizes->defchoice);
        for (int i = 0; i < sizes->num_choices; ++i) {
            const ppd_choice_t& c = sizes->choices[i];
            const ppd_size_t* size = ppdPageSize(ppd, c.choice);
            if (!size || qstrcmp(c.choice, "Custom") == 0 || size->width <= 0 || size->length <= 0)
                continue;
            d.papers.append(PaperChoice{QString::fromUtf8(c.choice), textOf(c.text, c.choice),
                                        QSizeF(size->width, size->length),
                                        QMarginsF(size->left, size->length - size->top,
                                                  size->width - size->right, size->bottom)});
        }
    }
    const auto addOptions = [&d](ppd_group_t& group) {
        for (int i = 0; i < group.num_options; ++i) {
            const ppd_option_t& o = group.options[i];
            // The paper is chosen as a paper; the region follows it.
            if (qstrcmp(o.keyword, "PageSize") == 0 || qstrcmp(o.keyword, "PageRegion") == 0 ||
                o.num_choices < 1)
                continue;
            PrinterOption option{QString::fromUtf8(o.keyword),
                                 textOf(o.text, o.keyword),
                                 {},
                                 {},
                                 QString::fromUtf8(o.defchoice)};
            for (int c = 0; c < o.num_choices; ++c) {
                option.choices << QString::fromUtf8(o.choices[c].choice);
                option.texts << textOf(o.choices[c].text, o.choices[c].choice);
            }
            d.options.append(option);
        }
    };
    for (int g = 0; g < ppd->num_groups; ++g) {
        ppd_group_t& group = ppd->groups[g];
        // What the printer has installed is no setting of a job.
        if (qstrcmp(group.name, "InstallableOptions") == 0)
            continue;
        addOptions(group);
        for (int s = 0; s < group.num_subgroups; ++s)
            addOptions(group.subgroups[s]);
    }
    ppdClose(ppd);
#pragma GCC diagnostic pop
    return d;
}

const PaperChoice* paperNamed(const PrinterDescription& description, const QString& key) {
    for (const PaperChoice& paper : description.papers)
        if (paper.key == key)
            return &paper;
    return nullptr;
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

} // namespace corvane
