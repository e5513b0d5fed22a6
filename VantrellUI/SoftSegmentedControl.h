#pragma once
// The SoftGlass segmented picker: a capsule track holding one capsule
// segment per option, the chosen one on a raised white pill that slides to
// a newly chosen segment. Unselected segments show the hover highlight. The
// control holds the options and the current value; a click on another
// segment sets it and announces it with selectionChanged, which the owner of
// the state listens to (the two-way binding of the design).

#include <QAbstractButton>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/SoftGlassTokens.h"

class QVariantAnimation;

namespace vantrell {

class SoftHoverState;

namespace SoftSegmentedLayout {
inline constexpr qreal padding = 3;
inline constexpr qreal spacing = 2;
inline constexpr qreal labelPadding = 12;
// What a label keeps on each side when the control is short of width.
inline constexpr qreal minimumLabelPadding = 6;
inline constexpr qreal segmentHeight = SoftGlass::Size::segmentHeight;

// The control's natural size for segments whose labels are this wide.
QSizeF naturalSize(const std::vector<qreal>& labelWidths);
// Each segment's rectangle in the control: left to right, 2 apart, inside
// 3 of padding. Given less width than the natural one, the labels' padding
// gives way first, down to its minimum; then the widest labels are cut to
// one width, so that a short label stays whole beside long ones.
std::vector<QRectF> segmentRects(const std::vector<qreal>& labelWidths, std::optional<qreal> width = std::nullopt);
// The padding a label of this width has on each side in a segment this wide.
qreal labelPaddingIn(qreal segmentWidth, qreal labelWidth);
}  // namespace SoftSegmentedLayout

namespace SoftSegmentedStyle {
inline SoftRGBA track(bool dark, bool increasedContrast) {
    return SoftGlass::fill(SoftFillRole::track, dark, increasedContrast);
}
inline SoftRGBA pill(bool dark) { return dark ? SoftRGBA::white(0.16) : SoftRGBA::white(1); }
inline SoftShadowLayer pillShadow(bool dark) { return {dark ? 0.25 : 0.08, 1.5, 0.5}; }
// A 1 pt line inside the pill under increased contrast; none otherwise.
std::optional<SoftHairline> pillBorder(bool dark, bool increasedContrast);
SoftRGBA label(bool dark, bool selected, bool increasedContrast);
// The highlight of a hovered, unselected segment: the hover fill in its capsule.
inline constexpr qreal hoverRadius = SoftGlass::Size::segmentHeight / 2;
// A disabled control is drawn faded, as the platform draws a disabled picker.
inline constexpr qreal disabledOpacity = 0.5;
}  // namespace SoftSegmentedStyle

class SoftSegmented final : public QWidget {
    Q_OBJECT

public:
    using Title = std::function<QString(const QVariant&)>;

    SoftSegmented(QVariantList options, Title title, QVariant selection, QWidget* parent = nullptr);
    // Options that are their own titles, shown verbatim.
    SoftSegmented(const QStringList& options, const QString& selection, QWidget* parent = nullptr);

    const QVariantList& options() const { return options_; }
    const QVariant& selection() const { return selection_; }
    // The index of the selected option, or -1 when the value matches none.
    int selectedIndex() const;
    // A change of the bound value from outside: no signal; the pill moves
    // with the selection motion only when asked to animate.
    void setSelection(const QVariant& value, bool animated = false);

    int count() const { return static_cast<int>(segments_.size()); }
    QAbstractButton* segment(int index) const;
    QString title(int index) const;
    // New titles for the same options (a count shown beside each): the
    // segments are relabelled in place and the control takes its new size.
    void setTitle(Title title);
    const SoftHoverState& hoverState(int index) const;

    // The pill as drawn now (empty when there is none) and, while a reduced
    // selection change cross-fades, the fading pill and its opacity.
    QRectF pillRect() const;
    qreal pillOpacity() const;
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user chose a different option.
    void selectionChanged(const QVariant& option);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class SoftSegmentButton;
    void build();
    void choose(int index);
    void moveTo(int index, bool animated);
    void layoutSegments();
    std::vector<qreal> labelWidths() const;
    QRectF segmentRect(int index) const;

    QVariantList options_;
    Title title_;
    QVariant selection_;
    std::vector<QAbstractButton*> segments_;
    std::vector<SoftHoverState*> hover_;

    // The pill: moving from `pillFrom_` to the selected segment as the
    // progress goes 0 → 1, or cross-fading from `fadingIndex_`.
    int pillIndex_ = -1;
    QRectF pillFrom_;
    qreal progress_ = 1;
    bool crossFade_ = false;
    int fadingIndex_ = -1;
    SoftShadowCache pillShadow_;
    SoftShadowCache fadingShadow_;
    bool pillAppearing_ = false;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace vantrell
