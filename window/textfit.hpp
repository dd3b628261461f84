#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QFont;
class QLineEdit;
class QPushButton;

// The smallest size the plain controls' text takes: the report's own, 8.25 pt.
inline constexpr double smallestReadablePoints = 8.25;

// The largest size at which `fitsAt` holds, tried in quarter points down from `largest` to
// `smallest`; nothing when it holds at none. The area a style leaves need not shrink with the
// font (Adwaita gives the file box more space inside once the text is too tall for its padding),
// so every size is tried, not only those a halving would reach.
std::optional<double> largestFittingSize(double largest, double smallest,
                                         const std::function<bool(double)>& fitsAt);

// The bounding rectangle of the pixels in which two drawings of one size differ; empty where
// they do not.
QRect inkBetween(const QImage& drawn, const QImage& bare);

// Where a text falls in a control and the area it may take there, in the control's own
// coordinates: a text shows whole when its ink lies inside the area.
struct TextPlace {
    QRectF ink;
    QRectF area;
};

// The desktop's font at the given size.
QFont atPoints(const QFont& font, double points);

// Whether ink lies inside an area, but for the hair that sums of positions and sizes may leave.
bool inkInside(const QRectF& ink, const QRectF& area);

// The button as its style paints it in a font with a text, with the style's own calls, as its
// paint event makes them, at the screen's density; the button keeps its font and text (setting a
// font on it sends it and its window a round of events). Nothing when there is no memory for the
// drawing.
std::optional<QImage> drawButton(const QPushButton* button, const QFont& font, const QString& text);

// Where a text falls inside a measured area, centred on it or from its left edge, on a screen of
// that many device pixels to a pixel.
TextPlace placeInArea(const QRectF& area, qreal ratio, const QFont& font, const QString& text,
                      bool centred);

// The area inside which a button or a drop-down list shows its text: where the style lets the
// text of a line taller and wider than the control paint, found from one drawing with that text
// and one without, made with the style's calls that the control's painting makes, in the
// control's options; the control itself is left as it is. Nothing when it cannot be drawn
// (short of memory).
std::optional<QRectF> measureTextArea(const QPushButton* button);
std::optional<QRectF> measureTextArea(const QComboBox* list);

// Gives the file box, "..." and the type list one size of the desktop's face: the largest up to
// the desktop's own at which the file box's line (`fileLine`, a line of a path at its highest
// and lowest), "..." and every entry of the list show whole, and never less than
// `smallestReadablePoints`. Where the style's padding inside the file box leaves too little space
// for that, the padding above and below its text goes first. When the controls cannot be
// measured, they keep the desktop's size.
void fitPlainControlsFont(QLineEdit* fileBox, QPushButton* loadButton, QComboBox* types,
                          const QString& fileLine);
