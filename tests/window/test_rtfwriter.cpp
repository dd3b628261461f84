/*
 * Checks the RTF that a report view writes, in two ways. One test compares the output byte for
 * byte with a fixed header, an expected body and a closing brace; the other reads the RTF back and
 * expects the original text. Both fill the view through viewOf, and both first check whether the
 * view's text differs from the row's, so that a row meant to cover isolating marks really has
 * them.
 */
#include "reportview.hpp"

#include "rtf_reader.hpp"

#include "reporttext.hpp"

#include <QTest>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shared by the view and the expected header. RTF counts font sizes in half points, so 8.25 points
// is 16.5, written as \fs17.
QFont reportFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    return font;
}

// A view that shows the text as the window shows a report: its lines as the report's bytes,
// UTF-8 and ended by CR LF. What follows the last line end is typed after the report, as a user
// may type it.
std::unique_ptr<ReportView> viewOf(const QString& text, const QList<double>& stopsInInches) {
    // Without a line end lastIndexOf gives -1, so this is 0: the report is empty and the whole
    // text is typed. For "a\nb" it is 2, which leaves b to be typed.
    const qsizetype reportEnd = text.lastIndexOf(u'\n') + 1;
    QByteArray bytes = text.left(reportEnd).toUtf8();
    bytes.replace('\n', "\r\n");
    auto view = std::make_unique<ReportView>();
    view->setFont(reportFont());
    view->showReport(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     std::vector<double>(stopsInInches.begin(), stopsInInches.end()));
    // Inserted through the document, so this part does not pass through showReport.
    QTextCursor end(view->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text.mid(reportEnd));
    return view;
}

} // namespace

class TestRtfWriter : public QObject {
    Q_OBJECT

private slots:
    void rtf_data();
    void rtf();
    void readerGetsTheText_data();
    void readerGetsTheText();
};

void TestRtfWriter::rtf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("stopsInInches");
    QTest::addColumn<bool>("isolated");
    QTest::addColumn<QByteArray>("body");

    // Stops are in inches and RTF wants twips, 1440 to the inch: 0.38 gives 547.2, written as
    // \tx547.
    const QList<double> numbered{0.38, 2, 3, 4};
    const QByteArray numberedStops =
        "\\pard\\ltrpar\\tx547\\tx2880\\tx4320\\tx5760\\f0\\fs17\\ltrch ";
    const QByteArray plain = "\\pard\\ltrpar\\f0\\fs17\\ltrch ";
    QTest::newRow("empty view") << QString() << QList<double>{} << false << QByteArray();
    // The stops are expected again in each paragraph, since \pard resets them.
    QTest::newRow("numbered lines")
        << QStringLiteral("\tLocation\n 1.)\tInn\t-\t+\tAverage\n") << numbered << false
        << numberedStops + "\\tab Location\\par\n" + numberedStops +
               " 1.)\\tab Inn\\tab -\\tab +\\tab Average\\par\n";
    // Rounded to the nearest, not cut off: 1.62 inches is 2332.8 twips and becomes 2333.
    QTest::newRow("unnumbered stops round to whole twips")
        << QStringLiteral("Inn\n") << QList<double>{1.62, 2.62, 3.62} << false
        << QByteArray("\\pard\\ltrpar\\tx2333\\tx3773\\tx5213\\f0\\fs17\\ltrch Inn\\par\n");
    QTest::newRow("escapes") << QStringLiteral("\\{x}\n") << QList<double>{} << false
                             << plain + "\\\\\\{x\\}\\par\n";
    QTest::newRow("non-ASCII as signed 16-bit units")
        << QString::fromUtf8("Café Дом 城 \xF0\x9F\x8F\xB0\n") << QList<double>{} << false
        << plain + "Caf\\u233\\'3f \\u1044\\'3f\\u1086\\'3f\\u1084\\'3f \\u22478\\'3f "
                   "\\u-10180\\'3f\\u-8208\\'3f\\par\n";
    // A hex escape has exactly two digits, so the b after \'7f is still text.
    QTest::newRow("control characters as hex escapes")
        << QString(QStringLiteral("a") + QChar(1) + QChar(0x1B) + QChar(0x7F) + "b\n")
        << QList<double>{} << false << plain + "a\\'01\\'1b\\'7fb\\par\n";
    QTest::newRow("NUL left out") << QString(QStringLiteral("a") + QChar(0) + "b\n")
                                  << QList<double>{} << false << plain + "ab\\par\n";
    // The name's own U+202E, 8238, must stay; only the marks the view added around the field go.
    QTest::newRow("isolating marks left out")
        << QString::fromUtf8(" 1.)\tMirror\u202Eshop\t---\n") << numbered << true
        << numberedStops + " 1.)\\tab Mirror\\u8238\\'3fshop\\tab ---\\par\n";
    QTest::newRow("text after the last line end is a line")
        << QStringLiteral("a\nb") << QList<double>{} << false
        << plain + "a\\par\n" + plain + "b\\par\n";
}

