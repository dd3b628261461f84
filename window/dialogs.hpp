#pragma once

#include <QString>

#include <optional>

class QWidget;

// What the choose-file command asks of a file-open dialog.
struct FileDialogRequest {
    QString title;
    QString directory;
    QString fileName;
    QString filter;
    QString defaultSuffix;
};

// The dialogs behind the window's two seams, both modal.

// Qt's own file-open dialog, set up as the request asks, reading only and keeping nothing after
// the run; nothing when the user cancels. Throws std::bad_alloc, showing nothing, when there is
// no room for the dialog (lowmemory.hpp).
std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request);

// A warning box that shows its text as plain text.
void runWarningBox(QWidget* parent, const QString& title, const QString& text);
