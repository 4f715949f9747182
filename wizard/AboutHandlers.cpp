// "About..." and "Donate...".

#include "app/MainUnit.h"

namespace corvane {

void TFMain::Button10Click(QObject*) {}
void TFMain::Button11Click(QObject*) {}

} // namespace corvane
