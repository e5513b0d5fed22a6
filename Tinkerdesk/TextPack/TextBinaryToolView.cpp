/*
 * Converts text to number codes and back, with direction, format, unit and code options all held
 * in the defaults. The controls write there, a run is keyed on the complete settings, and
 * `refresh()` brings titles, controls and output in line with the settings and `result_`. The
 * bottom row has two occupants, the detection banner and the status line, of which `refresh()`
 * shows one at a time. `swap()` and `decodeInstead()` change the stored state and leave the
 * widgets to `refresh()`.
 */
#include "Tinkerdesk/TextPack/TextBinaryToolView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = TextBinaryScreenText;
namespace Type = vantrell::VantrellType;
using TextPackOptions::write;

TextBinaryToolView::TextBinaryToolView(PackToolState& io, QWidget* parent)
    : TextBinaryToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

TextBinaryToolView::TextBinaryToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::textBinary, io, defaults, parent) {
    // The tabs get a reader and a writer for the stored direction, so the defaults stay the one
    // source of truth and `refresh()` can make the tabs read it again.
    direction_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{false, Text::directionTitle(false)},
                                                                    {true, Text::directionTitle(true)}},
                              ModeBinding<bool>{[this] { return settings().decode; },
                                                [this](const bool& decode) {
                                                    write(this->defaults(), TextPackKeys::binaryDecode, decode);
                                                }});
    direction_->setAccessibleName(Text::directionLabel);
    toolbar()->addLeading(direction_);
    std::vector<std::pair<TextBinaryFormat, QString>> formats;
    for (const auto& row : textBinaryFormatTable) formats.emplace_back(row.value, Text::title(row.value));
    format_ = new ModeTabs(std::move(formats),
                           ModeBinding<TextBinaryFormat>{[this] { return settings().options.format; },
                                                         [this](const TextBinaryFormat& format) {
                                                             write(this->defaults(), TextPackKeys::binaryFormat,
                                                                   rawValue(format));
                                                         }});
    format_->setAccessibleName(Text::formatLabel);
    toolbar()->addLeading(format_);
    unit_ = makePicker(Text::unitLabel, Text::unitHelp);
    for (const auto& row : textBinaryUnitTable) unit_->addItem(Text::title(row.value));
    // `activated` reports the user's choices only, so selecting a row from code does not write to
    // the defaults. The index picks the table row whose raw value is stored: index 1 stores that
    // of the second row. The range check also covers -1, Qt's index for no item.
    connect(unit_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(textBinaryUnitTable.size()))
            write(this->defaults(), TextPackKeys::binaryUnit, textBinaryUnitTable[static_cast<std::size_t>(index)].rawValue);
    });
    toolbar()->addLeading(unit_);

    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    std::vector<std::pair<QString, int>> separators;
    for (const auto& row : textBinarySeparatorTable) separators.emplace_back(Text::title(row.value), static_cast<int>(row.value));
    // The menu handles separators as ints, so the enum is cast on the way in and out, while the
    // defaults receive its raw value.
    options_->addPicker(Text::separatorTitle, separators,
                        [this] { return static_cast<int>(settings().options.separator); },
                        [this](int value) {
                            write(this->defaults(), TextPackKeys::binarySeparator,
                                  rawValue(static_cast<TextBinarySeparator>(value)));
                        });
    options_->addSeparator();
    options_->addToggle(Text::padTitle, [this] { return settings().options.pad; },
                        [this](bool on) { write(this->defaults(), TextPackKeys::binaryPad, on); });
    options_->addToggle(Text::prefixesTitle, [this] { return settings().options.prefixes; },
                        [this](bool on) { write(this->defaults(), TextPackKeys::binaryPrefixes, on); });
    options_->addToggle(Text::uppercaseTitle, [this] { return settings().options.uppercase; },
                        [this](bool on) { write(this->defaults(), TextPackKeys::binaryUppercase, on); });
    toolbar()->addTrailing(options_);
    swap_ = makeTextPackSwapButton([this] { swap(); });
    toolbar()->addTrailing(swap_);

    const TextBinarySettings s = settings();
    addPanes(Text::inputTitle(s), Text::inputLabel(s), Text::outputTitle(s), Text::outputLabel(s));

    // The bottom row: the detection banner or the status line.
    banner_ = new QWidget;
    auto* row = new QHBoxLayout(banner_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    bannerStatus_ = new StatusLine;
    // The stretch of 1 gives the status all spare width and keeps the button at the end of the
    // row.
    row->addWidget(bannerStatus_, 1);
    decodeInstead_ = new QPushButton(Text::decodeInstead);
    decodeInstead_->setFlat(true);
    decodeInstead_->setCursor(Qt::PointingHandCursor);
    decodeInstead_->setFont(Type::font(Type::Style::subheadline));
    connect(decodeInstead_, &QPushButton::clicked, this, [this] { decodeInstead(); });
    row->addWidget(decodeInstead_);
    addBottomContent(banner_);
    addStatusLine();

    // The key holds the full settings, not just the encoding options, so a change of direction
    // alone starts a new run although the text's revision is the same. The work function ignores
    // its token: a superseded run computes to its end and its value is then dropped.
    makeCompute<TextBinarySettings, TextBinaryOutcome>(
        [this] { return settings(); },
        [](const TextPackKey<TextBinarySettings>& key, const CancellationToken&) { return Text::compute(key); },
        [this](TextBinaryOutcome outcome) { result_ = std::move(outcome); });
    refresh();
}

