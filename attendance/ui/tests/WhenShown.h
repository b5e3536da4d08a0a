// Acting on a dialog or a window run modally by the code under test: the
// act runs once its loop has started, on the visible top-level of its kind.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace wd::attendance::test {

template <class T>
void whenShown(std::function<void(T&)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(top); d && d->isVisible()) {
                act(*d);
                return;
            }
        ADD_FAILURE() << "the dialog did not open";
    });
}

}  // namespace wd::attendance::test
