#include "platform/printing/PrintOptions.h"

#include <QRegularExpression>

#include <cmath>

namespace corvane {

Resolution parseResolution(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,6})(?:\\s*x\\s*(\\d{1,6}))?\\s*(dpi|dpcm)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    const int x = m.captured(1).toInt();
    const int y = m.captured(2).isEmpty() ? x : m.captured(2).toInt();
    const bool perCm = m.captured(3).compare(QLatin1String("dpcm"), Qt::CaseInsensitive) == 0;
    Resolution r = perCm ? Resolution{int(std::lround(x * 2.54)), int(std::lround(y * 2.54))}
                         : Resolution{x, y};
    return r.valid() ? r : Resolution{};
}

Resolution optionResolution(const QStringList& options) {
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == QLatin1String("Resolution") ||
            options[i] == QLatin1String("printer-resolution"))
            if (const Resolution r = parseResolution(options[i + 1]); r.valid())
                return r;
    return {};
}

LandscapeTurn landscapeTurnOf(const QByteArray& description, bool described) {
    if (!described)
        return LandscapeTurn::CounterClockwise;
    // A main keyword starts its line; its value runs to the end of the line.
    static const QRegularExpression keyword(
        QStringLiteral("^\\*LandscapeOrientation:[ \\t]*(\\S*)[ \\t]*\\r?$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = keyword.match(QString::fromLatin1(description));
    return m.hasMatch() && m.captured(1) == QLatin1String("Plus90")
               ? LandscapeTurn::CounterClockwise
               : LandscapeTurn::Clockwise;
}

QMarginsF turnedMargins(const QMarginsF& portrait, Orientation orientation, LandscapeTurn turn) {
    if (orientation == Orientation::Portrait)
        return portrait;
    // left, top, right, bottom of the landscape page
    if (turn == LandscapeTurn::CounterClockwise)
        return QMarginsF(portrait.bottom(), portrait.left(), portrait.top(), portrait.right());
    return QMarginsF(portrait.top(), portrait.right(), portrait.bottom(), portrait.left());
}

QRect printableArea(const QSizeF& paperPoints, const QMarginsF& portraitMarginsPoints,
                    Orientation orientation, Resolution resolution, LandscapeTurn turn) {
    const QSizeF paper =
        orientation == Orientation::Portrait ? paperPoints : paperPoints.transposed();
    const QMarginsF m = turnedMargins(portraitMarginsPoints, orientation, turn);
    // Each edge is put on the device grid on its own, so neighbouring areas share their edges.
    auto pixels = [](double points, int dpi) { return int(std::lround(points * dpi / 72.0)); };
    const int left = pixels(m.left(), resolution.x);
    const int top = pixels(m.top(), resolution.y);
    const int right = pixels(paper.width() - m.right(), resolution.x);
    const int bottom = pixels(paper.height() - m.bottom(), resolution.y);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QList<std::pair<QByteArray, QByteArray>> jobOptions(const JobSettings& job) {
    QList<std::pair<QByteArray, QByteArray>> options;
    auto add = [&options](const QByteArray& name, const QByteArray& value) {
        options.append(std::make_pair(name, value));
    };
    if (!job.media.isEmpty())
        add("media", job.media.toUtf8());
    if (job.copies > 1) {
        add("copies", QByteArray::number(job.copies));
        add("Collate", job.collate ? "True" : "False");
    }
    const bool portrait = job.orientation == Orientation::Portrait;
    switch (job.duplex) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        // Pages turn on the long edge of the paper as the reader holds it.
        add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    // The orientation is the page's own shape, drawn so: the print system turns a landscape page
    // onto the paper as the printer's description says. Asking for landscape besides
    // (orientation-requested) would have it turned once more, always the same way.

    for (qsizetype i = 0; i + 1 < job.printerOptions.size(); i += 2)
        add(job.printerOptions[i].toUtf8(), job.printerOptions[i + 1].toUtf8());
    return options;
}

} // namespace corvane
