#pragma once

#include <QString>

#include <optional>

class QMimeData;

// The plain text that a paste or a drop offers, read as QMimeData::text() reads it, or nothing
// when it is longer than the longest report, in characters, in lines or in fields: a report holds
// no more, and the view's layout of a text of millions of short lines or fields keeps the window
// busy for minutes.
// Nothing either when there is no memory to read it. Its lines end in LF, however they came.
std::optional<QString> pastedText(const QMimeData& source);
