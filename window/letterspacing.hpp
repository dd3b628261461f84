#pragma once

#include <initializer_list>

class QCheckBox;
class QPushButton;

// A style whose indicator is wider than the layout allows for (Adwaita's) would cut the text off
// at the box's edge, and the focus rectangle it draws around the text with it. The letters move
// closer by the fraction of a pixel each that this takes, until both end inside the box, and the
// box keeps its place, its size and its face.
void fitText(QCheckBox* box);

// Command buttons set as a pair, each caption inside the style's contents rectangle with two
// pixels to spare on every side, and clear of the focus rectangle: all take one size, the
// largest down from the first's own at which each fits with its letters moved closer by no more
// than a sixteenth of the size, never below `smallestReadablePoints`, and each then moves its
// letters only as close as it needs at that size. The buttons keep their places, their sizes and
// their faces.
void fitText(std::initializer_list<QPushButton*> buttons);
