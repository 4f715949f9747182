#pragma once
// What assistive technology (a screen reader, through Qt's accessibility bridge) is told about
// our own controls beyond what Qt tells of its widgets: pictures are graphics named after what
// they show, or hidden when they only decorate; a widget can be given the role it plays (a page,
// the main window's frame, a link); and a control can announce that its text changed.

#include <QAccessible>

class QWidget;

namespace corvane {

// Installs the program's accessibility factory; once per process, before the first window.
void installAccessibility();

// The widget only decorates: assistive technology gets no name and no role for it and is told
// it is not shown.
void setDecorative(QWidget* widget);
bool isDecorative(const QWidget* widget);

// The role assistive technology is told for a widget that plays a part Qt cannot know from its
// class (a page of the wizard, the main window, a label that works as a link). A pressable
// widget also offers the "Press" action, which presses Space on it. Like setDecorative, it must
// come before anything makes Qt look the widget's accessibility up (which Qt then keeps): right
// after the widget is made, before its text or name is set.
void setAccessibleRole(QWidget* widget, QAccessible::Role role, bool pressable = false);

// Tells assistive technology that the text a control shows has changed (a label the program
// rewrites), so that it is read out again.
void announceTextChange(QWidget* widget);

} // namespace corvane
