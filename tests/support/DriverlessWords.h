#pragma once
// A driverless photo printer whose options are named in German words of its own, for the tests
// and benchmarks of a driverless printer's words: CUPS's IPP Everywhere simulator described by an
// attributes file and serving a strings file (ippeveprinter -a FILE -S FILE), and a vendor's
// description whose options bear the names the print server gives a driverless printer's.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace corvane::test {

// A photo printer (its papers below): two trays and two output bins; plain and glossy paper;
// three qualities; grey and colour.
inline const char* printerAttributes = R"(
ATTR text printer-make-and-model "Example Photo 4100"
ATTR mimeMediaType document-format-supported application/octet-stream,image/pwg-raster
ATTR mimeMediaType document-format-default application/octet-stream
ATTR keyword media-supported na_index-4x6_4x6in,iso_a4_210x297mm
ATTR keyword media-default iso_a4_210x297mm
ATTR keyword media-ready iso_a4_210x297mm,na_index-4x6_4x6in
ATTR integer media-bottom-margin-supported 0,318,423
ATTR integer media-left-margin-supported 0,318
ATTR integer media-right-margin-supported 0,318
ATTR integer media-top-margin-supported 0,318,423
ATTR keyword media-source-supported main,photo
ATTR keyword media-type-supported stationery,photographic-glossy
ATTR keyword output-bin-supported face-up,face-down
ATTR keyword output-bin-default face-down
ATTR keyword print-color-mode-supported auto,color,monochrome
ATTR keyword print-color-mode-default auto
ATTR keyword pwg-raster-document-type-supported sgray_8,srgb_8
ATTR resolution pwg-raster-document-resolution-supported 300dpi,600dpi
ATTR enum print-quality-supported 3,4,5
)";

// A paper as the printer reports it in media-col: its size and margins (bottom, left, right,
// top), in hundredths of a millimetre.
inline QByteArray mediaCol(int width, int height, int bottom, int left, int right, int top) {
    return QStringLiteral("{ MEMBER collection media-size { MEMBER integer x-dimension %1 MEMBER "
                          "integer y-dimension %2 } MEMBER integer media-bottom-margin %3 MEMBER "
                          "integer media-left-margin %4 MEMBER integer media-right-margin %5 "
                          "MEMBER integer media-top-margin %6 }")
        .arg(width)
        .arg(height)
        .arg(bottom)
        .arg(left)
        .arg(right)
        .arg(top)
        .toLatin1();
}

// The printer's attributes: A4 with margins (its default), 4 x 6 in with margins and without.
inline QByteArray attributesFile() {
    const QByteArray a4 = mediaCol(21000, 29700, 423, 318, 318, 423);
    return printerAttributes +
           ("ATTR collection media-col-database " + a4 + "," +
            mediaCol(10160, 15240, 318, 318, 318, 318) + "," + mediaCol(10160, 15240, 0, 0, 0, 0) +
            "\nATTR collection media-col-default " + a4 + "\n");
}

// The printer's own German words, for some of its options and choices only; one with an
// ampersand, one across two lines, one with quotes, one with markup.
inline const char* printerStrings = "/* Die Wörter des Druckers */\n"
                                    "\"media-type\" = \"Papiersorte & Art\";\n"
                                    "\"media-type.stationery\" = \"Büropapier (Drucker)\";\n"
                                    "\"media-type.photographic-glossy\" = \"Hochglanz & Foto\";\n"
                                    "// Qualität\n"
                                    "\"print-quality\" = \"Druckgüte\";\n"
                                    "\"print-quality.4\" = \"Gewöhnlich,\n"
                                    "zweizeilig\";\n"
                                    "\"print-quality.5\" = \"Allerbeste\";\n"
                                    "\"output-bin\" = \"<b>Ablage</b>\";\n"
                                    "\"media-source.photo\" = \"\\\"Foto\\\"-Fach\";\n"
                                    "\"media.na_index-4x6_4x6in\" = \"10 × 15 cm\";\n";

// A vendor's description whose options bear the names the server gives a driverless printer's.
inline const char* vendorPpdText = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VENDOR.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test Vendor"
*ShortNickName: "Test Vendor"
*NickName: "Test Vendor"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-postscript 0 -"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/Vendor A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/Vendor A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/Vendor A4: "8.5 8.5 586.78 833.39"
*DefaultPaperDimension: A4
*PaperDimension A4/Vendor A4: "595.28 841.89"
*OpenUI *MediaType/Paper Kind: PickOne
*DefaultMediaType: Stationery
*MediaType Stationery/Office Paper: ""
*MediaType PhotographicGlossy/Shiny Photo: ""
*CloseUI: *MediaType
)ppd";

// The printers' files, written into a folder: the attributes, the strings, a strings file that
// is a pipe no one writes to (a printer serving it answers every question, but the strings it
// names never come), and the vendor's description.
struct DriverlessWordsFiles {
    QString attributes;
    QString strings;
    QString neverStrings;
    QString vendorPpd;

    // False when one could not be written.
    bool write(const QString& folder) {
        attributes = folder + QStringLiteral("/printer.attrs");
        strings = folder + QStringLiteral("/de.strings");
        neverStrings = folder + QStringLiteral("/never.strings");
        vendorPpd = folder + QStringLiteral("/vendor.ppd");
        const auto put = [](const QString& path, const QByteArray& text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        return put(attributes, attributesFile()) && put(strings, printerStrings) &&
               put(vendorPpd, vendorPpdText) &&
               ::mkfifo(QFile::encodeName(neverStrings).constData(), 0644) == 0;
    }
};

} // namespace corvane::test
