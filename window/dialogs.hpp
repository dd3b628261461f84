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

// Makes every file dialog of the program Qt's own, keeping nothing between runs. The settings it
// makes are the whole program's: call it once at start-up, before the first dialog.
void setUpFileDialogs();

// Qt's own file-open dialog (setUpFileDialogs), set up as the request asks and reading only;
// nothing when the user cancels. Throws std::bad_alloc, showing nothing, when there is no room
// for the dialog (lowmemory.hpp).
std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request);

// A warning box that shows its text as plain text.
void runWarningBox(QWidget* parent, const QString& title, const QString& text);
