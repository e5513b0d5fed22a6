#pragma once
// The quick panel's window: frameless, translucent and above other
// windows; the card inside draws its own surface. X11 has no panel that
// takes the keys without activating, so the window takes the focus and
// reports when it loses it (the controller hides it then). Escape, when
// nothing inside takes it, calls onCancel.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tinkerdesk {

class QuickPanelWindow final : public QWidget {
    Q_OBJECT
public:
    explicit QuickPanelWindow(QWidget* parent = nullptr);

    // Hosts content in place of the previous presentation's, which is
    // deleted, so every presentation starts with fresh state.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    std::function<void()> onCancel;

signals:
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The card's corner radius, as its view paints it.
    static constexpr qreal cardRadius = 22;
    void shapeWithoutCompositor();

    QPointer<QWidget> content_;
};

}  // namespace tinkerdesk
