#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <list>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextFormat;
class QTextInlineObject;

// Qt lays a line out in pieces, one for each change of script, direction or format, and finds
// each piece a font, shapes it and draws it apart; so does every walk along the line, the
// cursor's place and the drawing among them. A field whose letters change script from one to the
// next becomes a piece for each letter: a line of 32,000 of them laid out several times slower
// than a plain line, and was walked as slowly again each time. A long field in a script that
// shapes its letters by their neighbours costs as much for each letter. Such a field goes into
// the document as one inline object that holds its characters, drawn from the view's font alone,
// unshaped, its characters in their order from left to right, as control characters are drawn:
// each one the font lacks shows as its missing-glyph box. Copies, drags and the RTF carry its
// characters as the name holds them.

// Whether the field is drawn whole: its letters change script more than a few hundred times, or
// more than 4,096 of them are of scripts that shape by their neighbours. Below those, the extra
// pieces cost less than a millisecond a line.
bool drawnWhole(QStringView field);

// Inserts the field at the cursor as one object in the format, its width that of its characters'
// advances in the document's font.
void insertDrawnWhole(QTextCursor& cursor, QStringView field, const QTextCharFormat& format);

// Whether the format is that of a field drawn whole; only its object replacement character
// (U+FFFC) is the field, since a character typed next to it may take its format.
bool isDrawnWhole(const QTextFormat& format);

// Takes out of the format what makes it a field drawn whole, for text that goes in beside one.
void clearWholeField(QTextCharFormat& format);

// The characters and the width of the field drawn whole in the format.
QString wholeFieldText(const QTextFormat& format);
qreal wholeFieldWidth(const QTextFormat& format);

// Puts each field drawn whole back as its characters, in the format around it: what a copy
// takes.
void expandWholeFields(QTextDocument& document);

// The number of characters the cursor's selection holds with its fields drawn whole expanded.
qsizetype expandedLength(const QTextCursor& selection);

// Sizes and draws the fields drawn whole for a document's layout, in the document's font on the
// layout's device. The glyphs and places of the fields it drew last are kept, so that a repaint
// or a scroll draws only the glyphs that show. Qt covers a selected inline object with the
// selection's colour at half strength after drawing it, which would leave a selected field's
// letters faint: they are drawn once the view has painted (drawSelected), in the selection's
// text colour, as a selected line's other letters are.
class WholeFieldPainter {
public:
    // The field's item: its width, and the font's ascent and descent, so that the line it is on
    // keeps the height and the baseline of a line of text.
    void size(QTextInlineObject item, const QTextFormat& format, const QFont& font,
              QPaintDevice* device) const;

    // Draws the glyphs of the field within the painter's clip, in the painter's pen, on the
    // baseline of the item's rectangle; a selected field is kept for drawSelected.
    void draw(QPainter* painter, const QRectF& rect, const QTextFormat& format, const QFont& font,
              QPaintDevice* device);

    // Draws the selected fields kept since the last call, on the painter of the view's own
    // drawing, over what the view painted; and forgets them.
    void drawSelected(QPainter* painter, const QFont& font, QPaintDevice* device);
    void forgetSelected();

private:
    struct Shaped {
        QString text;
        QFont font;
        QRawFont raw;
        qreal ascent;
        QList<quint32> glyphs;
        // Where each glyph begins, and the field's end.
        std::vector<qreal> edges;
    };

    struct Selected {
        QString text;
        QRectF rect;
        QRectF clip;
        QColor colour;
    };

    const Shaped& shaped(const QString& text, const QFont& font);
    static void drawShown(QPainter* painter, const QRectF& rect, const Shaped& field);

    static constexpr std::size_t kept = 32;
    std::list<Shaped> m_shaped;
    std::vector<Selected> m_selected;
};
