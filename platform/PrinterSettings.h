#pragma once
// Every setting of the printer object that the print set-up dialog may change, kept to be put
// back when the dialog is cancelled or the device is made anew.

#include "platform/Printer.h"

#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QString>
#include <QStringList>

namespace corvane {

// The print engine's CUPS job options (name, value, name, value...), as the print dialog's
// printer options set them. Qt keeps this key out of its public headers; its value has not
// changed since CUPS support came to Qt.
constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

struct Printer::Settings {
    QString printerName;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString outputFileName;
    QPageLayout layout;
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode color = QPrinter::Color;
    QPrinter::PageOrder order = QPrinter::FirstPageFirst;
    QPrinter::PrintRange range = QPrinter::AllPages;
    int fromPage = 0;
    int toPage = 0;
    QStringList cupsOptions;
    int resolution = 0;
    QString current;
};

} // namespace corvane
