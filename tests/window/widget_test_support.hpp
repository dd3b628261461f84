#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QTest>
#include <QWidget>

#include <source_location>
#include <type_traits>

namespace burg::testing {

// The control of type T named name in window. A missing one fails the running test with its
// name and type, reported where the test asked for it. Qt Test 6.4 ends the whole run on an
// exception from a test function, and a failure alone returns here, so the test goes on with
// a hidden, unnamed stand-in that the window owns instead of a null pointer.
template <typename T>
T* control(QWidget* window, const char* name,
           std::source_location at = std::source_location::current()) {
    static_assert(std::is_base_of_v<QWidget, T>);
    if (auto* widget = window->findChild<T*>(QLatin1String(name))) {
        return widget;
    }
    const QByteArray message = QByteArray("no ") + T::staticMetaObject.className() + " named \"" +
                               name + "\" in the window";
    QTest::qFail(message.constData(), at.file_name(), static_cast<int>(at.line()));
    return new T(window);
}

} // namespace burg::testing
