#pragma once

#include "drawnwhole.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QPlainTextDocumentLayout>

#include <unordered_map>
#include <vector>

class QTextBlock;

// The report view's layout: QPlainTextDocumentLayout, which lays a block out only when the view
// draws it or a scroll or the cursor reaches it, and which learns the widest line only from the
// lines it has laid out. So that the horizontal scroll bar covers the widest line from the first
// paint, every line that a change brings in is measured as it comes, by the advances of its
// characters and its tab stops: no shaping and no line breaking, a small part of what a layout
// costs. The measure ignores kerning and ligatures, which only narrow a Latin line, so the
// range covers the line; the widest measure is forgotten when the document is emptied. It also
// sizes and draws the fields that drawnwhole.hpp draws whole.
class ReportLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit ReportLayout(QTextDocument* document);

    QSizeF documentSize() const override;

    // The selected fields drawn whole, drawn over what the view painted (drawnwhole.hpp).
    void drawSelectedFields(QPainter* painter);
    void forgetSelectedFields();

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void resizeInlineObject(QTextInlineObject item, int posInDocument,
                            const QTextFormat& format) override;
    void drawInlineObject(QPainter* painter, const QRectF& rect, QTextInlineObject object,
                          int posInDocument, const QTextFormat& format) override;

private:
    qreal measure(const QTextBlock& block);
    qreal advance(char32_t code);
    QFontMetricsF metrics() const;

    qreal m_widest = 0;
    // The advances of the characters measured so far, in the font they were measured in.
    QFont m_font;
    std::vector<float> m_basicAdvances;
    std::unordered_map<char32_t, qreal> m_otherAdvances;
    WholeFieldPainter m_wholeFields;
};
