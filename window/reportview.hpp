#pragma once

#include <QTextEdit>

class QMimeData;

// The report view. Pasted and dropped content comes in as its plain text alone, whatever else
// the clipboard or the drag offers: QTextEdit imports Markdown that comes first even with rich
// text turned off, and a Markdown image makes the view read whatever file it names.
class ReportView : public QTextEdit {
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
