#pragma once
// The kit's ready-made three-page onboarding: a welcome page from the
// application's texts and highlights, a permissions page over the model's
// live rows, and a closing page with the application's own accessory.

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

#include "VantrellUI/VantrellOnboardingModel.h"
#include "VantrellUI/VantrellOnboardingTheme.h"

namespace vantrell {

class VantrellOnboardingShell;

class VantrellOnboardingView final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize standardSize{640, 480};
    static constexpr int welcomePage = 0;
    static constexpr int permissionsPage = 1;

    // finish runs when the user finishes, and on Escape.
    VantrellOnboardingView(VantrellOnboardingModel& model, VantrellOnboardingContent content,
                           std::function<void()> finish, VantrellOnboardingTheme theme = VantrellOnboardingTheme::system(),
                           QWidget* parent = nullptr);

    VantrellOnboardingShell* shell() const { return shell_; }
    const VantrellOnboardingContent& content() const { return content_; }
    // Whether "Continue" is emphasised now.
    bool continueIsPrimary() const;

public slots:
    void refresh();

private:
    QWidget* makePage(int page);
    QWidget* makeWelcomePage();
    QWidget* makePermissionsPage();
    QWidget* makeClosingPage();

    QPointer<VantrellOnboardingModel> model_;
    VantrellOnboardingContent content_;
    std::function<void()> finish_;
    VantrellOnboardingTheme theme_;
    VantrellOnboardingShell* shell_ = nullptr;
};

}  // namespace vantrell
