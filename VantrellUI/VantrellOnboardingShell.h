#pragma once
// The frame every kit onboarding page sits in: the current page sliding in
// from the side it comes from, a hairline, and a footer with page dots,
// "Back" and the primary button. The arrow keys, Return and Escape page it.

#include <QPointer>
#include <QWidget>

#include <functional>

#include "VantrellUI/VantrellOnboardingPager.h"
#include "VantrellUI/VantrellOnboardingTheme.h"

class QAction;
class QPushButton;
class QVariantAnimation;

namespace vantrell {

// The caller's page, read and written through the shell.
struct VantrellOnboardingPageBinding {
    std::function<int()> get;
    std::function<void(int)> set;
};

class VantrellOnboardingShell final : public QWidget {
    Q_OBJECT

public:
    // Builds one page; the shell owns what it returns.
    using PageBuilder = std::function<QWidget*(int page)>;

    // dismiss may be empty: Escape then finishes.
    VantrellOnboardingShell(VantrellOnboardingPageBinding page, int pageCount, QString finishTitle,
                            bool continueIsPrimary, std::function<void()> finish, std::function<void()> dismiss,
                            PageBuilder content, VantrellOnboardingTheme theme = VantrellOnboardingTheme::system(),
                            QWidget* parent = nullptr);

    int pageCount() const { return pageCount_; }
    // Built from the page count and the bound page, so a stale page is clamped.
    VantrellOnboardingPager pager() const;
    VantrellOnboardingPager::Direction direction() const { return direction_; }

    bool continueIsPrimary() const { return continueIsPrimary_; }
    void setContinueIsPrimary(bool primary);

    void perform(VantrellOnboardingPager::Action action);

    // What is on screen: the page index shown and its widget.
    int shownPage() const { return shownPage_; }
    QWidget* currentPage() const;
    bool isTransitioning() const;
    // The horizontal offset the incoming page is drawn at right now.
    qreal pageOffset() const;

    QPushButton* backButton() const { return back_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* finishButton() const { return finishButton_; }
    QWidget* pageDots() const { return dots_; }
    // The shortcut behind a key (Return included): disabled when the key does nothing.
    QAction* keyAction(VantrellOnboardingPager::Key key) const;

    const VantrellOnboardingTheme& theme() const { return theme_; }

public slots:
    // Shows the bound page, sliding it in when it is a different one.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPage(int page, bool animated);
    void settleTransition();
    void restyleButtons();

    VantrellOnboardingPageBinding binding_;
    int pageCount_;
    bool continueIsPrimary_;
    std::function<void()> finish_;
    std::function<void()> dismiss_;
    PageBuilder content_;
    VantrellOnboardingTheme theme_;
    VantrellOnboardingPager::Direction direction_ = VantrellOnboardingPager::Direction::forward;

    class PageArea;
    PageArea* area_ = nullptr;
    int shownPage_ = -1;
    QPointer<QVariantAnimation> transition_;

    QWidget* dots_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* finishButton_ = nullptr;
    QAction* leftKey_ = nullptr;
    QAction* rightKey_ = nullptr;
    QAction* escapeKey_ = nullptr;
    QAction* returnKey_ = nullptr;
};

}  // namespace vantrell
