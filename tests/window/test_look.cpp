#include "frmcity.hpp"

#include "look_matrix.hpp"
#include "reportview.hpp"
#include "widget_test_support.hpp"

#include "random_source.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using burg::test_support::control;
using burg::test_support::windowControls;

namespace {

// WCAG 2 relative luminance.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& one, const QColor& other) {
    const double first = luminance(one);
    const double second = luminance(other);
    const auto [dark, light] = std::minmax(first, second);
    return (light + 0.05) / (dark + 0.05);
}

// The contrast of the text drawn in an area: the commonest colour there is the background, and
// the pixel that differs most from it lies inside a stroke, where the text has its own colour.
double textContrast(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        best = std::max(best, contrast(QColor(background), QColor(it.key())));
    }
    return best;
}

// The size of what a button's text paints: its glyphs' ink, without the bearings beside them.
QSize inkSize(const QAbstractButton* button) {
    return button->fontMetrics().tightBoundingRect(button->text()).size();
}

QStyleOptionButton checkBoxOption(const QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    option.state |= QStyle::State_On;
    return option;
}

// One of the controls that take the desktop's font, and how its text is set.
struct PlainControl {
    const char* name;
    std::function<QWidget*()> make;
    std::function<void(QWidget*, const QString&)> setText;
};

const PlainControl plainControls[] = {
    {"FileName", [] { return new QLineEdit; },
     [](QWidget* widget, const QString& text) { static_cast<QLineEdit*>(widget)->setText(text); }},
    {"cbLoadFile", [] { return new QPushButton; },
     [](QWidget* widget, const QString& text) {
         static_cast<QPushButton*>(widget)->setText(text);
     }},
    {"LocationType",
     [] {
         auto* box = new QComboBox;
         box->addItem(QString());
         return box;
     },
     [](QWidget* widget, const QString& text) {
         auto* box = static_cast<QComboBox*>(widget);
         box->setItemText(box->currentIndex(), text);
     }},
};

// What a line of the file box shows at its highest and lowest: capitals with marks above,
// descenders, brackets and a bar.
const QString fileBoxLine = QStringLiteral("/\u00C5sa/Gjpqy_[|]/\u00C9t\u00E9");

// The texts each control must show whole.
QStringList textsOf(QWidget* window, const PlainControl& plain) {
    if (qstrcmp(plain.name, "FileName") == 0) {
        return {fileBoxLine};
    }
    if (qstrcmp(plain.name, "cbLoadFile") == 0) {
        return {QStringLiteral("...")};
    }
    auto* types = control<QComboBox>(window, plain.name);
    QStringList texts;
    for (int i = 0; i < types->count(); ++i) {
        texts << types->itemText(i);
    }
    return texts;
}

