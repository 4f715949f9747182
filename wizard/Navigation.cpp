// The moves between the print pages and the walk through the photos.

#include "app/MainUnit.h"

#include "photos/LoadPhoto.h"
#include "wizard/Captions.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace corvane {

// The photo page's Next starts the walk at the first photo with a freshly filled chooser.
void TFMain::JvWizardInteriorPage1NextButtonClick(QObject*, bool& Stop) {
    Stop = true;
    PrintIndex = 0;
    ComboBox4->clear();
    for (int row = 0; row < ListView1->count(); ++row)
        ComboBox4->addItem(ListView1->caption(row));
    ComboBox4->setCurrentIndex(0); // selecting from the program runs no handler
    JvWizard1->setActivePage(JvWizardInteriorPage3);
}

// The user chose a photo in the chooser.
void TFMain::ComboBox4Change(QObject*) {
    PrintIndex = ComboBox4->currentIndex();
}

// The print-type page's Next: the printer panel is refreshed first; if that fails, nothing else
// changes and the page stays.
void TFMain::JvWizardInteriorPage3NextButtonClick(QObject*, bool& Stop) {
    Stop = true;
    RefreshPrinterInfo();
    const Bitmap& photo = *PhotoBitmaps[PrintIndex];
    Image6->setPicture(photo);
    Image6->setAccessibleName(
        pictureName(tr("Photo to print,"), photoFileName(PhotoPaths.value(PrintIndex)), photo));
    Label26->setText(fitFileCaption(photoFileName(PhotoPaths.value(PrintIndex)),
                                    Label26->fontMetrics(), Label26->width(), Label26->height()));
    Label28->setText(PhotoSizeText(photo) + tr(" pixels"));
    Label28->adjustSize();
    Panel3->setVisible(checkedPrintType() != PrintType::CustomDimensions);
    // A full integer: every photo can be walked, however many there are.
    JvWizardInteriorPage4->setButtonEnabled(bkNext, PrintIndex + 1 < PhotoBitmaps.count());
    JvWizard1->setActivePage(JvWizardInteriorPage4);
}

// Back from the print-type page ends the walk on the photo page.
void TFMain::JvWizardInteriorPage3BackButtonClick(QObject*, bool& Stop) {
    Stop = true;
    JvWizard1->setActivePage(JvWizardInteriorPage1);
}

// Next on the print-options page: the print-type page for the following photo.
void TFMain::JvWizardInteriorPage4NextButtonClick(QObject*, bool& Stop) {
    Stop = true;
    ++PrintIndex;
    ComboBox4->setCurrentIndex(PrintIndex);
    JvWizard1->setActivePage(JvWizardInteriorPage3);
}

void TFMain::JvWizardInteriorPage4BackButtonClick(QObject*, bool& Stop) {
    Stop = true;
    JvWizard1->setActivePage(JvWizardInteriorPage3);
}

} // namespace corvane
