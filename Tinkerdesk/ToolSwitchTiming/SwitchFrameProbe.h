#pragma once
// The two invisible helpers of the switch timing.
//
// SwitchFrameProbe: a 1 × 1 widget each main window holds. It draws nothing,
// lets clicks pass through and marks the pending switch drawn whenever the
// window paints it; a starting switch asks every probe to paint, so the mark
// comes with the window's next frame.
//
// SwitchPhaseMarker: watches one routed tool screen while the phase markers
// are on. It marks the screen built when it is made (or becomes visible
// again, for a kept screen) and laid out the first time after that the
// screen has a size of its own.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"

namespace tinkerdesk {

class SwitchFrameProbe final : public QWidget {
    Q_OBJECT

public:
    explicit SwitchFrameProbe(QWidget* parent = nullptr);
    SwitchFrameProbe(ToolSwitchTiming& timing, QWidget* parent);
    ~SwitchFrameProbe() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void joinWhenInWindow();

    QPointer<ToolSwitchTiming> timing_;
    bool joined_ = false;
};

class SwitchPhaseMarker final : public QObject {
    Q_OBJECT

public:
    // Watches screen (and is owned by it) for the switch to tool (none: the
    // home grid). A visible marker marks the screen built at once.
    SwitchPhaseMarker(QWidget* screen, std::optional<Tool> tool, bool visible = true);
    SwitchPhaseMarker(QWidget* screen, std::optional<Tool> tool, bool visible, ToolSwitchTiming& timing);

    // The router shows the screen again (visible true after false marks it
    // built again and waits for its size) or hides it.
    void update(std::optional<Tool> tool, bool visible);

    std::optional<Tool> tool() const { return tool_; }
    bool isVisible() const { return visible_; }
    bool isAwaitingFrame() const { return awaitingFrame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sized(const QSize& size);

    QPointer<ToolSwitchTiming> timing_;
    std::optional<Tool> tool_;
    bool visible_ = true;
    bool awaitingFrame_ = false;
};

}  // namespace tinkerdesk
