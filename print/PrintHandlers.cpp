// The print-options page's handlers: units, printer choice, orientation, set-up and printing.

#include "app/MainUnit.h"

#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSetupDialog.h"
#include "platform/widgets/BesideWindow.h"
#include "platform/widgets/Cursor.h"
#include "platform/widgets/Dialogs.h"
#include "print/Lengths.h"
#include "print/PanelTexts.h"
#include "print/Placement.h"
#include "print/PrintJob.h"
#include "print/PrintPipeline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>

namespace corvane {

namespace {

// A unit box chose a unit: the field's number is converted into it, so the length stays and
// only its unit changes. Choosing the unit the number is already in changes nothing.
void changeUnit(const QComboBox* unitBox, SpinEdit* field) {
    const LengthUnit chosen = unitOfMarker(unitBox->currentIndex());
    const LengthUnit shown = unitOfMarker(field->Tag);
    if (chosen != shown) {
        field->setValue(ConvertLength(field->value(), shown, chosen));
        field->Tag = markerOf(chosen);
    }
}

// Ends the printer object's job when the window cannot start it (the photo or its place on the
// page cannot be had), so the printer takes jobs again.
class JobGuard {
public:
    explicit JobGuard(Printer& printer) : printer_(printer) {}
    ~JobGuard() {
        if (!done_)
            printer_.abort();
    }
    void done() { done_ = true; }
    JobGuard(const JobGuard&) = delete;
    JobGuard& operator=(const JobGuard&) = delete;

private:
    Printer& printer_;
    bool done_ = false;
};

} // namespace

void TFMain::ComboBox2Change(QObject*) {
    changeUnit(ComboBox2, JvSpinEdit5);
}

void TFMain::ComboBox3Change(QObject*) {
    changeUnit(ComboBox3, JvSpinEdit6);
}

void TFMain::RefreshPrinterInfo() {
    CursorGuard hourglass;
    Printer& printer = Printer::instance();
    // The printer is looked up once for all the figures below. The printers are listed here
    // only when the current printer is gone: otherwise the list read when the page was shown or
    // the box was opened serves.
    const Printer::OneLookUp once(printer);
    // The list is read before the box is touched: while the printer object waits for the server,
    // a list read earlier may arrive and fill the box itself.
    const QStringList known = printer.checkedPrinters();
    ComboBox1->clear();
    ComboBox1->addItems(known);
    ComboBox1->setCurrentIndex(printer.printerIndex());
    // Checking the button of the printer's own orientation runs ChangeOrientation, which finds
    // nothing to change.
    if (printer.orientation() == Orientation::Portrait)
        RadioButton4->setChecked(true);
    else
        RadioButton5->setChecked(true);
    Label15->setText(pagePixelsText(printer.pageWidth()));
    Label16->setText(resolutionText(printer.resolutionX()));
    Label17->setText(inchesText(printer.pageWidth(), printer.resolutionX()));
    Label19->setText(pagePixelsText(printer.pageHeight()));
    Label20->setText(resolutionText(printer.resolutionY()));
    Label21->setText(inchesText(printer.pageHeight(), printer.resolutionY()));
    for (QLabel* label : {Label15, Label16, Label17, Label19, Label20, Label21})
        label->adjustSize();
}

void TFMain::ComboBox1Change(QObject*) {
    // Reading the chosen printer from the server takes a moment; the window waits for it.
    CursorGuard hourglass;
    Printer::instance().setPrinterIndex(ComboBox1->currentIndex());
    RefreshPrinterInfo();
}

void TFMain::ComboBox1DropDown(QObject*) {
    // The printers are read on a thread of their own; the box keeps what it shows meanwhile, and
    // takes the list when it comes (a list that does not come in time changes nothing).
    Printer::instance().startListing(this, [this](const QStringList& printers) {
        // Refilling the box selects the current printer again; no printer is chosen by it.
        QStringList shown;
        for (int i = 0; i < ComboBox1->count(); ++i)
            shown << ComboBox1->itemText(i);
        const bool changed = shown != printers;
        if (changed) {
            ComboBox1->clear();
            ComboBox1->addItems(printers);
        }
        ComboBox1->setCurrentIndex(int(printers.indexOf(Printer::instance().printerName())));
        if (changed)
            ComboBox1->refitPopup();
    });
}

void TFMain::Button8Click(QObject*) {
    // A paper size of the user's own is given in the units of this page, starting on the one the
    // width is in, and converted between them as the page does.
    SetupUnits units;
    for (int i = 0; i < ComboBox2->count(); ++i)
        units.names << ComboBox2->itemText(i);
    units.current = ComboBox2->currentIndex();
    units.convert = [](double value, int from, int to) {
        return ConvertLength(value, unitOfMarker(from), unitOfMarker(to));
    };
    if (PrinterSetupDialog1->Execute(this, units))
        RefreshPrinterInfo();
}

void TFMain::ChangeOrientation(QObject* Sender) {
    Orientation wanted;
    if (Sender == RadioButton4)
        wanted = Orientation::Portrait;
    else if (Sender == RadioButton5)
        wanted = Orientation::Landscape;
    else
        return;
    Printer& printer = Printer::instance();
    const bool changed = printer.orientation() != wanted;
    printer.setOrientation(wanted);
    // The panel follows at once, so its figures never belong to the other orientation.
    if (changed)
        RefreshPrinterInfo();
}

PageRect TFMain::printTarget(const Bitmap& photo) {
    Printer& printer = Printer::instance();
    return printTarget(photo, QSize(printer.pageWidth(), printer.pageHeight()),
                       Resolution{printer.resolutionX(), printer.resolutionY()});
}

PageRect TFMain::printTarget(const Bitmap& photo, QSize page, Resolution resolution) const {
    const PrintType type = checkedPrintType();
    const CustomLength width{JvSpinEdit5->value(), unitOfMarker(JvSpinEdit5->Tag)};
    const CustomLength height{JvSpinEdit6->value(), unitOfMarker(JvSpinEdit6->Tag)};
    return TargetRect(type, CheckBox2->isChecked(), width, height, page.width(), page.height(),
                      resolution.x, resolution.y, photo.width(), photo.height());
}

QImage TFMain::printPreview() {
    // The picture is a help, not a step of the job: it is drawn from what is known of the printer
    // already, asking the server nothing (a server that is slow to answer would hold the
    // question), and left out when nothing is known or the page cannot be drawn; the job then
    // reports the printer's error as always. A large photo is drawn beside the window.
    const std::optional<Printer::KnownPage> page = Printer::instance().knownPage();
    if (!page)
        return QImage();
    try {
        const Bitmap& photo = *PhotoBitmaps[PrintIndex];
        const PageRect target = printTarget(photo, page->printable.size(), page->resolution);
        const QImage image = photo.image();
        const ColourSpaceRef colour = photo.colourSpace();
        // At the device pixels the picture takes on the screen.
        const qreal ratio = devicePixelRatioF();
        const int side = qRound(ConfirmPictureSide * ratio);
        QImage picture;
        runBesideWindow([&] {
            picture = pagePicture(image, colour.get(), target, page->paper, page->printable,
                                  QSize(side, side));
        });
        picture.setDevicePixelRatio(ratio);
        return picture;
    } catch (const std::exception&) {
        return QImage();
    }
}

void TFMain::Button9Click(QObject*) {
    if (!confirm(tr("Do you want to print the image with theses settings ?"), this,
                 BoxPlace::OverParent, printPreview()))
        return;
    CursorGuard hourglass;
    Printer& printer = Printer::instance();
    // The printer is looked up once for every figure the job takes from it.
    const Printer::OneLookUp once(printer);
    printer.setTitle(QStringLiteral("Corvane Job"));
    // The snapshot of the job: the printer's settings, the photo and its place, as they are at
    // the Yes. The job runs beside the window from here on.
    PrintSnapshot job;
    job.printer = printer.beginJob();
    JobGuard open(printer);
    const Bitmap& photo = *PhotoBitmaps[PrintIndex];
    job.photo = photo.image();
    job.colour = photo.colourSpace();
    job.target = printTarget(photo, job.printer.page, job.printer.resolution);
    job.spoolFolder = QDir::tempPath();
    printJob_->start(std::move(job));
    open.done();
}

} // namespace corvane
