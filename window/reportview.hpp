#pragma once

#include <QTextEdit>

// The report view. Its document isolates names that could reorder their lines with marks of its
// own; a copy or a drag carries the report's text without them.
class ReportView : public QTextEdit {
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};
