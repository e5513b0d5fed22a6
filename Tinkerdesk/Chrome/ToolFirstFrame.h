#pragma once
// First-frame deferral: after a tool switch, a screen puts its chrome and
// cheap placeholders on screen in the first frame and builds its expensive
// parts (editors, output panes, tables, previews) right after that frame has
// been drawn, so the switch itself stays fast.
//
// FirstFrameDeferred shows a placeholder until its first frame is drawn, then
// its real content for good. FirstFrameEditor does the same for one editor,
// but only when the editor is made right after a tool switch, and never inside
// content that was itself deferred (insideDeferredContent()). Both learn of
// the drawn frame through afterFirstFrame(): a 1 × 1 probe that reports its
// first paint, with a fallback for a window that is never drawn, or one hop
// through the event queue when the main-queue switch is on.
//
// Three developer switches in the settings (launch arguments work too), read
// once per process: "TinkerdeskEagerToolScreens" and the kit's snapshot mode
// turn deferral off, "TinkerdeskEagerEditors" turns it off for editors only,
// "TinkerdeskMainQueueDeferral" replaces the probe by the event-queue hop.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AdaptiveSplit;

inline constexpr const char* eagerToolScreensKey = "TinkerdeskEagerToolScreens";
inline constexpr const char* eagerEditorsKey = "TinkerdeskEagerEditors";
inline constexpr const char* mainQueueDeferralKey = "TinkerdeskMainQueueDeferral";

// An editor made less than this long after a tool switch starts deferred.
inline constexpr std::uint64_t editorDeferralWindowNs = 150'000'000;
// A probe that entered a shown window draws within this, or fires anyway.
inline constexpr int frameDrawnFallbackMs = 250;
// The deferred action runs this long after the draw, never inside it.
inline constexpr int frameDrawnActionDelayMs = 1;

struct FirstFrameSwitches {
    bool toolScreenDeferral = true;
    bool editorDeferral = true;
    bool mainQueueDeferral = false;

    // The switches as the store gives them; snapshotMode: the kit's snapshot
    // folder is set, so every screen must be complete in its first frame.
    static FirstFrameSwitches read(const vantrell::VantrellDefaults& defaults, bool snapshotMode);
    // The process's switches, from the standard store on first use.
    static const FirstFrameSwitches& process();

    friend bool operator==(const FirstFrameSwitches&, const FirstFrameSwitches&) = default;
};

// Whether now (monotonic nanoseconds) lies within editorDeferralWindowNs of
// the last tool switch; never before the first switch (0).
bool isRecentToolSwitch(std::uint64_t lastSwitchNs, std::uint64_t nowNs) noexcept;

// When the latest tool switch of any window began (monotonic nanoseconds;
// 0 before the first). The shell notes each switch as it begins, so the
// deferred views learn of it without knowing the shell.
std::uint64_t lastToolSwitchStartNs() noexcept;
void noteToolSwitchStart(std::uint64_t uptimeNs) noexcept;

// What the deferred views read: the switches and the two clocks. Tests give
// their own.
struct FirstFrameContext {
    FirstFrameSwitches switches;
    std::function<std::uint64_t()> lastToolSwitchNs;
    std::function<std::uint64_t()> uptimeNs;

    // The process's switches, the shell's last switch and the monotonic clock.
    static FirstFrameContext standard();
};

// Whether the widget lies inside content that a FirstFrameDeferred built,
// which was deferred already and must not be deferred a second time.
bool insideDeferredContent(const QWidget* widget);

