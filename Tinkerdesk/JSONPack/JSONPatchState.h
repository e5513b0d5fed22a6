#pragma once
// The compare and patch tool's state: the original (or the document to
// patch), the changed document, the patch, the mode and the output form of a
// comparison, and the latest outcome of both modes. One lives in each
// AppModel, so switching tools keeps the texts, and the document (left)
// serves both modes.
//
// A live tool for LiveCompute: the snapshot holds the texts with a revision
// per text, so comparing two snapshots never compares megabytes, and the
// engine's UTF-8 copies are made inside the run, on the pool.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

#include "TinkerdeskKit/JSON/JSONCompare.h"
#include "TinkerdeskKit/JSON/JSONPatch.h"

namespace tinkerdesk {

// Both modes' outcomes; the mode not in force keeps its defaults.
struct JSONPatchToolOutput {
    JSONCompareOutcome compare;
    JSONApplyOutcome apply;

    static const JSONPatchToolOutput& empty() {
        static const JSONPatchToolOutput value{};
        return value;
    }
    friend bool operator==(const JSONPatchToolOutput&, const JSONPatchToolOutput&) = default;
};

class JSONPatchState final : public QObject {
    Q_OBJECT

public:
    enum class Mode : std::uint8_t { compare, apply };
    static constexpr std::array<Mode, 2> allModes = {Mode::compare, Mode::apply};
    // "Compare", "Apply Patch".
    static QString rawValue(Mode mode);

    struct Inputs {
        QString left;
        QString right;
        QString patch;
        quint64 leftRevision = 0;
        quint64 rightRevision = 0;
        quint64 patchRevision = 0;
        Mode mode = Mode::compare;
        JSONPatchOutput format = JSONPatchOutput::changes;

        // By revision: a text changed exactly when its counter moved.
        friend bool operator==(const Inputs& a, const Inputs& b) {
            return a.leftRevision == b.leftRevision && a.rightRevision == b.rightRevision &&
                   a.patchRevision == b.patchRevision && a.mode == b.mode && a.format == b.format;
        }
    };
    using Output = JSONPatchToolOutput;

    explicit JSONPatchState(QObject* parent = nullptr);

    // Setters announce changed() only when the value changes.
    const QString& left() const { return left_; }
    void setLeft(const QString& text);
    const QString& right() const { return right_; }
    void setRight(const QString& text);
    const QString& patch() const { return patch_; }
    void setPatch(const QString& text);
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    JSONPatchOutput format() const { return format_; }
    void setFormat(JSONPatchOutput format);

    const JSONPatchToolOutput& output() const { return output_; }
    // Announces changed() on every assignment, equal or not, and counts it.
    void setOutput(JSONPatchToolOutput output);
    quint64 outputGeneration() const { return outputGeneration_; }

    Inputs inputs() const;
    // UTF-8 bytes of left plus those of the second text in force (patch in
    // apply mode, right in compare mode), each as LiveUTF8::sizeMeasure
    // gives it: exact up to the live threshold, the unit count past it.
    std::size_t inputSize() const;
    static JSONPatchToolOutput compute(const Inputs& inputs);

signals:
    void changed();

private:
    QString left_;
    QString right_;
    QString patch_;
    // Size measures, taken once per change of their text.
    std::size_t leftBytes_ = 0;
    std::size_t rightBytes_ = 0;
    std::size_t patchBytes_ = 0;
    quint64 leftRevision_ = 0;
    quint64 rightRevision_ = 0;
    quint64 patchRevision_ = 0;
    Mode mode_ = Mode::compare;
    JSONPatchOutput format_ = JSONPatchOutput::changes;
    JSONPatchToolOutput output_;
    quint64 outputGeneration_ = 0;
};

}  // namespace tinkerdesk