// The bounding rectangle of the pixels in which two drawings differ, in device pixels.
QRect differing(const QImage& with, const QImage& without) {
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The ink of a text in a control: the pixels that differ between the control drawn with the
// text and drawn without it, whatever the style paints behind it.
QRect inkOf(QWidget* widget, const std::function<void(const QString&)>& setText,
            const QString& text) {
    setText(text);
    const QImage with = widget->grab().toImage();
    setText(QString());
    const QImage without = widget->grab().toImage();
    setText(text);
    return differing(with, without);
}

QRect inkOf(QWidget* widget, const PlainControl& plain, const QString& text) {
    return inkOf(
        widget, [&](const QString& shown) { plain.setText(widget, shown); }, text);
}

QRect inkOf(QAbstractButton* button) {
    return inkOf(
        button, [button](const QString& shown) { button->setText(shown); }, button->text());
}

// Whether the file box draws its frame: a box without one is a flat fill of its base colour out
// to its edges.
bool drawsFrame(QWidget* box) {
    const QImage image = box->grab().toImage();
    const QRgb base = box->palette().color(QPalette::Base).rgba();
    for (int y = 0; y < image.height(); ++y) {
        const bool edgeRow = y == 0 || y == image.height() - 1;
        for (int x = 0; x < image.width(); x += edgeRow ? 1 : std::max(1, image.width() - 1)) {
            if (image.pixel(x, y) != base) {
                return true;
            }
        }
    }
    return false;
}

// Where the file box may lose its frame, the rows that docs/DEVELOPING.md lists with the reason:
// under the Adwaita styles with Cantarell at scales below 2, the sizes whose line is low enough
// for the frame (11 and 12 pixels) cut the list's descenders or a path's brackets by a pixel.
bool frameMayGo(const QString& style, const QString& family, qreal ratio) {
    return style.startsWith(QLatin1String("Adwaita")) && family == QLatin1String("Cantarell") &&
           ratio < 2;
}

// A rectangle of a control's drawing, in device pixels, in the control's own coordinates.
QRectF inLogicalPixels(const QRect& drawn, const QWidget* widget) {
    const qreal ratio = widget->devicePixelRatioF();
    return {drawn.x() / ratio, drawn.y() / ratio, drawn.width() / ratio, drawn.height() / ratio};
}

// A control like the given one, in that font, drawn afresh: the same palette, and for the file
// box the same margins around its text, which the style set when it polished the box and the
// fitting may have narrowed.
std::unique_ptr<QWidget> likeThat(const QWidget* like, const PlainControl& plain, const QFont& font,
                                  const QSize& size) {
    std::unique_ptr<QWidget> same(plain.make());
    same->setFont(font);
    same->setPalette(like->palette());
    same->resize(size);
    if (const auto* box = qobject_cast<const QLineEdit*>(like)) {
        same->ensurePolished();
        static_cast<QLineEdit*>(same.get())->setTextMargins(box->textMargins());
    }
    return same;
}

// Where a file box, as it last drew the text, starts it.
QPoint textOrigin(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
    box->grab();
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft();
}

// The size of the text's whole ink: the same control, font and palette, with space to spare on
// every side, the text on the same fraction of a device pixel. Wider and taller by twice a
// multiple of four pixels, so that centring moves it by whole device pixels at the common
// scales. A file box with space to spare may start its text further in (Adwaita's frame comes
// back in a taller box, three pixels wide: half a device pixel at scale 1.5); its margin then
// starts it where the given box does.
QSize wholeInk(QWidget* like, const PlainControl& plain, const QFont& font, const QString& text) {
    const auto spacious = likeThat(like, plain, font, like->size() + QSize(400, 64));
    if (auto* box = qobject_cast<QLineEdit*>(like)) {
        auto* spaciousBox = static_cast<QLineEdit*>(spacious.get());
        QMargins margins = spaciousBox->textMargins();
        margins.setLeft(margins.left() + textOrigin(box, text).x() -
                        textOrigin(spaciousBox, text).x());
        spaciousBox->setTextMargins(margins);
    }
    return inkOf(spacious.get(), plain, text).size();
}

// Whether a text shows whole in a control of that size in that font, both drawn afresh.
bool fitsAt(const QWidget* like, const PlainControl& plain, const QFont& font,
            const QString& text) {
    const auto same = likeThat(like, plain, font, like->size());
    return inkOf(same.get(), plain, text).size() == wholeInk(same.get(), plain, font, text);
}

} // namespace

// How the window looks under the palettes and styles that users run: every text readable on
// its background, and none cut off.
class TestLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textContrast_data();
    void textContrast();
    void nothingClipped_data();
    void nothingClipped();
    void plainControlsFitDesktopFont_data();
    void plainControlsFitDesktopFont();
    void typeListClearsArrow_data();
    void typeListClearsArrow();

private:
    void addLookRows();
    void captionsHaveSpace();
    void checkBoxWithinColumn();
    void applyLook();
    void openWindow();

    QFont m_desktopFont;
    std::unique_ptr<frmCity> m_window;
    burg::test_support::WindowControls m_controls;
    std::optional<burg::ScopedRandomSource> m_randomSource;
};

