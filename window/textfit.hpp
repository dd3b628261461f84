#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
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

// Where the file box draws a line of text in a font, with these margins around its text.
TextPlace placeInLineEdit(const QLineEdit* box, const QFont& font, const QMargins& textMargins,
                          const QString& text);

// Where a text falls inside a measured area, centred on it or from its left edge, on a screen of
// that many device pixels to a pixel.
TextPlace placeInArea(const QRectF& area, qreal ratio, const QFont& font, const QString& text,
                      bool centred);

// The area inside which a button or a drop-down list shows its text: where the style lets the
// text of a line taller and wider than the control paint, found from one drawing with that text
// and one without. Nothing when the control cannot be drawn (short of memory).
std::optional<QRectF> measureTextArea(QPushButton* button);
std::optional<QRectF> measureTextArea(QComboBox* list);

// How far a text's drawn ink reaches past what its font's metrics promise, on each side; from
// one drawing of the text alone. Nothing when it cannot be drawn.
std::optional<QMarginsF> inkBeyondMetrics(const QFont& font, const QString& text,
                                          qreal devicePixelRatio);

// Gives the file box, "..." and the type list one size of the desktop's face: the largest up to
// the desktop's own at which the file box's line (`fileLine`, a line of a path at its highest
// and lowest), "..." and every entry of the list show whole, and never less than
// `smallestReadablePoints`. Where the style's padding inside the file box leaves too little space
// for that, the padding above and below its text goes first. When the controls cannot be
// measured, they keep the desktop's size.
void fitPlainControlsFont(QLineEdit* fileBox, QPushButton* loadButton, QComboBox* types,
                          const QString& fileLine);

// A style whose indicator is wider than the layout allows for (Adwaita's) would cut the text off
// at the box's edge, and the focus rectangle it draws around the text with it. The letters move
// closer by the fraction of a pixel each that this takes, until both end inside the box, and the
// box keeps its place, its size and its face.
void fitText(QCheckBox* box);

// A command button's caption inside the style's contents rectangle with two pixels to spare on
// every side, and clear of the focus rectangle: the letters move closer first, by no more than a
// sixteenth of the size each, and the size goes down a quarter point at a time only where that
// is not enough, never below `smallestReadablePoints`. The button keeps its place, its size and
// its face.
void fitText(QPushButton* button);
