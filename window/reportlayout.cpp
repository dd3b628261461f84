/*
 * Gives a plain-text layout the width of its widest block by adding up character advances as text
 * arrives; the largest sum raises the width that the base class reports. documentChanged()
 * measures the blocks touched, then hands on to the base class; measure() walks a block's
 * fragments and takes its figures from advance(), whose tables it prepares first. Fields drawn
 * whole, held in the text as object characters, are sized and painted through m_wholeFields.
 */
#include "reportlayout.hpp"

#include <QFontMetricsF>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextOption>

#include <cmath>

namespace {

// Not yet measured: no character advances by a negative width.
constexpr float unknown = -1;

} // namespace

ReportLayout::ReportLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document) {}

QSizeF ReportLayout::documentSize() const {
    const QSizeF laidOut = QPlainTextDocumentLayout::documentSize();
    // The kept width only grows until the document is emptied, so after a deletion it may exceed
    // what the remaining text needs.
    return {qMax(laidOut.width(), m_widest), laidOut.height()};
}

void ReportLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    QTextDocument* doc = document();
    if (doc->isEmpty()) {
        m_widest = 0;
    } else {
        // The last character added marks the last block: ten added at 0 give position 9. The clamp
        // keeps the position from being -1 when nothing is added at 0.
        const QTextBlock last = doc->findBlock(qMax(0, from + charsAdded - 1));
        // A change within one block is laid out at once by the base layout, which measures it.
        for (QTextBlock block = doc->findBlock(from); block.isValid() && block != last;
             block = block.next()) {
            m_widest = qMax(m_widest, measure(block));
        }
        if (last != doc->findBlock(from)) {
            m_widest = qMax(m_widest, measure(last));
        }
    }
    // Comes last, so that a documentSize() asked for while the base class handles the change
    // already counts the new widths.
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

qreal ReportLayout::measure(const QTextBlock& block) {
    // Both tables hold for one font only. This has to precede any advance(), which measures with
    // the font set here.
    if (m_font != document()->defaultFont() || m_basicAdvances.empty()) {
        m_font = document()->defaultFont();
        m_basicAdvances.assign(0x10000, unknown);
        m_otherAdvances.clear();
    }
    const QTextOption option = document()->defaultTextOption();
    const QList<QTextOption::Tab> tabs = option.tabs();
    const qreal tabDistance = option.tabStopDistance();
    qreal x = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const bool whole = isDrawnWhole(fragment.charFormat());
        const QString text = fragment.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (whole && c == QChar::ObjectReplacementCharacter) {
                x += wholeFieldWidth(fragment.charFormat());
            } else if (c == u'\t') {
                qreal next = -1;
                // The first stop past x is taken, so this relies on the list being in ascending
                // order.
                for (const QTextOption::Tab& tab : tabs) {
                    if (tab.position > x) {
                        next = tab.position;
                        break;
                    }
                }
                // Beyond the listed stops they repeat every tabDistance: with 80, x = 170 moves to
                // 240, and so does x = 160, since a tab always advances.
                x = next >= 0 ? next : (std::floor(x / tabDistance) + 1) * tabDistance;
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                x += advance(QChar::surrogateToUcs4(c, text[i + 1]));
                ++i;
            } else {
                x += advance(c.unicode());
            }
        }
    }
    return x + 2 * document()->documentMargin();
}

void ReportLayout::drawSelectedFields(QPainter* painter) {
    m_wholeFields.drawSelected(painter, document()->defaultFont(), paintDevice());
}

void ReportLayout::forgetSelectedFields() {
    m_wholeFields.forgetSelected();
}

void ReportLayout::resizeInlineObject(QTextInlineObject item, int posInDocument,
                                      const QTextFormat& format) {
    if (isDrawnWhole(format)) {
        m_wholeFields.size(item, format, document()->defaultFont(), paintDevice());
    } else {
        QPlainTextDocumentLayout::resizeInlineObject(item, posInDocument, format);
    }
}

void ReportLayout::drawInlineObject(QPainter* painter, const QRectF& rect, QTextInlineObject object,
                                    int posInDocument, const QTextFormat& format) {
    if (isDrawnWhole(format)) {
        m_wholeFields.draw(painter, rect, format, document()->defaultFont(), paintDevice());
    } else {
        QPlainTextDocumentLayout::drawInlineObject(painter, rect, object, posInDocument, format);
    }
}

QFontMetricsF ReportLayout::metrics() const {
    return paintDevice() != nullptr ? QFontMetricsF(m_font, paintDevice()) : QFontMetricsF(m_font);
}

// Each character is measured alone on first use and remembered by its code: below 0x10000 in a
// flat table, the rest in a map.
qreal ReportLayout::advance(char32_t code) {
    if (code < m_basicAdvances.size()) {
        float& known = m_basicAdvances[code];
        if (known == unknown) {
            known =
                static_cast<float>(metrics().horizontalAdvance(QChar(static_cast<char16_t>(code))));
        }
        return known;
    }
    const auto found = m_otherAdvances.find(code);
    if (found != m_otherAdvances.end()) {
        return found->second;
    }
    const qreal measured = metrics().horizontalAdvance(QString::fromUcs4(&code, 1));
    m_otherAdvances.emplace(code, measured);
    return measured;
}
