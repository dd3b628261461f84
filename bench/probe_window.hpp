#pragma once

#include "frmcity.hpp"

#include <QString>
#include <QTest>
#include <QWidget>

// Shows the window as the probe processes run it, once it is exposed, with its warning box
// noting in failed that a warning came rather than showing one. False when it never shows.
inline bool showForProbe(frmCity& window, bool& failed) {
    window.setWarningBox([&failed](QWidget*, const QString&, const QString&) { failed = true; });
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}
