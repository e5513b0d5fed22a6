#pragma once
// The one welcome window of the process. Every show marks the onboarding as
// shown, puts a new view on the first page into the window (made on the
// first show and kept after closing), sizes it to 640 × 480, centres it and
// brings it forward.

#include <QDialog>
#include <QPointer>
#include <QString>

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class OnboardingView;

namespace OnboardingSettings {
inline const QString shownKey = QStringLiteral("tinkerdesk.onboardingShown");
// The delay after start-up before a first launch shows the window, in ms.
inline constexpr int launchDelay = 600;
// Whether this launch shows the window by itself: not once it was shown.
bool showsAtLaunch(const vantrell::VantrellDefaults& defaults);
}  // namespace OnboardingSettings

class OnboardingWindowController final : public QObject {
    Q_OBJECT

public:
    static OnboardingWindowController& shared();
    explicit OnboardingWindowController(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);
    ~OnboardingWindowController() override;

    void show();
    // Absent until the first show; kept after the window closes.
    QDialog* window() const { return window_.data(); }
    // The view shown now.
    OnboardingView* view() const;

private:
    vantrell::VantrellDefaults& defaults_;
    QPointer<QDialog> window_;
    QPointer<OnboardingView> view_;
};

}  // namespace tinkerdesk
