#pragma once
// Whether the photo store of a window is in step: its three sequences (bitmaps, paths, list rows)
// equally long, and each row telling of its own photo (the file name of its path, the size of its
// bitmap, the mark "Duplicated" as its only other text).

#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"

#include <QString>
#include <QStringList>

namespace corvane::test {

// Empty when the store is in step; otherwise what is out of step.
inline QString storeMismatch(const TFMain& w) {
    const int bitmaps = w.PhotoBitmaps.count();
    const int paths = int(w.PhotoPaths.size());
    const int rows = w.ListView1->count();
    if (bitmaps != paths || bitmaps != rows)
        return QStringLiteral("%1 bitmaps, %2 paths, %3 rows").arg(bitmaps).arg(paths).arg(rows);
    for (int i = 0; i < rows; ++i) {
        const QStringList sub = w.ListView1->subItems(i);
        const bool subItemsFit =
            (sub.size() == 1 || (sub.size() == 2 && sub[1] == QLatin1String("Duplicated"))) &&
            sub[0] == PhotoSizeText(*w.PhotoBitmaps[i]);
        if (w.ListView1->caption(i) != photoFileName(w.PhotoPaths[i]) || !subItemsFit)
            return QStringLiteral("row %1 reads \"%2\" [%3] for %4 of %5")
                .arg(i)
                .arg(w.ListView1->caption(i), sub.join(QStringLiteral(", ")), w.PhotoPaths[i],
                     PhotoSizeText(*w.PhotoBitmaps[i]));
    }
    return QString();
}

} // namespace corvane::test
