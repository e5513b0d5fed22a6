#pragma once
// Whether the window showing a widget is on screen, so views that redraw on
// a timer (the seconds clock, the time-zone clocks) can stop while their
// window is hidden or minimised. The reader follows the widget from window
// to window; every report arrives on a later turn of the event loop, and a
// value equal to the current one is not announced again.

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace tinkerdesk {

class WindowVisibilityReader final : public QObject {
    Q_OBJECT

public:
    // The caller chooses the value the reader starts from. The reader is a
    // child of the widget it watches and goes away with it.
    WindowVisibilityReader(QWidget* watched, bool initiallyVisible);

    bool isVisible() const { return visible_; }
    // The window whose visibility is reported now (none before the widget's
    // window exists).
    QWindow* window() const { return window_; }

    // What counts as visible for a window's visibility state.
    static bool isShown(QWindow::Visibility visibility);

signals:
    void visibleChanged(bool visible);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void attach();
    void scheduleReport(QWindow* from, bool visible);

    QPointer<QWidget> watched_;
    QPointer<QWidget> topLevel_;
    QPointer<QWindow> window_;
    QMetaObject::Connection connection_;
    bool visible_;
};

}  // namespace tinkerdesk
