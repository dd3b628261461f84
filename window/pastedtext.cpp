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

// Paragraph breaks, counted as QTextCursor::insertText makes them: CR LF is one.
std::size_t paragraphBreaks(const QString& text) {
    std::size_t breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
            c == QChar(0xFDD1)) {
            ++breaks;
        }
    }
    return breaks;
}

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
        if (static_cast<std::size_t>(text.size()) > longest.bytes ||
            paragraphBreaks(text) > longest.lines) {
            return std::nullopt;
        }
        // The view takes a field with control characters in pieces, and a CR at a piece's end
        // would no longer meet its LF and would make a line of its own: each line end goes in
        // as the LF a report's line ends with.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