void TestLook::initTestCase() {
    m_desktopFont = QApplication::font();
}

void TestLook::init() {
    m_randomSource.emplace([] { return 0u; });
}

void TestLook::cleanup() {
    m_window.reset();
    m_controls = {};
    QApplication::setFont(m_desktopFont);
    m_randomSource.reset();
}

void TestLook::addLookRows() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("colours");
    // First, while nothing has changed the style or the palette: the system's own, which the
    // test's environment chooses (the GTK theme in one run).
    QTest::newRow("system") << QString() << QString();
    QTest::newRow("Fusion, light palette") << "Fusion"
                                           << "light";
    QTest::newRow("Fusion, dark palette") << "Fusion"
                                          << "dark";
    for (const char* name : debianStyles) {
        const QString style = QLatin1String(name);
        QTest::newRow(qPrintable(style)) << style << "style";
    }
}

void TestLook::applyLook() {
    QFETCH(QString, style);
    QFETCH(QString, colours);
    if (!style.isEmpty()) {
        QStyle* chosen = QStyleFactory::create(style);
        QVERIFY2(chosen != nullptr, qPrintable(style + " is not installed"));
        QApplication::setStyle(chosen);
        if (colours == "light") {
            std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(fusion->standardPalette());
        } else if (colours == "dark") {
            // Built from one dark grey: white text on black boxes, as dark themes have.
            QApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
        } else {
            QApplication::setPalette(chosen->standardPalette());
        }
    } else if (qEnvironmentVariable("GTK_THEME").endsWith(QStringLiteral(":dark"))) {
        QVERIFY2(QApplication::palette().color(QPalette::Window).lightness() < 128,
                 "the GTK dark theme did not load");
    }
    openWindow();
}

void TestLook::openWindow() {
    m_window = std::make_unique<frmCity>();
    m_controls = windowControls(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestLook::textContrast_data() {
    addLookRows();
}

void TestLook::textContrast() {
    applyLook();
    if (QTest::currentTestFailed()) {
        return;
    }
    auto* fileName = m_controls.fileName;
    fileName->setText(QStringLiteral(TEST_DATA_DIR "/wayside.txt"));
    QTest::mouseClick(m_controls.generate, Qt::LeftButton);
    QVERIFY(!m_controls.text1->toPlainText().isEmpty());
    // Longer than the box, so that a selection of it fills the box from side to side.
    fileName->setText(QStringLiteral("/home/someone/games/burgmaker/settlements/standardcity.txt"));
    m_controls.generate->setFocus();

    const auto grab = [this] { return m_window->grab().toImage(); };
    const auto inWindow = [this](const QWidget* widget, const QRect& rect) {
        return rect.translated(widget->mapTo(m_window.get(), QPoint()));
    };
    // Only the line of text: the box's padding above and below it stays white when selected.
    const auto fileText = [&] {
        const QRect line = fileName->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return inWindow(fileName, QRect(4, line.top(), fileName->width() - 8, line.height()));
    };
    const QImage unselected = grab();
    const QRect unselectedText = fileText();
    fileName->setFocus();
    fileName->selectAll();
    const QImage selected = grab();

    auto* numbers = m_controls.showNumbers;
    const QStyleOptionButton option = checkBoxOption(numbers);
    auto* view = m_controls.text1->viewport();
    auto* picture = m_controls.cityPicture;
    const auto captionArea = [](const QLabel* label, const QWidget* box) {
        const QRect rect = label->geometry();
        return rect.adjusted(0, 0, 0, box->y() - rect.bottom() - 1);
    };
    const struct {
        const char* what;
        const QImage& image;
        QRect area;
    } texts[] = {
        {"Label1", unselected, captionArea(m_controls.label1, m_controls.fileName)},
        {"Label2", unselected, captionArea(m_controls.label2, m_controls.locationType)},
        {"ShowNumbers", unselected,
         inWindow(numbers,
                  numbers->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, numbers))},
        {"FileName", unselected, unselectedText},
        {"FileName, selected", selected, fileText()},
        {"Text1", unselected, inWindow(view, view->rect())},
        // The picture's left frame line with the two khaki columns beside it.
        {"CityPicture's frame", unselected,
         QRect(picture->x() - 2, picture->y() + picture->height() / 4, 3, picture->height() / 2)},
    };
    for (const auto& text : texts) {
        const double ratio = ::textContrast(text.image, text.area);
        qInfo("%s: %.1f:1", text.what, ratio);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 has a contrast of %2:1")
                                              .arg(QLatin1String(text.what))
                                              .arg(ratio, 0, 'f', 1)));
    }
}

