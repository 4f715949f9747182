#pragma once
// Layout helpers: positions and sizes in layout pixels (pixels at 96 dots per inch) scaled with
// the screen's text size, the windows' two typefaces mapped to installed ones, and tab order
// among siblings.

#include <QFont>
#include <QList>
#include <QString>

class QWidget;

namespace corvane {

// Screen pixels per layout pixel: the screen's logical dots per inch over 96.
double uiScale();
// A length in layout pixels, in screen pixels.
int scaled(int designPixels);
// Places a widget at a position and size in layout pixels (left, top, width, height).
void place(QWidget* widget, int left, int top, int width, int height);
// Moves a widget to a position in layout pixels, keeping its size.
void placeAt(QWidget* widget, int left, int top);

// The two typefaces the windows are laid out in. "MS Sans Serif" and "Tahoma" are not found on
// Linux: each maps to an installed sans-serif face of similar width.
enum class Face { MsSansSerif, Tahoma };
// The family a face maps to.
QString familyFor(Face face);
enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };
// A font by face, character height in layout pixels, and style.
QFont uiFont(Face face = Face::MsSansSerif, int pixelHeight = 11, int style = Regular);
// The same font given in points at the screen's logical resolution, so that it has the same size
// on the screen: a font given in pixels has no point size (-1), and Qt's own widgets that scale
// the point size of the font they are given (the page preview of the print dialog) would make
// it negative.
QFont inPoints(const QFont& font);

// Whether the program may place its windows itself. Under Wayland the compositor places every
// window (a box or dialog over the window it belongs to) and a client cannot move one.
bool windowsCanBePlaced();

// Moves a window so that its frame, title bar included, is centred on the available area of its
// screen; where windows cannot be placed, nothing happens.
void centreOnScreen(QWidget* window);

// While cover is shown, the controls it covers take no keyboard focus by Tab or click; when it is
// hidden they take it as before.
void keepFocusFromCovered(QWidget* cover, const QList<QWidget*>& covered);

// The place of a control in the keyboard tab order among its siblings.
void setTabIndex(QWidget* widget, int index);
int tabIndex(const QWidget* widget);
// The widgets under root that take the focus by Tab, in tab order: siblings by tab index, depth
// first.
QList<QWidget*> tabOrderOf(QWidget* root);
// Chains the tab order of every widget under root: siblings by tab index, depth first.
void applyTabOrder(QWidget* root);

} // namespace corvane
