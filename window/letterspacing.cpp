#include "letterspacing.hpp"

#include "textfit.hpp"

#include <QCheckBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <new>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

// How far the check box's text, or the focus rectangle the style draws around it, reaches past
// the box's right edge, in whole pixels. The focus rectangle is the one the style would draw with
// area to spare: left to itself, the style cuts it at the box's edge.
int checkBoxOverflow(const QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    option.direction = Qt::LeftToRight;
    const QStyle* style = box->style();
    const int start = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    // What the renderer paints may reach a pixel past the outline the metrics give, at a
    // fractional scale part of a device pixel further again.
    const int inkEnd = start + box->fontMetrics().tightBoundingRect(box->text()).right() + 2;
    option.rect.setWidth(option.rect.width() * 2);
    const int focusEnd =
        style->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, box).right() + 1;
    return std::max(inkEnd, focusEnd) - box->width();
}

} // namespace

void fitText(QCheckBox* box) {
    const qsizetype gaps = box->text().size() - 1;
    if (gaps < 1) {
        return;
    }
    // The metrics round each step to whole pixels, so a step may leave a pixel over; a few
    // more close it.
    QFont font = box->font();
    double spacing = 0;
    for (int tries = 0; tries < 4; ++tries) {
        const int overflow = checkBoxOverflow(box);
        if (overflow <= 0) {
            return;
        }
        spacing -= (overflow + 0.5) / static_cast<double>(gaps);
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        box->setFont(font);
    }
}

namespace {

// The area a command button leaves its caption: its contents, two pixels in on every side, and
// inside the line of the focus rectangle that some styles (Adwaita, Windows) draw there.
QRectF captionArea(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle* style = button->style();
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                               .adjusted(2, 2, -2, -2);
    const QRect focus = style->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button)
                            .adjusted(1, 1, -1, -1);
    return QRectF(contents.intersected(focus));
}

// Tracking tighter than a sixteenth of the size runs the letters of a face into each other.
double tightestSpacing(const QFont& font) {
    return -QFontInfo(font).pixelSize() / 16.0;
}

// A command button's caption as the fit tries it: the button drawn without it, and the area
// the caption has there.
struct Caption {
    QPushButton* button;
    QString text;
    QFont designed;
    QRectF area;
    QImage bare;
};

// The least tightening of a caption's letters at which its ink lies inside its area in a font,
// or nothing where none does.
std::optional<double> spacingThatFits(const Caption& caption, QFont font) {
    const auto gaps = static_cast<double>(caption.text.size() - 1);
    const qreal ratio = caption.bare.devicePixelRatio();
    const double tightest = tightestSpacing(font);
    const QRectF& area = caption.area;
    double spacing = 0;
    // The drawing places the letters on whole device pixels, so a step may leave a fraction of
    // one over; a few more close it.
    for (int tries = 0; tries < 5; ++tries) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        const std::optional<QImage> drawn = drawButton(caption.button, font, caption.text);
        if (!drawn) {
            throw std::bad_alloc();
        }
        const QRect pixels = inkBetween(*drawn, caption.bare);
        const QRectF ink(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio,
                         pixels.height() / ratio);
        if (inkInside(ink, area)) {
            return spacing;
        }
        // Spacing narrows the caption, never lowers it.
        const QRectF across(area.left(), ink.top(), area.width(), ink.height());
        if (!inkInside(across, area) || spacing <= tightest) {
            return std::nullopt;
        }
        // The caption stays centred: it narrows by what it overruns on its worse side, twice.
        const qreal over = std::max(area.left() - ink.left(), ink.right() - area.right());
        spacing = std::max(tightest, spacing - (2 * over + 1 / ratio) / gaps);
    }
    return std::nullopt;
}

void fitCaptions(const std::vector<Caption>& captions) {
    const QFont& first = captions.front().designed;
    // Sizes that the face draws at one size in pixels fit or not alike; each is tried once, and
    // the spacings found at each kept.
    std::map<int, std::optional<std::vector<double>>> spacingsAtPixels;
    // One caption that does not fit settles a size, and each drawing of a new size costs its
    // glyphs: the longest caption, the likeliest to overrun, is tried first, and after it the
    // one that last overran.
    std::vector<std::size_t> order(captions.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return captions[a].text.size() > captions[b].text.size();
    });
    const auto spacingsAt = [&](double points) -> const std::optional<std::vector<double>>& {
        const int pixels = QFontInfo(atPoints(first, points)).pixelSize();
        const auto [known, added] = spacingsAtPixels.try_emplace(pixels);
        if (added) {
            std::vector<double> spacings(captions.size());
            for (auto at = order.begin(); at != order.end(); ++at) {
                const Caption& caption = captions[*at];
                const auto spacing = spacingThatFits(caption, atPoints(caption.designed, points));
                if (!spacing) {
                    std::rotate(order.begin(), at, std::next(at));
                    return known->second;
                }
                spacings[*at] = *spacing;
            }
            known->second = std::move(spacings);
        }
        return known->second;
    };
    const std::optional<double> points =
        largestFittingSize(first.pointSizeF(), smallestReadablePoints,
                           [&](double tried) { return spacingsAt(tried).has_value(); });
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Where no size fits them all, the captions stay at the smallest readable size, as
        // tight as it goes.
        QFont font = atPoints(captions[i].designed, points.value_or(smallestReadablePoints));
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              points ? (*spacingsAt(*points))[i] : tightestSpacing(font));
        captions[i].button->setFont(font);
    }
}

} // namespace

void fitText(std::initializer_list<QPushButton*> buttons) {
    std::vector<Caption> captions;
    // The fit is a nicety: short of memory, the captions keep the design's font.
    try {
        for (QPushButton* button : buttons) {
            const QString text = button->text();
            if (text.size() < 2) {
                return;
            }
            const std::optional<QImage> bare = drawButton(button, button->font(), QString());
            if (!bare) {
                return;
            }
            captions.push_back({button, text, button->font(), captionArea(button), *bare});
        }
        if (!captions.empty()) {
            fitCaptions(captions);
        }
    } catch (const std::bad_alloc&) {
        for (const Caption& caption : captions) {
            caption.button->setFont(caption.designed);
        }
    }
}