// Each command button's caption inside the style's contents rectangle with 2 pixels to spare
// on every side, and clear of the dotted focus rectangle that some styles draw there; the two
// set in one size.
void TestLook::captionsHaveSpace() {
    QCOMPARE(m_controls.generate->font().pointSizeF(), m_controls.toClipboard->font().pointSizeF());
    for (QPushButton* button : {m_controls.generate, m_controls.toClipboard}) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle* style = button->style();
        const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                                   .adjusted(2, 2, -2, -2);
        const QRect focus = style->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
        const QRectF ink = inLogicalPixels(inkOf(button), button);
        qInfo("%s: %g pt, letters %g px apart", qPrintable(button->objectName()),
              button->font().pointSizeF(), button->font().letterSpacing());
        const auto describe = [](const QRectF& rect) {
            return QStringLiteral("%1,%2 to %3,%4")
                .arg(rect.left())
                .arg(rect.top())
                .arg(rect.right())
                .arg(rect.bottom());
        };
        QVERIFY2(QRectF(contents).contains(ink) &&
                     QRectF(focus.adjusted(1, 1, -1, -1)).contains(ink),
                 qPrintable(QStringLiteral("\"%1\" inks %2; area %3, focus rectangle %4")
                                .arg(button->text(), describe(ink), describe(QRectF(contents)),
                                     describe(QRectF(focus)))));
    }
}

// The check box's focus rectangle as the style would draw it with space to spare, and its text
// no further right than the column's other controls reach.
void TestLook::checkBoxWithinColumn() {
    auto* numbers = m_controls.showNumbers;
    const QStyleOptionButton option = checkBoxOption(numbers);
    QStyleOptionButton spacious = option;
    spacious.rect.setWidth(option.rect.width() + 400);
    const QStyle* style = numbers->style();
    const QRect focus = style->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, numbers);
    const QRect whole = style->subElementRect(QStyle::SE_CheckBoxFocusRect, &spacious, numbers);
    QVERIFY2(focus == whole && numbers->rect().contains(focus),
             qPrintable(QStringLiteral("the focus rectangle ends at %1 of %2, whole at %3")
                            .arg(focus.right() + 1)
                            .arg(numbers->width())
                            .arg(whole.right() + 1)));
    int columnEnd = 0;
    for (const QWidget* other : std::initializer_list<const QWidget*>{
             m_controls.cityPicture, m_controls.fileName, m_controls.cbLoadFile,
             m_controls.locationType, m_controls.generate, m_controls.toClipboard}) {
        columnEnd = std::max(columnEnd, other->x() + other->width());
    }
    const QRectF ink = inLogicalPixels(inkOf(numbers), numbers).translated(numbers->pos());
    // The last device pixel that the ink touches begins inside the column (a box that starts
    // half-way into a device pixel ends half-way into one).
    QVERIFY2(ink.right() - 1 / numbers->devicePixelRatioF() < columnEnd,
             qPrintable(QStringLiteral("\"%1\" ends at %2, the column at %3")
                            .arg(numbers->text())
                            .arg(ink.right())
                            .arg(columnEnd)));
}

void TestLook::nothingClipped_data() {
    addLookRows();
}

