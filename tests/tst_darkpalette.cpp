// Every page and dialog read in a dark palette (the colours Debian's GTK platform theme gives Qt
// programs on an Adwaita-dark desktop) and in the light one: each text against what is behind it,
// and, in the dark palette, each control's outline and each radio button's and check box's
// indicator against the page. The light palette draws every pixel as it always has.

#include "app/About.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Errors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Wizard.h"
#include "print/PanelTexts.h"
#include "support/TestSupport.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace corvane;
using corvane::test::pathOf;

namespace {

// The palette of Qt's GTK 3 platform theme under GTK_THEME=Adwaita:dark: active, disabled and
// inactive colours of each role.
QPalette adwaitaDark() {
    struct Role {
        QPalette::ColorRole role;
        const char *active, *disabled, *inactive;
    };
    const Role roles[] = {
        {QPalette::WindowText, "#f0f0f0", "#828282", "#f0f0f0"},
        {QPalette::Button, "#323232", "#323232", "#323232"},
        {QPalette::Light, "#4b4b4b", "#4b4b4b", "#4b4b4b"},
        {QPalette::Midlight, "#2a2a2a", "#2a2a2a", "#2a2a2a"},
        {QPalette::Dark, "#212121", "#bebebe", "#212121"},
        {QPalette::Mid, "#262626", "#262626", "#262626"},
        {QPalette::Text, "#f0f0f0", "#828282", "#f0f0f0"},
        {QPalette::BrightText, "#4b4b4b", "#4b4b4b", "#4b4b4b"},
        {QPalette::ButtonText, "#f0f0f0", "#828282", "#f0f0f0"},
        {QPalette::Base, "#242424", "#323232", "#242424"},
        {QPalette::Window, "#323232", "#323232", "#323232"},
        {QPalette::Shadow, "#191919", "#252525", "#191919"},
        {QPalette::Highlight, "#308cc6", "#919191", "#308cc6"},
        {QPalette::HighlightedText, "#f0f0f0", "#f0f0f0", "#f0f0f0"},
        {QPalette::Link, "#308cc6", "#308cc6", "#308cc6"},
        {QPalette::LinkVisited, "#ff00ff", "#ff00ff", "#ff00ff"},
        {QPalette::AlternateBase, "#2b2b2b", "#2b2b2b", "#2b2b2b"},
        {QPalette::ToolTipBase, "#ffffdc", "#ffffdc", "#ffffdc"},
        {QPalette::ToolTipText, "#000000", "#000000", "#000000"},
        {QPalette::PlaceholderText, "#f0f0f0", "#f0f0f0", "#f0f0f0"},
    };
    QPalette p;
    for (const Role& r : roles) {
        p.setColor(QPalette::Active, r.role, QColor(QLatin1String(r.active)));
        p.setColor(QPalette::Disabled, r.role, QColor(QLatin1String(r.disabled)));
        p.setColor(QPalette::Inactive, r.role, QColor(QLatin1String(r.inactive)));
    }
    return p;
}

double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the area have: what the text or indicator sits on.
QRgb commonColour(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The strongest contrast against `ground` among the pixels of the area that `take` accepts
// (0 when there are none): a text's ink, an outline's line.
double strongest(const QImage& image, const QRect& area, QRgb ground,
                 const std::function<bool(int, int)>& take = {}) {
    double best = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!take || take(x, y))
                best = std::max(best, contrast(image.pixel(x, y) | 0xff000000u, ground));
    return best;
}

struct Reading {
    QString what; // window/control
    double value = 0;
};

// Whether a sibling laid over the widget covers it (the note panel over the custom size).
bool covered(const QWidget* w) {
    for (const QWidget* c = w; c->parentWidget() && !c->isWindow(); c = c->parentWidget()) {
        const auto siblings = c->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(c) + 1; i < siblings.size(); ++i) {
            const auto* s = qobject_cast<const QWidget*>(siblings[i]);
            if (s && s->isVisible() && !s->isWindow() && s->geometry().contains(c->geometry()))
                return true;
        }
    }
    return false;
}

// What one window shows: each text's contrast against what is behind it, and each control's
// outline and indicator against the ground around it.
struct Measures {
    QList<Reading> texts, outlines;
};

