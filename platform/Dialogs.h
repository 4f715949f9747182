#pragma once
// The confirmation box: caption "Confirm", a question icon, "&Yes" (default) and "&No" (Escape,
// and closing the box).

#include <QString>

class QWidget;

namespace corvane {

// True only when the user answered Yes.
bool confirm(const QString& question, QWidget* parent = nullptr);

} // namespace corvane
