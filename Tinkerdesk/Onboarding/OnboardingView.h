#pragma once
// The welcome window's content: two pages (a welcome with three
// highlights, then the Quick Panel shortcut and the clipboard switch) over
// a footer of page dots, Back and Continue or Get Started. The arrow keys
// page, Escape finishes, and Return presses the footer's default button.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "VantrellUI/VantrellOnboardingPager.h"

class QCheckBox;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVariantAnimation;

namespace tinkerdesk {

namespace OnboardingText {
inline const QString windowTitle = QStringLiteral("Welcome to Tinkerdesk");
inline const QString welcomeTitle = QStringLiteral("Welcome to Tinkerdesk");
inline const QString welcomeSubtitle = QStringLiteral("Small developer tools, all in one window.");
inline const QString toolsSuffix = QStringLiteral(" tools, fully offline");
inline const QString toolsText = QStringLiteral("JSON, JWT, Base64, regex, timestamps, colors, cron and more.");
inline const QString clipboardTitle = QStringLiteral("Clipboard suggestions");
inline const QString clipboardText =
    QStringLiteral("Optional: copy a token or a timestamp and Tinkerdesk offers the right tool.");
inline const QString quickPanelTitle = QStringLiteral("Quick Panel");
inline const QString shortcutsTitle = QStringLiteral("Your shortcuts");
inline const QString shortcutsSubtitle =
    QStringLiteral("Open the Quick Panel from any app. Change the shortcut here or in Settings.");
inline const QString recorderLabel = QStringLiteral("Quick Panel shortcut");
inline const QString clipboardSwitchLabel = QStringLiteral("Suggest tools from the clipboard");
inline const QString back = QStringLiteral("Back");
inline const QString continueTitle = QStringLiteral("Continue");
inline const QString getStarted = QStringLiteral("Get Started");
// The sentences that name keys, in the desktop's own key texts.
QString quickPanelHighlight(const QString& keys);
QString quickPanelSubtitle();
QString clipboardSubtitle();
QString numberedToolsNote();
QString restoreToolTip(const QString& keys);
QString restoreAccessibleName(const QString& spokenKeys);
// "Page 1 of 2".
QString pageLabel(int current, int count);
// "Ctrl+Alt+B" read aloud: "Control-Alt-B".
QString spokenKeys(const QString& nativeText);
}  // namespace OnboardingText

namespace OnboardingLayout {
inline constexpr int width = 640;
inline constexpr int height = 480;
inline constexpr int pageCount = 2;
// Page changes, in milliseconds.
inline constexpr int pageChange = 200;
inline constexpr int reducedPageChange = 150;
int pageChangeDuration(bool reduceMotion);
}  // namespace OnboardingLayout

// A title over a wrapping secondary subtitle.
class PageTitle final : public QWidget {
    Q_OBJECT

public:
    PageTitle(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
};

// One feature: an accent symbol beside a title and a wrapping text, read as
// one element.
class Highlight final : public QWidget {
    Q_OBJECT

public:
    Highlight(const QString& symbol, const QString& title, const QString& text, QWidget* parent = nullptr);
    QString title() const { return title_; }

private:
    QString title_;
};

// `count` dots, the one at `current` in the accent.
class PageDots final : public QWidget {
    Q_OBJECT

public:
    explicit PageDots(int count, int current = 0, QWidget* parent = nullptr);
    void setCurrent(int current);
    int count() const { return count_; }
    int current() const { return current_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_;
    int current_;
};

class WelcomePage final : public QWidget {
    Q_OBJECT

public:
    explicit WelcomePage(QWidget* parent = nullptr);
};

class ShortcutsPage final : public QWidget {
    Q_OBJECT

public:
    // What stands where the Quick Panel's shortcut recorder goes: the
    // application sets the recorder control of its hot keys here; until
    // then the page shows the recorded shortcut as text.
    using RecorderFactory = std::function<QWidget*(const QString& name, QWidget* parent)>;
    static void setRecorderFactory(RecorderFactory factory);

    explicit ShortcutsPage(QWidget* parent = nullptr);
    QCheckBox* clipboardSwitch() const { return clipboard_; }
    QToolButton* restoreButton() const { return restore_; }
    QWidget* recorder() const { return recorder_; }

private:
    QCheckBox* clipboard_ = nullptr;
    QToolButton* restore_ = nullptr;
    QWidget* recorder_ = nullptr;
};

class OnboardingView final : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingView(std::function<void()> onFinish, QWidget* parent = nullptr);

    int page() const { return page_; }
    // Back, next, finish or dismiss, from the footer or from the keys.
    void perform(vantrell::VantrellOnboardingPager::Action action);

    QPushButton* backButton() const { return back_; }
    // "Continue", or "Get Started" on the last page: the default button.
    QPushButton* forwardButton() const { return forward_; }
    PageDots* dots() const { return dots_; }
    QWidget* currentPage() const;
    // The duration of the last page change, in milliseconds (0 before one).
    int lastPageChangeDuration() const { return lastDuration_; }

private:
    void showPage(int page, bool animated);

    std::function<void()> onFinish_;
    int page_ = 0;
    int lastDuration_ = 0;
    QStackedLayout* pages_ = nullptr;
    PageDots* dots_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace tinkerdesk
