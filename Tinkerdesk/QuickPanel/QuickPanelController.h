#pragma once
// The quick panel: a small floating window the global shortcut brings up
// over whatever is in front. It reads the clipboard, evaluates it and
// detects its tools off the GUI thread, and shows the card with the result;
// copying, opening in the main window, Escape and losing the focus hide it.

#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

#include "Tinkerdesk/Core/ModelServices.h"

namespace tinkerdesk {

class AppModel;
class QuickPanelView;
class QuickPanelWindow;

namespace QuickPanelPlacement {
// The panel's top-left corner in Qt's coordinates: horizontally centred on
// the available area, its centre a third of the available height below the
// area's top, its bottom never below the area's (x is not clamped).
QPoint topLeft(const QRect& available, const QSize& panel);
}  // namespace QuickPanelPlacement

class QuickPanelController : public QObject {
    Q_OBJECT
public:
    static QuickPanelController& shared();

    // The application's model; the panel opens tools and reads the recipes
    // through it.
    void setModel(AppModel* model);
    // Reads the clipboard and presents the panel with fresh content once
    // the evaluation and detection are done.
    void show();
    // The hot key's rule: hides a visible panel, else shows it.
    void toggle();
    // Hides the panel and drops any pending presentation.
    void hide();
    bool isVisible() const;

    // Increased on every show and hide; a presentation whose number has
    // moved on is dropped.
    std::uint64_t showGeneration() const { return showGeneration_; }
    QuickPanelWindow* panel() const;

    // The card on screen (or last on screen), nothing before the first
    // presentation.
    QuickPanelView* view() const;

signals:
    // A presentation reached the screen.
    void presented();

private:
    QuickPanelController() = default;
    struct Shown;
    void present(std::uint64_t token, const Shown& shown);
    QuickPanelWindow& ensurePanel();
    void place();

    WeakAppModel model_;
    QPointer<QuickPanelWindow> panel_;
    std::uint64_t showGeneration_ = 0;
};

}  // namespace tinkerdesk
