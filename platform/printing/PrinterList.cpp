// The printer object: the installed printers, and the default printer chosen on first use.
#include "platform/printing/PrinterInternal.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/printing/PrintServer.h"
#include "platform/printing/ServerCall.h"

#include <utility>

namespace corvane {

using namespace printerText;

namespace {

std::optional<QStringList> readPrinters() {
    ServerConnection server(serverLimit::listing);
    return listPrinters(server);
}

} // namespace

bool Printer::takeList(unsigned reading, QStringList list) {
    if (listed_ && reading < listReading_)
        return false;
    list_ = std::move(list);
    listed_ = true;
    listReading_ = reading;
    return true;
}

bool Printer::relist() {
    const unsigned reading = ++readingsBegun_;
    auto read = awaitServer(serverLimit::listing, readPrinters);
    if (!read || !*read)
        return false;
    takeList(reading, std::move(**read));
    return true;
}

QStringList Printer::printers() {
    relist();
    return list_;
}

void Printer::startListing(QObject* context, std::function<void(const QStringList&)> arrived) {
    askServer(context, serverLimit::listing, readPrinters,
              [this, reading = ++readingsBegun_,
               arrived = std::move(arrived)](std::optional<QStringList> read) {
                  // A list older than the one the box was last given would undo it.
                  if (read && takeList(reading, std::move(*read)))
                      arrived(list_);
              });
}

QStringList Printer::knownPrinters() {
    if (!chooseDefault())
        return listed_ ? list_ : QStringList();
    // A list that does not hold the current printer is out of date (or the printer is gone):
    // it is read again (once within a look-up scope).
    if (listed_ && !list_.contains(current_) && !(lookUpScopes_ > 0 && relisted_)) {
        relisted_ = lookUpScopes_ > 0;
        printers();
    }
    return listed_ ? list_ : QStringList{current_};
}

QStringList Printer::checkedPrinters() {
    const QStringList known = knownPrinters();
    // Only a server that says the printer is not there tells it is gone; one that does not
    // answer tells nothing.
    if (current_.isEmpty() || lookUpState() != Missing || (lookUpScopes_ > 0 && relisted_))
        return known;
    // The current printer is gone: the list is read again (once within a look-up scope).
    relisted_ = lookUpScopes_ > 0;
    if (!relist())
        return known; // the server did not say: what was known stays
    if (list_.isEmpty()) {
        // No printer is installed any more, so none is current: the next use chooses one as on
        // first use. Within the look-up scope the default is not asked for again.
        current_.clear();
        prepared_ = false;
        defaultUnanswered_ = lookUpScopes_ > 0;
    }
    return list_;
}

QString Printer::currentPrinter() {
    if (!chooseDefault())
        throw Error(noDefaultPrinter);
    return current_;
}

bool Printer::chooseDefault() {
    if (!current_.isEmpty())
        return true;
    if (lookUpScopes_ > 0 && defaultUnanswered_)
        return false;
    const bool needDevice = !printer_;
    const unsigned reading = ++readingsBegun_;
    std::optional<FirstChoice> choice =
        awaitServer(serverLimit::choosing, [needDevice, language = shownLanguage()] {
            FirstChoice c;
            ServerConnection server(serverLimit::choosing);
            // The system's default printer, asked for alone: listing every printer takes longer.
            const std::optional<QString> name = defaultPrinter(server);
            if (!name)
                return c;
            c.name = *name;
            if (c.name.isEmpty()) {
                c.listed = listPrinters(server);
                if (!c.listed)
                    return c;
                if (!c.listed->isEmpty())
                    c.name = c.listed->first();
            }
            c.answered = true;
            if (!c.name.isEmpty())
                c.prepared = prepare(server, c.name, needDevice, language);
            return c;
        });
    if (!choice || !choice->answered) {
        // Asked again next time; within one refresh, not again.
        defaultUnanswered_ = true;
        return false;
    }
    if (choice->listed)
        takeList(reading, std::move(*choice->listed));
    if (choice->name.isEmpty())
        return false;
    current_ = choice->name;
    adopt(std::move(choice->prepared));
    return true;
}

int Printer::printerIndex() {
    currentPrinter();
    return int(knownPrinters().indexOf(current_));
}

void Printer::setPrinterIndex(int index) {
    const QStringList known = knownPrinters();
    if (index < 0 || index >= known.size())
        throw Error(QStringLiteral("Printer index out of range"));
    // The current printer keeps what was set for it; one that could not be read is read again.
    if (known[index] == current_ && prepared_)
        return;
    select(known[index]);
    if (!prepared_)
        throw Error(notSupported);
}

} // namespace corvane
