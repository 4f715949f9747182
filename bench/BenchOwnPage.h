#pragma once
// A page written without the print engine, for a grey printer (bench-handover's own page).

#include "BenchSpool.h"
#include "print/PrintJob.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QTransform>

#ifdef CORVANE_BENCH_ZLIB
#include <zlib.h>
#endif

#include <thread>
#include <vector>

#ifdef CORVANE_BENCH_ZLIB
namespace corvane::bench {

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
inline QByteArray greyLevels(const QImage& image, int parts, bool up) {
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
inline QList<QByteArray> deflateInParts(const QByteArray& data, const OwnPage& how) {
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

inline QByteArray number(double v) {
    QByteArray s = QByteArray::number(v, 'f', 6);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s == "-0" ? QByteArray("0") : s;
}

inline QByteArray matrix(const QTransform& m) {
    return number(m.m11()) + ' ' + number(m.m12()) + ' ' + number(m.m21()) + ' ' + number(m.m22()) +
           ' ' + number(m.dx()) + ' ' + number(m.dy()) + " cm\n";
}

// Writes the page: paper of paperPoints, device pixels at resolution, world the canvas's
// transform, clip the canvas's clip, the piece drawn into its target. Its steps' times go to f
// under name. False when it failed.
inline bool writeOwnPage(const QString& path, const PagePiece& piece, const QTransform& world,
                         const QSizeF& paperPoints, int resolution, const QRect& clip,
                         const OwnPage& how, Figures* f, const std::string& name) {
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
} // namespace corvane::bench
#endif
