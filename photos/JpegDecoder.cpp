#include "photos/JpegDecoder.h"

#include "photos/Exif.h"
#include "photos/IccProfile.h"
#include "platform/Errors.h"
#include "platform/pixels/Bitmap.h"

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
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
    // APP1 segments are kept for the Exif orientation, APP2 ones for the colour profile.
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xffff);
    jpeg_save_markers(cinfo, JPEG_APP0 + 2, 0xffff);
    jpeg_read_header(cinfo, TRUE);
    return true;
}

void convertRow(RowMode mode, const jpeg_decompress_struct* cinfo, const JSAMPLE* in,
                unsigned char* out, const ColourSpace* cmyk) {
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
    // With the file's profile, the inks are turned into the colours they print.
    if (cmyk && cmyk->convertCmykRow(in, out, int(w), inverted))
        return;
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

// The strips of a photo stored sideways, spread over the moved picture. On a machine with a
// second core that is done on a thread of its own while the codec decodes the next strips, so the
// scattered writes of a turn cost little more than the decoding; otherwise each strip is moved as
// soon as it is full. The codec fills strips in order; they are moved in that order.
class StripMover {
public:
    StripMover(const RowMove& move, qsizetype stripLine, bool threaded)
        : move_(move), stripLine_(stripLine),
          strips_(size_t(stripLine) * rowsPerMove * (threaded ? Slots : 1)) {
        if (threaded)
            thread_ = std::thread([this] { run(); });
    }
    ~StripMover() { finish(); }
    StripMover(const StripMover&) = delete;
    StripMover& operator=(const StripMover&) = delete;

    qsizetype stripLine() const { return stripLine_; }

    // The strip to fill next: rowsPerMove rows of stripLine() bytes. Waits while the mover is
    // still busy with it.
    unsigned char* nextStrip() {
        if (!thread_.joinable())
            return strips_.data();
        std::unique_lock lock(mutex_);
        moved_.wait(lock, [this] { return !full_[fill_]; });
        return strips_.data() + qsizetype(fill_) * stripLine_ * rowsPerMove;
    }
    // The strip last given by nextStrip() holds the n stored rows from row y0 on.
    void filled(int y0, int n) {
        if (!thread_.joinable()) {
            moveRows(move_, strips_.data(), stripLine_, y0, n);
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            firstRow_[fill_] = y0;
            rows_[fill_] = n;
            full_[fill_] = true;
            fill_ = (fill_ + 1) % Slots;
        }
        ready_.notify_one();
    }
    // Waits until every strip handed over has been moved; later strips are moved at once.
    void finish() {
        if (!thread_.joinable())
            return;
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        ready_.notify_one();
        thread_.join();
        fill_ = 0;
    }

private:
    static constexpr int Slots = 3;

    void run() {
        int slot = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [&] { return full_[slot] || ending_; });
            if (!full_[slot])
                return;
            const int y0 = firstRow_[slot];
            const int n = rows_[slot];
            lock.unlock();
            moveRows(move_, strips_.data() + qsizetype(slot) * stripLine_ * rowsPerMove, stripLine_,
                     y0, n);
            lock.lock();
            full_[slot] = false;
            moved_.notify_one();
            slot = (slot + 1) % Slots;
        }
    }

    const RowMove move_;
    const qsizetype stripLine_;
    std::vector<unsigned char> strips_;
    std::mutex mutex_;
    std::condition_variable ready_; // a strip was filled, or the end has come
    std::condition_variable moved_; // a strip is free again
    bool full_[Slots] = {};
    int firstRow_[Slots] = {};
    int rows_[Slots] = {};
    int fill_ = 0; // the slot the codec fills next (its thread only)
    bool ending_ = false;
    std::thread thread_;
};

// Where decoded rows go: straight into the picture's rows, or, for a photo stored sideways, into
// strips that are then spread over the moved picture.
struct RowTarget {
    unsigned char* bits; // the picture, as stored
    qsizetype bytesPerLine;
    StripMover* mover; // null: the rows stay where they are
};

// Rows from first to the end that the codec did not give are black rather than unwritten.
void blackFrom(const RowTarget& t, JDIMENSION first, JDIMENSION height) {
    if (!t.mover) {
        for (JDIMENSION r = first; r < height; ++r)
            std::memset(t.bits + qsizetype(r) * t.bytesPerLine, 0, size_t(t.bytesPerLine));
        return;
    }
    for (JDIMENSION r = first; r < height; r += rowsPerMove) {
        std::memset(t.mover->nextStrip(), 0, size_t(t.mover->stripLine()) * rowsPerMove);
        t.mover->filled(int(r), int(std::min<JDIMENSION>(rowsPerMove, height - r)));
    }
}

bool decodeRows(jpeg_decompress_struct* cinfo, ErrorManager* err, RowMode mode, const RowTarget& t,
                ColourTable* table, const ColourSpace* cmyk) {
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
        unsigned char* strip = t.mover ? t.mover->nextStrip() : nullptr;
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = strip ? strip + qsizetype(i) * t.mover->stripLine()
                            : t.bits + qsizetype(y + i) * t.bytesPerLine;
        JDIMENSION got = 0;
        while (got < n) {
            JDIMENSION more = 0;
            if (mode == RowMode::Direct) {
                more = jpeg_read_scanlines(cinfo, rows + got, n - got);
            } else if (jpeg_read_scanlines(cinfo, temp, 1) == 1) {
                convertRow(mode, cinfo, temp[0], rows[got], cmyk);
                more = 1;
            }
            if (more == 0)
                break;
            got += more;
        }
        if (strip && got > 0)
            t.mover->filled(int(y), int(got));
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

QByteArray JpegDecoder::iccProfile() const {
    QList<QByteArrayView> segments;
    for (jpeg_saved_marker_ptr m = d->cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 2)
            segments.append(QByteArrayView(m->data, qsizetype(m->data_length)));
    return assembleJpegIccProfile(segments);
}

ColourModel JpegDecoder::colourModel() const {
    switch (d->cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        return ColourModel::Grey;
    case JCS_CMYK:
    case JCS_YCCK:
        return ColourModel::Cmyk;
    default:
        return ColourModel::Rgb;
    }
}

QImage JpegDecoder::decode(bool quantizeColour, Output output, int orientation,
                           const ColourSpace* cmyk) {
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
    // A second thread pays for itself from a few strips on.
    const bool threaded =
        moved && height() >= 4 * rowsPerMove && std::thread::hardware_concurrency() > 1;
    std::optional<StripMover> mover;
    if (moved)
        mover.emplace(move, qsizetype(width()) * bytesPerPixel, threaded);
    const RowTarget target{image.bits(), image.bytesPerLine(), mover ? &*mover : nullptr};
    ColourTable table;
    const bool decoded = decodeRows(&c, &d->err, mode, target, indexed ? &table : nullptr,
                                    cmyk && cmyk->model() == ColourModel::Cmyk ? cmyk : nullptr);
    if (mover)
        mover->finish();
    if (!decoded)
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
