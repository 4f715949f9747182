#include "photos/JpegDecoder.h"

#include "photos/Exif.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace corvane {

namespace {

// libjpeg reports errors through error_exit, which must not return: it jumps back to the entry
// point that called the codec. Only the plain functions below run between that entry point and the
// codec, and they hold no object with a destructor.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void errorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings and trace messages are ignored.
void emitMessage(j_common_ptr, int) {}
void outputMessage(j_common_ptr) {}

constexpr int QuantizedColours = 236;

// The codec's progress monitor, which runs many times in each scan: it stops the decoding once the
// file has given more scans than any camera or encoder writes. Each scan of a large picture costs
// a pass over all its coefficients, so a small file of a thousand scans would take minutes.
struct ScanLimit {
    jpeg_progress_mgr pub;
    ErrorManager* err;
    bool exceeded = false;
};

void checkScans(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor)
        return;
    auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > maxJpegScans) {
        limit->exceeded = true;
        std::longjmp(limit->err->jump, 1);
    }
}

// How decoded rows reach the image.
enum class RowMode {
    Direct,    // the codec writes into the image's rows (RGB, or quantizer indexes)
    ExpandMap, // quantizer indexes expanded through the colour map into RGB
    CmykAdobe, // CMYK stored inverted (Adobe files) to RGB
    CmykPlain, // CMYK stored as ink amounts to RGB
};

struct ColourTable {
    QRgb colours[256];
    int count = 0;
};

} // namespace

struct JpegDecoder::State {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    ScanLimit scans;
};