// The drawing probe: a 1 × 1 point that draws nothing, takes no clicks or
// focus and is hidden from accessibility. The first time it is painted, or
// frameDrawnFallbackMs after it was shown in a window that never paints it,
// it schedules its action frameDrawnActionDelayMs later. It fires at most once
// and schedules its fallback at most once; a probe that is never in a window
// never fires, and a probe destroyed before its action runs runs nothing.
class FrameDrawnSignal final : public QWidget {
    Q_OBJECT

public:
    explicit FrameDrawnSignal(std::function<void()> action, QWidget* parent = nullptr);

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    bool hasFired() const { return fired_; }
    bool isFallbackScheduled() const { return fallbackScheduled_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void enteredWindow();
    void fire();

    std::function<void()> action_;
    bool fired_ = false;
    bool fallbackScheduled_ = false;
};

// Runs action once, on the GUI thread, after the first frame that shows view:
// through a FrameDrawnSignal centred in view (returned), or with the
// main-queue switch through one queued hop after view is first shown
// (nullptr returned: no probe is made). Nothing runs once view is gone.
FrameDrawnSignal* afterFirstFrame(QWidget* view, std::function<void()> action, bool mainQueueDeferral);

// The usual placeholder of a deferred pane body: an empty area that keeps
// the room of the pane, padded at the top by the height of the header the
// real pane will have plus 4 (nothing for a height of 0 or less), so nothing
// shifts when the content arrives.
class DeferredWell final : public QWidget {
    Q_OBJECT

public:
    explicit DeferredWell(qreal headerHeight = 0, QWidget* parent = nullptr);
    static int topPadding(qreal headerHeight);
    int topPadding() const { return topPadding_; }

private:
    int topPadding_;
};

// Makes the real content, as a child of the given parent.
using DeferredBuilder = std::function<QWidget*(QWidget* parent)>;

// A region shown as its placeholder in its first frame and as its content
// from the frame after. With deferral off the content is built at once and no
// placeholder or probe stays. Ready never goes back.
class FirstFrameDeferred final : public QWidget {
    Q_OBJECT

public:
    // Takes the placeholder (made by the caller, once) as its child.
    FirstFrameDeferred(DeferredBuilder content, QWidget* placeholder, QWidget* parent = nullptr);
    FirstFrameDeferred(DeferredBuilder content, QWidget* placeholder, const FirstFrameContext& context,
                       QWidget* parent = nullptr);

    bool isReady() const { return content_ != nullptr; }
    // The built content; nullptr until ready.
    QWidget* content() const { return content_; }
    // The placeholder while it is shown; nullptr once ready.
    QWidget* placeholder() const { return placeholder_; }
    // The probe waiting for the first frame; nullptr without one.
    FrameDrawnSignal* probe() const { return probe_; }

public slots:
    // Builds the content now (the deferred action).
    void makeReady();

signals:
    void ready(QWidget* content);

private:
    DeferredBuilder build_;
    QPointer<QWidget> placeholder_;
    QPointer<FrameDrawnSignal> probe_;
    QWidget* content_ = nullptr;
};

// One editor, deferred to the frame after a tool switch: its placeholder is
// clear, so the well around it looks the same before and after. An editor made
// later than editorDeferralWindowNs after the switch (a pane the user opened),
// before any switch, or inside deferred content is built at once.
class FirstFrameEditor final : public QWidget {
    Q_OBJECT

public:
    explicit FirstFrameEditor(DeferredBuilder content, QWidget* parent = nullptr);
    FirstFrameEditor(DeferredBuilder content, const FirstFrameContext& context, QWidget* parent = nullptr);

    bool isReady() const { return content_ != nullptr; }
    QWidget* content() const { return content_; }
    QWidget* placeholder() const { return placeholder_; }
    FrameDrawnSignal* probe() const { return probe_; }

public slots:
    void makeReady();

signals:
    // The editor exists now: the pane connects its text and commands to it.
    void ready(QWidget* content);

protected:
    bool event(QEvent* event) override;

private:
    DeferredBuilder build_;
    QPointer<QWidget> placeholder_;
    QPointer<FrameDrawnSignal> probe_;
    QWidget* content_ = nullptr;
};

// A pane split that always stacks its panes top to bottom, with the split's
// divider and remembered proportion between them.
AdaptiveSplit* makeStackedPaneSplit(QWidget* parent = nullptr);

}  // namespace tinkerdesk
