#pragma once
// The confirmation box: caption "Confirm", a question icon, "&Yes" (default) and "&No" (Escape,
// and closing the box).

#include <QImage>
#include <QString>

class QWidget;

namespace corvane {

// Where the confirmation box appears: over its parent window, or centred on the screen.
enum class BoxPlace { OverParent, ScreenCentre };

// True only when the user answered Yes. A picture, when given, is shown under the question (its
// object name "ConfirmPicture").
bool confirm(const QString& question, QWidget* parent = nullptr,
             BoxPlace place = BoxPlace::OverParent, const QImage& picture = QImage());

} // namespace corvane
