#include "rtfwriter.hpp"

#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

class TestRtfWriter : public QObject {
    Q_OBJECT

private slots:
    void rtf_data();
    void rtf();
};

void TestRtfWriter::rtf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("stopsInInches");
    QTest::addColumn<QByteArray>("body");

    const QList<double> numbered{0.38, 2, 3, 4};
    const QByteArray numberedStops = "\\pard\\tx547\\tx2880\\tx4320\\tx5760\\f0\\fs17 ";
    QTest::newRow("empty view") << QString() << QList<double>{} << QByteArray();
    QTest::newRow("numbered lines")
        << QStringLiteral("\tLocation\n 1.)\tInn\t-\t+\tAverage\n") << numbered
        << numberedStops + "\\tab Location\\par\n" + numberedStops +
               " 1.)\\tab Inn\\tab -\\tab +\\tab Average\\par\n";
    QTest::newRow("unnumbered stops round to whole twips")
        << QStringLiteral("Inn\n") << QList<double>{1.62, 2.62, 3.62}
        << QByteArray("\\pard\\tx2333\\tx3773\\tx5213\\f0\\fs17 Inn\\par\n");
    QTest::newRow("escapes") << QStringLiteral("\\{x}\n") << QList<double>{}
                             << QByteArray("\\pard\\f0\\fs17 \\\\\\{x\\}\\par\n");
    QTest::newRow("non-ASCII as signed 16-bit units")
        << QString::fromUtf8("Café Дом 城 \xF0\x9F\x8F\xB0\n") << QList<double>{}
        << QByteArray(
               "\\pard\\f0\\fs17 Caf\\u233\\'3f \\u1044\\'3f\\u1086\\'3f\\u1084\\'3f \\u22478\\'3f "
               "\\u-10180\\'3f\\u-8208\\'3f\\par\n");
    QTest::newRow("control characters dropped")
        << QString(QStringLiteral("a") + QChar(1) + QChar(0x1B) + "b\n") << QList<double>{}
        << QByteArray("\\pard\\f0\\fs17 ab\\par\n");
    QTest::newRow("text after the last line end is a line")
        << QStringLiteral("a\nb") << QList<double>{}
        << QByteArray("\\pard\\f0\\fs17 a\\par\n\\pard\\f0\\fs17 b\\par\n");
}

void TestRtfWriter::rtf() {
    QFETCH(QString, text);
    QFETCH(QList<double>, stopsInInches);
    QFETCH(QByteArray, body);

    constexpr double dpi = 96;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    QTextDocument document;
    document.setDefaultFont(font);
    QTextBlockFormat format;
    QList<QTextOption::Tab> tabs;
    for (const double inches : stopsInInches) {
        tabs.append(QTextOption::Tab(inches * dpi, QTextOption::LeftTab));
    }
    format.setTabPositions(tabs);
    QTextCursor cursor(&document);
    cursor.setBlockFormat(format);
    cursor.insertText(text);

    const QByteArray header =
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 " +
        QFontInfo(font).family().toLatin1() + ";}}\n";
    QCOMPARE(documentToRtf(document, font, dpi), header + body + "}");
}

QTEST_MAIN(TestRtfWriter)
#include "test_rtfwriter.moc"
