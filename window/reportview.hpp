#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

#include <string_view>
#include <vector>

class QMimeData;

// The report view: the report goes in as its bytes and its tab stops, and out as RTF for the
// clipboard. Its document isolates names that could reorder their lines with marks of its own; a
// copy or a drag carries the report's text without them. Pasted and dropped content comes in as
// its plain text alone, whatever else the clipboard or the drag offers: a text edit's own paste
// takes rich text and Markdown, and a Markdown image makes the view read whatever file it names.
// A text longer than the longest report, in characters or in lines, is declined and the view
// stays as it was; one that fits goes in as a report does.
//
// It is a QPlainTextEdit, whose layout lays out a line only when it is drawn or reached (a
// QTextEdit lays out the whole report, twice when the scroll bars appear), on the layout of
// reportlayout.hpp, which gives the horizontal scroll bar the widest line's width before that
// line is laid out. The plain layout takes its tab stops and direction from the document's
// default text option, so the view sets them there as well as on the blocks, whose format the
// RTF and a copy carry.
class ReportView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ReportView(QWidget* parent = nullptr);

    // Empties the view and gives back all it held of the text, so that the view holds no more
    // than what it shows. Only the text goes: the stops stay, so that whatever the view shows
    // next lines up with the last report.
    void clearReport();

    // Fills the emptied view with the report's bytes as reporttext.hpp reads them, on its tab
    // stops, every line left to right.
    void showReport(std::string_view report, const std::vector<double>& tabStopsInInches);

    // The view's whole content as RTF (rtfwriter.hpp), in the view's font.
    QByteArray toRtf() const;

protected:
    // The base's drawing, then the selected names drawn whole (reportlayout.hpp) over it.
    void paintEvent(QPaintEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // Lines run left to right and never wrap, so a new width changes no line: the view keeps the
    // lines it has laid out rather than laying them out again when a scroll bar comes or goes.
    void resizeEvent(QResizeEvent* event) override;
};
