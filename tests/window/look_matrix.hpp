#pragma once

// The looks the window is tried in, by the look test and by the benchmark of the plain controls'
// fit, so that both try the same ones.

// The styles that Debian ships for Qt 6: Qt's own two and adwaita-qt6's four.
inline constexpr const char* debianStyles[] = {"Fusion",
                                               "Windows",
                                               "Adwaita",
                                               "Adwaita-Dark",
                                               "Adwaita-HighContrast",
                                               "Adwaita-HighContrastInverse"};

struct DesktopFont {
    const char* family;
    double points;
};

// The desktop fonts the plain controls are tried with: DejaVu Sans, Debian's default, at the
// common sizes, Cantarell, GNOME's, at its default and its large-text sizes, Noto Sans, Plasma's,
// and Liberation Sans, the metric twin of the faces of other systems.
inline constexpr DesktopFont desktopFonts[] = {
    {"DejaVu Sans", 9},  {"DejaVu Sans", 10},    {"DejaVu Sans", 11},     {"DejaVu Sans", 14},
    {"DejaVu Sans", 16}, {"Cantarell", 11},      {"Cantarell", 13.75},    {"Noto Sans", 10},
    {"Noto Sans", 16},   {"Liberation Sans", 9}, {"Liberation Sans", 12},
};
