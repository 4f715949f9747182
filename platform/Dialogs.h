#pragma once
// The confirmation box: caption "Confirm", a question icon, "&Yes" (default) and "&No" (Escape,
// and closing the box).

#include <QString>

class QWidget;

namespace corvane {

// Where the confirmation box appears: over its parent window, or centred on the screen.
enum class BoxPlace { OverParent, ScreenCentre };

// True only when the user answered Yes.
bool confirm(const QString& question, QWidget* parent = nullptr,
             BoxPlace place = BoxPlace::OverParent);

} // namespace corvane
