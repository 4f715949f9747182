// The print-options page's handlers: units, printer choice, orientation, set-up and printing.

#include "app/MainUnit.h"

namespace corvane {

void TFMain::ComboBox2Change(QObject*) {}
void TFMain::ComboBox3Change(QObject*) {}
void TFMain::ComboBox1Change(QObject*) {}
void TFMain::ChangeOrientation(QObject*) {}
void TFMain::Button8Click(QObject*) {}
void TFMain::Button9Click(QObject*) {}
void TFMain::RefreshPrinterInfo() {}

} // namespace corvane