void TestLook::nothingClipped() {
    applyLook();
    if (QTest::currentTestFailed()) {
        return;
    }
    const int column = m_controls.text1->x();
    for (const char* name : {"Label1", "Label2"}) {
        auto* label = control<QLabel>(m_window.get(), name);
        QVERIFY2(label->size().expandedTo(label->sizeHint()) == label->size(), name);
        QVERIFY2(label->geometry().right() < column, name);
    }

    auto* numbers = m_controls.showNumbers;
    const QStyleOptionButton option = checkBoxOption(numbers);
    const QRect contents =
        numbers->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, numbers);
    const QSize text = inkSize(numbers);
    const int inkEnd =
        contents.left() + numbers->fontMetrics().tightBoundingRect(numbers->text()).right();
    QVERIFY2(inkEnd < numbers->width() && text.height() <= contents.height(),
             qPrintable(QStringLiteral("the check box text ends at %1 of %2")
                            .arg(inkEnd)
                            .arg(numbers->width())));
    QCOMPARE_LT(numbers->geometry().right(), column);

    for (const char* name : {"cbLoadFile", "Generate", "ToClipboard"}) {
        auto* button = control<QPushButton>(m_window.get(), name);
        QStyleOptionButton buttonOption;
        buttonOption.initFrom(button);
        buttonOption.text = button->text();
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &buttonOption, button);
        const QSize needed = inkSize(button);
        qInfo("%s: text %d x %d, area %d x %d", name, needed.width(), needed.height(),
              inside.width(), inside.height());
        // The text is centred on the contents and may overlap the bevel, but not the edges.
        QVERIFY2(button->width() >= needed.width() && inside.height() >= needed.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                .arg(QLatin1String(name))
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(inside.width())
                                .arg(inside.height())));
    }
    captionsHaveSpace();
    checkBoxWithinColumn();
}

void TestLook::plainControlsFitDesktopFont_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    for (const char* name : debianStyles) {
        const QString style = QLatin1String(name);
        for (const auto& desktop : desktopFonts) {
            QTest::addRow("%s, %s %g", qPrintable(style), desktop.family, desktop.points)
                << style << desktop.family << desktop.points;
        }
    }
}

