#pragma once

#include "reportview.hpp"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <type_traits>

namespace burg::test_support {

// The control of type T named name in window. A missing one fails the running test with its
// name and type. Qt Test 6.4 ends the whole run on an
// exception from a test function, and a failure alone returns here, so the test goes on with
// a hidden, unnamed stand-in that the window owns instead of a null pointer.
template <typename T>
T* control(QWidget* window, const char* name) {
    static_assert(std::is_base_of_v<QWidget, T>);
    if (auto* widget = window->findChild<T*>(QLatin1String(name))) {
        return widget;
    }
    const QByteArray message = QByteArray("no ") + T::staticMetaObject.className() + " named \"" +
                               name + "\" in the window";
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    return new T(window);
}

// The window's controls, each under its own name in camel case, in the order the window makes
// them, looked up once through control(); valid while the window lives.
struct WindowControls {
    QLabel* cityPicture = nullptr;
    QLabel* label1 = nullptr;
    QLineEdit* fileName = nullptr;
    QPushButton* cbLoadFile = nullptr;
    QLabel* label2 = nullptr;
    QComboBox* locationType = nullptr;
    QCheckBox* showNumbers = nullptr;
    QPushButton* generate = nullptr;
    QPushButton* toClipboard = nullptr;
    ReportView* text1 = nullptr;
};

inline WindowControls windowControls(QWidget* window) {
    return {
        .cityPicture = control<QLabel>(window, "CityPicture"),
        .label1 = control<QLabel>(window, "Label1"),
        .fileName = control<QLineEdit>(window, "FileName"),
        .cbLoadFile = control<QPushButton>(window, "cbLoadFile"),
        .label2 = control<QLabel>(window, "Label2"),
        .locationType = control<QComboBox>(window, "LocationType"),
        .showNumbers = control<QCheckBox>(window, "ShowNumbers"),
        .generate = control<QPushButton>(window, "Generate"),
        .toClipboard = control<QPushButton>(window, "ToClipboard"),
        .text1 = control<ReportView>(window, "Text1"),
    };
}

} // namespace burg::test_support
