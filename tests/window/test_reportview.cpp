// The report view lays out only what it shows and what a scroll reaches, yet shows the longest
// report whole: the bar, the wheel and the keyboard each reach every one of its lines, and the
// horizontal scroll bar reaches the end of the widest line from the first paint, before that
// line has been laid out, whether the report was generated or pasted. A name drawn whole lines
// up with the names around it, is drawn alike whole or a strip at a time, shows selected in the
// selection's colours, and copies as its characters with what is typed or pasted beside it.
#include "frmcity.hpp"
#include "reporttext.hpp"
#include "reportview.hpp"
#include "widget_test_support.hpp"

#include "location_list.hpp"
#include "report.hpp"
#include "settlement.hpp"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using burg::test_support::control;

namespace {

// The lines of the longest report (its header and 270 entries), of many widths, the widest far
// from the first screen and the last.
constexpr std::int16_t entryCount = 270;
constexpr int widestEntry = 130;

burg::Report longestReport() {
    burg::EntryList entries;
    for (std::int16_t i = 0; i < entryCount; ++i) {
        std::string name = "Location " + std::to_string(1000 + i) + " ";
        name.append(static_cast<std::size_t>((i * 37) % 60), 'w');
        if (i == widestEntry) {
            name.append(400, 'W');
        }
        entries.insert(entries.add_name(name), {burg::grades[3], burg::grades[4], burg::grades[2]});
    }
    return burg::f_render_report(entries, entryCount, true);
}

// The lines the view shows whole.
QSet<int> shownLines(ReportView* view) {
    QSet<int> shown;
    const int height = view->viewport()->height();
    for (QTextBlock block = view->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        const QRect at = view->cursorRect(QTextCursor(block));
        if (at.top() >= height) {
            break;
        }
        if (at.top() >= 0 && at.bottom() < height) {
            shown.insert(block.blockNumber());
        }
    }
    return shown;
}

int laidOutLines(const QTextDocument* document) {
    int count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        count += block.layout()->lineCount() > 0 ? 1 : 0;
    }
    return count;
}

} // namespace

class TestReportView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyLineReached_data();
    void everyLineReached();
    void horizontalRangeFromFirstPaint_data();
    void horizontalRangeFromFirstPaint();
    void wholeFieldsLineUp();
    void wholeFieldsDrawnInStrips();
    void wholeFieldsSelectedAndEdited();

private:
    // Shows a report of names drawn whole among plain ones; returns its text.
    QString showWholeFields();
    // Shows the longest report in the view, as Generate or as a paste puts it there, and paints.
    void fill(bool pasted);

    QTemporaryDir m_scratch;
    std::unique_ptr<frmCity> m_window;
    ReportView* m_view = nullptr;
};

void TestReportView::initTestCase() {
    // Whatever Qt would keep for the next run lands here rather than in the user's home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_scratch.filePath(QStringLiteral("config"))));
}

void TestReportView::init() {
    m_window = std::make_unique<frmCity>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_view = control<ReportView>(m_window.get(), "Text1");
}

void TestReportView::cleanup() {
    m_view = nullptr;
    m_window.reset();
}

void TestReportView::fill(bool pasted) {
    const burg::Report report = longestReport();
    if (pasted) {
        auto* offered = new QMimeData;
        offered->setText(reportToText(report.text));
        QGuiApplication::clipboard()->setMimeData(offered);
        m_view->paste();
    } else {
        m_view->clearReport();
        m_view->showReport(report.text, report.tab_stops);
    }
    QVERIFY(!m_view->grab().isNull());
    QCOMPARE(m_view->document()->blockCount(), entryCount + 2);
}

void TestReportView::everyLineReached_data() {
    QTest::addColumn<QString>("by");
    for (const char* by : {"bar", "wheel", "keyboard"}) {
        QTest::newRow(by) << QString::fromLatin1(by);
    }
}

