#pragma once

#include <QByteArray>
#include <QLatin1String>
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

} // namespace burg::test_support
