#pragma once
// The quick panel's window: frameless, translucent and above other
// windows; the card inside draws its own surface. X11 has no panel that
// takes the keys without activating, so the window takes the focus and
// reports when it loses it (the controller hides it then). Escape, when
// nothing inside takes it, calls onCancel. It is placed before it is mapped,
// at its final size, and put back when the window manager answers a
// showing with another place (a stale position from the last withdrawal).

#include <QPoint>
#include <QPointer>
#include <QSize>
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

    // Where the window goes for a size of its own: set before each showing,
    // and held to while the window is shown (see moveEvent).
    void setPlacement(std::function<QPoint(const QSize&)> placement);
    // The place for the window's present size.
    QPoint placedPosition() const;

signals:
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The card's corner radius, as its view paints it.
    static constexpr qreal cardRadius = 22;
    // How often one showing puts the window back where it belongs, so that
    // a window manager that keeps it elsewhere on purpose is not fought.
    static constexpr int maximumReplacements = 4;
    void shapeWithoutCompositor();
    void fitToContent();
    void holdPlacement();

    QPointer<QWidget> content_;
    std::function<QPoint(const QSize&)> placement_;
    int replacements_ = 0;
};

}  // namespace tinkerdesk
