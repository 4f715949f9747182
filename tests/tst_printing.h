#pragma once
// Helpers for the printing tests, which print to the real CUPS server that scripts/start-cups
// sets up: photos put into the store, queues added and removed, the jobs the server knows, and
// the PDF files its cups-pdf queue writes, rasterised to find where the photo landed.

#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "support/Processes.h"
#include "support/TestSupport.h"
#include "tst_printserver.h"

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRect>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

namespace corvane::test {

// A photo of four coloured quarters on white: red top-left, green top-right, blue bottom-left,
// yellow bottom-right; colours no printer panel or page border shows.
inline const QColor quarterColours[4] = {QColor(220, 20, 20), QColor(20, 180, 20),
                                         QColor(20, 20, 220), QColor(230, 200, 0)};

inline QImage quartersPhoto(int w, int h, int shift = 0) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int q = (y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0);
            image.setPixelColor(x, y, quarterColours[(q + shift) % 4]);
        }
    return image;
}

// The same photo painted whole rather than pixel by pixel, so large ones are quick to make.
inline QImage bigQuarters(int w, int h, int shift = 0) {
    QImage image(w, h, QImage::Format_RGB888);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, quarterColours[shift % 4]);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, quarterColours[(1 + shift) % 4]);
    p.fillRect(0, h / 2, w / 2, h - h / 2, quarterColours[(2 + shift) % 4]);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, quarterColours[(3 + shift) % 4]);
    return image;
}

// Puts a photo into the store as adding it does: its bitmap, its path, its row with the size
// text; the photo page's Next is then enabled.
inline void putPhoto(TFMain& w, const QString& path, const QImage& image) {
    Bitmap* bitmap = w.PhotoBitmaps.appendNew();
    bitmap->setImage(image, 24);
    w.PhotoPaths.append(path);
    const int row = w.ListView1->appendRow(photoFileName(path));
    w.ListView1->appendSubItem(row, PhotoSizeText(*bitmap));
    w.JvWizardInteriorPage1->setButtonEnabled(bkNext, true);
}

// The six texts of the printer panel, in order.
inline QStringList panelLabels(const TFMain& w) {
    QStringList texts;
    for (QLabel* l : {w.Label15, w.Label16, w.Label17, w.Label19, w.Label20, w.Label21})
        texts << l->text();
    return texts;
}

// Chooses a printer in the print-options page's box as the user does; false when it is not
// listed there.
inline bool choosePrinterIn(TFMain& w, const QString& name) {
    const int index = w.ComboBox1->findText(name);
    if (index < 0)
        return false;
    w.ComboBox1->setCurrentIndex(index);
    Q_EMIT w.ComboBox1->activated(index);
    return true;
}

// Presses "Printer Settings..." of the window and opens the printer's properties from the set-up
// dialog as the user does; work gets both once the properties are open, and closes them (a
// set-up dialog without a Properties button is closed). The milliseconds from each press to its
// window go to *setupMs and *propertiesMs when given. Returns once the set-up dialog has closed.
inline void throughProperties(TFMain& w,
                              const std::function<void(QDialog* setup, QDialog* properties)>& work,
                              qint64* setupMs = nullptr, qint64* propertiesMs = nullptr) {
    auto inner = std::make_shared<ModalAnswer>();
    auto clock = std::make_shared<QElapsedTimer>();
    const auto outer = whenModal([=](QWidget* modal) {
        if (setupMs)
            *setupMs = clock->elapsed();
        auto* dialog = qobject_cast<QDialog*>(modal);
        auto* properties =
            dialog ? dialog->findChild<QAbstractButton*>(QStringLiteral("properties")) : nullptr;
        if (!properties) {
            modal->close();
            return;
        }
        *inner = whenModal([=](QWidget* open) {
            if (propertiesMs)
                *propertiesMs = clock->elapsed();
            if (auto* p = qobject_cast<QDialog*>(open))
                work(dialog, p);
            else
                open->close();
        });
        clock->start();
        properties->click();
    });
    clock->start();
    w.Button8->click();
}

// Adds a cups-pdf queue with default options (name=value) of its own.
inline bool addPdfQueue(const QString& name, const QStringList& options = {}) {
    int code = -1;
    runTool(QStringLiteral("lpadmin"), pdfQueueArgs(name, options), &code);
    return code == 0;
}

inline void removeQueue(const QString& name) {
    runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

// A job as the print server lists it.
struct ServerJob {
    int id = 0;
    QString title;
    QString printer;
    int state = 0; // IPP job state: 3 pending ... 9 completed
};

// The jobs of the server, every state or only those not yet finished.
inline QList<ServerJob> serverJobs(bool activeOnly = false) {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0,
                               activeOnly ? CUPS_WHICHJOBS_ACTIVE : CUPS_WHICHJOBS_ALL);
    QList<ServerJob> list;
    for (int i = 0; i < n; ++i)
        list.append({jobs[i].id, QString::fromUtf8(jobs[i].title), QString::fromUtf8(jobs[i].dest),
                     int(jobs[i].state)});
    cupsFreeJobs(n, jobs);
    return list;
}

