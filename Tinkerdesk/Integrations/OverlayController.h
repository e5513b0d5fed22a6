#pragma once
// The compact overlay: one small tool window, above other windows and on
// every workspace, holding one live transform bench. Made on first show and
// kept (with its state) until the application quits. GUI thread only.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class AppModel;
class CompactOverlayView;
class OverlayState;

class OverlayController final : public QObject {
    Q_OBJECT

public:
    static OverlayController& shared();

    explicit OverlayController(AppModel& model, QObject* parent = nullptr);
    ~OverlayController() override;

    // Shows the overlay and gives it the focus. With a tool, first chooses
    // that tool's first transform that needs no argument and takes over the
    // tool's input (when it has no such transform nothing changes). A
    // hidden overlay comes back at the top right of the primary screen; a
    // visible one stays where it is.
    void show(std::optional<Tool> preselecting = std::nullopt);
    // Hides a visible overlay, else shows it without a tool.
    void toggle();
    bool isVisible() const;

    OverlayState& state() { return *state_; }
    // The window, once it has been shown.
    CompactOverlayView* window() const;

    // Where the window's top-left corner goes: 24 inside the top and right
    // edges of the screen's available area.
    static QPoint placement(const QRect& available, const QSize& window);

private:
    AppModel& model_;
    OverlayState* state_;
    // The window, through its base so this header needs no view.
    QPointer<QWidget> window_;
};

}  // namespace tinkerdesk
