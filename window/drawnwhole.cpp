#include "drawnwhole.hpp"

#include <QAbstractTextDocumentLayout>
#include <QChar>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFragment>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr int wholeFieldType = QTextFormat::UserObject + 1;
constexpr int textProperty = QTextFormat::UserProperty + 1;
constexpr int widthProperty = QTextFormat::UserProperty + 2;

// Qt's mark on the format of a selection's pass over an inline object: the selection's brush,
// under the property after the foreground's.
constexpr int selectionBrushProperty = QTextFormat::ForegroundBrush + 1;

constexpr qsizetype mostScriptChanges = 256;
constexpr qsizetype mostShapedLetters = 4096;

// The scripts whose letters take their shapes from their neighbours, the Arabic and the Indic
// ones among them, which the font's rules shape letter by letter.
bool shapedByNeighbours(QChar::Script script) {
    return (script >= QChar::Script_Arabic && script <= QChar::Script_Sinhala) ||
           script == QChar::Script_Tibetan || script == QChar::Script_Myanmar ||
           script == QChar::Script_Khmer || script == QChar::Script_Mongolian ||
           script == QChar::Script_Nko;
}

// The font as the layout resolves it on its device.
QFont onDevice(const QFont& font, QPaintDevice* device) {
    return device != nullptr ? QFont(font, device) : font;
}

// Each of the text's glyphs in the font with its advance, a piece of the text at a time: the
// advances of a whole field at once would take sixteen bytes a glyph more.
template <typename Take>
void forEachGlyph(const QRawFont& raw, QStringView text, Take take) {
    constexpr qsizetype piece = 4096;
    std::vector<quint32> glyphs(piece + 1);
    std::vector<QPointF> advances(piece + 1);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(piece, text.size() - at);
        // A surrogate pair stays in one piece.
        if (at + length < text.size() && text[at + length - 1].isHighSurrogate()) {
            ++length;
        }
        int count = static_cast<int>(length);
        if (!raw.glyphIndexesForChars(text.data() + at, count, glyphs.data(), &count)) {
            return;
        }
        raw.advancesForGlyphIndexes(glyphs.data(), advances.data(), count);
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            take(glyphs[i], advances[i].x());
        }
        at += length;
    }
}

qreal widthOf(const QRawFont& raw, QStringView text) {
    qreal width = 0;
    forEachGlyph(raw, text, [&width](quint32, qreal advance) { width += advance; });
    return width;
}

} // namespace

bool drawnWhole(QStringView field) {
    if (field.size() <= mostScriptChanges) {
        return false;
    }
    qsizetype changes = 0;
    qsizetype shaped = 0;
    QChar::Script last = QChar::Script_Common;
    for (qsizetype i = 0; i < field.size(); ++i) {
        char32_t code = field[i].unicode();
        if (field[i].isHighSurrogate() && i + 1 < field.size() && field[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(field[i], field[i + 1]);
            ++i;
        }
        const QChar::Script script = QChar::script(code);
        // Punctuation, spaces and marks take the script of the letters around them.
        if (script <= QChar::Script_Common) {
            continue;
        }
        if (script != last && last != QChar::Script_Common) {
            ++changes;
        }
        last = script;
        if (shapedByNeighbours(script)) {
            ++shaped;
        }
        if (changes > mostScriptChanges || shaped > mostShapedLetters) {
            return true;
        }
    }
    return false;
}

void insertDrawnWhole(QTextCursor& cursor, QStringView field, const QTextCharFormat& format) {
    QTextDocument* document = cursor.document();
    const QString text = field.toString();
    const QRawFont raw = QRawFont::fromFont(
        onDevice(document->defaultFont(), document->documentLayout()->paintDevice()));
    QTextCharFormat whole = format;
    whole.setObjectType(wholeFieldType);
    whole.setProperty(textProperty, text);
    whole.setProperty(widthProperty, widthOf(raw, text));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), whole);
}

void clearWholeField(QTextCharFormat& format) {
    format.setObjectType(QTextFormat::NoObject);
    format.clearProperty(textProperty);
    format.clearProperty(widthProperty);
}

bool isDrawnWhole(const QTextFormat& format) {
    return format.objectType() == wholeFieldType && format.hasProperty(textProperty);
}

QString wholeFieldText(const QTextFormat& format) {
    return format.stringProperty(textProperty);
}

qreal wholeFieldWidth(const QTextFormat& format) {
    return format.doubleProperty(widthProperty);
}

void expandWholeFields(QTextDocument& document) {
    // The fields' places, from the end, so that each expansion leaves the places before it.
    std::vector<std::pair<int, QTextCharFormat>> fields;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!isDrawnWhole(fragment.charFormat())) {
                continue;
            }
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == QChar::ObjectReplacementCharacter) {
                    fields.emplace_back(fragment.position() + static_cast<int>(i),
                                        fragment.charFormat());
                }
            }
        }
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto field = fields.crbegin(); field != fields.crend(); ++field) {
        QTextCharFormat plain = field->second;
        const QString text = wholeFieldText(plain);
        clearWholeField(plain);
        cursor.setPosition(field->first);
        cursor.setPosition(field->first + 1, QTextCursor::KeepAnchor);
        cursor.insertText(text, plain);
    }
    cursor.endEditBlock();
}

