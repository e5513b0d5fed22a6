/*
 * Runs a stylesheet through the formatter off the GUI thread and shows the outcome. Input and
 * option changes both reach keyMayHaveChanged(), which builds a key and starts a run if it differs
 * from the last one. compute() works on the pool, apply() stores what it returns, and refresh()
 * copies the members into the widgets. The option setters just write to the settings store; its
 * change signal brings the new value back here. key_ describes the latest request, while result_
 * and output_ may still belong to an earlier one.
 */
#include "Tinkerdesk/WebPack/WebSCSSView.h"

#include <QComboBox>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/BlankText.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/WebPack/WebSCSSText.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace Text = WebSCSSText;
namespace Keys = WebPackSettings;

// task_ has to exist before build(), whose last step starts a run.
WebSCSSView::WebSCSSView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), io_(io), defaults_(defaults), task_(new LiveComputeTask(this)) {
    build();
}

WebSCSSView::WebSCSSView(PackToolState& io, vantrell::VantrellDefaults& defaults, LiveComputePool& pool,
                         std::chrono::milliseconds quietPeriod, QWidget* parent)
    : QWidget(parent), io_(io), defaults_(defaults), task_(new LiveComputeTask(pool, quietPeriod, this)) {
    build();
}

WebSCSSView::~WebSCSSView() = default;

