// Where the time of a print job goes, from the Yes of the confirmation until the job is with the
// print server: a 24-megapixel photo (6000 x 4000) at "Maximum size (center)" on a driverless
// IPP Everywhere printer (CUPS's simulator, A4 at 600 dpi, as in bench-ipp; a grey printer), on
// a print server of the bench's own. Needs root.
//
//   bench-handover [rounds] [--colour]
//     Each step of one job on its own, round after round, and the medians:
//       piece:       the part of the photo on the page averaged down to the page's pixels;
//       colour:      that piece turned from Adobe RGB (1998) into sRGB (an untagged photo has no
//                    such step); piece+colour: the piece of the tagged photo, made whole;
//       begin:       the print engine started on a spool file;
//       draw:        the piece drawn into the engine (QPainter::drawImage: the engine encodes the
//                    image and writes it to the spool file right there);
//       end:         the engine's end (page, tail, file closed);
//       fsync, check: the spool file flushed to storage, and its trailer read back;
//       lookup:      the queue looked up at the server (cupsGetNamedDest);
//       hand-over:   cupsPrintFile2 handing the file to the server;
//       job through the engine: the same steps on one clock, piece to hand-over;
//       job through the own page: the same job with the page written without the engine (below)
//                    and handed over in large writes;
//       whole:       from Yes until the job is with the server, through the window (the first job
//                    of the process is left out).
//     The steps are the program's own code where it is public (pieceOnPage, ColourSpace) and a
//     copy of the printer object's few lines around them (engine start, end, checks, hand-over).
//     Jobs are cancelled once handed over, so the server's filters do not run into the next
//     round. Then variants, each with its figures: the image format handed to drawImage, the
//     lossless hint, Qt's JPEG encoding alone (what the engine does for a colour printer),
//     handing the file over in large writes with its format named, and for a grey printer the
//     own page: the engine's grey levels of the piece, Flate-compressed in parts on threads of
//     their own into one stream (several levels, strategies, and PNG "Up" rows), placed as the
//     engine places the image. The pages the printer receives from the engine's file and from
//     the own page are compared pixel for pixel once.
//
//   bench-handover --versus OTHER [rounds] [--colour]
//     This build and OTHER (the same bench built from other sources) side by side on one print
//     server, rounds alternating between the two: the whole hand-over through the window (every
//     other pair of rounds with the photo tagged Adobe RGB), each job let run to its end and the
//     pages the printer received from the two compared pixel for pixel, then the steps. Prints
//     the medians side by side and the ratios this / OTHER.
//
//   --colour (either way): a colour printer (the simulator with a colour speed), printing in
//     colour by default, so the engine takes its colour path (a JPEG of the piece).
//
//   bench-handover --worker
//     One side of --versus: the window with the photo, printing on the server it is given
//     (CUPS_SERVER), answering commands on standard input.

#include "BenchIpp.h"
#include "BenchPrint.h"
#include "BenchSupport.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/Colour.h"
#include "platform/PrintOptions.h"
#include "platform/Printer.h"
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

using namespace corvane;
using namespace corvane::test;

namespace {

const QString adobeFile = QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc");
const QString queueName = QStringLiteral("ipp-photo");
// Whether the queue prints in colour by default (--colour), so the engine takes the colour path.
bool colourQueue = false;

double ms(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// Figures by name, in the order they were first given.
class Figures {
public:
    void add(const std::string& name, double value) {
        if (!values_.count(name))
            order_.push_back(name);
        values_[name].push_back(value);
    }
    const std::vector<std::string>& names() const { return order_; }
    double median(const std::string& name) const {
        const auto it = values_.find(name);
        return it == values_.end() ? 0 : bench::median(it->second);
    }
    // The figures of one name in the order they came; empty when there are none.
    std::vector<double> values(const std::string& name) const {
        const auto it = values_.find(name);
        return it == values_.end() ? std::vector<double>() : it->second;
    }
    std::size_t count(const std::string& name) const {
        const auto it = values_.find(name);
        return it == values_.end() ? 0 : it->second.size();
    }
    // Every figure's median, least and largest; times in milliseconds, sizes ("... MB") in
    // megabytes, "completed" as the share of jobs that did.
    void print() const {
        for (const std::string& n : order_) {
            const std::vector<double>& v = values_.at(n);
            const char* unit = n.size() > 3 && n.compare(n.size() - 3, 3, " MB") == 0 ? "MB"
                               : n == "completed"                                     ? "  "
                                                                                      : "ms";
            std::printf("  %-50s median %8.1f %s (min %8.1f, max %8.1f), %zu rounds\n", n.c_str(),
                        bench::median(v), unit, *std::min_element(v.begin(), v.end()),
                        *std::max_element(v.begin(), v.end()), v.size());
        }
    }

private:
    std::vector<std::string> order_;
    std::map<std::string, std::vector<double>> values_;
};

// Whether a file holds a whole PDF document: the header, and a trailer whose cross-reference
// offset points at the table (the printer object's check of its spool file).
bool wholePdf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-"))
        return false;
    const qint64 size = f.size();
    const qint64 tailSize = std::min<qint64>(size, 64);
    if (!f.seek(size - tailSize))
        return false;
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch m = trailer.match(QString::fromLatin1(f.read(tailSize)));
    if (!m.hasMatch())
        return false;
    const qint64 table = m.captured(1).toLongLong();
    return table > 0 && table < size && f.seek(table) && f.read(4) == "xref";
}

// The file's data on its storage, as the printer object makes sure of its spool file.
bool flushToStorage(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool stored = ::fsync(fd) == 0;
    return ::close(fd) == 0 && stored;
}

void cancelJob(int id) {
    if (id <= 0)
        return;
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queueName.toUtf8().constData(), id, 0);
    bench::waitCompleted(id);
}

