#pragma once
// The JSON Merge tool's options, picked conflict and last result, and the
// words its screen shows for them. The base and overlay texts live in the
// tool's PackToolState (input and secondary); this object holds how arrays
// and nulls merge, whether keys are sorted, the conflict the user picked and
// the latest outcome. It lives in the model's PackStates for the model's
// life and is never stored: every launch starts from the defaults.

#include <QLocale>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/JSONPack/JSONMergeTool.h"

namespace tinkerdesk {

class PackToolState;

class JSONPackMergeState final : public QObject {
    Q_OBJECT

public:
    using Output = JSONPackOutcome<JSONMergeResult>;

    struct Inputs {
        JSONPackText base;
        JSONPackText overlay;
        JSONMergeOptions options;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit JSONPackMergeState(QObject* parent = nullptr);

    JSONMergeArrayStrategy arrays() const { return arrays_; }
    void setArrays(JSONMergeArrayStrategy arrays);
    bool nullDeletes() const { return nullDeletes_; }
    void setNullDeletes(bool deletes);
    bool sortKeys() const { return sortKeys_; }
    void setSortKeys(bool sort);
    // The id of the picked conflict; a new outcome keeps it.
    std::optional<std::int64_t> selectedConflict() const { return selectedConflict_; }
    void setSelectedConflict(std::optional<std::int64_t> id);
    const Output& output() const { return output_; }
    // Raised by every stored outcome, so a screen converts a new result once.
    quint64 outputRevision() const { return outputRevision_; }
    void setOutput(Output output);

    Inputs inputs(JSONPackText base, JSONPackText overlay) const;
    static Output compute(const Inputs& inputs);
    // Base and overlay exchange places.
    static void swap(PackToolState& io);

signals:
    void changed();

private:
    JSONMergeArrayStrategy arrays_ = JSONMergeArrayStrategy::replace;
    bool nullDeletes_ = false;
    bool sortKeys_ = false;
    std::optional<std::int64_t> selectedConflict_;
    Output output_;
    quint64 outputRevision_ = 0;
};

namespace JSONPackMergeText {

using Output = JSONPackMergeState::Output;

// "Replace", "Concatenate", "Merge by Index", "Unique".
QString arraysLabel(JSONMergeArrayStrategy strategy);
// 0 to 2: nulls remove keys, keys sorted.
int changedCount(const JSONPackMergeState& state);
// "Merged 2 documents · 1,234 values overwritten".
std::optional<QString> summary(const Output& output, const QLocale& locale);
StatusLineValues statusValues(const JSONPackMergeState& state, const QLocale& locale);
// The located error of the pane it came from: "Overlay …" errors mark the
// overlay, every other located error the base.
std::optional<SourceError> baseError(const Output& output);
std::optional<SourceError> overlayError(const Output& output);
QString outputText(const Output& output);
// Swapping needs some text on either side, as typed.
bool swapDisabled(const QString& base, const QString& overlay);
// The conflict list is shown: a value with at least one listed conflict.
bool showsConflicts(const Output& output);
// "Nothing was overwritten" after a merge, "Overwritten values appear here" before.
QString emptyTitle(const Output& output);

QString conflictDetail(const JSONMergeResult& result);   // "1234", "first 1000 of 1234"
QString conflictCopyText(const JSONMergeResult& result); // "/a: 1 → 2" per line
QString shownPath(const JSONMergeConflict& conflict);    // "/" for the root
QString documentText(const JSONMergeConflict& conflict); // "doc 2"
QString conflictHelp(const JSONMergeConflict& conflict);
QString conflictAccessibleLabel(const JSONMergeConflict& conflict);

inline const QString arraysTitle = QStringLiteral("Arrays");
inline const QString arraysHelp = QStringLiteral(
    "Replace: later array wins \u00B7 Concatenate: append \u00B7 Merge by Index: deep-merge item by item \u00B7 "
    "Unique: append without duplicates");
inline const QString optionsHelp = QStringLiteral("Merge options");
inline const QString nullDeletesTitle = QStringLiteral("Null Removes the Key");
inline const QString sortKeysTitle = QStringLiteral("Sort Keys");
inline const QString swapTitle = QStringLiteral("Swap Base and Overlay");
inline const QString conflictsTitle = QStringLiteral("Overwritten");
inline const QString trailingText = QStringLiteral("later documents win \u00B7 separate documents in Base with ---");

}  // namespace JSONPackMergeText

}  // namespace tinkerdesk
