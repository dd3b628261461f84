#include "textfit.hpp"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <new>
#include <utility>
#include <vector>

namespace {

// The search goes down a quarter point at a time; sums of positions and sizes may come out a
// hair off.
constexpr double step = 0.25;
constexpr double tolerance = 1e-6;

// A transparent drawing of the control's size at the screen's density, then painted by paint;
// nothing when there is no memory for it.
template <typename Paint>
std::optional<QImage> drawingOf(const QWidget* control, const Paint& paint) {
    try {
        const qreal ratio = control->devicePixelRatioF();
        QImage image(control->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            return std::nullopt;
        }
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        paint(image);
        return image;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// The flood: a run of vertical bars in a face three times the control's height, each at most
// half a bar's width on from the last, so that they join however their places are rounded, and
// reaching the control's width and height past its edges on either side of wherever the text
// starts: it paints wherever the style lets a text paint. A space before them, narrowed to less
// than nothing, starts their ink before where the text starts, as a block's would start there.
// Every text face has the bar and the space; a character that the face lacks, such as a full
// block, sends Qt through every installed font for one that has it.
struct Flood {
    QFont font;
    QString text;
};

Flood floodFor(const QWidget* control) {
    const QChar bar = u'|';
    const QChar space = u' ';
    QFont font = control->font();
    font.setPixelSize(control->height() * 3);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.tightBoundingRect(QString(bar)).width();
    const qreal advance = width > 1 ? width / 2 : 0.5;
    const qreal spacing = advance - metrics.horizontalAdvance(bar);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    font.setWordSpacing(-(metrics.horizontalAdvance(space) + spacing + metrics.leftBearing(bar) +
                          control->height()));
    const auto bars =
        static_cast<qsizetype>(std::ceil(2 * (control->width() + control->height()) / advance));
    return {font, space + QString(bars, bar)};
}

// The control as its style paints it in a font with a text, at the screen's density, with the
// style's own calls, as the control's paint event makes them: the control keeps its font and
// text (a font set on a list, for one, makes it build its pop-up). Nothing when there is no
// memory for the drawing.
template <typename Paint>
std::optional<QImage> styleDrawing(const QWidget* control, const QFont& font, const Paint& paint) {
    return drawingOf(control, [&](QImage& image) {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(control->palette().color(control->foregroundRole()));
        painter.setLayoutDirection(control->layoutDirection());
        paint(painter, QFontMetrics(font));
    });
}

// The area from the drawings with and without the flood, in the control's coordinates; draw
// paints the control in a font with a text.
template <typename Draw>
std::optional<QRectF> floodedArea(const QWidget* control, const Draw& draw) {
    const Flood flood = floodFor(control);
    const std::optional<QImage> bare = draw(flood.font, QString());
    const std::optional<QImage> flooded = draw(flood.font, flood.text);
    if (!bare || !flooded) {
        return std::nullopt;
    }
    const QRect ink = inkBetween(*flooded, *bare);
    if (ink.isEmpty()) {
        return std::nullopt;
    }
    const qreal ratio = flooded->devicePixelRatio();
    return QRectF(ink.x() / ratio, ink.y() / ratio, ink.width() / ratio, ink.height() / ratio);
}

// The controls' own options for their style, which they keep to themselves.
struct ButtonOption : QPushButton {
    using QPushButton::initStyleOption;
};
struct ListOption : QComboBox {
    using QComboBox::initStyleOption;
};

// Glyphs are drawn on whole device pixels down the line.
qreal onPixels(qreal y, qreal ratio) {
    return std::round(y * ratio) / ratio;
}

// The ink that a text's glyphs promise. The metrics round it out to whole pixels of the face's
// size; a denser screen draws the glyphs of that size scaled up, so there they are measured at
// the size in device pixels (a half pixel up where that is not whole) and scaled back.
QRectF promisedInk(const QFont& font, const QString& text, qreal ratio) {
    const int pixels = QFontInfo(font).pixelSize();
    if (ratio == 1 || pixels <= 0) {
        return QFontMetricsF(font).tightBoundingRect(text);
    }
    QFont dense = font;
    dense.setPixelSize(static_cast<int>(std::ceil(pixels * ratio)));
    const qreal scale = dense.pixelSize() / static_cast<qreal>(pixels);
    const QRectF ink = QFontMetricsF(dense).tightBoundingRect(text);
    return {ink.topLeft() / scale, ink.size() / scale};
}

bool inside(const TextPlace& place, const QMarginsF& beyondMetrics) {
    return inkInside(place.ink.marginsAdded(beyondMetrics), place.area);
}

// One text that a control shows, and where it falls at a size.
struct ShownText {
    QString text;
    std::function<TextPlace(const QFont&)> place;
    QMarginsF beyondMetrics;
};

} // namespace

bool inkInside(const QRectF& ink, const QRectF& area) {
    return ink.left() >= area.left() - tolerance && ink.top() >= area.top() - tolerance &&
           ink.right() <= area.right() + tolerance && ink.bottom() <= area.bottom() + tolerance;
}

std::optional<double> largestFittingSize(double largest, double smallest,
                                         const std::function<bool(double)>& fitsAt) {
    for (double points = largest; points >= smallest - tolerance; points -= step) {
        if (fitsAt(points)) {
            return points;
        }
    }
    return std::nullopt;
}

QRect inkBetween(const QImage& drawn, const QImage& bare) {
    if (drawn.size() != bare.size() || drawn.format() != bare.format() || drawn.depth() != 32) {
        return {};
    }
    const int width = drawn.width();
    const int height = drawn.height();
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* bareLine = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
        if (std::memcmp(line, bareLine, rowBytes) == 0) {
            continue;
        }
        int first = 0;
        while (line[first] == bareLine[first]) {
            ++first;
        }
        int last = width - 1;
        while (line[last] == bareLine[last]) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QFont atPoints(const QFont& font, double points) {
    QFont sized = font;
    sized.setPointSizeF(points);
    return sized;
}

namespace {

// The style's view of the file box as it would draw it in a font.
QStyleOptionFrame lineEditOption(const QLineEdit* box, const QFont& font) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    option.fontMetrics = QFontMetrics(font);
    return option;
}

// Whether the style draws the file box's frame, and with it its focus ring, in a font: some
// (Adwaita) draw a box too low for the font's line and the frame as a flat fill of its base.
// Nothing when the panel cannot be drawn.
std::optional<bool> drawsFrame(const QLineEdit* box, const QFont& font) {
    const QStyleOptionFrame option = lineEditOption(box, font);
    const qreal ratio = box->devicePixelRatioF();
    QImage panel(box->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (panel.isNull()) {
        return std::nullopt;
    }
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    {
        QPainter painter(&panel);
        box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, box);
    }
    const QRgb fill = panel.pixel(panel.width() / 2, panel.height() / 2);
    for (int y = 0; y < panel.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(panel.constScanLine(y));
        if (std::any_of(line, line + panel.width(), [fill](QRgb pixel) { return pixel != fill; })) {
            return true;
        }
    }
    return false;
}

// The field that the style clips the list's text to, in a font.
QRect listFieldAt(const QComboBox* list, const QFont& font) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.frame = list->hasFrame();
    option.currentText = list->currentText();
    option.subControls = QStyle::SC_All;
    option.fontMetrics = QFontMetrics(font);
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                         list);
}

// The area the list's text has in a font. Some styles (Adwaita) take the frame out of the field
// only where the font's line leaves area for it, which the flood's does not: there the area is
// the measured one within that narrower field's top and bottom.
QRectF listAreaAt(const QComboBox* list, const QRectF& measured, const QFont& font) {
    const QRect field = listFieldAt(list, font);
    QFont flood = font;
    flood.setPixelSize(list->height() * 3);
    if (field == listFieldAt(list, flood)) {
        return measured;
    }
    QRectF area = measured;
    area.setTop(std::max(area.top(), static_cast<qreal>(field.top())));
    area.setBottom(std::min(area.bottom(), static_cast<qreal>(field.bottom() + 1)));
    return area;
}

TextPlace placeInLineEdit(const QLineEdit* box, const QFont& font, const QMargins& textMargins,
                          const QString& text) {
    const qreal ratio = box->devicePixelRatioF();
    const QStyleOptionFrame option = lineEditOption(box, font);
    const QRect area = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(textMargins);
    // The box centres a line as tall as its font's, or as the text's bounds where they are
    // taller, on whole pixels, and draws it two pixels in from the area's left edge.
    const QFontMetrics whole(font);
    const int lineHeight = std::max(whole.boundingRect(text).height(), whole.height());
    const int lineTop = area.y() + (area.height() - lineHeight + 1) / 2;
    const QFontMetricsF metrics(font);
    const QRectF ink = promisedInk(font, text, ratio)
                           .translated(area.x() + 2, onPixels(lineTop + metrics.ascent(), ratio));
    return {ink, QRectF(area)};
}

} // namespace