// All widgets must be made before the closing start(), because it ends in refresh(), which uses
// them without null checks.
void WebSCSSView::build() {
    ToolScreen* screen = PackScreenParts::makeScreen(this);
    auto* toolbar = new ToolBarRow;

    modeTabs_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{false, Text::beautifyTitle}, {true, Text::minifyTitle}},
                             ModeBinding<bool>{[this] { return minify(); }, [this](const bool& on) { setMinify(on); }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar->addLeading(modeTabs_);

    indent_ = PackScreenParts::makePicker(Text::indentTitle, Text::indentTitle);
    // Items go in the order of indentChoices, so a picker index is also an index into that array:
    // index 2 is the choice 0, shown as "Tab".
    for (int choice : Text::indentChoices) indent_->addItem(Text::indentLabel(choice));
    // activated fires for a user's choice and not for an index set by code, so the selection made
    // in refresh() does not write the setting again.
    connect(indent_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(Text::indentChoices.size()))
            setIndent(Text::indentChoices[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(indent_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    dialect_ = new StatusChip(QString(), Text::dialectSymbol, StatusChip::Tone::neutral);
    dialect_->setToolTip(Text::dialectHelp);
    toolbar->addTrailing(dialect_);
    // One menu per mode, made once, so a mode switch shows the other menu
    // instead of refilling one.
    beautifyOptions_ = new PackOptionsMenu(Text::optionsHelp);
    beautifyOptions_->addToggle(Text::blankLinesTitle, [this] { return blankLines(); },
                                [this](bool on) { setBlankLines(on); });
    beautifyOptions_->addToggle(Text::expandMapsTitle, [this] { return expandMaps(); },
                                [this](bool on) { setExpandMaps(on); });
    toolbar->addTrailing(beautifyOptions_);
    minifyOptions_ = new PackOptionsMenu(Text::optionsHelp);
    minifyOptions_->addToggle(Text::keepBangTitle, [this] { return keepBang(); }, [this](bool on) { setKeepBang(on); });
    toolbar->addTrailing(minifyOptions_);
    screen->addContent(toolbar);

    inputPane_ = PackScreenParts::makeInputPane(Text::inputTitle, PackScreenParts::mainText(io_),
                                                Text::inputAccessibleLabel, SyntaxLanguage::css, Tool::scssFormat);
    const bool minifying = minify();
    outputPane_ = PackScreenParts::makeOutputPane(Text::outputTitle(minifying), Text::outputAccessibleLabel(minifying),
                                                  SyntaxLanguage::css, Tool::scssFormat);
    screen->addContent(IOSplit::make(inputPane_, outputPane_), 1);
    statusLine_ = new StatusLine;
    screen->addContent(statusLine_);

    // Slots run in the order they were connected, so the input pane refreshes before the key is
    // compared.
    connect(&io_, &PackToolState::changed, inputPane_, &InputPane::refresh);
    connect(&io_, &PackToolState::changed, this, &WebSCSSView::keyMayHaveChanged);
    // The store reports changes to other settings too. A new option of this screen needs the same
    // prefix, or changing it would not start a run.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& changed) {
        if (changed.startsWith(QStringLiteral("scssFormat."))) keyMayHaveChanged();
    });
    // Text already held in the state is formatted at once, without waiting for a first edit.
    start(key());
}

// Static, and fed by the key alone, because it runs on the pool: it must not reach for widgets,
// the settings or the input state.
WebSCSSView::Outcome WebSCSSView::compute(const Key& key, const CancellationToken& token) {
    const QByteArray utf8 = key.text.toUtf8();
    // A view into utf8, which therefore has to stay alive and unchanged until the formatter
    // returns.
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    Outcome outcome;
    outcome.inputBytes = utf8.size();
    outcome.result = key.minify
                         ? SCSSFormatter::minify(text, key.bang, &token)
                         : SCSSFormatter::beautify(text, SCSSFormatOptions{key.indent, key.blank, key.maps}, &token);
    // A cancelled run skips the line count and the conversion, so its output stays empty and its
    // line count 0.
    if (token.isCancelled()) return outcome;
    outcome.lineCount = Text::lineCount(outcome.result.output);
    outcome.output = QString::fromUtf8(outcome.result.output.data(), static_cast<qsizetype>(outcome.result.output.size()));
    return outcome;
}

bool WebSCSSView::minify() const { return storedBool(defaults_, Keys::scssFormatMinify, false); }
void WebSCSSView::setMinify(bool on) { defaults_.setValue(Keys::scssFormatMinify, on); }
// Checked on reading as well as on writing, since the stored value can come from elsewhere than
// setIndent().
int WebSCSSView::indent() const {
    return Text::validIndent(storedInt(defaults_, Keys::scssFormatIndent, Text::defaultIndent));
}
void WebSCSSView::setIndent(int indent) { defaults_.setValue(Keys::scssFormatIndent, Text::validIndent(indent)); }
bool WebSCSSView::blankLines() const { return storedBool(defaults_, Keys::scssFormatBlankLines, true); }
void WebSCSSView::setBlankLines(bool on) { defaults_.setValue(Keys::scssFormatBlankLines, on); }
bool WebSCSSView::expandMaps() const { return storedBool(defaults_, Keys::scssFormatExpandMaps, true); }
void WebSCSSView::setExpandMaps(bool on) { defaults_.setValue(Keys::scssFormatExpandMaps, on); }
bool WebSCSSView::keepBang() const { return storedBool(defaults_, Keys::scssFormatKeepBang, true); }
void WebSCSSView::setKeepBang(bool on) { defaults_.setValue(Keys::scssFormatKeepBang, on); }

// The values follow the order of Key's members. The last three are all bools, so swapping two
// would compile and quietly exchange options.
WebSCSSView::Key WebSCSSView::key() const {
    return {io_.inputRevision(), io_.input(), minify(), indent(), blankLines(), expandMaps(), keepBang()};
}

// An equal key still refreshes the widgets but leaves a run under way alone. key_ is empty until
// the first start(), so nothing can match before that.
void WebSCSSView::keyMayHaveChanged() {
    Key next = key();
    if (key_ && next == *key_) {
        refresh();
        return;
    }
    start(std::move(next));
}

void WebSCSSView::start(Key key) {
    // Recorded before the key is moved into the run below. The copy shares the text's characters,
    // as QString copies do.
    key_ = key;
    // A blank text has nothing to format: the result and the working flag
    // clear at once, and a large run still under way is dropped.
    if (BlankText::isBlank(key.text)) {
        task_->cancel();
        // The last result and its text go too, off the GUI thread: the
        // screen would hold a pasted sheet's formatted copy as long as it lives.
        const std::size_t held = static_cast<std::size_t>(output_.size()) * sizeof(QChar) +
                                 (result_ ? result_->output.capacity() : 0);
        // The size is taken before this line because the exchanges empty both members. It adds two
        // bytes per UTF-16 unit of output_ to the capacity of the formatter's own output: a
        // million ASCII characters hold about 3 MB.
        releaseIfLarge(std::make_pair(std::exchange(result_, std::nullopt), std::exchange(output_, QString())), held);
        working_ = false;
        refresh();
        return;
    }
    // The live measure: counting a pasted sheet's UTF-8 bytes walked it on
    // the GUI thread; the run counts them for the status line.
    const std::size_t size = LiveUTF8::sizeMeasure(key.text);
    // Set before the run starts: apply() clears the flag, and setting it afterwards would undo
    // that if the outcome had already arrived.
    working_ = liveComputeWaits(size);
    // The previous result is kept until apply() replaces it, so the output pane does not go blank
    // between keystrokes. The key moves into the closure, which is why its size is measured first.
    task_->run(size, [key = std::move(key)](const CancellationToken& token) { return compute(key, token); },
               [this](Outcome outcome) { apply(std::move(outcome)); });
    refresh();
}

// Runs on the GUI side with the outcome of a run. All the result members change together before
// refresh(), so the status line never pairs one run's output with another's input size.
void WebSCSSView::apply(Outcome outcome) {
    result_ = std::move(outcome.result);
    output_ = std::move(outcome.output);
    lineCount_ = outcome.lineCount;
    resultInputBytes_ = outcome.inputBytes;
    working_ = false;
    // Goes up even when the new output equals the old. The first outcome gets 1, which leaves 0
    // free to mean that there is no result.
    ++outcomeRevision_;
    refresh();
}

// Derives every widget's state from the members and settings, so it can be called at any time and
// repeated without harm to the result.
void WebSCSSView::refresh() {
    const bool minifying = minify();
    modeTabs_->refresh();
    indent_->setVisible(!minifying);
    // The search always finds a match, because indent() returns nothing outside indentChoices: 4
    // gives index 1.
    PackScreenParts::select(indent_, static_cast<int>(std::find(Text::indentChoices.begin(), Text::indentChoices.end(),
                                                                indent()) -
                                                      Text::indentChoices.begin()));
    workingLabel_->setVisible(working_);
    // Both conditions count: after the input is emptied or before the first outcome there is no
    // dialect to name.
    const bool chip = result_.has_value() && !io_.input().isEmpty();
    if (chip) dialect_->setText(Text::dialectLabel(result_->dialect));
    dialect_->setVisible(chip);
    beautifyOptions_->setVisible(!minifying);
    minifyOptions_->setVisible(minifying);
    beautifyOptions_->refresh();
    minifyOptions_->refresh();

    inputPane_->setError(result_ ? result_->error : std::nullopt);
    outputPane_->setTitle(Text::outputTitle(minifying), Text::outputAccessibleLabel(minifying));
    // The output pane is rewritten just when another outcome is to be shown, so a mere option or
    // visibility refresh does not set a large text again. shownRevision_ starts at the largest
    // value, so the first refresh always writes. Then, for example, outcome 1 shows 1, a blank
    // input shows 0 and clears the pane, and the next outcome shows 2.
    const quint64 shown = result_ ? outcomeRevision_ : 0;
    if (shownRevision_ != shown) {
        shownRevision_ = shown;
        if (result_) outputPane_->setText(output_, static_cast<std::size_t>(result_->output.size()));
        else outputPane_->setText(QString());
    }
    // Uses the size counted by the run rather than that of the current input, which may have moved
    // on since.
    statusLine_->setValues(Text::statusValues(result_, minifying, result_ ? resultInputBytes_ : 0, lineCount_));
}

}  // namespace tinkerdesk

#include "moc_WebSCSSView.cpp"