// The job options the printer object sends with its job.
struct Options {
    int count = 0;
    cups_option_t* options = nullptr;
    explicit Options(QPrinter& device) {
        const QPageLayout layout = device.pageLayout();
        JobSettings job;
        job.media = layout.pageSize().key();
        job.copies = device.copyCount();
        job.collate = device.collateCopies();
        job.duplex = device.duplex();
        job.orientation = layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                         : Orientation::Portrait;
        if (QPrintEngine* engine = device.printEngine())
            job.printerOptions =
                engine->property(QPrintEngine::PrintEnginePropertyKey(0xfe00)).toStringList();
        for (const auto& [name, value] : jobOptions(job))
            count = cupsAddOption(name.constData(), value.constData(), count, &options);
    }
    ~Options() { cupsFreeOptions(count, options); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;
};

// Hands a file over as cupsPrintFile2 does, but in writes of a megabyte and with its format
// named, so the server need not guess it; the job's id, 0 when refused.
int handOverInLargeWrites(const QString& path, const char* title, const Options& o) {
    const QByteArray queue = queueName.toUtf8();
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title, o.count, o.options);
    if (id <= 0)
        return 0;
    const auto refused = [&] {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), id, 0);
        return 0;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) ||
        cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), id, title, CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE)
        return refused();
    std::vector<char> buffer(std::size_t(1) << 20);
    for (;;) {
        const qint64 n = f.read(buffer.data(), qint64(buffer.size()));
        if (n <= 0)
            break;
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), std::size_t(n)) !=
            HTTP_STATUS_CONTINUE) {
            cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
            return refused();
        }
    }
    return cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) <= IPP_STATUS_OK_CONFLICTING
               ? id
               : refused();
}

// A new empty file for a spool file; empty when none could be made.
QString temporaryPath() {
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/bench-handover-XXXXXX.spool"));
    spool.setAutoRemove(false);
    return spool.open() ? spool.fileName() : QString();
}

// The difference between two pages the printer received: the largest of any channel and the
// number of pixels that differ; false when either cannot be read or their sizes differ.
bool comparePages(const QString& a, const QString& b, int* largest, qint64* differing) {
    const QList<PwgPage> pa = readPwgRaster(a);
    const QList<PwgPage> pb = readPwgRaster(b);
    if (pa.size() != 1 || pb.size() != 1 || pa[0].image.size() != pb[0].image.size() ||
        pa[0].image.format() != pb[0].image.format())
        return false;
    const QImage& ia = pa[0].image;
    const QImage& ib = pb[0].image;
    const int bytes = ia.width() * (ia.format() == QImage::Format_RGB888 ? 3 : 1);
    *largest = 0;
    *differing = 0;
    for (int y = 0; y < ia.height(); ++y) {
        const uchar* p = ia.constScanLine(y);
        const uchar* q = ib.constScanLine(y);
        for (int x = 0; x < bytes; ++x)
            if (p[x] != q[x]) {
                *largest = std::max(*largest, std::abs(int(p[x]) - int(q[x])));
                ++*differing;
            }
    }
    return true;
}

