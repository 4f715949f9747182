// The photo page's handlers: adding, removing and clearing photos, and the selection change.

#include "app/MainUnit.h"

namespace corvane {

void TFMain::Button1Click(QObject*) {}
void TFMain::ListView1Change(QObject*) {}
void TFMain::Button2Click(QObject*) {}
void TFMain::Button3Click(QObject*) {}

} // namespace corvane
