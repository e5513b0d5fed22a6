#pragma once
// Paging rules shared by every onboarding view: the page state machine with
// its keyboard vocabulary, the page motion, and the key monitor that pages
// a window with the arrow keys and Escape.

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

#include "VantrellUI/SoftGlassTokens.h"

class QKeyEvent;
class QWidget;

namespace vantrell {

class VantrellOnboardingPager {
public:
    enum class Direction { forward, backward };
    enum class Key { leftArrow, rightArrow, returnKey, escape };
    enum class Action { back, next, finish, dismiss, none };

    static constexpr std::array<Key, 4> allKeys{Key::leftArrow, Key::rightArrow, Key::returnKey, Key::escape};

    struct Position {
        int current;
        int total;
        friend bool operator==(const Position&, const Position&) = default;
    };

    // pageCount becomes at least 1 and page is clamped into range.
    VantrellOnboardingPager(int pageCount, int page);

    // min(max(value, 0), max(count, 1) - 1).
    static int clamp(int value, int count);

    int pageCount() const { return pageCount_; }
    int page() const { return page_; }
    Direction direction() const { return direction_; }

    bool isFirst() const { return page_ == 0; }
    bool isLast() const { return page_ == pageCount_ - 1; }
    bool canGoBack() const { return !isFirst(); }
    bool canGoForward() const { return !isLast(); }
    Position position() const { return {page_ + 1, pageCount_}; }

    // Each returns whether the page changed; nothing changes at the ends.
    bool next();
    bool back();
    // Clamps the target; going to the current page leaves the direction alone.
    void go(int page);

    Action action(Key key) const;
    // The same question from a key monitor: Return is left to the view's
    // default button, and nothing pages while text is being edited.
    Action monitoredAction(Key key, bool editingText) const;

    // "Continue" is the emphasised button unless the permissions page still
    // has rows that offer an action.
    static bool continueIsPrimary(bool onPermissionsPage, int pendingPermissionActions);

    friend bool operator==(const VantrellOnboardingPager&, const VantrellOnboardingPager&) = default;

private:
    int pageCount_;
    int page_;
    Direction direction_ = Direction::forward;
};

namespace VantrellOnboardingMotion {
inline constexpr qreal pageShift = 24;
inline constexpr SoftSpring pageSpring{0.3, 0.85};
inline constexpr double reducedDuration = 0.15;

// Where a newly shown page slides in from horizontally.
qreal insertionOffset(VantrellOnboardingPager::Direction direction, bool reduceMotion);
// A spring, or a short ease-in-out under reduce motion.
SoftMotionCurve curve(bool reduceMotion);
}  // namespace VantrellOnboardingMotion

// Pages a window with the arrow keys and Escape while it is the active
// window, watching every key press of the application the way a local key
// monitor does. Return is never taken, so the view's default button keeps it.
// It lives as long as the widget it watches.
class VantrellOnboardingKeyMonitor final : public QObject {
    Q_OBJECT

public:
    using Perform = std::function<void(VantrellOnboardingPager::Action)>;

    // The monitor starts with one page, enabled, Escape dismissing, no action.
    explicit VantrellOnboardingKeyMonitor(QWidget* view);
    ~VantrellOnboardingKeyMonitor() override;

    void update(const VantrellOnboardingPager& pager, bool isEnabled, bool escapeDismisses, Perform perform);

    const VantrellOnboardingPager& pager() const { return pager_; }
    bool isEnabled() const { return isEnabled_; }
    bool escapeDismisses() const { return escapeDismisses_; }
    QWidget* view() const { return view_; }

    // The action a key press sent to receiver means here, or none when the
    // press is to pass on unchanged.
    VantrellOnboardingPager::Action judge(QObject* receiver, const QKeyEvent& event) const;

    // Whether a widget with keyboard focus uses the arrow keys itself, or
    // edits text (which also keeps Escape). A custom control that moves its
    // selection with the arrows sets usesArrowKeysProperty to true on itself
    // or on the composite it is part of.
    static inline constexpr const char* usesArrowKeysProperty = "vantrellUsesArrowKeys";
    static bool usesArrowKeys(const QWidget* widget);
    static bool editsText(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> view_;
    VantrellOnboardingPager pager_{1, 0};
    bool isEnabled_ = true;
    bool escapeDismisses_ = true;
    Perform perform_;
};

// Gives a view the onboarding keys: the view's monitor is made on the first
// call and brought up to date by the later ones (call it again whenever the
// page changes). perform runs on the GUI thread.
VantrellOnboardingKeyMonitor* vantrellOnboardingKeys(QWidget* view, int page, int pageCount, bool isEnabled,
                                                     bool escapeDismisses, VantrellOnboardingKeyMonitor::Perform perform);

}  // namespace vantrell
