#include "photos/LoadPhoto.h"

#include "platform/Errors.h"

namespace corvane {

void LoadPhotoFile(const QString&, Bitmap&, JpegTarget) {
    throw Error(QStringLiteral("Photo loading is not built yet"));
}

QString photoFileName(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString PhotoSizeText(const Bitmap& bitmap) {
    return QStringLiteral("%1 x %2").arg(bitmap.width()).arg(bitmap.height());
}

} // namespace corvane
