/*
 * Keeps the regex tester's inputs and last result, and turns a snapshot of the inputs into a new
 * result. Setters change one input and announce it; inputs() copies them all for compute(), whose
 * result comes back through setOutput(). compute() is static and reads no member, so it can run on
 * another thread while the user goes on editing. The one thing it shares with other threads is the
 * budget probe, kept behind a mutex.
 */
#include "Tinkerdesk/Regex/RegexState.h"

#include <cmath>
#include <mutex>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/RegexTemplate.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

constexpr std::array<EnumRow<RegexMode>, 3> modeCases = {{
    {RegexMode::match, "Match"},
    {RegexMode::replace, "Replace"},
    {RegexMode::list, "List"},
}};

using RegexTool::RegexBudget;
using RegexTool::RegexError;
using RegexTool::RegexFailure;

std::mutex probeLock;
RegexState::BudgetProbe budgetProbe;

// The live budget's own 250 ms (unless a test asks for another).
double liveSeconds() {
    // The lock is held while the probe runs, so probes of concurrent computes take turns, and a
    // probe must not call setBudgetProbe itself.
    std::lock_guard lock(probeLock);
    return budgetProbe ? budgetProbe(RegexBudget::live.seconds) : RegexBudget::live.seconds;
}

// A failed pattern run: a time-out is flagged, and put down to the text
// when the text is large or the engine was only working through it; a
// cancellation is recorded nowhere (its result is dropped anyway); anything
// else is the pattern's.
void recordPatternFailure(const RegexFailure& failure, std::size_t subjectBytes, RegexOutput& output) {
    if (const RegexError* error = failure.runError()) {
        if (error->kind() == RegexError::Kind::timedOut) {
            output.timedOut = true;
            // The size test is strict: 1,000,000 bytes is not yet large, 1,000,001 is. A shorter
            // text counts only when the engine gives its long-subject message.
            if (subjectBytes > RegexState::largeTextBytes || error->description() == regexLongSubjectMessage)
                output.stoppedOnLargeText = subjectBytes;
            // Leaves patternError unset, so a time-out is not shown as a mistake in the pattern.
            return;
        }
        if (error->kind() == RegexError::Kind::cancelled) return;
    }
    const std::string& message = failure.description();
    output.patternError = message.empty() ? std::string(RegexTool::invalidPatternMessage) : message;
}

// A failed Replace or List run, which may also blame the template.
void recordOutputFailure(const RegexFailure& failure, std::size_t subjectBytes, RegexOutput& output) {
    // A template error without a description fails this test and goes on to recordPatternFailure,
    // which puts the general message in patternError.
    if (const RegexError* error = failure.runError();
        error && error->kind() == RegexError::Kind::invalidTemplate && !error->description().empty()) {
        output.templateError = error->description();
        return;
    }
    recordPatternFailure(failure, subjectBytes, output);
}

}  // namespace

std::string_view rawValue(RegexMode mode) noexcept { return enumRawValue(modeCases, mode); }
std::optional<RegexMode> regexMode(std::string_view raw) noexcept { return enumFromRawValue(modeCases, raw); }

const RegexOutput& RegexOutput::empty() {
    static const RegexOutput value{};
    return value;
}

const QString RegexState::samplePattern = QStringLiteral(R"((\w+)@(\w+)\.com)");
const QString RegexState::sampleSubject =
    QStringLiteral("Write to anna@example.com or ben@tinkerdesk.com for an invitation.");
// With the sample pattern and subject, a replacement turns the two matches into "anna at example"
// and "ben at tinkerdesk".
const QString RegexState::sampleTemplate = QStringLiteral("$1 at $2");

// Only the inputs start from the sample; the output stays empty until a first run is handed to
// setOutput.
RegexState::RegexState(QObject* parent)
    : QObject(parent), pattern_(samplePattern), subject_(sampleSubject), template_(sampleTemplate),
      output_(RegexOutput::empty()) {}

// The other input setters work the same way. Since setOutput emits changed() too, a listener that
// started a run on every changed() would never stop; comparing inputs() with the last snapshot
// tells an edit from a result.
void RegexState::setPattern(const QString& pattern) {
    if (!StateFields::assign(pattern_, pattern)) return;
    emit changed();
}

void RegexState::setSubject(const QString& subject) {
    if (!StateFields::assign(subject_, subject)) return;
    emit changed();
}

