#pragma once

#include <QByteArray>
#include <QString>

// A path as the window holds it: the text that shows it and the bytes that the platform names
// it by, kept together. To the platform a path is bytes; to Qt it is text, and not every byte
// string is text: a name holding bytes that are not UTF-8 reads with U+FFFD in their place, and
// that text names another file or none.
class Path {
public:
    Path() = default;
    // The path at these bytes, shown as Qt reads them.
    explicit Path(QByteArray bytes);

    const QString& text() const { return m_text; }
    const QByteArray& bytes() const { return m_bytes; }

    // The path edited to show this text. The start and the end that still read as before keep
    // their bytes, and the rest is the text's own encoding; bytes that would join with their
    // new neighbours into other characters give way to the text's encoding whole. An edit of a
    // file name thus never moves the path into a folder that only looks the same, a path typed
    // anew reads as it says, and a text unchanged keeps the bytes whole.
    void edit(const QString& text);

private:
    QString m_text;
    QByteArray m_bytes;
};