// CORVANE_TEST_SHOTS=DIR keeps what was measured there, as DIR/PALETTE-WINDOW.png.
void measureWindow(QWidget* window, Measures& m, const QString& shot) {
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const QString folder = qEnvironmentVariable("CORVANE_TEST_SHOTS"); !folder.isEmpty())
        image.save(folder + QLatin1Char('/') +
                   QString(shot).replace(QLatin1Char(' '), QLatin1Char('_')) +
                   QStringLiteral(".png"));
    const qreal ratio = image.devicePixelRatio();
    const auto toImage = [&](const QWidget* w, QRect r) {
        r.moveTopLeft(w->mapTo(window, r.topLeft()));
        return QRect(
            QPoint(qFloor(r.left() * ratio), qFloor(r.top() * ratio)),
            QPoint(qCeil((r.right() + 1) * ratio) - 1, qCeil((r.bottom() + 1) * ratio) - 1));
    };
    const auto text = [&](const QWidget* w, const QRect& r) {
        const QRect area = toImage(w, r);
        const QRgb ground = commonColour(image, area);
        const double c = strongest(image, area, ground);
        if (c > 1.0)
            m.texts.append({pathOf(w), c});
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || !w->isEnabled() || covered(w) || w->width() <= 0)
            continue;
        // The ground just around a control: its parent's colour beside it.
        const auto outline = [&](const QRect& r, bool round) {
            const QRect area = toImage(w, r);
            const QRgb ground = commonColour(
                image, area.adjusted(-qCeil(2 * ratio), 0, qCeil(2 * ratio), 0)
                           .intersected(QRect(area.left() - qCeil(2 * ratio), area.top(),
                                              qCeil(2 * ratio), area.height())));
            const double band = 2 * ratio;
            const QPointF centre = QRectF(area).center();
            const double radius = area.width() / 2.0;
            m.outlines.append({pathOf(w), strongest(image, area, ground, [&](int x, int y) {
                                   if (round) {
                                       const double d =
                                           std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                                       return d <= radius && d >= radius - band;
                                   }
                                   return x < area.left() + band || x > area.right() - band ||
                                          y < area.top() + band || y > area.bottom() - band;
                               })});
        };
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().isEmpty() && l->pixmap().isNull())
                text(l, l->contentsRect());
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton o;
            o.initFrom(r);
            text(r, r->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, r));
            outline(r->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, r), true);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton o;
            o.initFrom(c);
            text(c, c->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, c));
            outline(c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c), false);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text(b, b->rect().adjusted(3, 3, -3, -3));
            outline(b->rect(), false);
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.text = g->title();
            o.subControls = QStyle::SC_GroupBoxLabel;
            text(g,
                 g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g));
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox o;
            o.initFrom(box);
            if (!box->currentText().isEmpty())
                text(box, box->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                       QStyle::SC_ComboBoxEditField, box));
            outline(box->rect(), false);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            outline(spin->rect(), false);
        }
    }
}

QString lowest(const QList<Reading>& readings) {
    const Reading* low = nullptr;
    for (const Reading& r : readings)
        if (!low || r.value < low->value)
            low = &r;
    return low ? QStringLiteral("%1 %2").arg(low->value, 0, 'f', 2).arg(low->what) : QString();
}

// The names and links of the About dialog keep the colours the program has always given them,
// on its white: a pair fixed in every palette.
bool fixedPair(const QString& what) {
    static const QStringList fixed = {
        QStringLiteral("FDAbout/Label29"), QStringLiteral("FDAbout/Label30"),
        QStringLiteral("FDAbout/Label31"), QStringLiteral("FDAbout/Label32")};
    return fixed.contains(what);
}

// A window of the program, built in the application's palette, with a photo in the list and
// every text it shows filled in.
struct Program {
    Program() {
        QImage photo(64, 48, QImage::Format_RGB888);
        photo.fill(QColor(40, 120, 200));
        const QString file = folder.filePath(QStringLiteral("beach.bmp"));
        photo.save(file);
        main.show();
        main.addPhotoFiles({file});
        main.Label15->setText(pagePixelsText(4760));
        main.Label16->setText(resolutionText(600));
        main.Label17->setText(inchesText(4760, 600));
        main.Label19->setText(pagePixelsText(6814));
        main.Label20->setText(resolutionText(600));
        main.Label21->setText(inchesText(6814, 600));
        main.Label26->setText(QStringLiteral("beach.bmp"));
        main.Label28->setText(QStringLiteral("64 x 48 pixels"));
        for (QLabel* l : {main.Label15, main.Label16, main.Label17, main.Label19, main.Label20,
                          main.Label21, main.Label28})
            l->adjustSize();
    }
    QTemporaryDir folder;
    TFMain main;
};

