#pragma once
// The text diff's state: the two texts, the comparison options, the layout,
// the two pane names and the last comparison. One lives in each AppModel;
// the left text is the tool's input for the rest of the application.
// Nothing is stored: every launch starts empty.
//
// It is a cancellable live tool. The layout and the pane names are not part
// of the snapshot, so changing them redraws the result without comparing
// again.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Tinkerdesk/Diff/DiffShownLines.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Text/DiffResult.h"

namespace tinkerdesk {

enum class DiffLayout : std::uint8_t { unified, sideBySide };
inline constexpr std::array<DiffLayout, 2> allDiffLayouts = {DiffLayout::unified, DiffLayout::sideBySide};

// "unified", "sideBySide".
std::string_view rawValue(DiffLayout layout) noexcept;
std::optional<DiffLayout> diffLayout(std::string_view rawValue) noexcept;
// "Unified", "Side by Side".
std::string_view title(DiffLayout layout) noexcept;

// A comparison with its longest lines as the rows show them, made with it
// on the pool, so a 10 MB line reaches the GUI thread ready to draw.
struct DiffOutput : DiffResult {
    DiffOutput() = default;
    DiffOutput(DiffResult result) : DiffResult(std::move(result)) {}
    DiffShownLines shownLines;
};

class DiffState final : public QObject {
    Q_OBJECT

public:
    static const QString defaultLeftLabel;   // "Original"
    static const QString defaultRightLabel;  // "Changed"

    struct Inputs {
        QString left;
        QString right;
        DiffOptions options;
        // The widths the long lines are wrapped at ahead. Not compared: a
        // new width wraps the lines shown again, it does not compare again.
        DiffWrapping wrapping;

        friend bool operator==(const Inputs& a, const Inputs& b) {
            return a.left == b.left && a.right == b.right && a.options == b.options;
        }
    };
    using Output = DiffOutput;

    explicit DiffState(QObject* parent = nullptr);

    // --- Published properties. A setter given the value held announces
    // nothing.
    const QString& left() const { return left_; }
    void setLeft(const QString& text);
    const QString& right() const { return right_; }
    void setRight(const QString& text);
    bool ignoreWhitespace() const { return ignoreWhitespace_; }
    void setIgnoreWhitespace(bool on);
    bool ignoreCase() const { return ignoreCase_; }
    void setIgnoreCase(bool on);
    bool ignoreLineEndings() const { return ignoreLineEndings_; }
    void setIgnoreLineEndings(bool on);
    DiffGranularity granularity() const { return granularity_; }
    void setGranularity(DiffGranularity granularity);
    DiffLayout layout() const { return layout_; }
    void setLayout(DiffLayout layout);
    const QString& leftLabel() const { return leftLabel_; }
    void setLeftLabel(const QString& label);
    const QString& rightLabel() const { return rightLabel_; }
    void setRightLabel(const QString& label);

    const DiffResult& output() const { return *output_; }
    // The same result, for views that keep it without copying its lines.
    std::shared_ptr<const DiffResult> sharedOutput() const { return output_; }
    // What the rows need of the result's longest lines, made with it.
    const DiffShownLines& shownLines() const { return output_->shownLines; }
    // Announces even an equal result.
    void setOutput(DiffOutput output);

    // Where the screen's side-by-side list would wrap now, asked as each
    // comparison starts, for it to wrap the long lines ahead; the screen
    // sets it and clears it when it goes. Announces nothing.
    using WrapWidths = std::function<DiffWrapping()>;
    void setWrapWidths(WrapWidths widths) { wrapWidths_ = std::move(widths); }

    DiffOptions options() const;
    Inputs inputs() const;
    // The UTF-8 sizes of both texts together.
    std::size_t inputSize() const;
    static DiffOutput compute(const Inputs& inputs, const CancellationToken& token);

    // Exchanges the texts, then the names; options and layout stay.
    void swapSides();

signals:
    void changed();
    void outputChanged();

private:
    QString left_;
    QString right_;
    bool ignoreWhitespace_ = false;
    bool ignoreCase_ = false;
    bool ignoreLineEndings_ = true;
    DiffGranularity granularity_ = DiffGranularity::character;
    DiffLayout layout_ = DiffLayout::unified;
    QString leftLabel_;
    QString rightLabel_;
    WrapWidths wrapWidths_;
    std::shared_ptr<const DiffOutput> output_;
};

}  // namespace tinkerdesk