void TestReportView::everyLineReached() {
    QFETCH(QString, by);
    fill(false);
    // Shown, the view has laid out its first screen and what its scroll bar's range needs, not
    // the whole report.
    QVERIFY2(laidOutLines(m_view->document()) < 100,
             qPrintable(QString::number(laidOutLines(m_view->document()))));

    QScrollBar* bar = m_view->verticalScrollBar();
    QSet<int> shown = shownLines(m_view);
    QVERIFY(shown.contains(0));
    if (by == QLatin1String("bar")) {
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            shown += shownLines(m_view);
        }
    } else if (by == QLatin1String("wheel")) {
        for (int turns = 0; bar->value() < bar->maximum() && turns < 1000; ++turns) {
            const QPointF at(m_view->viewport()->rect().center());
            QWheelEvent wheel(at, m_view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_view->viewport(), &wheel);
            shown += shownLines(m_view);
        }
    } else {
        m_view->setFocus();
        QTRY_VERIFY(m_view->hasFocus());
        QTest::keyClick(m_view, Qt::Key_Home, Qt::ControlModifier);
        for (int line = 1; line < m_view->document()->blockCount(); ++line) {
            QTest::keyClick(m_view, Qt::Key_Down);
            QCOMPARE(m_view->textCursor().blockNumber(), line);
            const QSet<int> now = shownLines(m_view);
            QVERIFY2(now.contains(line), qPrintable(QString::number(line)));
            shown += now;
        }
    }
    QCOMPARE(bar->value(), bar->maximum());
    for (int line = 0; line < m_view->document()->blockCount(); ++line) {
        QVERIFY2(shown.contains(line), qPrintable(QString::number(line)));
    }
}

void TestReportView::horizontalRangeFromFirstPaint_data() {
    QTest::addColumn<bool>("pasted");
    QTest::newRow("generated") << false;
    QTest::newRow("pasted") << true;
}

void TestReportView::horizontalRangeFromFirstPaint() {
    QFETCH(bool, pasted);
    fill(pasted);
    QScrollBar* bar = m_view->horizontalScrollBar();
    const int reach = bar->maximum() + m_view->viewport()->width();
    const QTextBlock widest = m_view->document()->findBlockByNumber(widestEntry + 1);
    QVERIFY(widest.text().contains(QStringLiteral("WWW")));
    QCOMPARE(widest.layout()->lineCount(), 0);

    // Every line laid out, the widest line's width with the margins the view draws beside it.
    qreal width = 0;
    for (QTextBlock block = m_view->document()->begin(); block.isValid(); block = block.next()) {
        m_view->document()->documentLayout()->blockBoundingRect(block);
        width = qMax(width, block.layout()->lineAt(0).naturalTextWidth());
    }
    width += 2 * m_view->document()->documentMargin();
    QVERIFY2(reach >= width - 1 && reach <= width * 1.02,
             qPrintable(QStringLiteral("%1 for %2").arg(reach).arg(width)));
}

// Between plain names, names drawn whole: letters changing script one by one, a long Arabic one,
// which the report's font lacks, and letters with marks, whose ink lies beside their places.
QString TestReportView::showWholeFields() {
    const QString text =
        QStringLiteral("Inn\t-\n") + QStringLiteral("a\u05D0").repeated(3000) +
        QStringLiteral("\t+\n") + QStringLiteral("\u0645\u0631\u062D\u0628\u0627 ").repeated(1000) +
        QStringLiteral("\t---\n") + QStringLiteral("a\u0301\u03A9\u0302").repeated(400) +
        QStringLiteral("\t-\nYard\t+\n");
    QByteArray bytes = text.toUtf8();
    bytes.replace('\n', "\r\n");
    m_view->clearReport();
    m_view->showReport(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       {0, 1});
    return text;
}