TextPlace placeInArea(const QRectF& area, qreal ratio, const QFont& font, const QString& text,
                      bool centred) {
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.ascent() + metrics.descent();
    const qreal advance = metrics.horizontalAdvance(text);
    const qreal lineTop = area.top() + (area.height() - lineHeight) / 2;
    const qreal start = centred ? area.left() + (area.width() - advance) / 2 : area.left();
    const QRectF ink = promisedInk(font, text, ratio)
                           .translated(start, onPixels(lineTop + metrics.ascent(), ratio));
    // Text drawn in a rectangle is cut to it only when its line does not fit there; a line that
    // fits may reach past it, as far as the styles draw beside it: a pixel to either side (a T's
    // or a W's outer strokes).
    const bool lineFits = inkInside(QRectF(start, lineTop, advance, lineHeight), area);
    return {ink, lineFits ? area.adjusted(-1, 0, 1, 0) : area};
}

std::optional<QImage> drawButton(const QPushButton* button, const QFont& font,
                                 const QString& text) {
    QStyleOptionButton option;
    (button->*&ButtonOption::initStyleOption)(&option);
    return styleDrawing(button, font, [&](QPainter& painter, const QFontMetrics& metrics) {
        option.fontMetrics = metrics;
        option.text = text;
        button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    });
}

