#pragma once
// Opens an application's onboarding once, on first launch and after a delay
// the application chooses, in a fixed-size window of its own; remembers in
// the defaults that it has; reopens it on request.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace vantrell {

class VantrellDefaults;

class VantrellOnboardingPresenter final : public QObject {
    Q_OBJECT

public:
    // Builds the window's content; calling the closure it is given closes
    // the window as its close button would.
    using MakeView = std::function<QWidget*(std::function<void()> close)>;

    VantrellOnboardingPresenter(QString defaultsKey, QString title, QSize size, MakeView makeView,
                                QObject* parent = nullptr);
    // The same over another defaults store.
    VantrellOnboardingPresenter(VantrellDefaults& defaults, QString defaultsKey, QString title, QSize size,
                                MakeView makeView, QObject* parent = nullptr);
    ~VantrellOnboardingPresenter() override;

    const QString& defaultsKey() const { return defaultsKey_; }
    bool hasBeenShown() const;
    // The onboarding window while it exists.
    QWidget* window() const { return window_; }

    // Unless shown before, shows the window after `delay` seconds, if it has
    // still not been shown by then. A delay of 0 still waits for the next
    // turn of the event loop.
    void showOnFirstLaunch(double delay);
    // Marks the onboarding shown and brings its window to the front, making
    // it first when there is none.
    void show();

private:
    void windowWillClose();

    VantrellDefaults& defaults_;
    QString defaultsKey_;
    QString title_;
    QSize size_;
    MakeView makeView_;
    QPointer<QWidget> window_;
};

}  // namespace vantrell
