/*
 * Builds the line prefix screen: a toolbar and a numbering popover that edit one set of options,
 * and panes showing the input with its computed result. All options live in a single stored
 * string, and each control goes through setOption(), which changes one field of it. options()
 * reads the string back for the controls, the option menu and the computation alike. refresh()
 * copies options and result into the widgets, and toggleNumbering() calls it before opening the
 * popover.
 */
#include "Tinkerdesk/TextPack/LinePrefixToolView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "VantrellUI/VantrellTypography.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"

namespace tinkerdesk {

namespace Text = LinePrefixScreenText;
namespace Type = vantrell::VantrellType;

// Reads the stored string, replaces the one field that the member pointer names, and writes the
// whole string back, so the other options survive. T is deduced from both arguments and must come
// out the same, which is why callers convert to std::string or std::int64_t first.
template <class T>
void LinePrefixToolView::setOption(T LinePrefixOptions::*field, T value) {
    const QString stored = storedString(defaults(), TextPackOptions::linePrefixKey, QString());
    TextPackOptions::write(defaults(), TextPackOptions::linePrefixKey,
                           TextPackOptions::withLinePrefixOption(stored, field, std::move(value)));
}

LinePrefixToolView::LinePrefixToolView(PackToolState& io, QWidget* parent)
    : LinePrefixToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

LinePrefixToolView::LinePrefixToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::linePrefix, io, defaults, parent) {
    prefix_ = new TextPackField(Text::prefixPlaceholder, 96, Text::prefixHelp);
    connect(prefix_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The field is compared with the stored prefix before writing: with "> " stored, a change
        // signal carrying "> " writes nothing. The suffix and separator fields follow the same
        // pattern.
        if (text.toStdString() != options().prefix) setOption(&LinePrefixOptions::prefix, text.toStdString());
    });
    toolbar()->addLeading(prefix_);
    wrap_ = makePicker(Text::wrapTitle, Text::wrapHelp);
    for (const auto& row : linePrefixWrapTable) wrap_->addItem(textPackQt(row.rawValue));
    // The items were added in table order, so the index finds the row. The row's typed value is
    // stored here, while its raw value served as the label. The range check keeps an index of -1
    // from being cast to a huge unsigned one.
    connect(wrap_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(linePrefixWrapTable.size()))
            setOption(&LinePrefixOptions::wrap, linePrefixWrapTable[static_cast<std::size_t>(index)].value);
    });
    toolbar()->addLeading(wrap_);
    suffix_ = new TextPackField(Text::suffixPlaceholder, 96, Text::suffixHelp);
    connect(suffix_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.toStdString() != options().suffix) setOption(&LinePrefixOptions::suffix, text.toStdString());
    });
    toolbar()->addLeading(suffix_);
    number_ = new QCheckBox(textPackButtonTitle(Text::numberTitle));
    number_->setToolTip(Text::numberTitle);
    number_->setFont(Type::font(Type::Style::subheadline));
    // clicked is not emitted by setChecked(), so refresh() can set the box without storing the
    // option again.
    connect(number_, &QCheckBox::clicked, this, [this](bool on) { setOption(&LinePrefixOptions::number, on); });
    toolbar()->addLeading(number_);
    numbering_ = new ChromeButton(Text::numberingSymbol);
    numbering_->setShowsTitle(true);
    numbering_->setToolTip(Text::numberingHelp);
    connect(numbering_, &QAbstractButton::clicked, this, [this] { toggleNumbering(); });
    toolbar()->addLeading(numbering_);

    // The numbering popover: a small frame that closes when the user clicks
    // away.
    popover_ = new QFrame(this, Qt::Popup);
    popover_->setFrameShape(QFrame::StyledPanel);
    popover_->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(popover_);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(new PaneHeader(Text::popoverTitle));
    // The field accepts values from -startLimit to +startLimit, so numbering may start below zero;
    // the step field has a range of the same shape and can count downwards.
    start_ = new TextPackNumberField(Text::startTitle, -Text::startLimit, Text::startLimit, 64);
    connect(start_, &TextPackNumberField::valueChanged, this,
            [this](int value) { setOption(&LinePrefixOptions::start, std::int64_t{value}); });
    column->addWidget(start_, 0, Qt::AlignLeft);
    step_ = new TextPackNumberField(Text::stepTitle, -Text::stepLimit, Text::stepLimit, 64);
    connect(step_, &TextPackNumberField::valueChanged, this,
            [this](int value) { setOption(&LinePrefixOptions::step, std::int64_t{value}); });
    column->addWidget(step_, 0, Qt::AlignLeft);
    padding_ = makePicker(Text::paddingTitle, Text::paddingTitle);
    for (const auto& row : lineNumberPaddingTable) padding_->addItem(textPackQt(row.rawValue));
    connect(padding_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(lineNumberPaddingTable.size()))
            setOption(&LinePrefixOptions::padding, lineNumberPaddingTable[static_cast<std::size_t>(index)].value);
    });
    column->addWidget(padding_, 0, Qt::AlignLeft);
    auto* separatorRow = new QHBoxLayout;
    separatorRow->setSpacing(4);
    auto* separatorLabel = new QLabel(Text::separatorTitle);
    Type::apply(separatorLabel, Type::Style::footnote);
    separatorRow->addWidget(separatorLabel, 0, Qt::AlignVCenter);
    separator_ = new TextPackField(Text::separatorTitle, 64, Text::separatorHelp);
    connect(separator_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.toStdString() != options().separator) setOption(&LinePrefixOptions::separator, text.toStdString());
    });
    separatorRow->addWidget(separator_, 0, Qt::AlignVCenter);
    separatorRow->addStretch(1);
    column->addLayout(separatorRow);

    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    // Each toggle has a reader and a writer in place of a stored bool; the reader goes back to
    // options(), so the menu follows changes made elsewhere, such as a reset.
    options_->addToggle(Text::skipEmptyTitle, [this] { return options().skipEmpty; },
                        [this](bool on) { setOption(&LinePrefixOptions::skipEmpty, on); });
    options_->addToggle(Text::trimLinesTitle, [this] { return options().trimLines; },
                        [this](bool on) { setOption(&LinePrefixOptions::trimLines, on); });
    options_->addToggle(Text::skipLastSuffixTitle, [this] { return options().skipLastSuffix; },
                        [this](bool on) { setOption(&LinePrefixOptions::skipLastSuffix, on); });
    options_->addToggle(Text::escapeQuotesTitle, [this] { return options().escapeQuotes; },
                        [this](bool on) { setOption(&LinePrefixOptions::escapeQuotes, on); });
    options_->addSeparator();
    QAction* reset = options_->menu()->addAction(Text::resetTitle);
    connect(reset, &QAction::triggered, this, [this] { resetOptions(); });
    toolbar()->addTrailing(options_);
    apply_ = makeTextPackApplyButton([this] { replaceInput(result_.outcome.output); });
    toolbar()->addTrailing(apply_);

    addPanes(Text::inputTitle, Text::inputLabel, Text::outputTitle, Text::outputLabel);
    addStatusLine();
    // The options are the computation's key. The compute function captures nothing and leaves its
    // cancellation token unnamed, so it does not stop early; the last function moves the outcome
    // into result_.
    makeCompute<LinePrefixOptions, LinePrefixOutcome>(
        [this] { return options(); },
        [](const TextPackKey<LinePrefixOptions>& key, const CancellationToken&) { return Text::compute(key); },
        [this](LinePrefixOutcome outcome) { result_ = std::move(outcome); });
    refresh();
}

