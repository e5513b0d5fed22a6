#pragma once
// Small invisible pieces of the window shell: the anchor through which the
// kept-screens stack finds its own widget and window, and the views that sit
// behind content without ever taking a click.

#include <QPointer>
#include <QWidget>

namespace tinkerdesk {

// A weak reference to a widget; it reads as null once the widget is gone.
class WindowAnchor {
public:
    QWidget* view() const { return view_.data(); }
    void setView(QWidget* view) { view_ = view; }

    // Whether `widget` lies in the anchor's window and its visible part meets
    // the anchor's area there, both in window coordinates.
    bool covers(const QWidget* widget) const;

private:
    QPointer<QWidget> view_;
};

// A widget that lets every mouse event through to what lies behind it and is
// no accessibility element.
class PassthroughView : public QWidget {
    Q_OBJECT

public:
    explicit PassthroughView(QWidget* parent = nullptr);
};

// Makes an existing widget a pass-through one.
void makePassthrough(QWidget* widget);

// The anchor's view, sized to fill its parent and kept behind its siblings.
class WindowAnchorView final : public PassthroughView {
    Q_OBJECT

public:
    WindowAnchorView(WindowAnchor& anchor, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tinkerdesk
