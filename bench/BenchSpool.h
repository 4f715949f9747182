#pragma once
// What the print benches share about a job's spool file and its hand-over: figures by name,
// the printer object's checks of its spool file, handing a file over, cancelling a job, and
// comparing the pages a printer received.

#include "BenchPrint.h"
#include "BenchSupport.h"
#include "platform/printing/PrintOptions.h"
#include "platform/printing/SpoolFile.h"
#include "support/PwgRaster.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace corvane::bench {

using namespace corvane::test;

inline double ms(const QElapsedTimer& clock) {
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

// The file's data on its storage, as the printer object makes sure of its spool file.
inline bool flushToStorage(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool stored = ::fsync(fd) == 0;
    return ::close(fd) == 0 && stored;
}

inline void cancelJob(const QString& queueName, int id) {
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
inline int handOverInLargeWrites(const QString& queueName, const QString& path, const char* title,
                                 const Options& o) {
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
inline QString temporaryPath() {
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/bench-handover-XXXXXX.spool"));
    spool.setAutoRemove(false);
    return spool.open() ? spool.fileName() : QString();
}

// The difference between two pages the printer received: the largest of any channel and the
// number of pixels that differ; false when either cannot be read or their sizes differ.
inline bool comparePages(const QString& a, const QString& b, int* largest, qint64* differing) {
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

} // namespace corvane::bench
