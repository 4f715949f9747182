// With no printer installed: a CUPS server of the test's own, without a single queue, stands in
// for the system's. The panel, the moves to the print-options page, the set-up dialog and
// printing report "There is no default printer currently selected" and leave everything as it
// was; a queue that appears later is taken up. Needs root, like any cupsd.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Cursor.h"
#include "platform/Errors.h"
#include "platform/Printer.h"
#include "support/TestSupport.h"
#include "tst_printing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString noPrinter = QStringLiteral("There is no default printer currently selected");

// A cupsd of its own in a temporary folder, listening on a local socket there, with no queue.
class EmptyPrintServer {
public:
    EmptyPrintServer() {
        const QString d = dir_.path();
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd"})
            QDir(d).mkpath(QString::fromLatin1(sub));
        socket_ = d + QStringLiteral("/cups.sock");
        writeFile(d + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                      .arg(socket_));
        writeFile(d + QStringLiteral("/cups-files.conf"),
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                                 "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                      .arg(d));
        const QByteArray conf = QFile::encodeName(d + QStringLiteral("/cupsd.conf"));
        const QByteArray files = QFile::encodeName(d + QStringLiteral("/cups-files.conf"));
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // gone with the test, however it ends
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.constData(), "-s", files.constData(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && pid_ > 0 && !answers(); ++i)
            usleep(50000);
    }
    ~EmptyPrintServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool answers() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socket_);
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.constData());
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }
    QString socket() const { return socket_; }
    QString errorLog() const {
        QFile f(dir_.path() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    static void writeFile(const QString& path, const QString& text) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toLocal8Bit());
    }

    QTemporaryDir dir_;
    QString socket_;
    pid_t pid_ = -1;
};

EmptyPrintServer* server = nullptr;

} // namespace

class TstPrinterNoQueueCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;

    // Runs a handler as the window's events do; returns what the error report showed.
    BoxSeen reportOf(const std::function<void()>& press) {
        BoxSeen seen;
        answerBox(QStringLiteral("OK"), &seen);
        press(); // the report is shown and closed before the handler returns
        return seen;
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
        QVERIFY(QPrinterInfo::defaultPrinterName().isEmpty());
    }
    void init() {
        w = std::make_unique<TFMain>();
        w->show();
        w->JvWizard1->button(bkNext)->click();
        putPhoto(*w, QStringLiteral("/photos/one.jpg"), quartersPhoto(40, 30));
    }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
    }

    void enteringTheOptionsPageFailsAndChangesNothing();
    void panelAndPrinterObjectReportNoPrinter();
    void setupDialogAndPrintingReportNoPrinter();
    void aQueueThatAppearsIsTakenUp();
};

void TstPrinterNoQueueCups::enteringTheOptionsPageFailsAndChangesNothing() {
    w->JvWizard1->button(bkNext)->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
    const bool noteHidden = w->Panel3->isHidden();
    const ButtonSet optionsButtons = w->JvWizardInteriorPage4->enabledButtons();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const BoxSeen seen = reportOf([&] { w->JvWizard1->button(bkNext)->click(); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Corvane"));
        QCOMPARE(seen.text, noPrinter + QLatin1Char('.'));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // The page stays; the image information, the note and Next of the next page as before.
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
        QCOMPARE(w->ComboBox1->count(), 0);
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        QVERIFY(!w->Image6->hasPicture());
        QCOMPARE(w->Label26->text(), QString());
        QCOMPARE(w->Label28->text(), QString());
        QCOMPARE(w->Panel3->isHidden(), noteHidden);
        QVERIFY(w->JvWizardInteriorPage4->enabledButtons() == optionsButtons);
    }
}

void TstPrinterNoQueueCups::panelAndPrinterObjectReportNoPrinter() {
    w->ComboBox1->addItem(QStringLiteral("left over"));
    try {
        w->RefreshPrinterInfo();
        QFAIL("the panel was filled without a printer");
    } catch (const Error& e) {
        QCOMPARE(e.message(), noPrinter);
    }
    QCOMPARE(w->ComboBox1->count(), 0);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    Printer& printer = Printer::instance();
    QVERIFY(printer.printers().isEmpty());
    const std::function<void()> uses[] = {
        [&] { printer.printerIndex(); }, [&] { printer.orientation(); },
        [&] { printer.pageWidth(); },    [&] { printer.resolutionY(); },
        [&] { printer.beginDoc(); },     [&] { printer.setOrientation(Orientation::Landscape); },
    };
    for (const auto& use : uses) {
        try {
            use();
            QFAIL("the printer was used without a printer");
        } catch (const Error& e) {
            QCOMPARE(e.message(), noPrinter);
        }
    }
    QVERIFY(!printer.printing());
}

void TstPrinterNoQueueCups::setupDialogAndPrintingReportNoPrinter() {
    const int jobsBefore = int(serverJobs().size());
    BoxSeen seen = reportOf([&] { w->Button8->click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, noPrinter + QLatin1Char('.'));
    // Printing: the question is asked, Yes answered, and the report follows.
    BoxSeen question;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = readBox(box);
        answerBox(QStringLiteral("OK"), &seen);
        pressBoxButton(box, QStringLiteral("&Yes"));
    });
    seen = BoxSeen();
    w->Button9->click();
    QVERIFY(seen.shown);
    QCOMPARE(question.title, QStringLiteral("Confirm"));
    QCOMPARE(seen.text, noPrinter + QLatin1Char('.'));
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY(!Printer::instance().printing());
    QCOMPARE(int(serverJobs().size()), jobsBefore);
}

void TstPrinterNoQueueCups::aQueueThatAppearsIsTakenUp() {
    // Installed without being made the default: the first installed printer is taken.
    int code = -1;
    const QString out = runTool(QStringLiteral("lpadmin"),
                                {QStringLiteral("-h"), server->socket(), QStringLiteral("-p"),
                                 QStringLiteral("late"), QStringLiteral("-E"), QStringLiteral("-v"),
                                 QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                                 QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")},
                                &code);
    QVERIFY2(code == 0, qPrintable(out));
    QVERIFY(QPrinterInfo::defaultPrinterName().isEmpty());
    w->JvWizard1->button(bkNext)->click();
    w->JvWizard1->button(bkNext)->click();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    QCOMPARE(w->ComboBox1->count(), 1);
    QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("late"));
    QCOMPARE(w->Label16->text(), QStringLiteral("300 pixels per inch"));
    QCOMPARE(w->Label26->text(), QStringLiteral("one.jpg :"));
}

int main(int argc, char** argv) {
    // The server must be in place before anything asks for printers.
    EmptyPrintServer empty;
    if (!empty.answers()) {
        std::fprintf(stderr, "The test's own cupsd did not start (it needs root).\n%s\n",
                     qPrintable(empty.errorLog()));
        return 1;
    }
    server = &empty;
    qputenv("CUPS_SERVER", QFile::encodeName(empty.socket()));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstPrinterNoQueueCups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printer_noqueue_cups.moc"