// The attributes of a job at the server, as "name=value" lines.
inline QString jobAttributes(int id) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString text;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (!ippGetName(a))
            continue;
        char value[1024];
        ippAttributeString(a, value, sizeof value);
        text += QStringLiteral("%1=%2\n").arg(QString::fromUtf8(ippGetName(a)),
                                              QString::fromUtf8(value));
    }
    ippDelete(response);
    return text;
}

// Waits, handling events, until the window's print job (when one is open) has ended and its
// error report, if it had one, has been closed; false when that took longer than timeoutMs.
// The job runs beside the window: a press of "Print..." returns once the job has started.
inline bool waitForPrintJob(TFMain& w, int timeoutMs = 120000) {
    if (!w.printJobOpen())
        return true;
    QSignalSpy ended(&w, &TFMain::printJobFinished);
    return ended.wait(timeoutMs);
}

// What the boxes of one press of "Print..." showed: its confirmation, with the picture of the page
// it held, and a later box (the error report; not shown when there was none).
struct PrintBoxes {
    BoxSeen confirmation;
    QImage picture;
    BoxSeen report;
};

// Presses "Print..." of the window and answers its confirmation with the button of that caption
// (or "<Esc>", "<Close>"); a later box is read and closed with OK. atQuestion, when given, runs
// while the confirmation is up. Returns once the job it started (if any) has ended. Nothing is
// left waiting for boxes afterwards.
inline PrintBoxes pressPrint(TFMain& w, const QString& answer,
                             const std::function<void()>& atQuestion = {}) {
    PrintBoxes seen;
    QTimer poll;
    int boxes = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QString button = QStringLiteral("OK");
        if (boxes++ == 0) {
            if (atQuestion)
                atQuestion();
            seen.confirmation = readBox(box);
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("ConfirmPicture")))
                seen.picture = label->pixmap().toImage();
            button = answer;
        } else {
            seen.report = readBox(box);
        }
        pressBoxButton(box, button);
    });
    poll.start(10);
    w.Button9->click();
    waitForPrintJob(w);
    return seen;
}

// The number of the server's last job; of the last job of a queue, unless queue is empty.
inline int lastServerJobId(const QString& queue = {}) {
    int last = 0;
    for (const ServerJob& j : serverJobs())
        if (queue.isEmpty() || j.printer == queue)
            last = std::max(last, j.id);
    return last;
}

// Waits until the server has no unfinished job (on the queue, unless it is empty).
inline bool waitForIdleServer(const QString& queue = {}, int timeoutMs = 120000) {
    const auto busy = [&queue] {
        for (const ServerJob& j : serverJobs(true))
            if (queue.isEmpty() || j.printer == queue)
                return true;
        return false;
    };
    QElapsedTimer t;
    t.start();
    while (busy()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QTest::qWait(100);
    }
    return true;
}

// The jobs after a given id that completed with the given title (on the queue, unless it is
// empty).
inline QList<ServerJob> completedJobsAfter(int afterId, const QString& title,
                                           const QString& queue = {}) {
    QList<ServerJob> found;
    for (const ServerJob& j : serverJobs())
        if (j.id > afterId && j.state == IPP_JSTATE_COMPLETED && j.title == title &&
            (queue.isEmpty() || j.printer == queue))
            found.append(j);
    return found;
}

// Where cups-pdf writes the jobs of the user running the tests.
inline QString pdfFolder() {
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : qgetenv("HOME").constData()) +
           QStringLiteral("/PDF");
}

// The PDF file cups-pdf wrote for a job (named after the title, the job number appended).
inline QString pdfOfJob(int id) {
    const QStringList files = QDir(pdfFolder())
                                  .entryList({QStringLiteral("*-job_%1.pdf").arg(id),
                                              QStringLiteral("job_%1-*.pdf").arg(id)},
                                             QDir::Files);
    return files.size() == 1 ? pdfFolder() + QLatin1Char('/') + files.first() : QString();
}

// Removes the PDF files cups-pdf wrote for the jobs, and forgets the jobs.
inline void removePdfsOfJobs(QList<int>& jobs) {
    for (int id : std::exchange(jobs, {}))
        QFile::remove(pdfOfJob(id));
}

inline int pdfPageCount(const QString& pdf) {
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The first page of a PDF as pixels at a resolution.
inline QImage rasterise(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    const QString out = dir.path() + QStringLiteral("/page");
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, out});
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels of a colour (each channel within tolerance); empty when none.
inline QRect colourBox(const QImage& page, const QColor& colour, int tolerance = 40) {
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (std::abs(qRed(row[x]) - colour.red()) <= tolerance &&
                std::abs(qGreen(row[x]) - colour.green()) <= tolerance &&
                std::abs(qBlue(row[x]) - colour.blue()) <= tolerance)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// Whether two boxes agree to within some pixels on every side.
inline bool nearlySame(const QRect& a, const QRect& b, int pixels) {
    return std::abs(a.left() - b.left()) <= pixels && std::abs(a.top() - b.top()) <= pixels &&
           std::abs(a.right() - b.right()) <= pixels && std::abs(a.bottom() - b.bottom()) <= pixels;
}

inline QString boxText(const QRect& r) {
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right() + 1)
        .arg(r.bottom() + 1);
}

} // namespace corvane::test