std::optional<QRectF> measureTextArea(const QPushButton* button) {
    return floodedArea(button, [button](const QFont& font, const QString& text) {
        return drawButton(button, font, text);
    });
}

std::optional<QRectF> measureTextArea(const QComboBox* list) {
    QStyleOptionComboBox option;
    (list->*&ListOption::initStyleOption)(&option);
    return floodedArea(list, [&](const QFont& font, const QString& text) {
        return styleDrawing(list, font, [&](QPainter& painter, const QFontMetrics& metrics) {
            option.fontMetrics = metrics;
            option.currentText = text;
            const QStyle* style = list->style();
            style->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, list);
            style->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, list);
        });
    });
}

namespace {

std::optional<QMarginsF> inkBeyondMetrics(const QFont& font, const QString& text,
                                          qreal devicePixelRatio) {
    const QRectF promised = promisedInk(font, text, devicePixelRatio);
    // Space on every side for what the renderer adds, so that nothing of the ink is cut, and the
    // text on whole pixels, as the controls draw it.
    const qreal margin = 4;
    const QPointF origin(margin - std::floor(promised.left()), margin - std::floor(promised.top()));
    const QSizeF size = promised.size() + QSizeF(3 * margin, 3 * margin);
    try {
        QImage image((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            return std::nullopt;
        }
        image.setDevicePixelRatio(devicePixelRatio);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(origin, text);
        }
        QImage blank(image.size(), image.format());
        blank.fill(Qt::transparent);
        const QRect ink = inkBetween(image, blank);
        if (ink.isEmpty()) {
            return QMarginsF();
        }
        const QRectF drawn(ink.x() / devicePixelRatio, ink.y() / devicePixelRatio,
                           ink.width() / devicePixelRatio, ink.height() / devicePixelRatio);
        const QRectF expected = promised.translated(origin);
        return QMarginsF(std::max(0.0, expected.left() - drawn.left()),
                         std::max(0.0, expected.top() - drawn.top()),
                         std::max(0.0, drawn.right() - expected.right()),
                         std::max(0.0, drawn.bottom() - expected.bottom()));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void keepDesktopSize(QLineEdit* fileBox, QPushButton* loadButton, QComboBox* types) {
    for (QWidget* control : std::initializer_list<QWidget*>{fileBox, loadButton, types}) {
        control->setFont(QFont());
    }
}

void fitMeasured(QLineEdit* fileBox, QPushButton* loadButton, QComboBox* types,
                 const QString& fileLine) {
    const QFont desktop = QApplication::font();
    const double desktopPoints = QFontInfo(desktop).pointSizeF();
    const double smallest = std::min(desktopPoints, smallestReadablePoints);
    const std::optional<QRectF> buttonArea = measureTextArea(loadButton);
    const std::optional<QRectF> listArea = measureTextArea(types);
    if (!buttonArea || !listArea) {
        keepDesktopSize(fileBox, loadButton, types);
        return;
    }
    // The style sets the box's padding when it polishes the box, from the font it has then.
    fileBox->ensurePolished();
    const QMargins padded = fileBox->textMargins();
    const QMargins unpadded(padded.left(), 0, padded.right(), 0);
    QMargins margins = padded;

    std::vector<ShownText> shown;
    shown.push_back(
        {fileLine,
         [&](const QFont& font) { return placeInLineEdit(fileBox, font, margins, fileLine); },
         QMarginsF()});
    const qreal ratio = fileBox->devicePixelRatioF();
    const QString dots = loadButton->text();
    shown.push_back(
        {dots, [&](const QFont& font) { return placeInArea(*buttonArea, ratio, font, dots, true); },
         QMarginsF()});
    for (int i = 0; i < types->count(); ++i) {
        const QString label = types->itemText(i);
        shown.push_back({label,
                         [&, label](const QFont& font) {
                             return placeInArea(listAreaAt(types, *listArea, font), ratio, font,
                                                label, false);
                         },
                         QMarginsF()});
    }
    // Whether a size must leave the box its frame.
    bool keepFrame = fileBox->hasFrame();
    // Sizes that the face draws at one size in pixels fit or not alike; each is checked once.
    std::map<int, bool> fitsAtPixels;
    const auto allFitAt = [&](double points) {
        const QFont font = atPoints(desktop, points);
        const auto [known, added] = fitsAtPixels.try_emplace(QFontInfo(font).pixelSize(), false);
        if (added) {
            known->second = std::all_of(shown.cbegin(), shown.cend(),
                                        [&](const ShownText& text) {
                                            return inside(text.place(font), text.beyondMetrics);
                                        }) &&
                            (!keepFrame || drawsFrame(fileBox, font).value_or(true));
        }
        return known->second;
    };
    // The padding above and below the box's text goes only where the smallest size would not
    // fit with it, and the frame only where it would not fit even without the padding.
    const auto largest = [&]() -> std::optional<double> {
        std::optional<std::pair<bool, QMargins>> last;
        for (const bool framed : {fileBox->hasFrame(), false}) {
            for (const QMargins& tried : {padded, unpadded}) {
                if (last == std::pair(framed, tried)) {
                    continue;
                }
                last = std::pair(framed, tried);
                fitsAtPixels.clear();
                keepFrame = framed;
                margins = tried;
                if (const auto found = largestFittingSize(desktopPoints, smallest, allFitAt)) {
                    return found;
                }
            }
        }
        return std::nullopt;
    };
    std::optional<double> points = largest();
    if (points) {
        // The metrics give the glyphs' outlines; what the renderer paints may reach a pixel
        // further. One drawing of each text at the size found tells, and the size is found again
        // with that where it does.
        const QFont font = atPoints(desktop, *points);
        bool beyond = false;
        for (ShownText& text : shown) {
            const auto reach = inkBeyondMetrics(font, text.text, ratio);
            if (reach) {
                text.beyondMetrics = *reach;
                beyond = beyond || !reach->isNull();
            }
        }
        fitsAtPixels.clear();
        if (beyond && !allFitAt(*points)) {
            points = largest();
        }
    }
    if (!points) {
        // What still does not fit shows cut rather than smaller than the report's text.
        margins = unpadded;
    }
    const double chosen = points.value_or(smallest);
    const QFont font = chosen == desktopPoints ? QFont() : atPoints(desktop, chosen);
    for (QWidget* control : std::initializer_list<QWidget*>{fileBox, loadButton, types}) {
        control->setFont(font);
    }
    fileBox->setTextMargins(margins);
}

} // namespace

void fitPlainControlsFont(QLineEdit* fileBox, QPushButton* loadButton, QComboBox* types,
                          const QString& fileLine) {
    // The fit is a nicety: short of memory anywhere in it, the controls keep the desktop's size.
    try {
        fitMeasured(fileBox, loadButton, types, fileLine);
    } catch (const std::bad_alloc&) {
        keepDesktopSize(fileBox, loadButton, types);
    }
}
