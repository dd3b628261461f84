#include "rtfwriter.hpp"

#include "isolation.hpp"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr double twipsPerInch = 1440.0;

void appendEscaped(QByteArray& rtf, const QString& text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            rtf += '\\';
            rtf += static_cast<char>(unit);
        } else if (unit == u'\t') {
            rtf += "\\tab ";
        } else if (unit == QChar::LineSeparator) {
            rtf += "\\line ";
        } else if (unit == 0) {
            // Readers end or drop the text at a NUL, however it is written.
            continue;
        } else if (unit < 0x20 || unit == 0x7F) {
            // The other control characters are the same in code page 1252, so a hex escape
            // gives them back to every reader, those without Unicode too.
            rtf += "\\'" + QByteArray::number(unit, 16).rightJustified(2, '0');
        } else if (unit < 0x80) {
            rtf += static_cast<char>(unit);
        } else {
            // \uN takes a signed 16-bit N; characters beyond the BMP go as their two
            // surrogates. The fallback for readers without Unicode is a ?, written as a hex
            // escape: some readers skip a whole word after \uN rather than one character.
            rtf += "\\u" + QByteArray::number(static_cast<qint16>(unit)) + "\\'3f";
        }
    }
}

} // namespace

QByteArray documentToRtf(const QTextDocument& document, const QFont& font, double logicalDpi) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    appendEscaped(rtf, QFontInfo(font).family());
    rtf += ";}}\n";
    const QByteArray fontSize = "\\f0\\fs" + QByteArray::number(std::lround(font.pointSizeF() * 2));

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The paragraph after the last line end holds nothing and is not a line of its own.
        if (block == document.lastBlock() && block.length() <= 1) {
            break;
        }
        // The report reads left to right, and says so: a reader left to guess would take a line's
        // direction from its first letter.
        rtf += "\\pard\\ltrpar";
        for (const auto& tab : block.blockFormat().tabPositions()) {
            rtf +=
                "\\tx" + QByteArray::number(std::lround(tab.position / logicalDpi * twipsPerInch));
        }
        rtf += fontSize + "\\ltrch ";
        appendEscaped(rtf, heldText(block));
        rtf += "\\par\n";
    }
    rtf += "}";
    return rtf;
}
