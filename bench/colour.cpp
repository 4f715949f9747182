// What colour management costs and how close it comes, for photos with an Adobe RGB (1998)
// profile (colord-data's) against the same pixels untagged.
//
// It prints:
//   patches:  the largest per-channel difference between the program's conversion of a set of
//             patches (inside sRGB's gamut) and lcms2's own transicc on the same patches;
//   preview:  the first preview of a 50-megapixel photo (scaled form made from the full photo and
//             drawn), tagged and untagged;
//   picture:  the picture of the page in the confirmation of Print, for a 24-megapixel photo;
//   print:    the hand-over of a 24-megapixel photo (Yes until the job is with the server) on the
//             IPP Everywhere simulator at 600 dpi on A4, tagged and untagged, and the conversion
//             step alone on the piece the job prints, as a share of the tagged hand-over.
//   The print needs root (a print server and the simulator of the bench's own); without them the
//   other figures are still printed.
//
//   bench-colour [rounds]

#include "platform/pixels/Colour.h"
#include "BenchPrint.h"
#include "BenchSupport.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/ImageView.h"
#include "print/PrintJob.h"
#include "support/IppEverywhere.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString adobeFile = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");

double ms(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// Patches well inside sRGB once converted from Adobe RGB: mid tones, skin, sky, foliage, greys.
std::vector<std::array<int, 3>> patches() {
    std::vector<std::array<int, 3>> out;
    for (int r = 48; r <= 208; r += 40)
        for (int g = 48; g <= 208; g += 40)
            for (int b = 48; b <= 208; b += 40)
                out.push_back({r, g, b});
    return out;
}

// transicc's conversion of the patches (relative colorimetric, black-point compensation).
bool reference(const std::vector<std::array<int, 3>>& in, std::vector<std::array<double, 3>>& out) {
    QProcess p;
    p.start(QStringLiteral("transicc"),
            {QStringLiteral("-i"), adobeFile, QStringLiteral("-o"), QStringLiteral("*sRGB"),
             QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-b"),
             QStringLiteral("-n")});
    if (!p.waitForStarted())
        return false;
    QByteArray text;
    for (const auto& c : in)
        text += QByteArray::number(c[0]) + ' ' + QByteArray::number(c[1]) + ' ' +
                QByteArray::number(c[2]) + '\n';
    p.write(text);
    p.closeWriteChannel();
    p.waitForFinished();
    out.clear();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        bool ok[3] = {false, false, false};
        if (f.size() != 3)
            continue;
        const std::array<double, 3> v{f[0].toDouble(&ok[0]), f[1].toDouble(&ok[1]),
                                      f[2].toDouble(&ok[2])};
        if (ok[0] && ok[1] && ok[2])
            out.push_back(v);
    }
    return out.size() == in.size();
}

void patchFigures(const ColourSpace& adobe) {
    const auto in = patches();
    std::vector<std::array<double, 3>> ref;
    if (!reference(in, ref)) {
        std::printf("patches: transicc did not answer (liblcms2-utils)\n");
        return;
    }
    QImage image(int(in.size()), 1, QImage::Format_RGB888);
    for (size_t i = 0; i < in.size(); ++i)
        image.setPixel(int(i), 0, qRgb(in[i][0], in[i][1], in[i][2]));
    QImage words = image.convertToFormat(QImage::Format_RGB32);
    adobe.toSrgb(image);
    adobe.toSrgb(words);
    double worst[2] = {0, 0};
    int outside = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        if (ref[i][0] < 0 || ref[i][1] < 0 || ref[i][2] < 0 || ref[i][0] > 255 || ref[i][1] > 255 ||
            ref[i][2] > 255) {
            ++outside;
            continue;
        }
        const QRgb got[2] = {image.pixel(int(i), 0), words.pixel(int(i), 0)};
        for (int k = 0; k < 2; ++k) {
            const double d[3] = {qRed(got[k]) - ref[i][0], qGreen(got[k]) - ref[i][1],
                                 qBlue(got[k]) - ref[i][2]};
            for (double v : d)
                worst[k] = std::max(worst[k], std::abs(v));
        }
    }
    std::printf("patches: %zu Adobe RGB patches (%d outside sRGB left out); largest difference "
                "from transicc: %.2f levels (RGB888), %.2f levels (RGB32)\n",
                in.size(), outside, worst[0], worst[1]);
}

// The first preview of a photo: a fresh copy of its pixels each round, so nothing is found again.
std::vector<double> firstPreviews(const QImage& pixels, const ColourSpaceRef& colour, int rounds) {
    ImageView view;
    view.setProportional(true);
    view.setCenter(true);
    view.resize(265, 265);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        Bitmap bitmap;
        bitmap.setImage(pixels.copy(), 24);
        bitmap.setColourSpace(colour);
        QElapsedTimer clock;
        clock.start();
        view.setPicture(bitmap);
        view.grab();
        times.push_back(ms(clock));
    }
    return times;
}