void TestLook::plainControlsFitDesktopFont() {
    QFETCH(QString, style);
    QFETCH(QString, family);
    QFETCH(double, points);
    QStyle* chosen = QStyleFactory::create(style);
    QVERIFY2(chosen != nullptr, qPrintable(style + " is not installed"));
    QApplication::setStyle(chosen);
    QApplication::setPalette(chosen->standardPalette());
    QFont desktop(family);
    desktop.setPointSizeF(points);
    QVERIFY2(QFontInfo(desktop).family() == family, qPrintable(family + " is not installed"));
    QApplication::setFont(desktop);
    openWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    // Away from the file box, whose cursor and selection would show in its grab.
    m_controls.showNumbers->setFocus();

    std::optional<double> shared;
    for (const auto& plain : plainControls) {
        auto* widget = control<QWidget>(m_window.get(), plain.name);
        const QFont font = widget->font();
        qInfo("%s: %s %g", plain.name, qPrintable(QFontInfo(font).family()), font.pointSizeF());
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE_LE(font.pointSizeF(), points);
        // Never smaller than the report's own text.
        QVERIFY2(font.pointSizeF() >= 8.25,
                 qPrintable(QStringLiteral("%1 pt").arg(font.pointSizeF())));
        if (shared) {
            QCOMPARE(font.pointSizeF(), *shared);
        }
        shared = font.pointSizeF();
        auto* types = qobject_cast<QComboBox*>(widget);
        const QStringList texts = textsOf(m_window.get(), plain);
        for (int i = 0; i < texts.size(); ++i) {
            if (types != nullptr) {
                types->setCurrentIndex(i);
            }
            const QRect ink = inkOf(widget, plain, texts[i]);
            const QSize whole = wholeInk(widget, plain, font, texts[i]);
            QVERIFY2(ink.size() == whole,
                     qPrintable(QStringLiteral("%1 shows %2 x %3 of the %4 x %5 of \"%6\"")
                                    .arg(QLatin1String(plain.name))
                                    .arg(ink.width())
                                    .arg(ink.height())
                                    .arg(whole.width())
                                    .arg(whole.height())
                                    .arg(texts[i])));
        }
    }
    const bool framed = drawsFrame(m_controls.fileName);
    if (!frameMayGo(style, family, m_window->devicePixelRatioF())) {
        QVERIFY2(framed,
                 qPrintable(QStringLiteral("the file box has no frame at %1 pt").arg(*shared)));
    }
    captionsHaveSpace();
    checkBoxWithinColumn();
    if (QTest::currentTestFailed()) {
        return;
    }
    // No larger: a quarter point more cuts at least one text, and so does every whole point
    // less than the desktop's size above the one chosen, unless the desktop's own size fits. At a
    // fractional scale the controls' rectangles may begin half-way into a device pixel, which the
    // fit does not tell apart from the area it measures, and it may stay a size below that.
    QVERIFY(shared);
    const qreal ratio = m_window->devicePixelRatioF();
    if (ratio != std::floor(ratio)) {
        return;
    }
    // A size that takes the box's frame away is no larger size that fits.
    const auto allFitAt = [&](double larger) {
        QFont font = desktop;
        font.setPointSizeF(larger);
        if (framed && !drawsFrame(likeThat(m_controls.fileName, plainControls[0], font,
                                           m_controls.fileName->size())
                                      .get())) {
            return false;
        }
        for (const auto& plain : plainControls) {
            auto* widget = control<QWidget>(m_window.get(), plain.name);
            for (const auto& text : textsOf(m_window.get(), plain)) {
                if (!fitsAt(widget, plain, font, text)) {
                    return false;
                }
            }
        }
        return true;
    };
    QList<double> larger;
    if (*shared < points) {
        larger << *shared + 0.25;
    }
    for (double whole = points; whole > *shared + 0.25; whole -= 1) {
        larger << whole;
    }
    for (const double size : larger) {
        QVERIFY2(!allFitAt(size), qPrintable(QStringLiteral("%1 pt would fit").arg(size)));
    }
}

void TestLook::typeListClearsArrow_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<Qt::LayoutDirection>("desktop");
    for (const char* name : debianStyles) {
        const QString style = QLatin1String(name);
        QTest::addRow("%s, left to right", qPrintable(style)) << style << Qt::LeftToRight;
        // What Qt's own -reverse sets.
        QTest::addRow("%s, right to left", qPrintable(style)) << style << Qt::RightToLeft;
    }
}

void TestLook::typeListClearsArrow() {
    QFETCH(QString, style);
    QFETCH(Qt::LayoutDirection, desktop);
    QStyle* chosen = QStyleFactory::create(style);
    QVERIFY2(chosen != nullptr, qPrintable(style + " is not installed"));
    QApplication::setStyle(chosen);
    QApplication::setPalette(chosen->standardPalette());
    QGuiApplication::setLayoutDirection(desktop);
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    openWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    auto* types = m_controls.locationType;
    QStyleOptionComboBox option;
    option.initFrom(types);
    option.subControls = QStyle::SC_All;
    const QRect arrow = types->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, types);
    const PlainControl& list = plainControls[2];
    const QStringList texts = textsOf(m_window.get(), list);
    for (int i = 0; i < texts.size(); ++i) {
        types->setCurrentIndex(i);
        const QRectF ink = inLogicalPixels(inkOf(types, list, texts[i]), types);
        QVERIFY2(!ink.intersects(arrow),
                 qPrintable(QStringLiteral("\"%1\" spans %2 to %3, the arrow %4 to %5")
                                .arg(texts[i])
                                .arg(ink.left())
                                .arg(ink.right())
                                .arg(arrow.left())
                                .arg(arrow.right() + 1)));
    }
}

QTEST_MAIN(TestLook)
#include "test_look.moc"
