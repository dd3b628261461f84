#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cctype>

namespace burg::test_support {

// The text that an RTF reader takes from a document, read by RTF's own rules: groups,
// control words with their parameters and the space that ends them, control symbols; \par as a
// line end, \tab as a TAB, \line as a line separator; \uN as the UTF-16 unit N, followed by as
// many fallback characters as \ucN says, skipped; \'hh as code page 1252; the font table and the
// other destinations skipped whole. The writer escapes in hex only below 0x80, so the bytes 0x80
// to 0x9F, where 1252 is not Latin-1, read as U+FFFD here.
inline QString readRtf(const QByteArray& rtf) {
    struct Group {
        int fallbackLength = 1;
        bool skipped = false;
    };
    QList<Group> groups{Group{}};
    QString text;
    int toSkip = 0;
    const auto put = [&](char16_t unit) {
        if (toSkip > 0) {
            --toSkip;
        } else if (!groups.last().skipped) {
            text += QChar(unit);
        }
    };
    qsizetype i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i++];
        if (c == '{') {
            groups.append(groups.last());
        } else if (c == '}') {
            groups.removeLast();
            if (groups.isEmpty()) {
                break;
            }
        } else if (c == '\r' || c == '\n') {
            continue;
        } else if (c != '\\') {
            put(static_cast<unsigned char>(c));
        } else if (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) {
            const qsizetype start = i;
            while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) {
                ++i;
            }
            const QByteArray word = rtf.mid(start, i - start);
            const qsizetype numberStart = i;
            if (i < rtf.size() && rtf[i] == '-') {
                ++i;
            }
            while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
                ++i;
            }
            const int parameter = rtf.mid(numberStart, i - numberStart).toInt();
            if (i < rtf.size() && rtf[i] == ' ') {
                ++i;
            }
            if (word == "par") {
                put(u'\n');
            } else if (word == "tab") {
                put(u'\t');
            } else if (word == "line") {
                put(u'\x2028');
            } else if (word == "uc") {
                groups.last().fallbackLength = parameter;
            } else if (word == "u") {
                toSkip = 0;
                put(static_cast<char16_t>(parameter < 0 ? parameter + 0x10000 : parameter));
                toSkip = groups.last().fallbackLength;
            } else if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" ||
                       word == "info") {
                groups.last().skipped = true;
            }
        } else if (i < rtf.size()) {
            const char symbol = rtf[i++];
            if (symbol == '\'') {
                const int byte = rtf.mid(i, 2).toInt(nullptr, 16);
                i += 2;
                put(byte >= 0x80 && byte <= 0x9F ? u'\xFFFD' : static_cast<char16_t>(byte));
            } else if (symbol == '*') {
                groups.last().skipped = true;
            } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
                put(static_cast<unsigned char>(symbol));
            }
        }
    }
    return text;
}

} // namespace burg::test_support