void TestReportView::wholeFieldsLineUp() {
    const QString text = showWholeFields();
    const QImage shown = m_view->viewport()->grab().toImage();

    const QTextBlock plain = m_view->document()->firstBlock();
    const int plainHeight = m_view->cursorRect(QTextCursor(plain)).height();
    const QColor background = shown.pixelColor(shown.width() - 2, shown.height() - 2);
    qreal widest = 0;
    for (QTextBlock block = plain; block.isValid() && block.length() > 1; block = block.next()) {
        const QRect at = m_view->cursorRect(QTextCursor(block));
        QCOMPARE(at.height(), plainHeight);
        QCOMPARE(block.layout()->lineAt(0).ascent(), plain.layout()->lineAt(0).ascent());
        widest = qMax(widest, block.layout()->lineAt(0).naturalTextWidth());
        // Ink in the line's first hundred pixels.
        bool inked = false;
        for (int y = at.top(); y <= at.bottom() && !inked; ++y) {
            for (int x = 0; x < 100 && !inked; ++x) {
                inked = shown.pixelColor(x, y) != background;
            }
        }
        QVERIFY2(inked, qPrintable(QStringLiteral("line %1 drawn").arg(block.blockNumber())));
    }
    QVERIFY(widest > m_view->fontMetrics().horizontalAdvance(text.mid(7, 1000)));
    const int reach = m_view->horizontalScrollBar()->maximum() + m_view->viewport()->width();
    QVERIFY2(reach >= widest, qPrintable(QStringLiteral("%1 for %2").arg(reach).arg(widest)));
}

void TestReportView::wholeFieldsDrawnInStrips() {
    showWholeFields();
    // Drawn a strip at a time, as a scroll or an uncovered part repaints the view, the lines
    // are what one drawing of the whole view makes, the marks' ink at the strips' edges too.
    const QImage whole = m_view->viewport()->grab().toImage();
    for (int left = 0; left < whole.width();) {
        const int width = qMin(37 + left % 29, whole.width() - left);
        const QRect strip(left, 0, width, whole.height());
        QCOMPARE(m_view->viewport()->grab(strip).toImage(), whole.copy(strip));
        left += width;
    }
}

void TestReportView::wholeFieldsSelectedAndEdited() {
    const QString text = showWholeFields();
    m_view->setFocus();
    QTRY_VERIFY(m_view->hasFocus());

    // Selected, a name drawn whole shows in the selection's text colour, as the others do: its
    // letters' cores come as close to it as a plain name's, where Qt's cover over an inline
    // object would leave them halfway to the highlight.
    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
    const QImage selected = m_view->viewport()->grab().toImage();
    const QColor highlightedText = m_view->palette().color(QPalette::HighlightedText);
    const auto closest = [&](const QRect& area) {
        int best = 255;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = selected.pixelColor(x, y);
                best = qMin(best, std::max({qAbs(pixel.red() - highlightedText.red()),
                                            qAbs(pixel.green() - highlightedText.green()),
                                            qAbs(pixel.blue() - highlightedText.blue())}));
            }
        }
        return best;
    };
    const auto lineArea = [&](int number, int width) {
        const QRect at =
            m_view->cursorRect(QTextCursor(m_view->document()->findBlockByNumber(number)));
        return QRect(at.left(), at.top(), width, at.height());
    };
    const int plainName = closest(lineArea(0, 20));
    // The lines of letters; the boxes of the letters the font lacks are hairlines.
    for (const int number : {1, 3}) {
        QVERIFY2(closest(lineArea(number, 200)) <= plainName + 16,
                 qPrintable(QStringLiteral("line %1: %2 against %3")
                                .arg(number)
                                .arg(closest(lineArea(number, 200)))
                                .arg(plainName)));
    }

    // A text pasted, and a letter typed, just after a name drawn whole are characters of their
    // own, whatever they hold.
    QTextCursor after(m_view->document()->findBlockByNumber(1));
    after.movePosition(QTextCursor::NextCharacter);
    m_view->setTextCursor(after);
    auto* offered = new QMimeData;
    offered->setText(QStringLiteral("X\uFFFCY"));
    QGuiApplication::clipboard()->setMimeData(offered);
    m_view->paste();
    QTest::keyClicks(m_view, QStringLiteral("Z"));
    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_view, Qt::Key_C, Qt::ControlModifier);
    QString edited = text;
    edited.insert(text.indexOf(u'\t', text.indexOf(u'\n')), QStringLiteral("X\uFFFCYZ"));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), edited);
}

QTEST_MAIN(TestReportView)
#include "test_reportview.moc"
