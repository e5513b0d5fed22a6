#pragma once
// The screen tests' snapshots: a widget rendered in light and dark into the
// snapshot folder (the one asked for on the command line, else a temporary
// one), each checked to look like a light or a dark window at its left edge,
// and its layout checked in both themes and at the narrowest window
// (LayoutCheck.h).

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "LayoutCheck.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk::testing {

// The folder the snapshots are written to: the one asked for on the command
// line, else a temporary one that lasts the whole run.
inline QString snapshotFolder() {
    static QTemporaryDir temporary;
    return vantrell::VantrellSnapshot::requestedDirectory().value_or(temporary.path());
}

// Both pictures, and the layout check over the widget in both themes and at
// the narrowest window; for widgets whose picture is not a window's (a
// popover, a strip), where the left edge says nothing of the theme.
inline void renderBothChecked(QWidget* widget, QSize size, const QString& name, const QString& folder) {
    ASSERT_TRUE(vantrell::VantrellSnapshot::renderBoth(widget, size, name, folder)) << name.toStdString();
    expectSoundLayoutEverywhere(widget, size, name);
}

// Both pictures of a window, each looking like a light or a dark window at
// its left edge; the caller checks the layout as it needs.
inline void renderWindowBothThemes(QWidget* window, QSize size, const QString& name, const QString& folder) {
    ASSERT_TRUE(vantrell::VantrellSnapshot::renderBoth(window, size, name, folder)) << name.toStdString();
    const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
    const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
    ASSERT_FALSE(light.isNull()) << name.toStdString();
    ASSERT_FALSE(dark.isNull()) << name.toStdString();
    EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128) << name.toStdString();
    EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128) << name.toStdString();
}

inline void renderBothThemes(QWidget* widget, QSize size, const QString& name, const QString& folder) {
    renderWindowBothThemes(widget, size, name, folder);
    if (::testing::Test::HasFatalFailure()) return;
    expectSoundLayoutEverywhere(widget, size, name);
}

}  // namespace tinkerdesk::testing
