#pragma once
// bench-handover's job: the window with the photo, and each step of its print job on its own.

#include "BenchIpp.h"
#include "BenchOwnPage.h"
#include "BenchPrint.h"
#include "BenchSpool.h"
#include "BenchSupport.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/pixels/Colour.h"
#include "platform/printing/PrintOptions.h"
#include "platform/printing/Printer.h"
#include "print/PrintJob.h"
#include "support/IppEverywhere.h"
#include "support/PwgRaster.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTransform>

#include <cups/cups.h>
#ifdef CORVANE_BENCH_ZLIB
#include <zlib.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace corvane::bench {

using namespace corvane::test;

inline const QString adobeFile = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");
inline const QString queueName = QStringLiteral("ipp-photo");
// Whether the queue prints in colour by default (--colour), so the engine takes the colour path.
inline bool colourQueue = false;

// The window with the photo in the store, on the print-options page, "Maximum size (center)".
class Job {
public:
    Job() : photo_(bench::makePhoto(6000, 4000)) {
        QFile profile(adobeFile);
        if (profile.open(QIODevice::ReadOnly))
            adobe_ = ColourSpace::fromIcc(profile.readAll(), ColourModel::Rgb);
        window_.show();
        bitmap_ = bench::storePhoto(window_, photo_, QStringLiteral("/photos/photo24mp.jpg"));
        window_.JvWizard1->setActivePage(window_.JvWizardInteriorPage1);
        window_.JvWizard1->pressButton(bkNext);
        window_.JvWizard1->pressButton(bkNext);
    }

    bool ready() const { return adobe_ != nullptr; }
    QString queue() { return Printer::instance().printerName(); }

    // One job through the window, Yes until handed over, let run to its end.
    void whole(Figures& f, bool tagged, int* id) {
        bitmap_->setColourSpace(tagged ? adobe_ : nullptr);
        QElapsedTimer clock;
        bench::printWithYes(window_, clock);
        f.add(tagged ? "whole, Adobe RGB" : "whole", ms(clock));
        const Printer& printer = Printer::instance();
        f.add("spool MB", double(printer.lastJobBytes()) / 1e6);
        *id = printer.lastJobId();
        f.add("completed", bench::waitCompleted(*id) ? 1 : 0);
        bitmap_->setColourSpace(nullptr);
    }

    // The steps of one job, each timed on its own, then the same job in one piece, through the
    // engine and (for a grey printer) through the own page; jobs are cancelled once handed over.
    // variants: the variants too. compare: the pages the printer receives from the engine's
    // file and from the own page, both run to their end, are compared.
    void steps(Figures& f, bool variants, const IppEverywherePrinter* compare = nullptr) {
        // The page and the photo's place on it, asked of the printer before any clock runs.
        geometry_ = {page(), world(), device().pageLayout().fullRectPoints().size(),
                     device().resolution()};
        const QSize size = geometry_.page;
        const PageRect place = target();
        QElapsedTimer clock;
        clock.start();
        const PagePiece piece = pieceOnPage(photo_, place, size);
        f.add("piece", ms(clock));
        {
            QImage copy = piece.image.copy();
            clock.start();
            adobe_->toSrgb(copy);
            f.add("colour (Adobe RGB)", ms(clock));
            clock.start();
            const PagePiece tagged = pieceOnPage(photo_, place, size, adobe_.get());
            f.add("piece+colour (Adobe RGB)", ms(clock));
        }
        const QString path = engineFile(piece, piece.image, false, &f, "");
        if (path.isEmpty())
            return;
        checked(path, &f, "");
        f.add("spool MB", double(QFileInfo(path).size()) / 1e6);
        cancelJob(queueName, handOver(path, &f, "", false));
        if (variants) {
            clock.start();
            const int streamed = handOver(path, nullptr, "", true);
            f.add("variant: hand-over in 1 MB writes, format named", ms(clock));
            cancelJob(queueName, streamed);
        }
        QFile::remove(path);

        // The job in one piece, on one clock: piece to hand-over.
        clock.start();
        {
            const PagePiece p = pieceOnPage(photo_, place, size);
            const QString file = engineFile(p, p.image, false, nullptr, "");
            checked(file, nullptr, "");
            const int id = handOver(file, nullptr, "", false);
            f.add("job through the engine", ms(clock));
            cancelJob(queueName, id);
            QFile::remove(file);
        }
#ifdef CORVANE_BENCH_ZLIB
        if (grey()) {
            clock.start();
            const PagePiece p = pieceOnPage(photo_, place, size);
            const QString file = temporaryPath();
            writeOwnPage(file, p, recommended, nullptr, "");
            checked(file, nullptr, "");
            const int id = handOver(file, nullptr, "", true);
            f.add("job through the own page", ms(clock));
            cancelJob(queueName, id);
            QFile::remove(file);
        }
#endif
        if (variants)
            engineVariants(f, piece);
#ifdef CORVANE_BENCH_ZLIB
        if (variants && grey())
            ownPageVariants(f, piece, compare);
#endif
    }

private:
#ifdef CORVANE_BENCH_ZLIB
    // The own page of the recommendation: rows as differences from the row above, Huffman codes
    // only, in two parts.
    static constexpr OwnPage recommended{Z_DEFAULT_COMPRESSION, Z_HUFFMAN_ONLY, 2, true};
#endif