void RegexState::setCaseInsensitive(bool on) {
    if (!StateFields::assign(caseInsensitive_, on)) return;
    emit changed();
}

void RegexState::setMultiline(bool on) {
    if (!StateFields::assign(multiline_, on)) return;
    emit changed();
}

void RegexState::setDotAll(bool on) {
    if (!StateFields::assign(dotAll_, on)) return;
    emit changed();
}

void RegexState::setExtended(bool on) {
    if (!StateFields::assign(extended_, on)) return;
    emit changed();
}

void RegexState::setMode(RegexMode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void RegexState::setTemplateText(const QString& text) {
    if (!StateFields::assign(template_, text)) return;
    emit changed();
}

// The new output is in place before either signal, so slots of both read the new result.
void RegexState::setOutput(RegexOutput output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
    emit changed();
}

// By the values in the header, ignoring case (1) together with dotAll (4) gives the set 5.
RegexTool::RegexFlags RegexState::flags() const {
    using RegexTool::RegexFlags;
    RegexFlags flags;
    if (caseInsensitive_) flags.insert(RegexFlags::caseInsensitive);
    if (multiline_) flags.insert(RegexFlags::multiline);
    if (dotAll_) flags.insert(RegexFlags::dotAll);
    if (extended_) flags.insert(RegexFlags::extended);
    return flags;
}

// An empty function brings back the live limit, because liveSeconds tests the probe before calling
// it.
void RegexState::setBudgetProbe(BudgetProbe probe) {
    std::lock_guard lock(probeLock);
    budgetProbe = std::move(probe);
}

RegexState::Inputs RegexState::inputs() const { return {pattern_, subject_, flags(), mode_, template_}; }

std::size_t RegexState::inputSize() const { return LiveUTF8::sizeMeasure(subject_); }

// Fills the result step by step, so an early return keeps what was found so far, and even a failed
// run names the subject it was for.
RegexOutput RegexState::compute(const Inputs& inputs, const CancellationToken& token) {
    RegexOutput output = RegexOutput::empty();
    output.subject = inputs.subject;
    // An empty pattern never reaches the engine: there are no matches, Replace gives back the
    // subject unchanged, List leaves text unset, and timeLimitMs stays 0.
    if (inputs.pattern.isEmpty()) {
        if (inputs.mode == RegexMode::replace) output.text = LiveUTF8::utf8(inputs.subject);
        return output;
    }
    const std::string pattern = LiveUTF8::utf8(inputs.pattern);
    const std::string subject = LiveUTF8::utf8(inputs.subject);
    // Every engine call gets the whole live budget, watching the run's token.
    const double seconds = liveSeconds();
    const RegexBudget budget(seconds, &token);
    // Rounded rather than cut off, so a product just under a whole number does not lose a
    // millisecond: 0.25 s gives 250.
    output.timeLimitMs = static_cast<std::int64_t>(std::llround(seconds * 1000));

    auto run = RegexTool::run(pattern, inputs.flags, subject, budget);
    if (!run) {
        recordPatternFailure(run.error(), subject.size(), output);
        return output;
    }
    // Stored before the second engine call, so the matches remain when Replace or List then fails,
    // for instance beside a templateError.
    output.matches = std::move(run->matches);
    output.truncated = run->truncated;

    if (inputs.mode == RegexMode::replace) {
        const std::string templateText = LiveUTF8::utf8(inputs.templateText);
        // A second engine call under the same limit, so at 250 ms each a Replace or List run may
        // take about 500 ms in all.
        auto replaced = RegexTool::replace(pattern, inputs.flags, subject, templateText, budget);
        if (!replaced) {
            recordOutputFailure(replaced.error(), subject.size(), output);
            return output;
        }
        output.text = std::move(replaced->output);
        output.replacements = static_cast<std::int64_t>(replaced->replacements);
    } else if (inputs.mode == RegexMode::list) {
        const std::string templateText = LiveUTF8::utf8(inputs.templateText);
        auto listed = RegexTool::list(pattern, inputs.flags, subject, templateText, listLimit, budget);
        if (!listed) {
            recordOutputFailure(listed.error(), subject.size(), output);
            return output;
        }
        output.text = listed->output();
        // Separate from truncated: this one is about the list's own limit of 1000 items, the other
        // about the search for matches.
        output.listTruncated = listed->truncated;
    }
    return output;
}

}  // namespace tinkerdesk

#include "moc_RegexState.cpp"