#ifdef CORVANE_BENCH_ZLIB
// A page written without the print engine, for a grey printer: the grey levels the engine gives
// the piece (qGray of each pixel), Flate-compressed in parts on threads of their own and joined
// into one zlib stream, placed with the same matrices as the engine places it. What the printer
// receives from it is compared with what it receives from the engine's file.
struct OwnPage {
    int level = Z_DEFAULT_COMPRESSION;
    int strategy = Z_DEFAULT_STRATEGY;
    int parts = 1;
    bool up = false; // each row as its difference from the row above (PNG's "Up" predictor)
};

// The grey levels of an RGB32 image as the print engine makes them for a grey printer; with up,
// each row is a PNG row of the "Up" filter: its filter byte, then each level less the one above.
QByteArray greyLevels(const QImage& image, int parts, bool up) {
    const int w = image.width();
    const int h = image.height();
    const qsizetype rowBytes = qsizetype(w) + (up ? 1 : 0);
    QByteArray grey(rowBytes * h, Qt::Uninitialized);
    uchar* levels = reinterpret_cast<uchar*>(grey.data());
    const auto run = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const QRgb* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* out = levels + qsizetype(y) * rowBytes;
            if (!up) {
                for (int x = 0; x < w; ++x)
                    out[x] = uchar(qGray(p[x]));
                continue;
            }
            *out++ = 2;
            const QRgb* above =
                y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : nullptr;
            for (int x = 0; x < w; ++x)
                out[x] = uchar(qGray(p[x]) - (above ? qGray(above[x]) : 0));
        }
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < parts; ++i)
        threads.emplace_back(run, h * i / parts, h * (i + 1) / parts);
    run(0, h / parts);
    for (std::thread& t : threads)
        t.join();
    return grey;
}

// data as one zlib stream, compressed in parts at once: each part a raw deflate stream primed
// with the 32 KiB before it and ended on a byte boundary (a sync flush; the last part ends the
// stream), between a zlib header and the Adler-32 of the whole. The stream's pieces in order;
// empty when zlib failed.
QList<QByteArray> deflateInParts(const QByteArray& data, const OwnPage& how) {
    struct Part {
        qsizetype from = 0;
        qsizetype to = 0;
        QByteArray out;
        uLong adler = 0;
        bool ok = false;
    };
    std::vector<Part> parts(std::size_t(std::max(1, how.parts)));
    const qsizetype n = data.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].from = n * qsizetype(i) / qsizetype(parts.size());
        parts[i].to = n * qsizetype(i + 1) / qsizetype(parts.size());
    }
    const auto* bytes = reinterpret_cast<const Bytef*>(data.constData());
    const auto run = [&](Part& p, bool last) {
        z_stream z{};
        if (deflateInit2(&z, how.level, Z_DEFLATED, -15, 8, how.strategy) != Z_OK)
            return;
        if (p.from > 0) {
            const qsizetype dictionary = std::min<qsizetype>(32768, p.from);
            deflateSetDictionary(&z, bytes + p.from - dictionary, uInt(dictionary));
        }
        const uLong size = uLong(p.to - p.from);
        p.out.resize(qsizetype(deflateBound(&z, size)) + 64);
        z.next_in = const_cast<Bytef*>(bytes + p.from);
        z.avail_in = uInt(size);
        z.next_out = reinterpret_cast<Bytef*>(p.out.data());
        z.avail_out = uInt(p.out.size());
        const int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        p.ok = (last ? r == Z_STREAM_END : r == Z_OK) && z.avail_in == 0;
        p.out.truncate(qsizetype(z.total_out));
        deflateEnd(&z);
        p.adler = adler32(adler32(0, nullptr, 0), bytes + p.from, uInt(size));
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < parts.size(); ++i)
        threads.emplace_back(run, std::ref(parts[i]), i + 1 == parts.size());
    run(parts[0], parts.size() == 1);
    for (std::thread& t : threads)
        t.join();
    QList<QByteArray> out{QByteArray("\x78\x9c", 2)};
    uLong adler = parts[0].adler;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].ok)
            return {};
        out.append(parts[i].out);
        if (i > 0)
            adler = adler32_combine(adler, parts[i].adler, z_off_t(parts[i].to - parts[i].from));
    }
    QByteArray tail;
    for (int shift = 24; shift >= 0; shift -= 8)
        tail += char((adler >> shift) & 0xff);
    out.append(tail);
    return out;
}

QByteArray number(double v) {
    QByteArray s = QByteArray::number(v, 'f', 6);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s == "-0" ? QByteArray("0") : s;
}

