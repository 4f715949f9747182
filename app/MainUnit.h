#pragma once
// The main window: every control under its designer name, the photo store, and the event
// handlers. Handlers are defined in the folder of the subsystem they belong to.

#include "platform/pixels/Bitmap.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/SpinEdit.h"
#include "platform/widgets/Wizard.h"
#include "print/Placement.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace corvane {

class OpenDialog;
class PrintPipeline;
class PrinterSetupDialog;
struct Resolution;

// The accessible name of a picture that shows a photo: what it is ("Preview of"), the photo's
// file name, and the picture's size ("Preview of beach.jpg, 1600 x 1200 pixels").
QString pictureName(const QString& what, const QString& fileName, const Bitmap& picture);

// The photos' bitmaps, owned: index checks report "List index out of bounds (i)".
class BitmapList {
public:
    int count() const { return int(items_.size()); }
    Bitmap* at(int i) const;
    Bitmap* operator[](int i) const { return at(i); }
    // Appends a new empty bitmap and returns it.
    Bitmap* appendNew();
    // Frees the bitmap at i and deletes the entry.
    void removeAt(int i);
    // Frees every bitmap, in index order, and empties the list.
    void clear();

private:
    void check(int i) const;
    std::vector<std::unique_ptr<Bitmap>> items_;
};

class TFMain : public QWidget {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);
    ~TFMain() override;

    // ---- the photo store
    BitmapList PhotoBitmaps;
    QStringList PhotoPaths;
    // The photo being set up on the print pages. A full integer, so every photo can be walked.
    int PrintIndex = 0;

    // Set once the user has asked to quit and the application has been told to terminate.
    bool TerminateRequested = false;
    // Tells the application to terminate once the current event has been handled.
    std::function<void()> TerminateApplication;

    // ---- the wizard and its pages
    Wizard* JvWizard1 = nullptr;
    WizardPage* JvWizardWelcomePage1 = nullptr;
    WizardPage* JvWizardInteriorPage1 = nullptr; // photo page
    WizardPage* JvWizardInteriorPage2 = nullptr; // duplicate page
    WizardPage* JvWizardInteriorPage3 = nullptr; // print-type page
    WizardPage* JvWizardInteriorPage4 = nullptr; // print-options page

    // welcome page
    ImageView* Image3 = nullptr;
    QLabel* Label12 = nullptr;

    // photo page
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    ListView* ListView1 = nullptr;
    QFrame* Bevel1 = nullptr;
    ImageView* Image1 = nullptr;
    QFrame* Bevel3 = nullptr;
    QPushButton* Button4 = nullptr;

    // duplicate page
    ImageView* Image5 = nullptr;
    QFrame* Bevel4 = nullptr;
    QLabel* Label1 = nullptr;
    SpinEdit* JvSpinEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    SpinEdit* JvSpinEdit2 = nullptr;
    QLabel* Label4 = nullptr;
    SpinEdit* JvSpinEdit4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label3 = nullptr;
    SpinEdit* JvSpinEdit3 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Button5 = nullptr;
    QFrame* Bevel2 = nullptr;
    ImageView* Image2 = nullptr;
    QFrame* Bevel5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;

    // print-type page
    QFrame* Bevel7 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QLabel* Label27 = nullptr;
    QFrame* Panel1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QFrame* Bevel6 = nullptr;
    ImageView* Image4 = nullptr;
    QLabel* Label7 = nullptr;

    // print-options page
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label9 = nullptr;
    ComboBox* ComboBox1 = nullptr;
    QLabel* Label10 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QLabel* Label25 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label22 = nullptr;
    SpinEdit* JvSpinEdit5 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label23 = nullptr;
    SpinEdit* JvSpinEdit6 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Label11 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QFrame* Panel2 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label28 = nullptr;
    ImageView* Image6 = nullptr;

    // under the pages
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;

    // non-visual components
    std::unique_ptr<OpenDialog> OpenDialog1;
    std::unique_ptr<PrinterSetupDialog> PrinterSetupDialog1;
    std::unique_ptr<ImageList> ImageList1;

    // ---- handlers
    void FormCreate();
    void FormDestroy();
    void JvWizard1CancelButtonClick(QObject* Sender);
    void JvWizardInteriorPage1NextButtonClick(QObject* Sender, bool& Stop);
    void JvWizardInteriorPage3NextButtonClick(QObject* Sender, bool& Stop);
    void JvWizardInteriorPage3BackButtonClick(QObject* Sender, bool& Stop);
    void JvWizardInteriorPage4NextButtonClick(QObject* Sender, bool& Stop);
    void JvWizardInteriorPage4BackButtonClick(QObject* Sender, bool& Stop);
    void ComboBox4Change(QObject* Sender);
    void RadioButton1Click(QObject* Sender);
    void Button10Click(QObject* Sender);
    void Button11Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void ListView1Change(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void DuplicatePhoto(QObject* Sender);
    void Button6Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void ComboBox2Change(QObject* Sender);
    void ComboBox3Change(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    // The printer box is opened, or its page shown: the printers are listed afresh.
    void ComboBox1DropDown(QObject* Sender);
    void ChangeOrientation(QObject* Sender);
    void Button8Click(QObject* Sender);
    void Button9Click(QObject* Sender);

    // Copies the printer's state into the print-options page.
    void RefreshPrinterInfo();

    // The rectangle on the printer's page that the photo is printed into, with the settings of
    // the print pages as they are now.
    PageRect printTarget(const Bitmap& photo);
    // The same on a page of the given size in device pixels at a resolution.
    PageRect printTarget(const Bitmap& photo, QSize page, Resolution resolution) const;
    // The picture of the page as "Print..." will print it, shown with its question, drawn from
    // what is known of the printer without asking the server; null when nothing is known.
    QImage printPreview();
    // The longest side of that picture, in pixels.
    static constexpr int ConfirmPictureSide = 220;

    // Adds the files as photos the way "Add..." adds its chosen files (the command line and
    // files dropped on the photo page come in here too). Ignored while photos are being loaded.
    void addPhotoFiles(const QStringList& files);
    bool isLoadingPhotos() const { return loadingPhotos_; }
    // A loading that lasts longer than this shows its progress window (sooner when it is seen
    // to take longer, by the pace of its first photos).
    static constexpr int loadingProgressAfterMs = 1000;
    // What the progress window of loading says: how many of the chosen photos are added.
    static QString loadingProgressText(int added, int chosen);

    // Whether a print job is open: from the Yes of "Print..." until the job is with the print
    // server or has failed. It runs beside the window (print/PrintPipeline.h).
    bool printJobOpen() const;

    // The print type a radio button of the print-type page stands for (its Tag).
    static PrintType printTypeOf(const QObject* radioButton);
    // The print type whose radio button is checked.
    PrintType checkedPrintType() const;
    // Names the print-type illustration after the print type of the radio button, and describes
    // it with the type's hint.
    void describePrintType(const QObject* radioButton);

Q_SIGNALS:
    // A print job has ended (after its error report, if any, was closed).
    void printJobFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Builds the wizard, its pages and every control (wizard/Pages.cpp).
    void buildPages();
    // Connects every control's event to its handler, through the error report (wizard/Pages.cpp).
    void connectHandlers();
    // Lets files dropped on the photo page be added (photos/PhotoHandlers.cpp).
    void acceptPhotoDrops();

    bool loadingPhotos_ = false;
    bool shownBefore_ = false;
    // The print job beside the window.
    std::unique_ptr<PrintPipeline> printJob_;
};

} // namespace corvane