void TextBinaryToolView::swap() {
    // Copied before anything changes, so the new input is the output as it stood at the click.
    // With "A" encoded as plain hex 41, the direction turns to decoding and 41 becomes the input.
    const QString output = result_.outcome.output;
    write(defaults(), TextPackKeys::binaryDecode, !settings().decode);
    replaceInput(output);
}

void TextBinaryToolView::decodeInstead() {
    // Detection is repeated on the current input instead of being remembered from the last
    // refresh. If it no longer finds a format, nothing is written.
    if (auto format = Text::bannerFormat(settings().decode, io().input(), result_)) {
        write(defaults(), TextPackKeys::binaryFormat, rawValue(*format));
        write(defaults(), TextPackKeys::binaryDecode, true);
    }
}

void TextBinaryToolView::refresh() {
    const TextBinarySettings s = settings();
    const bool inputEmpty = io().input().isEmpty();
    direction_->refresh();
    format_->refresh();
    // The unit's numeric value serves as the picker's index, so the unit table has to list its
    // rows in enum order, starting at zero.
    select(unit_, static_cast<int>(s.options.unit));
    workingLabel()->setVisible(working());
    // These options shape written codes, so the menu is hidden while decoding.
    options_->setVisible(!s.decode);
    options_->setChanged(Text::changedCount(s.options));
    options_->refresh();
    // `swap()` takes `result_` as it is, and during a run that may still belong to an earlier
    // input, so the button waits for the run to finish and for some output.
    swap_->setEnabled(!result_.outcome.output.isEmpty() && !working());
    inputPane()->setTitle(Text::inputTitle(s), Text::inputLabel(s));
    outputPane()->setTitle(Text::outputTitle(s), Text::outputLabel(s));
    outputPane()->setText(result_.outcome.output);
    // The same call as in `decodeInstead()`, so the banner names the format that its button would
    // choose.
    const std::optional<TextBinaryFormat> detected = Text::bannerFormat(s.decode, io().input(), result_);
    banner_->setVisible(detected.has_value());
    statusLine()->setVisible(!detected);
    if (detected) {
        StatusLineValues values;
        values.ok = Text::bannerText(*detected);
        bannerStatus_->setValues(values);
    }
    // Set even while the banner hides this line, so its values are current when it shows again.
    statusLine()->setValues(Text::statusValues(inputEmpty, s, result_, locale()));
}

}  // namespace tinkerdesk

#include "moc_TextBinaryToolView.cpp"
