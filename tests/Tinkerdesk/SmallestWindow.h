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

#include "../EventLoopWaits.h"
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

// The screen at a wide size and at the smallest window's: no list in it
// scrolls sideways (list is the one the case is about, and must show).
inline void expectNoListScrollsSidewaysFromAWideToTheSmallestWindow(QWidget* screen, const QWidget* list,
                                                                    QSize wide) {
    for (const QSize size : {wide, smallestDetail}) {
        screen->setFixedSize(size);
        deliverPostedEvents();
        ASSERT_TRUE(list->isVisible()) << size.width();
        for (const auto& finding : listsScrolledSideways(screen))
            ADD_FAILURE() << size.width() << "x" << size.height() << ": " << finding.widget.toStdString() << ": "
                          << finding.detail.toStdString();
    }
}

}  // namespace tinkerdesk::testing
