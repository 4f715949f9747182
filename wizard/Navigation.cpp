// The moves between the print pages and the walk through the photos.

#include "app/MainUnit.h"

namespace corvane {

// Until the print walk exists, these pages' buttons make no move.
void TFMain::JvWizardInteriorPage1NextButtonClick(QObject*, bool& Stop) {
    Stop = true;
}
void TFMain::JvWizardInteriorPage3NextButtonClick(QObject*, bool& Stop) {
    Stop = true;
}
void TFMain::JvWizardInteriorPage3BackButtonClick(QObject*, bool& Stop) {
    Stop = true;
}
void TFMain::JvWizardInteriorPage4NextButtonClick(QObject*, bool& Stop) {
    Stop = true;
}
void TFMain::JvWizardInteriorPage4BackButtonClick(QObject*, bool& Stop) {
    Stop = true;
}
void TFMain::ComboBox4Change(QObject*) {}

} // namespace corvane