qsizetype expandedLength(const QTextCursor& selection) {
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    qsizetype length = end - start;
    const QTextDocument* document = selection.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!isDrawnWhole(fragment.charFormat())) {
                continue;
            }
            const qsizetype extra = wholeFieldText(fragment.charFormat()).size() - 1;
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                const qsizetype at = fragment.position() + i;
                if (at >= start && at < end && text[i] == QChar::ObjectReplacementCharacter) {
                    length += extra;
                }
            }
        }
    }
    return length;
}

void WholeFieldPainter::size(QTextInlineObject item, const QTextFormat& format, const QFont& font,
                             QPaintDevice* device) const {
    const QFontMetricsF metrics(onDevice(font, device));
    item.setWidth(wholeFieldWidth(format));
    item.setAscent(metrics.ascent());
    item.setDescent(metrics.descent());
}

void WholeFieldPainter::draw(QPainter* painter, const QRectF& rect, const QTextFormat& format,
                             const QFont& font, QPaintDevice* device) {
    try {
        if (format.hasProperty(selectionBrushProperty)) {
            m_selected.push_back({wholeFieldText(format), rect,
                                  painter->hasClipping() ? painter->clipBoundingRect() : rect,
                                  format.foreground().color()});
            return;
        }
        drawShown(painter, rect, shaped(wholeFieldText(format), onDevice(font, device)));
    } catch (const std::bad_alloc&) {
        // Short of memory the field is left undrawn, as Qt leaves text it cannot lay out, and
        // the room its glyphs took goes back.
        m_shaped.clear();
    }
}

void WholeFieldPainter::drawSelected(QPainter* painter, const QFont& font, QPaintDevice* device) {
    try {
        for (const Selected& selected : m_selected) {
            painter->save();
            painter->setClipRect(selected.clip, Qt::IntersectClip);
            painter->setPen(selected.colour);
            drawShown(painter, selected.rect, shaped(selected.text, onDevice(font, device)));
            painter->restore();
        }
    } catch (const std::bad_alloc&) {
        m_shaped.clear();
    }
    m_selected.clear();
}

void WholeFieldPainter::forgetSelected() {
    m_selected.clear();
}

void WholeFieldPainter::drawShown(QPainter* painter, const QRectF& rect, const Shaped& field) {
    // The part of the field on the painter's window: a line of the longest field is tens of
    // thousands of pixels wide, the view a few hundred.
    QRectF shown = painter->worldTransform().inverted().mapRect(QRectF(painter->window()));
    if (painter->hasClipping()) {
        shown &= painter->clipBoundingRect();
    }
    if (shown.isEmpty() || field.glyphs.isEmpty() || shown.bottom() < rect.top() ||
        shown.top() > rect.bottom()) {
        return;
    }
    // The glyphs that begin before the shown part's right edge and end after its left one, the
    // edges moved out by the widest glyph: a mark's ink lies beside its place, and the clip
    // trims what lies beyond.
    const qreal reach = field.raw.maxCharWidth();
    const auto glyphCount = static_cast<std::ptrdiff_t>(field.glyphs.size());
    const auto endsAfter = std::upper_bound(field.edges.begin() + 1, field.edges.end(),
                                            shown.left() - reach - rect.left());
    const std::ptrdiff_t first = std::min(endsAfter - field.edges.begin() - 1, glyphCount);
    const auto beginsBefore = std::lower_bound(field.edges.begin(), field.edges.end() - 1,
                                               shown.right() + reach - rect.left());
    const std::ptrdiff_t last = std::min(beginsBefore - field.edges.begin(), glyphCount);
    if (first >= last) {
        return;
    }
    const qreal baseline = rect.top() + field.ascent;
    QList<QPointF> positions;
    positions.reserve(last - first);
    for (std::ptrdiff_t i = first; i < last; ++i) {
        positions.append({rect.left() + field.edges[static_cast<std::size_t>(i)], baseline});
    }
    QGlyphRun run;
    run.setRawFont(field.raw);
    run.setGlyphIndexes(field.glyphs.mid(first, last - first));
    run.setPositions(positions);
    painter->drawGlyphRun(QPointF(), run);
}

const WholeFieldPainter::Shaped& WholeFieldPainter::shaped(const QString& text, const QFont& font) {
    // The kept copy of a text holds its characters where they are, so that while it is kept the
    // characters' place names the text: a repaint finds each line's field without comparing
    // tens of thousands of characters.
    const auto found = std::find_if(m_shaped.begin(), m_shaped.end(), [&](const Shaped& known) {
        return known.text.constData() == text.constData() && known.text.size() == text.size() &&
               known.font == font;
    });
    if (found != m_shaped.end()) {
        m_shaped.splice(m_shaped.begin(), m_shaped, found);
        return m_shaped.front();
    }
    Shaped field{text, font, QRawFont::fromFont(font), QFontMetricsF(font).ascent(), {}, {}};
    qreal x = 0;
    forEachGlyph(field.raw, text, [&](quint32 glyph, qreal advance) {
        field.glyphs.append(glyph);
        field.edges.push_back(x);
        x += advance;
    });
    field.edges.push_back(x);
    m_shaped.push_front(std::move(field));
    if (m_shaped.size() > kept) {
        m_shaped.pop_back();
    }
    return m_shaped.front();
}