    Printer& printer() {
        return Printer::instance();
    }
    QSize page() {
        return QSize(printer().pageWidth(), printer().pageHeight());
    }
    PageRect target() {
        return window_.printTarget(*bitmap_);
    }
    QPrinter& device() {
        QPrinter& d = printer().qprinter();
        d.setFullPage(true); // as the printer object keeps it (qprinter() is for the dialog)
        return d;
    }
    bool grey() {
        return device().colorMode() == QPrinter::GrayScale;
    }
    // The canvas's transform: device pixels at each axis's resolution, origin at the printable
    // area's corner.
    QTransform world() {
        QTransform t;
        t.scale(1.0, double(printer().resolutionX()) / printer().resolutionY());
        const QRect area = printer().printableOnPaper();
        t.translate(area.x(), area.y());
        return t;
    }

    // The printer object's beginDoc and endDoc around drawStretched's drawing: the spool file
    // the engine wrote, empty when it failed. Times begin, draw and end into f, names after
    // prefix.
    QString engineFile(const PagePiece& piece, const QImage& image, bool lossless, Figures* f,
                       const std::string& prefix) {
        const QString path = temporaryPath();
        if (path.isEmpty())
            return {};
        QPrinter& d = device();
        const QRect clip(QPoint(0, 0), geometry_.page);
        d.setDocName(QStringLiteral("Corvane Job"));
        d.setOutputFileName(path);
        QPainter painter;
        QElapsedTimer clock;
        clock.start();
        if (!painter.begin(&d)) {
            d.setOutputFileName(QString());
            QFile::remove(path);
            std::fprintf(stderr, "bench-handover: the engine did not start\n");
            return {};
        }
        painter.setTransform(geometry_.world);
        if (f)
            f->add(prefix + "begin", ms(clock));
        clock.start();
        painter.save();
        painter.setClipRect(clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
        painter.drawImage(piece.target, image);
        painter.restore();
        if (f)
            f->add(prefix + "draw", ms(clock));
        clock.start();
        painter.end();
        d.setOutputFileName(QString());
        if (f)
            f->add(prefix + "end", ms(clock));
        return path;
    }

    // The spool file to storage and its trailer read back, as the printer object checks it.
    void checked(const QString& path, Figures* f, const std::string& prefix) {
        QElapsedTimer clock;
        clock.start();
        const bool stored = flushToStorage(path);
        if (f)
            f->add(prefix + "fsync", ms(clock));
        clock.start();
        const bool whole = wholePdf(path);
        if (f)
            f->add(prefix + "check", ms(clock));
        if (!stored || !whole)
            std::fprintf(stderr, "bench-handover: the spool file is not whole\n");
    }

    // The queue looked up and the file handed over with the printer object's options, by
    // cupsPrintFile2 or in large writes; the job's id, 0 when it was refused.
    int handOver(const QString& path, Figures* f, const std::string& prefix, bool largeWrites) {
        QElapsedTimer clock;
        clock.start();
        cups_dest_t* dest =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName.toUtf8().constData(), nullptr);
        if (f)
            f->add(prefix + "lookup", ms(clock));
        cupsFreeDests(dest ? 1 : 0, dest);
        const Options options(device());
        clock.start();
        const int id = largeWrites
                           ? handOverInLargeWrites(queueName, path, "Corvane Job", options)
                           : cupsPrintFile2(CUPS_HTTP_DEFAULT, queueName.toUtf8().constData(),
                                            QFile::encodeName(path).constData(), "Corvane Job",
                                            options.count, options.options);
        if (f)
            f->add(prefix + "hand-over", ms(clock));
        if (id <= 0)
            std::fprintf(stderr, "bench-handover: the job was refused: %s\n",
                         cupsLastErrorString());
        return std::max(id, 0);
    }

