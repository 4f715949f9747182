// The duplicate page's handlers: opening it, building a tile sheet, Done and Cancel.

#include "app/MainUnit.h"

namespace corvane {

void TFMain::Button4Click(QObject*) {}
void TFMain::DuplicatePhoto(QObject*) {}
void TFMain::Button6Click(QObject*) {}
void TFMain::Button7Click(QObject*) {}

} // namespace corvane
