#pragma once
// The About dialog: the program's picture and name, the credits, and the contacts with links to
// the makers' mail address and web site; a line of text asks for a donation. Links are opened by
// the desktop's mail program or browser. The dialog is built fresh for each showing.

#include <QDialog>

class QLabel;

namespace corvane {

class ImageView;

class TFDAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFDAbout(QWidget* parent = nullptr);

    ImageView* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label31 = nullptr; // the mail address
    QLabel* Label32 = nullptr; // the web site
    QLabel* Label2 = nullptr;  // the donation text

    // ---- handlers
    // Either link label clicked: opens the label's "Hint", its target.
    void Label32Click(QObject* Sender);
    // The mouse enters or leaves either link label: underline on or off, other styles kept.
    void Label31MouseEnter(QObject* Sender);
    void Label31MouseLeave(QObject* Sender);
    // The donation text clicked: opens the donation page.
    void Label2Click(QObject* Sender);

protected:
    // Turns the labels' mouse events into their click, enter and leave handlers.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* pressed_ = nullptr; // the label the left button went down on
};

// The About dialog while it is shown; null otherwise.
extern TFDAbout* FDAbout;

} // namespace corvane
