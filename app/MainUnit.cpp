#include "app/MainUnit.h"

#include "platform/Errors.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSetupDialog.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/Ui.h"
#include "print/PrintPipeline.h"

#include <QApplication>

namespace corvane {

void BitmapList::check(int i) const {
    if (i < 0 || i >= count())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(i));
}

// The list stays the owner. The pointer survives later appends, because the vector moves its
// unique_ptrs and not the bitmaps, but it dangles once the entry is removed.
Bitmap* BitmapList::at(int i) const {
    check(i);
    return items_[size_t(i)].get();
}

Bitmap* BitmapList::appendNew() {
    items_.push_back(std::make_unique<Bitmap>());
    return items_.back().get();
}

void BitmapList::removeAt(int i) {
    check(i);
    items_[size_t(i)].reset();
    items_.erase(items_.begin() + i);
}

void BitmapList::clear() {
    // vector::clear does not promise an order of destruction, so the bitmaps are freed one by one
    // first.
    for (auto& item : items_)
        item.reset();
    items_.clear();
}

TFMain::TFMain(QWidget* parent) : QWidget(parent), printJob_(std::make_unique<PrintPipeline>()) {
    connect(printJob_.get(), &PrintPipeline::finished, this, &TFMain::printJobFinished);
    installAccessibility();
    setObjectName(QStringLiteral("FMain"));
    setAccessibleRole(this, QAccessible::Window); // a frame with its caption
    TerminateApplication = [] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    };
    setWindowTitle(tr("Corvane 2.0"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(uiFont(Face::MsSansSerif, 11));
    setFixedSize(scaled(571), scaled(371));
    buildPages();
    connectHandlers();
    acceptPhotoDrops();
    FormCreate();
    JvWizard1->setActivePage(JvWizardWelcomePage1);
    centreOnScreen(this);
}

TFMain::~TFMain() {
    // The program ends (or the window goes) with a print job open: the window is out of sight at
    // once, and the job is seen to its end first, handed over or failed within its own limits; a
    // failure is shown in the error report.
    if (printJob_->isOpen()) {
        hide();
        printJob_->close();
    }
    FormDestroy();
}

bool TFMain::printJobOpen() const {
    return printJob_->isOpen();
}

void TFMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred again by its frame once the frame is known (the title bar comes with the native
    // window), unless it has been shown before.
    if (!shownBefore_) {
        shownBefore_ = true;
        centreOnScreen(this);
    }
}

void TFMain::FormCreate() {
    PhotoBitmaps.clear();
    PhotoPaths.clear();
    PrintIndex = 0;
}

void TFMain::FormDestroy() {
    PhotoBitmaps.clear();
    PhotoPaths.clear();
}

void TFMain::JvWizard1CancelButtonClick(QObject*) {
    if (!confirm(tr("Do you want to quit ?"), this, BoxPlace::ScreenCentre))
        return;
    TerminateRequested = true;
    if (TerminateApplication)
        TerminateApplication();
}

} // namespace corvane
