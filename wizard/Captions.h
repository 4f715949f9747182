#pragma once
// Texts fitted to fixed-size labels.

#include <QString>

class QFontMetrics;

namespace corvane {

// The file-name caption of the print-options page ("NAME :") laid out for a box of width x height
// pixels: unchanged when it fits on one line; otherwise broken into lines at blanks (a blank
// stays at the end of its line), and inside a word only when that word alone is wider than a
// line (never between the blank and the colon); and when that needs more lines than the box
// holds, the name is shortened in the middle with an ellipsis, so that its start, its end and the
// " :" are all seen.
QString fitFileCaption(const QString& name, const QFontMetrics& metrics, int width, int height);

} // namespace corvane
