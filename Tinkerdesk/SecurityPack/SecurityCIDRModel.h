#pragma once
// The CIDR tool's model: Calculate reads the pack's input as one block and
// gives its figures (and whether the probe address lies inside), Split cuts
// it into equal parts, Summarise collapses the pasted lines into the fewest
// blocks. Nothing is stored.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Security/CIDRTool.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class CIDRMode : std::uint8_t { calculate, split, summarise };

inline constexpr std::array<EnumRow<CIDRMode>, 3> cidrModeTable = {{
    {CIDRMode::calculate, "Calculate"},
    {CIDRMode::split, "Split"},
    {CIDRMode::summarise, "Summarise"},
}};
inline constexpr std::array<CIDRMode, 3> allCIDRModes = {CIDRMode::calculate, CIDRMode::split, CIDRMode::summarise};
constexpr std::string_view rawValue(CIDRMode mode) noexcept { return enumRawValue(cidrModeTable, mode); }

class SecurityCIDRModel final : public SecurityPackModel {
    Q_OBJECT

public:
    using Mode = CIDRMode;
    static constexpr const std::array<CIDRMode, 3>& allModes = allCIDRModes;
    static constexpr int minParts = 2;
    static constexpr int maxParts = CIDRTool::maxSplitParts;
    static constexpr int defaultParts = 4;

    struct Inputs {
        quint64 inputRevision = 0;
        QString input;
        CIDRMode mode = CIDRMode::calculate;
        QString probe;
        int parts = defaultParts;

        friend bool operator==(const Inputs& a, const Inputs& b) {
            return a.inputRevision == b.inputRevision && a.mode == b.mode && a.probe == b.probe &&
                   a.parts == b.parts;
        }
    };

    // One labelled figure of a calculated block.
    struct Row {
        QString label;
        QString value;
        friend bool operator==(const Row&, const Row&) = default;
    };

    struct Output {
        CIDRMode mode = CIDRMode::calculate;
        // Calculate: the figures in order; the probe's answer is the last.
        std::vector<Row> rows;
        // Split and Summarise: one block a line.
        QString text;
        // The success summary, without the engine's messages.
        std::optional<QString> summary;
        // The engine's message for the block, or the first bad line's.
        std::optional<QString> error;
        friend bool operator==(const Output&, const Output&) = default;
    };

    explicit SecurityCIDRModel(PackToolState& base, QObject* parent = nullptr);

    CIDRMode mode() const { return mode_; }
    void setMode(CIDRMode mode);
    const QString& probe() const { return probe_; }
    void setProbe(const QString& probe);
    int parts() const { return parts_; }
    // Kept within 2 ... 65,536.
    void setParts(int parts);

    const Output& output() const { return output_; }
    void setOutput(Output output);

    Inputs inputs() const;
    std::size_t inputSize() const;
    static Output compute(const Inputs& inputs, const CancellationToken& token);

    // The value Ctrl+Shift+C copies: the network of a calculated block, else
    // the listed blocks.
    QString primaryValue() const;

signals:
    void outputChanged();

private:
    CIDRMode mode_ = CIDRMode::calculate;
    QString probe_;
    int parts_ = defaultParts;
    Output output_;
};

}  // namespace tinkerdesk