void TestRtfWriter::rtf() {
    QFETCH(QString, text);
    QFETCH(QList<double>, stopsInInches);
    QFETCH(bool, isolated);
    QFETCH(QByteArray, body);

    const auto view = viewOf(text, stopsInInches);
    // The isolated rows hold marks in the view, which the RTF leaves out.
    QCOMPARE(reportTextOf(QTextDocumentFragment(view->document())) != text, isolated);
    // QFontInfo gives the family actually in use, so the header also matches where Liberation Sans
    // is not installed and another font replaces it.
    const QByteArray header =
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 " +
        QFontInfo(reportFont()).family().toLatin1() + ";}}\n";
    QCOMPARE(view->toRtf(), header + body + "}");
}

void TestRtfWriter::readerGetsTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isolated");

    // Every control character a name can hold: TAB separates the fields, and CR and LF end the
    // generation file's lines.
    for (char16_t code = 1; code <= 0x7F; ++code) {
        // DEL, 7F, is a control character above the printable range, so it gets a row too.
        if ((code >= 0x20 && code < 0x7F) || code == u'\t' || code == u'\n' || code == u'\r') {
            continue;
        }
        // Code 1B gives the row name U+001B.
        const QByteArray name =
            "U+" + QByteArray::number(code, 16).toUpper().rightJustified(4, '0');
        QTest::newRow(name.constData())
            << QString(QStringLiteral(" 1.)\tInn") + QChar(code) + "Yard\t---\t-\t+\n") << false;
    }
    QTest::newRow("escapes, accents, other scripts, beyond the BMP")
        << QString::fromUtf8("\\{x}\tCafé Дом 城 \xF0\x9F\x8F\xB0\n") << false;
    QTest::newRow("no-break spaces and C1 controls")
        << QString::fromUtf8("Inn\u00A0Yard\tInn\u0081\u008D\u008F\u0090\u009DYard\n") << false;
    QTest::newRow("Arabic and Hebrew names, isolated")
        << QString::fromUtf8("\tLocation\tCost\n 1.)\tسوق الذهب\t---\n 2.)\tבית מרזח\t+\n") << true;
    // These controls are left open or close nothing, so unisolated they could reorder the fields
    // after them.
    QTest::newRow("bidirectional controls, isolated")
        << QString::fromUtf8(" 1.)\tMirror\u202Eshop\t-\n 2.)\tEmbassy\u202B (old)\t-\n"
                             " 3.)\tIsolated\u2067 Hut\t-\n 4.)\tClosed\u2069\u202E Gate\t-\n")
        << true;
    // The name holds isolating characters of its own, so dropping them by character alone would
    // lose part of the text.
    QTest::newRow("a name's own isolates, isolated")
        << QString::fromUtf8("Own \u2068marks\u2069 \u2066kept\u2069\u202E\t-\n") << true;
}

void TestRtfWriter::readerGetsTheText() {
    QFETCH(QString, text);
    QFETCH(bool, isolated);

    const auto view = viewOf(text, {0.38, 2, 3, 4});
    // The isolated rows hold marks in the view, which the reader must not get.
    QCOMPARE(reportTextOf(QTextDocumentFragment(view->document())) != text, isolated);
    // Independent of how the writer spells a character: only the text a reader ends up with
    // counts.
    QCOMPARE(burg::test_support::readRtf(view->toRtf()), text);
}

QTEST_MAIN(TestRtfWriter)
#include "test_rtfwriter.moc"
