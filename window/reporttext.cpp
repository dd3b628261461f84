#include "reporttext.hpp"

#include <QStringDecoder>
#include <QTextDocumentFragment>

#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F. The five bytes it leaves undefined
// read as the C1 controls of the same value, as the common decoders read them, so that no two
// names that differ in the file read alike.
constexpr std::array<char16_t, 32> cp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeLine(std::string_view line) {
    // A name is shown as it is written, a leading U+FEFF included.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    if (utf8.hasError()) {
        text.clear();
        for (const char byte : line) {
            const auto code = static_cast<unsigned char>(byte);
            text += code >= 0x80 && code <= 0x9F ? QChar(cp1252High[code - 0x80]) : QChar(code);
        }
    }
    for (const char16_t mark : structureMarks) {
        text.replace(QChar(mark), u' ');
    }
    return text;
}

} // namespace

QString reportToText(std::string_view report) {
    constexpr std::string_view lineEnd = "\r\n";
    QString text;
    while (!report.empty()) {
        const auto end = report.find(lineEnd);
        text += decodeLine(report.substr(0, end));
        text += u'\n';
        report.remove_prefix(end == std::string_view::npos ? report.size() : end + lineEnd.size());
    }
    return text;
}

QString reportTextOf(const QTextDocumentFragment& fragment) {
    QString text = fragment.toRawText();
    for (const char16_t mark : structureMarks) {
        text.replace(QChar(mark), u'\n');
    }
    return text;
}
