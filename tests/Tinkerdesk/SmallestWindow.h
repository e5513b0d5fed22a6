#pragma once
// What a screen gets at the smallest main window: the detail column of a
// window at its least width and height with the sidebar as it first
// opens, below the window's menus and toolbar (the main window's tests
// check a window at its minimum gives this, or a little more height),
// and the layout check there in both themes.

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QWidget>

#include "LayoutCheck.h"
#include "Tinkerdesk/Shell/MainWindow.h"

namespace tinkerdesk::testing {

// The sidebar at its first width (240) and the splitter's handle; the
// height a window has below its menu bar and toolbar in the test fonts,
// rounded down.
inline const QSize smallestDetail(MainWindow::minimumWidth - 240 - 1, 400);

// The widget at exactly the smallest window's detail size, checked in
// light and dark; its own least and greatest sizes afterwards.
inline void expectSoundAtTheSmallestWindow(QWidget* widget, const QString& name) {
    ASSERT_NE(widget, nullptr) << name.toStdString();
    const QSize minimum = widget->minimumSize();
    const QSize maximum = widget->maximumSize();
    widget->setFixedSize(smallestDetail);
    for (const bool dark : {false, true})
        expectSoundLayout(widget, smallestDetail, dark, name + QStringLiteral(" at the smallest window"));
    widget->setMinimumSize(minimum);
    widget->setMaximumSize(maximum);
}

}  // namespace tinkerdesk::testing
