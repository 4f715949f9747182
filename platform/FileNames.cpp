#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <unistd.h>

namespace corvane {

namespace {

constexpr char16_t firstKeptByte = 0xDC80; // the surrogate that keeps the byte 0x80
constexpr char16_t lastKeptByte = 0xDCFF;

// The length of the UTF-8 character that starts at p (n bytes left), or 0 when the bytes there
// are none: a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short.
int characterLength(const uchar* p, qsizetype n) {
    const uchar lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (n < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[k] & 0x3F);
    }
    if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
        return 0;
    if (length == 4 && (code < 0x10000 || code > 0x10FFFF))
        return 0;
    return length;
}

bool keepsByte(QChar c) {
    return c.unicode() >= firstKeptByte && c.unicode() <= lastKeptByte;
}

} // namespace

QString fileNameFromBytes(const QByteArray& bytes) {
    QString name;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype runStart = 0; // the UTF-8 run not yet decoded
    qsizetype i = 0;
    while (i < n) {
        const int length = characterLength(p + i, n - i);
        if (length > 0) {
            i += length;
            continue;
        }
        name += QFile::decodeName(bytes.mid(runStart, i - runStart));
        name += QChar(char16_t(firstKeptByte + (p[i] - 0x80)));
        runStart = ++i;
    }
    name += QFile::decodeName(bytes.mid(runStart));
    return name;
}

QByteArray fileNameBytes(const QString& name) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A kept byte is a lone low surrogate: one after a high surrogate is half a character.
        if (!keepsByte(name[i]) || (i > 0 && name[i - 1].isHighSurrogate()))
            continue;
        bytes += QFile::encodeName(name.mid(runStart, i - runStart));
        bytes += char(0x80 + (name[i].unicode() - firstKeptByte));
        runStart = i + 1;
    }
    bytes += QFile::encodeName(name.mid(runStart));
    return bytes;
}

QString localFileOf(const QUrl& url) {
    if (!url.isLocalFile())
        return QString();
    // A link with a host names a file elsewhere, unless the host is this machine: Qt's own
    // reading keeps the host.
    if (!url.host().isEmpty() &&
        url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive))
        return url.toLocalFile();
    return fileNameFromBytes(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString currentFolder() {
    QByteArray bytes(4096, Qt::Uninitialized);
    for (;;) {
        if (::getcwd(bytes.data(), size_t(bytes.size())))
            return fileNameFromBytes(QByteArray(bytes.constData()));
        if (errno != ERANGE)
            return QString();
        bytes.resize(bytes.size() * 2);
    }
}

QString absoluteFileName(const QString& name) {
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return QDir::cleanPath(currentFolder() + QLatin1Char('/') + name);
}

QString shownFileName(const QString& name) {
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (keepsByte(shown[i]) && !(i > 0 && shown[i - 1].isHighSurrogate()))
            shown[i] = QChar(QChar::ReplacementCharacter);
    return shown;
}

} // namespace corvane
