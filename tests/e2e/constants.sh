# shellcheck shell=bash disable=SC2034 # the names are for the scripts that source this file
# What the end-to-end checks know the program by, written once: e2e_support.sh sources this file
# for every script, and whatever Python needs of it takes it from the script's arguments.

# The main window's title, and the title of its warnings.
title="Quennbrook Software's Random Burgmaker v1.0"
warning_title="Burgmaker Warning"
# The desktop entry's id, which the window gives Wayland as its app id.
desktop_id=org.quennbrook.Burgmaker
# The window's X11 class as xprop shows it; the desktop entry's StartupWMClass is its second half.
x11_class='"burgmaker", "Burgmaker"'
