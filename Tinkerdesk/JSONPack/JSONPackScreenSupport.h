#pragma once
// What the JSON pack screens' states and words share beyond the chrome: the
// blank-input rule, the compute shape that turns an engine's failure into an
// outcome, the errors as the panes and status lines take them, and the
// counted nouns of the summaries ("1 key", "1,234 values"), grouped through
// ICU in the window's locale.

#include <QLocale>
#include <QString>
#include <QStringView>

#include <concepts>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

namespace JSONPackScreenSupport {

template <class Value>
JSONPackOutcome<Value> succeeded(Value value) {
    return {std::move(value), std::nullopt};
}
template <class Value>
JSONPackOutcome<Value> failed(JSONPackError error) {
    return {std::nullopt, std::move(error)};
}

using JSONPackLive::isBlank;
std::string utf8(const QString& text);
QString qt(std::string_view text);

// The chrome's compute shape over the main text (JSONPackLive::outcomeOf).
template <class Value, class Run>
JSONPackOutcome<Value> outcome(const QString& mainText, Run run) {
    return JSONPackLive::outcomeOf<Value>(mainText, std::move(run));
}

// The error as the input pane marks it: only a located one.
template <class Value>
std::optional<SourceError> locatedError(const JSONPackOutcome<Value>& outcome) {
    return outcome.error ? outcome.error->sourceError() : std::nullopt;
}
// The error as the status line's plain text: only one without a place.
template <class Value>
std::optional<QString> unlocatedErrorText(const JSONPackOutcome<Value>& outcome) {
    if (!outcome.error || outcome.error->isLocated()) return std::nullopt;
    return qt(outcome.error->message);
}

// "1 key", "12 keys", "1,234 keys": the count grouped as the locale writes
// it, then the singular for exactly one, else the plural.
QString counted(long long count, const QString& singular, const QString& plural, const QLocale& locale);
// The count grouped as the locale writes it ("1,234" in en_US).
QString grouped(long long count, const QLocale& locale);
// Plain ASCII digits, never grouped ("1234").
QString plain(long long count);
// The file-style byte count of the text's UTF-8 size ("0 bytes", "84 bytes").
QString byteSize(long long bytes);

}  // namespace JSONPackScreenSupport

}  // namespace tinkerdesk