namespace {

bool readHeader(jpeg_decompress_struct* cinfo, ErrorManager* err, ScanLimit* scans,
                const unsigned char* data, unsigned long size) {
    if (setjmp(err->jump))
        return false;
    jpeg_create_decompress(cinfo);
    cinfo->progress = &scans->pub; // after the codec has set up the rest of the struct
    jpeg_mem_src(cinfo, data, size);
    // APP1 segments are kept for the Exif orientation.
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(cinfo, TRUE);
    return true;
}

void convertRow(RowMode mode, const jpeg_decompress_struct* cinfo, const JSAMPLE* in,
                unsigned char* out) {
    const JDIMENSION w = cinfo->output_width;
    if (mode == RowMode::ExpandMap) {
        const JSAMPARRAY map = cinfo->colormap;
        const bool grey = cinfo->out_color_components == 1;
        for (JDIMENSION x = 0; x < w; ++x, out += 3) {
            const int i = in[x];
            out[0] = map[0][i];
            out[1] = grey ? map[0][i] : map[1][i];
            out[2] = grey ? map[0][i] : map[2][i];
        }
        return;
    }
    // CMYK: the stored values of Adobe files are 255 minus the ink amount.
    const bool inverted = mode == RowMode::CmykAdobe;
    for (JDIMENSION x = 0; x < w; ++x, in += 4, out += 3) {
        const unsigned k = inverted ? in[3] : 255u - in[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned v = inverted ? in[c] : 255u - in[c];
            out[c] = static_cast<unsigned char>((v * k + 127) / 255);
        }
    }
}

void copyColourTable(const jpeg_decompress_struct* cinfo, ColourTable* table) {
    table->count = std::clamp(cinfo->actual_number_of_colors, 0, 256);
    const bool grey = cinfo->out_color_components == 1;
    for (int i = 0; i < table->count; ++i) {
        const int r = cinfo->colormap[0][i];
        table->colours[i] =
            grey ? qRgb(r, r, r) : qRgb(r, cinfo->colormap[1][i], cinfo->colormap[2][i]);
    }
}

// Where decoded rows go: straight into the picture's rows, or, for a photo stored sideways, into a
// strip of rows that is then spread over the moved picture while it is still in the cache.
struct RowTarget {
    unsigned char* bits; // the picture, as stored or moved
    qsizetype bytesPerLine;
    const RowMove* move;  // null: the rows stay where they are
    unsigned char* strip; // rowsPerMove rows of stripLine bytes, for a move
    qsizetype stripLine;
};

// Rows from first to the end that the codec did not give are black rather than unwritten.
void blackFrom(const RowTarget& t, JDIMENSION first, JDIMENSION height) {
    if (!t.move) {
        for (JDIMENSION r = first; r < height; ++r)
            std::memset(t.bits + qsizetype(r) * t.bytesPerLine, 0, size_t(t.bytesPerLine));
        return;
    }
    std::memset(t.strip, 0, size_t(t.stripLine) * rowsPerMove);
    for (JDIMENSION r = first; r < height; r += rowsPerMove)
        moveRows(*t.move, t.strip, t.stripLine, int(r),
                 int(std::min<JDIMENSION>(rowsPerMove, height - r)));
}

bool decodeRows(jpeg_decompress_struct* cinfo, ErrorManager* err, RowMode mode, const RowTarget& t,
                ColourTable* table) {
    if (setjmp(err->jump))
        return false;
    jpeg_start_decompress(cinfo);
    if (cinfo->quantize_colors && table)
        copyColourTable(cinfo, table);
    JSAMPARRAY temp = nullptr;
    if (mode != RowMode::Direct)
        temp = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                           cinfo->output_width * cinfo->output_components, 1);
    const JDIMENSION height = cinfo->output_height;
    while (cinfo->output_scanline < height) {
        const JDIMENSION y = cinfo->output_scanline;
        const JDIMENSION n = std::min<JDIMENSION>(rowsPerMove, height - y);
        JSAMPROW rows[rowsPerMove];
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = t.move ? t.strip + qsizetype(i) * t.stripLine
                             : t.bits + qsizetype(y + i) * t.bytesPerLine;
        JDIMENSION got = 0;
        while (got < n) {
            JDIMENSION more = 0;
            if (mode == RowMode::Direct) {
                more = jpeg_read_scanlines(cinfo, rows + got, n - got);
            } else if (jpeg_read_scanlines(cinfo, temp, 1) == 1) {
                convertRow(mode, cinfo, temp[0], rows[got]);
                more = 1;
            }
            if (more == 0)
                break;
            got += more;
        }
        if (t.move && got > 0)
            moveRows(*t.move, t.strip, t.stripLine, int(y), int(got));
        if (got < n) {
            blackFrom(t, y + got, height);
            break;
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

[[noreturn]] void codecError(const jpeg_decompress_struct& cinfo, const ScanLimit& scans) {
    if (scans.exceeded)
        throw Error(jpegTooManyScansText());
    throw Error(jpegErrorText(cinfo.err->msg_code));
}

} // namespace

QString jpegErrorText(int messageCode) {
    return QStringLiteral("JPEG error #%1").arg(messageCode);
}

QString jpegTooManyScansText() {
    return QStringLiteral("The JPEG file has too many scans (more than %1)").arg(maxJpegScans);
}

JpegDecoder::JpegDecoder(const QByteArray& data) : d(std::make_unique<State>()) {
    std::memset(&d->cinfo, 0, sizeof d->cinfo);
    d->cinfo.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = errorExit;
    d->err.pub.emit_message = emitMessage;
    d->err.pub.output_message = outputMessage;
    d->scans.pub.progress_monitor = checkScans;
    d->scans.err = &d->err;
    if (!readHeader(&d->cinfo, &d->err, &d->scans,
                    reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<unsigned long>(data.size()))) {
        // The destructor does not run for an object that was never made: free the codec here.
        const int code = d->cinfo.err->msg_code;
        const bool tooManyScans = d->scans.exceeded;
        jpeg_destroy_decompress(&d->cinfo);
        throw Error(tooManyScans ? jpegTooManyScansText() : jpegErrorText(code));
    }
}

JpegDecoder::~JpegDecoder() {
    jpeg_destroy_decompress(&d->cinfo);
}

int JpegDecoder::width() const {
    return int(d->cinfo.image_width);
}

int JpegDecoder::height() const {
    return int(d->cinfo.image_height);
}

int JpegDecoder::orientation() const {
    // The first Exif block counts; other APP1 segments (XMP, say) are passed over.
    for (jpeg_saved_marker_ptr m = d->cinfo.marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1 || !isExifBlock(m->data, m->data_length))
            continue;
        return exifOrientation(m->data, m->data_length);
    }
    return 1;
}

QImage JpegDecoder::decode(bool quantizeColour, Output output, int orientation) {
    jpeg_decompress_struct& c = d->cinfo;
    c.scale_num = 1;
    c.scale_denom = 1;
    c.dct_method = JDCT_FLOAT;
    c.do_fancy_upsampling = TRUE;
    c.do_block_smoothing = TRUE;
    c.quantize_colors = FALSE;
    RowMode mode = RowMode::Direct;
    if (c.jpeg_color_space == JCS_GRAYSCALE ||
        (c.jpeg_color_space != JCS_CMYK && c.jpeg_color_space != JCS_YCCK && quantizeColour)) {
        const bool grey = c.jpeg_color_space == JCS_GRAYSCALE;
        c.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        c.quantize_colors = TRUE;
        c.desired_number_of_colors = QuantizedColours;
        c.dither_mode = JDITHER_FS;
        c.two_pass_quantize = grey ? FALSE : TRUE;
        if (output == Output::Rgb888)
            mode = RowMode::ExpandMap;
    } else if (c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK) {
        c.out_color_space = JCS_CMYK;
        mode = c.saw_Adobe_marker ? RowMode::CmykAdobe : RowMode::CmykPlain;
    } else {
        // Three components (YCbCr or RGB); anything else ends in the codec's own error.
        c.out_color_space = JCS_RGB;
    }
    const bool indexed = c.quantize_colors && output == Output::Indexed;
    const bool moved = orientation >= 2 && orientation <= 8;
    const bool swap = orientation >= 5 && orientation <= 8;
    QImage image =
        Bitmap::uninitializedImage(swap ? height() : width(), swap ? width() : height(),
                                   indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    const int bytesPerPixel = indexed ? 1 : 3;
    const RowMove move{orientation,   width(),      height(),
                       bytesPerPixel, image.bits(), image.bytesPerLine()};
    std::vector<unsigned char> strip;
    if (moved)
        strip.resize(size_t(width()) * size_t(bytesPerPixel) * rowsPerMove);
    const RowTarget target{image.bits(), image.bytesPerLine(), moved ? &move : nullptr,
                           strip.data(), qsizetype(width()) * bytesPerPixel};
    ColourTable table;
    if (!decodeRows(&c, &d->err, mode, target, indexed ? &table : nullptr))
        codecError(c, d->scans);
    if (indexed) {
        QList<QRgb> colours(table.colours, table.colours + table.count);
        // Indexes the map does not have (none are written) would read as black.
        while (colours.size() < 256)
            colours.append(qRgb(0, 0, 0));
        image.setColorTable(colours);
    }
    return image;
}

} // namespace corvane
