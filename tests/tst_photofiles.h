#pragma once
// Photo files for the photo tests, made at test time: pictures the test draws, JPEGs made from
// them with cjpeg, reference pixels from djpeg and ImageMagick, and reading PNM files.

#include "platform/Errors.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QByteArray>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

namespace corvane::test {

// A picture with smooth gradients, hard edges and noise, the same for the same arguments.
inline QImage patternImage(int w, int h, quint32 seed = 1) {
    QImage image(w, h, QImage::Format_RGB888);
    quint32 state = seed * 2654435761u + 12345u;
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 27) - 16;
            const bool block = ((x / 7) + (y / 5)) % 3 == 0;
            const int r = (x * 255) / std::max(1, w - 1);
            const int g = (y * 255) / std::max(1, h - 1);
            const int b = block ? 230 : 20;
            row[3 * x] = uchar(std::clamp(r + noise, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(g - noise, 0, 255));
            row[3 * x + 2] = uchar(std::clamp(b + noise / 2, 0, 255));
        }
    }
    return image;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The picture as a binary PPM file.
inline bool writePpm(const QString& path, const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes =
        QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1();
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return writeFile(path, bytes);
}

// Runs a program to its end; the exit code goes to *exitCode, standard output is returned.
inline QByteArray run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        if (exitCode)
            *exitCode = -1;
        return QByteArray();
    }
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

// A binary PGM (P5) or PPM (P6) file with 8-bit samples, as RGB.
inline QImage readPnm(const QByteArray& bytes) {
    qsizetype i = 0;
    auto token = [&]() {
        while (i < bytes.size()) {
            if (bytes[i] == '#') {
                while (i < bytes.size() && bytes[i] != '\n')
                    ++i;
            } else if (QChar(bytes[i]).isSpace()) {
                ++i;
            } else {
                break;
            }
        }
        const qsizetype start = i;
        while (i < bytes.size() && !QChar(bytes[i]).isSpace())
            ++i;
        return bytes.mid(start, i - start);
    };
    const QByteArray magic = token();
    const int w = token().toInt();
    const int h = token().toInt();
    const int maxval = token().toInt();
    ++i; // the one white-space character before the samples
    const int channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
    if (!channels || maxval != 255 || w <= 0 || h <= 0 ||
        bytes.size() - i < qsizetype(w) * h * channels)
        return QImage();
    QImage image(w, h, QImage::Format_RGB888);
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData()) + i;
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x, p += channels)
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = p[channels == 3 ? c : 0];
    }
    return image;
}

// Empty when the two pictures have the same size and pixels; otherwise where they first differ.
inline QString pixelDifference(const QImage& got, const QImage& want) {
    if (got.size() != want.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(want.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
    return QString();
}

// A JPEG made with cjpeg from the pattern picture; empty when cjpeg failed.
inline QString makeJpeg(const QString& dir, const QString& name, int w, int h,
                        const QStringList& cjpegArgs, quint32 seed = 1) {
    const QString ppm = dir + QStringLiteral("/source-%1x%2-%3.ppm").arg(w).arg(h).arg(seed);
    if (!QFile::exists(ppm) && !writePpm(ppm, patternImage(w, h, seed)))
        return QString();
    const QString jpeg = dir + QLatin1Char('/') + name;
    int code = -1;
    run(QStringLiteral("cjpeg"), cjpegArgs + QStringList{QStringLiteral("-outfile"), jpeg, ppm},
        &code);
    return code == 0 ? jpeg : QString();
}

// The message of the error f throws; empty when it throws none.
inline QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return QString();
}

// How a test answers the next file dialog.
struct FileChoice {
    explicit FileChoice(const QStringList& n = {}, bool keys = false) : names(n), typeKeys(keys) {}
    QStringList names;         // typed into the file name field; none: the dialog is cancelled
    bool typeKeys = false;     // type key by key (else the field's text is set at once)
    QString filter;            // a name filter to choose first, e.g. "All Files (*)"
    BoxSeen* report = nullptr; // an error report expected after the dialog: read and closed
    QStringList* filtersSeen = nullptr; // the dialog's selected filter, then its filter list
};

// Answers the next file dialog as the user would: types the names (quoted, as the dialog takes
// several) into its file name field and presses its Open button. The answer, and the one to the
// report, is disarmed with the guard.
[[nodiscard]] inline ModalAnswer chooseFiles(const FileChoice& choice) {
    auto reportAnswer = std::make_shared<ModalAnswer>();
    return whenModal([choice, reportAnswer](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        if (choice.filtersSeen)
            *choice.filtersSeen = QStringList{dialog->selectedNameFilter()} + dialog->nameFilters();
        if (!choice.filter.isEmpty())
            dialog->selectNameFilter(choice.filter);
        if (choice.names.isEmpty()) {
            dialog->reject();
            return;
        }
        // Like a user, go to the files' folder and type their names there.
        const QString folder = QFileInfo(choice.names.first()).absolutePath();
        QStringList names;
        for (const QString& n : choice.names)
            names.append(QFileInfo(n).absolutePath() == folder ? QFileInfo(n).fileName() : n);
        dialog->setDirectory(folder);
        QString text = names.first();
        if (names.size() > 1) {
            QStringList quoted;
            for (const QString& n : names)
                quoted.append(QLatin1Char('"') + n + QLatin1Char('"'));
            text = quoted.join(QLatin1Char(' '));
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!edit || !buttons) {
            dialog->reject();
            return;
        }
        if (choice.typeKeys) {
            // Keys go where the user types them: into the field of the active dialog (the
            // offscreen platform leaves the main window active until told otherwise).
            QApplication::setActiveWindow(dialog);
            if (!QTest::qWaitForWindowActive(dialog)) {
                dialog->reject();
                return;
            }
            edit->clear();
            edit->setFocus();
            QTest::keyClicks(edit, text);
        } else {
            edit->setText(text);
        }
        if (choice.report) {
            BoxSeen* r = choice.report;
            *reportAnswer = whenModal([r](QWidget* m) {
                if (auto* box = qobject_cast<QMessageBox*>(m)) {
                    *r = readBox(box);
                    box->accept();
                } else {
                    m->close();
                }
            });
        }
        QPushButton* open = buttons->button(QDialogButtonBox::Open);
        if (open && open->isEnabled())
            open->click();
        else
            dialog->reject(); // a test that sees nothing added finds the button refused
    });
}

} // namespace corvane::test
