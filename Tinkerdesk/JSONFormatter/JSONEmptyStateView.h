#pragma once
// Two small pieces the JSON screens share: the placeholder shown where the
// output would be while there is nothing to show (a large faint symbol, one
// line of guidance and, when the caller offers one, a button that loads a
// sample document), and the compact text-link button of the tree's path and
// zoom bars, which shows a tinted rounded wash under the pointer and while
// pressed.

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tinkerdesk {

class ShortRoomCompaction;

// The placeholder centres its block in all the room it is offered; the
// block is at most 280 wide (the padding included), so a long message
// wraps at 248 and stays centred. Without a sample action the block holds
// only the symbol and the message. Assistive technologies meet the message
// and the button as separate elements; the symbol is not announced. Where
// the room is too short for the whole block (an output well at the smallest
// window) the symbol goes and the padding and spacing tighten, so the
// message and the button still show whole.
class JSONEmptyStateView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int symbolSize = 24;
    static constexpr int spacing = 8;
    static constexpr int padding = 16;
    static constexpr int maximumWidth = 280;
    static constexpr int compactSpacing = 4;
    static constexpr int compactPadding = 4;

    JSONEmptyStateView(QString symbol, QString message, std::function<void()> onSample = {}, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    const QString& message() const { return message_; }
    bool hasSampleAction() const { return static_cast<bool>(onSample_); }

    // The padded block (at most maximumWidth wide) and its pieces; the
    // sample button is null without a sample action.
    QWidget* block() const { return block_; }
    QLabel* symbolLabel() const { return symbolLabel_; }
    QLabel* messageLabel() const { return messageLabel_; }
    QPushButton* sampleButton() const { return sampleButton_; }
    // Whether the block is in its tight form (no symbol) for the room it has.
    bool isCompact() const;

    // The least room is the tight form's.
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString symbol_;
    QString message_;
    std::function<void()> onSample_;
    QWidget* block_;
    QLabel* symbolLabel_;
    QLabel* messageLabel_;
    QPushButton* sampleButton_ = nullptr;
    ShortRoomCompaction* compaction_;
};

// How a link button draws itself.
namespace JSONLinkButtonStyle {
inline constexpr qreal cornerRadius = 4;
inline constexpr int horizontalPadding = 4;
inline constexpr int verticalPadding = 2;
inline constexpr qreal pressedTint = 0.22;
inline constexpr qreal hoverTint = 0.12;
inline constexpr qreal disabledOpacity = 0.4;

// The opacity of the accent washing the button's rounded rectangle: the
// stronger tint while pressed (hovered first or not), the lighter one under
// the pointer of an enabled button, else none.
qreal tintOpacity(bool enabled, bool pressed, bool hovering);
// The whole button's opacity.
qreal opacity(bool enabled);
}  // namespace JSONLinkButtonStyle

// A button drawn as one line of text: semibold in the primary colour when
// emphasized, regular in the secondary colour otherwise, padded 4 by 2, the
// whole padded rectangle taking clicks. The base font is the widget's own
// (the bars give theirs); only the weight is the button's. Hovering is set
// on pointer enter and cleared on leave and when the button hides.
class JSONLinkButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit JSONLinkButton(const QString& title, bool emphasized = false, QWidget* parent = nullptr);

    // The title as given and as drawn.
    QString title() const;
    bool isEmphasized() const { return emphasized_; }
    bool isHovering() const { return hovering_; }

    // What is drawn now.
    qreal currentTintOpacity() const;
    qreal currentOpacity() const { return JSONLinkButtonStyle::opacity(isEnabled()); }
    QColor textColor() const;
    QFont labelFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);

    bool emphasized_;
    bool hovering_ = false;
};

}  // namespace tinkerdesk
