#pragma once
// The words the Misc pack's screens share, and the outcome every
// single-value screen derives from its input first: nothing typed (only
// white space counts as nothing), a warning for more than a single value,
// or the trimmed text for the engine. Pure functions, no widgets.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::MiscPackText {

// One row of a result card.
struct Row {
    QString label;
    QString value;
    bool code = true;
    std::optional<QString> info;
    friend bool operator==(const Row&, const Row&) = default;
};

// What a single-value screen reads: nothing, the warning sentence, or the
// text trimmed of white space and line breaks at both ends.
struct SingleValue {
    enum class Kind { none, tooLarge, text };
    Kind kind = Kind::none;
    QString text;  // the warning for tooLarge, the trimmed input for text
    friend bool operator==(const SingleValue&, const SingleValue&) = default;
};
SingleValue singleValue(const QString& input);

inline QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tinkerdesk::MiscPackText
