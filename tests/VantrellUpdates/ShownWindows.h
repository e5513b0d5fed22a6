#pragma once
// Finding the updater's windows the way a person sees them: top-level and
// shown.

#include <QApplication>
#include <QWidget>

namespace vantrell::updates::testing {

template <typename Window>
Window* shownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) return window;
    return nullptr;
}

}  // namespace vantrell::updates::testing