// Each page and dialog, measured.
QMap<QString, Measures> measureAll(const QString& palette) {
    const auto shot = [&](const QString& name) { return palette + QLatin1Char('-') + name; };
    QMap<QString, Measures> all;
    Program program;
    TFMain& w = program.main;
    const QList<WizardPage*> pages = w.JvWizard1->pages();
    const QStringList names = {QStringLiteral("welcome"), QStringLiteral("photo"),
                               QStringLiteral("duplicate"), QStringLiteral("print type"),
                               QStringLiteral("print options")};
    for (int i = 0; i < pages.size() && i < names.size(); ++i) {
        w.JvWizard1->setActivePage(pages[i]);
        if (i == 2)
            w.Button5->click(); // the sheet and its buttons
        test::drainEvents();
        measureWindow(&w, all[names[i]], shot(names[i]));
    }
    // The print options with the custom size shown.
    w.Panel3->hide();
    test::drainEvents();
    measureWindow(&w, all[QStringLiteral("print options, custom size")],
                  shot(QStringLiteral("print options, custom size")));
    w.Panel3->show();

    {
        TFDAbout about;
        about.show();
        test::drainEvents();
        measureWindow(&about, all[QStringLiteral("About")], shot(QStringLiteral("About")));
    }
    const auto box = [&](const QString& name, const std::function<void()>& open) {
        const auto answer = test::whenModal([&](QWidget* modal) {
            test::drainEvents();
            measureWindow(modal, all[name], shot(name));
            modal->close();
        });
        open();
    };
    box(QStringLiteral("confirmation"),
        [&] { confirm(QStringLiteral("Do you want to quit ?"), &w); });
    box(QStringLiteral("error report"),
        [] { showErrorReport(QStringLiteral("Bitmap image is not valid")); });
    return all;
}

} // namespace

class TstDarkPalette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        initApplication();
        light_ = QApplication::palette();
    }
    void cleanup() { QApplication::setPalette(light_); }
    void readableInTheDark();

private:
    QPalette light_;
};

// In the dark palette every text reads at 4.5:1 or more, every outline and indicator at 3:1
// against the page; the lowest of each window are printed, in both palettes.
void TstDarkPalette::readableInTheDark() {
    const QMap<QString, Measures> light = measureAll(QStringLiteral("light"));
    QApplication::setPalette(adwaitaDark());
    const QMap<QString, Measures> dark = measureAll(QStringLiteral("dark"));
    QStringList faults;
    for (auto it = dark.begin(); it != dark.end(); ++it) {
        qInfo("%-28s light: text %s | dark: text %s, outline %s", qPrintable(it.key()),
              qPrintable(lowest(light.value(it.key()).texts)), qPrintable(lowest(it->texts)),
              qPrintable(lowest(it->outlines)));
        if (it->texts.size() < 2)
            faults.append(
                QStringLiteral("%1: only %2 texts seen").arg(it.key()).arg(it->texts.size()));
        for (const Reading& r : it->texts)
            if (r.value < 4.5 && !fixedPair(r.what))
                faults.append(QStringLiteral("%1 text %2: %3").arg(it.key(), r.what).arg(r.value));
        for (const Reading& r : it->outlines)
            if (r.value < 3.0)
                faults.append(
                    QStringLiteral("%1 outline %2: %3").arg(it.key(), r.what).arg(r.value));
    }
    // The fixed pairs read alike in both palettes.
    const auto fixedOf = [](const Measures& m) {
        QStringList pairs;
        for (const Reading& r : m.texts)
            if (fixedPair(r.what))
                pairs.append(QStringLiteral("%1 %2").arg(r.what).arg(r.value, 0, 'f', 2));
        return pairs;
    };
    QCOMPARE(fixedOf(dark.value(QStringLiteral("About"))).size(), 4);
    QCOMPARE(fixedOf(dark.value(QStringLiteral("About"))),
             fixedOf(light.value(QStringLiteral("About"))));
    for (const QString& f : faults)
        qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 below the limits").arg(faults.size())));
}

QTEST_MAIN(TstDarkPalette)
#include "tst_darkpalette.moc"