    // Other images and hints for the engine, and its JPEG encoding alone.
    void engineVariants(Figures& f, const PagePiece& piece) {
        const struct {
            const char* name;
            QImage::Format format;
            bool lossless;
        } kinds[] = {{"variant, RGB888 image: ", QImage::Format_RGB888, false},
                     {"variant, ARGB32 image: ", QImage::Format_ARGB32, false},
                     {"variant, lossless hint: ", QImage::Format_RGB32, true}};
        for (const auto& k : kinds) {
            const QString path =
                engineFile(piece, piece.image.convertToFormat(k.format), k.lossless, &f, k.name);
            f.add(std::string(k.name) + "spool MB", double(QFileInfo(path).size()) / 1e6);
            QFile::remove(path);
        }
        // Qt's JPEG writer at the engine's quality, which the engine uses for a colour printer.
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
            const QImage image = piece.image.convertToFormat(format);
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(94);
            QElapsedTimer clock;
            clock.start();
            writer.write(image);
            f.add(format == QImage::Format_RGB32 ? "variant: JPEG encoding alone, RGB32"
                                                 : "variant: JPEG encoding alone, RGB888",
                  ms(clock));
        }
    }

#ifdef CORVANE_BENCH_ZLIB
    void writeOwnPage(const QString& path, const PagePiece& piece, const OwnPage& how, Figures* f,
                      const std::string& name) {
        if (!bench::writeOwnPage(path, piece, geometry_.world, geometry_.paperPoints,
                                 geometry_.resolution, QRect(QPoint(0, 0), geometry_.page), how, f,
                                 name))
            std::fprintf(stderr, "bench-handover: %s: the own page was not written\n",
                         name.c_str());
    }

    // The own page with other compressions; the recommended one handed over too, and printed
    // against the engine's file when compare is given.
    void ownPageVariants(Figures& f, const PagePiece& piece, const IppEverywherePrinter* compare) {
        const struct {
            const char* name;
            OwnPage how;
        } kinds[] = {
            {"own page, level 6, 1 part", {Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY, 1}},
            {"own page, level 6, 2 parts", {Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY, 2}},
            {"own page, level 1, 2 parts", {1, Z_DEFAULT_STRATEGY, 2}},
            {"own page, Up rows, level 1, 2 parts", {1, Z_DEFAULT_STRATEGY, 2, true}},
            {"own page, Up rows, Huffman only, 1 part",
             {Z_DEFAULT_COMPRESSION, Z_HUFFMAN_ONLY, 1, true}},
            {"own page, Up rows, Huffman only, 2 parts", recommended},
        };
        for (const auto& k : kinds) {
            const bool chosen = k.how.parts == recommended.parts &&
                                k.how.strategy == recommended.strategy &&
                                k.how.up == recommended.up && k.how.level == recommended.level;
            const QString own = temporaryPath();
            QElapsedTimer clock;
            clock.start();
            writeOwnPage(own, piece, k.how, &f, k.name);
            f.add(k.name, ms(clock));
            f.add(std::string(k.name) + ", spool MB", double(QFileInfo(own).size()) / 1e6);
            if (chosen) {
                checked(own, &f, std::string(k.name) + ", ");
                cancelJob(queueName, handOver(own, &f, std::string(k.name) + ", ", true));
            }
            if (chosen && compare)
                comparePrinted(piece, own, *compare);
            QFile::remove(own);
        }
    }

    // Prints the engine's file and the own page to their end and compares what the printer
    // received.
    void comparePrinted(const PagePiece& piece, const QString& own,
                        const IppEverywherePrinter& printer) {
        const QString engine = engineFile(piece, piece.image, false, nullptr, "");
        const QString files[2] = {engine, own};
        QString pages[2];
        for (int i = 0; i < 2; ++i) {
            const int known = int(printer.jobFiles().size());
            const int id = handOver(files[i], nullptr, "", false);
            if (id > 0 && bench::waitCompleted(id))
                pages[i] = printer.waitForJob(known);
        }
        int largest = 0;
        qint64 differing = 0;
        if (comparePages(pages[0], pages[1], &largest, &differing))
            std::printf("own page against the engine's file, as printed: largest channel "
                        "difference %d, %lld values differing\n",
                        largest, static_cast<long long>(differing));
        else
            std::printf("own page against the engine's file: the printed pages could not be "
                        "compared\n");
        std::fflush(stdout);
        QFile::remove(engine);
        for (const QString& p : pages)
            QFile::remove(p);
    }
#endif

    // What steps() asked of the printer.
    struct Geometry {
        QSize page;
        QTransform world;
        QSizeF paperPoints;
        int resolution = 0;
    } geometry_;
    TFMain window_;
    QImage photo_;
    Bitmap* bitmap_ = nullptr;
    ColourSpaceRef adobe_;
};

} // namespace corvane::bench
