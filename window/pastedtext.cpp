#include "pastedtext.hpp"

#include "report.hpp"

#include <QByteArray>
#include <QMimeData>

#include <cstddef>
#include <new>

namespace {

// A character of UTF-16 takes at most three bytes of UTF-8 (a pair takes four), and each byte that
// is not UTF-8 becomes a character of its own.
constexpr std::size_t mostBytesPerCharacter = 3;

// A report's line has at most five fields: its number, the name and the three grades. The
// view lays out each field that needs marks or its control characters drawn apart on its own,
// so a text of many short fields would cost far more than a report of its size.
constexpr std::size_t mostTabsPerLine = 4;

} // namespace

std::optional<QString> pastedText(const QMimeData& source) {
    // A report's text in the view has no more characters than the report has bytes.
    const auto longest = burg::longest_report();
    try {
        const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
        const QByteArray bytes =
            source.data(source.hasFormat(utf8) ? utf8 : QStringLiteral("text/plain"));
        // Far too long: not even decoded.
        if (static_cast<std::size_t>(bytes.size()) > mostBytesPerCharacter * longest.bytes) {
            return std::nullopt;
        }
        QString text = QString::fromUtf8(bytes);
        if (static_cast<std::size_t>(text.size()) > longest.bytes) {
            return std::nullopt;
        }
        // Each way a line can end goes in as the LF a report's lines end with, as the line
        // break QTextCursor::insertText makes of each. The view takes a field with control
        // characters in pieces, where a CR at a piece's end would no longer meet its LF and
        // would make a line of its own.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const char16_t end : {u'\r', u'\u2029', u'\uFDD0', u'\uFDD1'}) {
            text.replace(QChar(end), u'\n');
        }
        // A line separator stays one, and the view's layout ends a line at it as at LF.
        const auto lines = text.count(u'\n') + text.count(QChar::LineSeparator);
        if (static_cast<std::size_t>(lines) > longest.lines ||
            static_cast<std::size_t>(text.count(u'\t')) > mostTabsPerLine * longest.lines) {
            return std::nullopt;
        }
        return text;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