void say(const char* what, const std::vector<double>& v) {
    std::printf("%s: median %.1f ms (min %.1f, max %.1f), %zu rounds\n", what, bench::median(v),
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()),
                v.size());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QFile profileFile(adobeFile);
    if (!profileFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench-colour: no %s (colord-data)\n", qPrintable(adobeFile));
        return 1;
    }
    const ColourSpaceRef adobe = ColourSpace::fromIcc(profileFile.readAll(), ColourModel::Rgb);
    if (!adobe) {
        std::fprintf(stderr, "bench-colour: the Adobe RGB profile was not taken\n");
        return 1;
    }

    // The print server and the simulator are started before the application, as in bench-ipp.
    auto server = std::make_unique<LoopbackPrintServer>();
    auto simulator = std::make_unique<IppEverywherePrinter>(QStringLiteral(CORVANE_SOURCE_DIR),
                                                            QStringLiteral("Corvane Colour Bench"));
    const QString ipp = QStringLiteral("ipp-photo");
    bool printing = server->answers() && simulator->answers() &&
                    server->addIppQueue(ipp, simulator->uri(),
                                        {QStringLiteral("PageSize=A4"),
                                         QStringLiteral("media=iso_a4_210x297mm"),
                                         QStringLiteral("print-color-mode=color")}) &&
                    server->admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), ipp});
    if (printing)
        server->useAsServer();
    QApplication app(argc, argv);
    initApplication();

    patchFigures(*adobe);

    const QImage large = bench::makePhoto(8660, 5774);
    say("first preview, 50 MP, untagged", firstPreviews(large, nullptr, rounds));
    say("first preview, 50 MP, Adobe RGB", firstPreviews(large, adobe, rounds));

    const QImage photo = bench::makePhoto(6000, 4000);
    {
        // A4 portrait at 600 dpi with the simulator's margins, the photo at its maximum size.
        const QSize paper(4961, 7016);
        const QRect printable(80, 150, 4801, 6716);
        const PageRect target{0, 1558, 4801, 4759};
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            const QImage picture =
                pagePicture(photo, adobe.get(), target, paper, printable, QSize(220, 220));
            times.push_back(ms(clock));
            if (picture.isNull())
                std::printf("picture: none was made\n");
        }
        say("confirmation picture, 24 MP, Adobe RGB", times);
    }

    if (!printing) {
        std::printf("print: no print server and simulator of the bench's own (needs root)\n%s\n",
                    qPrintable(simulator->log()));
        return 0;
    }
    TFMain w;
    w.show();
    Bitmap* bitmap = bench::storePhoto(w, photo, QStringLiteral("/photos/photo24mp.jpg"));
    w.JvWizard1->setActivePage(w.JvWizardInteriorPage1);
    w.JvWizard1->pressButton(bkNext);
    w.JvWizard1->pressButton(bkNext); // the print-options page, "Maximum size (center)"
    Printer& printer = Printer::instance();
    std::printf("queue %s: page %d x %d at %d x %d dpi\n", qPrintable(printer.printerName()),
                printer.pageWidth(), printer.pageHeight(), printer.resolutionX(),
                printer.resolutionY());

    std::vector<double> handed[2];
    std::vector<double> spooled[2];
    for (int r = 0; r < rounds; ++r)
        for (int tagged = 0; tagged < 2; ++tagged) {
            bitmap->setColourSpace(tagged ? adobe : nullptr);
            QElapsedTimer clock;
            bench::printWithYes(w, clock);
            handed[tagged].push_back(ms(clock));
            spooled[tagged].push_back(double(printer.lastJobBytes()) / 1e6);
            bench::waitCompleted(printer.lastJobId());
        }
    say("hand-over, 24 MP, untagged", handed[0]);
    say("hand-over, 24 MP, Adobe RGB", handed[1]);
    std::printf("spooled: median %.2f MB untagged, %.2f MB Adobe RGB\n", bench::median(spooled[0]),
                bench::median(spooled[1]));

    // The conversion step alone, on the piece the job prints.
    const PageRect target = w.printTarget(*bitmap);
    const PagePiece piece =
        pieceOnPage(photo, target, QSize(printer.pageWidth(), printer.pageHeight()));
    std::vector<double> conversion;
    for (int r = 0; r < rounds; ++r) {
        QImage copy = piece.image.copy();
        QElapsedTimer clock;
        clock.start();
        adobe->toSrgb(copy);
        conversion.push_back(ms(clock));
    }
    std::printf("piece printed: %d x %d pixels\n", piece.image.width(), piece.image.height());
    say("conversion of that piece", conversion);
    std::printf("conversion / tagged hand-over: %.3f; tagged / untagged hand-over: %.3f\n",
                bench::median(conversion) / bench::median(handed[1]),
                bench::median(handed[1]) / bench::median(handed[0]));
    return 0;
}