QByteArray matrix(const QTransform& m) {
    return number(m.m11()) + ' ' + number(m.m12()) + ' ' + number(m.m21()) + ' ' + number(m.m22()) +
           ' ' + number(m.dx()) + ' ' + number(m.dy()) + " cm\n";
}

// Writes the page: paper of paperPoints, device pixels at resolution, world the canvas's
// transform, clip the canvas's clip, the piece drawn into its target. Its steps' times go to f
// under name. False when it failed.
bool writeOwnPage(const QString& path, const PagePiece& piece, const QTransform& world,
                  const QSizeF& paperPoints, int resolution, const QRect& clip, const OwnPage& how,
                  Figures* f, const std::string& name) {
    QElapsedTimer clock;
    clock.start();
    const QByteArray levels = greyLevels(piece.image, how.parts, how.up);
    if (f)
        f->add(name + ": grey levels", ms(clock));
    clock.start();
    const QList<QByteArray> image = deflateInParts(levels, how);
    if (f)
        f->add(name + ": Flate", ms(clock));
    if (image.isEmpty())
        return false;
    qsizetype imageBytes = 0;
    for (const QByteArray& b : image)
        imageBytes += b.size();
    clock.start();
    const int w = piece.image.width();
    const int h = piece.image.height();
    const double unit = 72.0 / resolution;
    QByteArray content = matrix(QTransform(unit, 0, 0, -unit, 0, paperPoints.height()));
    const QPolygonF area = world.map(QPolygonF(QRectF(clip)));
    content += number(area[0].x()) + ' ' + number(area[0].y()) + " m\n";
    for (int i = 1; i < 4; ++i)
        content += number(area[i].x()) + ' ' + number(area[i].y()) + " l\n";
    content += "h\nW* n\nq\n";
    content += matrix(QTransform(piece.target.width() / w, 0, 0, piece.target.height() / h,
                                 piece.target.x(), piece.target.y()) *
                      world);
    content += QByteArray::number(w) + " 0 0 " + QByteArray::number(-h) + " 0 " +
               QByteArray::number(h) + " cm /Im1 Do\nQ\n";

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<qint64> offsets;
    qint64 at = 0;
    bool ok = true;
    const auto put = [&](const QByteArray& b) {
        at += b.size();
        ok = ok && file.write(b) == b.size();
    };
    const auto begin = [&] {
        offsets.push_back(at);
        put(QByteArray::number(qsizetype(offsets.size())) + " 0 obj\n");
    };
    put("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    begin();
    put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    begin();
    put("<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n");
    begin();
    put("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(paperPoints.width()) + ' ' +
        number(paperPoints.height()) +
        "] /Resources << /XObject << /Im1 4 0 R >> >> /Contents 5 0 R >>\nendobj\n");
    begin();
    put("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(w) + " /Height " +
        QByteArray::number(h) +
        " /BitsPerComponent 8 /ColorSpace /DeviceGray /Filter /FlateDecode " +
        (how.up ? "/DecodeParms << /Predictor 12 /Colors 1 /BitsPerComponent 8 /Columns " +
                      QByteArray::number(w) + " >> "
                : QByteArray()) +
        "/Length " + QByteArray::number(imageBytes) + " >>\nstream\n");
    for (const QByteArray& b : image)
        put(b);
    put("\nendstream\nendobj\n");
    begin();
    put("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
        "\nendstream\nendobj\n");
    const qint64 table = at;
    QByteArray xref =
        "xref\n0 " + QByteArray::number(qsizetype(offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (const qint64 o : offsets)
        xref += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    xref += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size()) + 1) +
            " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    put(xref);
    file.close();
    if (f)
        f->add(name + ": written", ms(clock));
    return ok && file.error() == QFile::NoError;
}
#endif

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
        cancelJob(handOver(path, &f, "", false));
        if (variants) {
            clock.start();
            const int streamed = handOver(path, nullptr, "", true);
            f.add("variant: hand-over in 1 MB writes, format named", ms(clock));
            cancelJob(streamed);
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
            cancelJob(id);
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
            cancelJob(id);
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
                           ? handOverInLargeWrites(path, "Corvane Job", options)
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
        if (!::writeOwnPage(path, piece, geometry_.world, geometry_.paperPoints,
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
                cancelJob(handOver(own, &f, std::string(k.name) + ", ", true));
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

// The print server and the simulator with the IPP queue as the server's default, made the
// server of this process and of the programs it starts.
struct Server {
    LoopbackPrintServer server;
    // A colour printer when asked: the simulator with a colour speed, colour by default.
    IppEverywherePrinter simulator{
        QStringLiteral(CORVANE_SOURCE_DIR), QStringLiteral("Corvane Handover Bench"),
        colourQueue ? QStringList{QStringLiteral("-s"), QStringLiteral("10,5")} : QStringList()};
    bool up() {
        const QStringList colour =
            colourQueue ? QStringList{QStringLiteral("print-color-mode=color")} : QStringList();
        if (!bench::setUpIppQueue(server, simulator, queueName, colour))
            return false;
        server.useAsServer();
        return true;
    }
};

void startGui() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int stepsMain(int argc, char** argv, int rounds) {
    Server server;
    if (!server.up())
        return 1;
    QApplication app(argc, argv);
    initApplication();
    Job job;
    if (!job.ready()) {
        std::fprintf(stderr, "bench-handover: no %s (colord-data)\n", qPrintable(adobeFile));
        return 1;
    }
    Printer& printer = Printer::instance();
    std::printf("queue %s: page %d x %d at %d x %d dpi, %s; %d cores\n", qPrintable(job.queue()),
                printer.pageWidth(), printer.pageHeight(), printer.resolutionX(),
                printer.resolutionY(),
                printer.qprinter().colorMode() == QPrinter::GrayScale ? "grey" : "colour",
                QThread::idealThreadCount());
    std::fflush(stdout);
    Figures steps;
    Figures whole;
    int id = 0;
    job.whole(whole, false, &id); // the first job of the process is not counted
    for (int r = 0; r < rounds; ++r) {
        job.steps(steps, true, r == 0 ? &server.simulator : nullptr);
        job.whole(whole, r % 2 == 1, &id);
    }
    std::printf("steps of one job, untagged photo, milliseconds:\n");
    steps.print();
    std::printf("through the window:\n");
    whole.print();
    const double handed = steps.median("begin") + steps.median("draw") + steps.median("end") +
                          steps.median("fsync") + steps.median("check") + steps.median("lookup") +
                          steps.median("hand-over");
    const double all = steps.median("piece") + handed;
    std::printf("shares of the steps' sum (%.0f ms):\n", all);
    for (const char* n : {"piece", "begin", "draw", "end", "fsync", "check", "lookup", "hand-over"})
        std::printf("  %-10s %5.1f %%\n", n, 100.0 * steps.median(n) / all);
    if (steps.count("job through the own page") > 0)
        std::printf("job through the own page / job through the engine: %.3f\n",
                    steps.median("job through the own page") /
                        steps.median("job through the engine"));
    return 0;
}

// A line from a worker, skipping what is not an answer; empty when it ended.
QString answer(QProcess& worker) {
    for (;;) {
        while (!worker.canReadLine())
            if (!worker.waitForReadyRead(600000))
                return {};
        const QString line = QString::fromUtf8(worker.readLine()).trimmed();
        if (line.startsWith(QLatin1String("= ")))
            return line.mid(2);
    }
}

// Figures of a worker's answer: "name=value;name=value".
void take(const QString& said, Figures& f) {
    for (const QString& item : said.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.lastIndexOf(QLatin1Char('='));
        if (eq > 0)
            f.add(item.left(eq).toStdString(), item.mid(eq + 1).toDouble());
    }
}

QString told(const Figures& f) {
    QString out;
    for (const std::string& n : f.names())
        out += QString::fromStdString(n) + QLatin1Char('=') + QString::number(f.median(n), 'f', 3) +
               QLatin1Char(';');
    return out;
}

int workerMain(int argc, char** argv) {
    QApplication app(argc, argv);
    initApplication();
    Job job;
    std::printf("= %s\n", job.ready() ? "ready" : "not ready");
    std::fflush(stdout);
    std::string command;
    while (std::getline(std::cin, command)) {
        Figures f;
        int id = 0;
        if (command == "whole")
            job.whole(f, false, &id);
        else if (command == "tagged")
            job.whole(f, true, &id);
        else if (command == "steps")
            job.steps(f, false);
        else
            break;
        f.add("job", id);
        std::printf("= %s\n", qPrintable(told(f)));
        std::fflush(stdout);
    }
    return 0;
}

int versusMain(int argc, char** argv, const QString& other, int rounds) {
    Server server;
    if (!server.up())
        return 1;
    QCoreApplication app(argc, argv);
    const QString programs[2] = {QCoreApplication::applicationFilePath(), other};
    const char* sides[2] = {"this", "other"};
    QProcess workers[2];
    for (int s = 0; s < 2; ++s) {
        workers[s].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workers[s].start(programs[s], {QStringLiteral("--worker")});
        if (!workers[s].waitForStarted() || answer(workers[s]) != QLatin1String("ready")) {
            std::fprintf(stderr, "bench-handover: %s did not start as a worker\n",
                         qPrintable(programs[s]));
            return 1;
        }
    }
    const auto ask = [&](int s, const char* command, Figures& f) {
        workers[s].write(QByteArray(command) + '\n');
        workers[s].waitForBytesWritten();
        const QString said = answer(workers[s]);
        take(said, f);
        return said;
    };
    std::printf("this: %s\nother: %s\n", qPrintable(programs[0]), qPrintable(programs[1]));
    std::fflush(stdout);

    Figures figures[2];
    int worst = 0;
    qint64 worstCount = 0;
    int compared = 0;
    Figures warmUp;
    for (int s = 0; s < 2; ++s)
        ask(s, "whole", warmUp); // the first job of each process is not counted
    for (int r = 0; r < rounds; ++r) {
        // Who goes first changes each round.
        QString pages[2];
        for (int i = 0; i < 2; ++i) {
            const int s = (r + i) % 2;
            const int known = int(server.simulator.jobFiles().size());
            ask(s, r % 4 < 2 ? "whole" : "tagged", figures[s]);
            pages[s] = server.simulator.waitForJob(known);
        }
        int largest = 0;
        qint64 differing = 0;
        if (comparePages(pages[0], pages[1], &largest, &differing)) {
            ++compared;
            worst = std::max(worst, largest);
            worstCount = std::max(worstCount, differing);
        } else {
            std::fprintf(stderr, "bench-handover: the pages of round %d could not be compared\n",
                         r);
        }
        for (const QString& p : pages)
            QFile::remove(p);
        for (int i = 0; i < 2; ++i)
            ask((r + i) % 2, "steps", figures[(r + i) % 2]);
        std::printf("round %d done; whole so far, median: %.0f ms this, %.0f ms other\n", r,
                    figures[0].median("whole"), figures[1].median("whole"));
        std::fflush(stdout);
    }
    for (QProcess& w : workers) {
        w.closeWriteChannel();
        w.waitForFinished();
    }
    std::printf("%-50s %10s %10s %7s\n", "median (ms; MB)", sides[0], sides[1], "ratio");
    for (const std::string& n : figures[0].names()) {
        if (n == "job")
            continue;
        const double a = figures[0].median(n);
        const double b = figures[1].median(n);
        std::printf("%-50s %10.1f %10.1f %7.3f   (%zu / %zu rounds)\n", n.c_str(), a, b,
                    b > 0 ? a / b : 0.0, figures[0].count(n), figures[1].count(n));
    }
    // The two sides of a round ran one after the other: the ratio of each round's pair is less
    // at the mercy of what else the machine does than the ratio of the medians.
    for (const char* n : {"whole", "whole, Adobe RGB", "job through the engine"}) {
        const std::vector<double> a = figures[0].values(n);
        const std::vector<double> b = figures[1].values(n);
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (b[i] > 0)
                ratios.push_back(a[i] / b[i]);
        if (!ratios.empty())
            std::printf("%s, this / other, round by round: median %.3f (min %.3f, max %.3f)\n", n,
                        bench::median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                        *std::max_element(ratios.begin(), ratios.end()));
    }
    if (figures[0].count("job through the own page") > 0)
        std::printf("job through the own page, this / job through the engine, other: %.3f\n",
                    figures[0].median("job through the own page") /
                        figures[1].median("job through the engine"));
    std::printf("pages compared: %d of %d rounds; largest channel difference %d, at most %lld "
                "values differing\n",
                compared, rounds, worst, static_cast<long long>(worstCount));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    startGui();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    colourQueue = args.removeAll(QStringLiteral("--colour")) > 0;
    if (args.value(0) == QLatin1String("--worker"))
        return workerMain(argc, argv);
    if (args.value(0) == QLatin1String("--versus")) {
        if (args.size() < 2) {
            std::fprintf(stderr, "bench-handover --versus OTHER [rounds] [--colour]\n");
            return 2;
        }
        return versusMain(argc, argv, args[1],
                          std::max(1, args.value(2, QStringLiteral("8")).toInt()));
    }
    return stepsMain(argc, argv, std::max(1, args.value(0, QStringLiteral("7")).toInt()));
}