// Replaces the one stored string, so the prefix, suffix, wrap and numbering options are reset
// along with the menu's toggles.
void LinePrefixToolView::resetOptions() {
    TextPackOptions::write(defaults(), TextPackOptions::linePrefixKey, QString());
}

void LinePrefixToolView::toggleNumbering() {
    if (popover_->isVisible()) {
        popover_->hide();
        return;
    }
    // Fills the fields from the stored options before the frame is measured, so adjustSize() works
    // with current contents, and the frame has its size and place before it is shown.
    refresh();
    popover_->adjustSize();
    // Places the frame 4 pixels below the button, aligned with its left edge: under a button 24
    // pixels high it starts 28 pixels below the button's top.
    popover_->move(numbering_->mapToGlobal(QPoint(0, numbering_->height() + 4)));
    popover_->show();
}

void LinePrefixToolView::refresh() {
    const LinePrefixOptions o = options();
    const bool inputEmpty = io().input().isEmpty();
    // Leaves a field alone when it already shows the value, which preserves the caret while the
    // user types. Otherwise the text is set with signals blocked, so textChanged does not call
    // setOption() from within a refresh.
    const auto showText = [](TextPackField* field, const std::string& value) {
        const QString text = QString::fromStdString(value);
        if (field->text() == text) return;
        const QSignalBlocker blocker(field);
        field->setText(text);
    };
    showText(prefix_, o.prefix);
    select(wrap_, static_cast<int>(o.wrap));
    showText(suffix_, o.suffix);
    number_->setChecked(o.number);
    numbering_->setVisible(o.number);
    // The popover hangs from the numbering button, which is hidden when numbering is off, so it
    // closes along with it.
    if (!o.number) popover_->hide();
    numbering_->setTitle(Text::numberingButtonTitle(o));
    numbering_->setAccessibleName(Text::numberingButtonTitle(o));
    // The stored number is 64 bits wide and may lie outside the field's range. Clamping before the
    // cast keeps the narrowing from producing an unrelated value: a start above startLimit shows
    // as startLimit.
    start_->setValue(static_cast<int>(std::clamp<std::int64_t>(o.start, -Text::startLimit, Text::startLimit)));
    step_->setValue(static_cast<int>(std::clamp<std::int64_t>(o.step, -Text::stepLimit, Text::stepLimit)));
    select(padding_, static_cast<int>(o.padding));
    showText(separator_, o.separator);
    workingLabel()->setVisible(working());
    // The changed count goes to the menu button, and refresh() then has the toggles read their
    // options again.
    options_->setChanged(Text::changedCount(o));
    options_->refresh();
    // Output, current input and working state are passed in on each refresh, since this tool's
    // outcome carries no stored comparison with the input.
    apply_->setEnabled(!TextPackControlsText::applyDisabled(result_.outcome.output, io().input(), working()));
    outputPane()->setText(result_.outcome.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, result_, locale()));
}

}  // namespace tinkerdesk

#include "moc_LinePrefixToolView.cpp"
