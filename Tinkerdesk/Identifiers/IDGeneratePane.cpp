/*
 * Edits the options for generating identifiers and shows the generated output with any error. Each
 * control writes straight into one of two shared objects, the generator state or the extra
 * options, and the change signal of either leads to refresh, which copies both back into the
 * widgets. To keep that circle from feeding itself, refresh blocks signals that also fire for
 * changes made in code, or the control is connected to a signal that fires for user edits alone.
 * The name block and the Nano ID row are built on first need and inserted relative to widgets
 * already in the column.
 */
#include "Tinkerdesk/Identifiers/IDGeneratePane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Identifiers/IDState.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

// --- Count field

IDCountField::IDCountField(QWidget* parent) : QSpinBox(parent) {
    // Wide enough to take any typed count; the screen clamps it.
    setRange(0, 999999);
    // Right alignment keeps the units digit in place as the count grows.
    setAlignment(Qt::AlignRight);
    setFixedWidth(48 + 24);
}

// Clamps the target and not the step, so an arrow also brings a typed value back into range. From
// 5000 one step down gives 1000, from 0 one step up gives 1, and from 995 a page step of 10 gives
// 1000.
void IDCountField::stepBy(int steps) {
    const int next = std::clamp(value() + steps, static_cast<int>(IDState::minimumCount),
                                static_cast<int>(IDState::maximumCount));
    setValue(next);
}

// The base class would judge by the wide 0 to 999999 range and leave the up arrow live past the
// real maximum. Here 5000 allows down but not up, and 0 allows up but not down.
QAbstractSpinBox::StepEnabled IDCountField::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (value() > IDState::minimumCount) enabled |= StepDownEnabled;
    if (value() < IDState::maximumCount) enabled |= StepUpEnabled;
    return enabled;
}

// --- Pane

IDGeneratePane::IDGeneratePane(IDState& state, IDToolOptions& extras, std::function<void()> regenerate,
                               std::function<void(const QString&)> decode, QWidget* parent)
    : QWidget(parent),
      state_(state),
      extras_(extras),
      regenerate_(std::move(regenerate)),
      decodeAction_(std::move(decode)) {
    // The state and options are held by reference and must outlive the pane; the two callbacks are
    // owned copies and may be empty, so they are tested before each call.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    header_ = new PaneHeader(IDText::generateTitle);
    generate_ = new QPushButton(IDText::generateTitle);
    generate_->setToolTip(IDText::generateHelp);
    generate_->setFont(Type::font(Type::Style::subheadline));
    generate_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(generate_, &QPushButton::clicked, this, [this] {
        if (regenerate_) regenerate_();
    });
    header_->addTrailing(generate_);
    column->addWidget(header_);

    // The options row.
    auto* options = new QWidget;
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    kind_ = new QComboBox;
    kind_->setAccessibleName(IDText::kindAccessibleLabel);
    kind_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    kind_->setFont(Type::font(Type::Style::subheadline));
    // Items follow the table's order, so a picker index doubles as a table index in the handler
    // below.
    for (const IDKindRow& kind : idKindTable()) kind_->addItem(IDText::kindTitle(kind.value));
    // activated fires when the user picks an entry but not for setCurrentIndex, so refresh can
    // move the selection without writing the kind back.
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(idKindTable().size()))
            state_.setKind(idKindTable()[static_cast<std::size_t>(index)].value);
    });
    row->addWidget(kind_);
    count_ = new IDCountField;
    count_->setPrefix(QString());
    count_->setToolTip(IDText::countHelp);
    count_->setAccessibleName(IDText::countAccessibleLabel);
    count_->setFont(Type::font(Type::Style::subheadline));
    // valueChanged also fires when code sets the value, which is why refresh blocks it. The raw
    // number is passed on, including a typed 0 or one above the maximum.
    connect(count_, &QSpinBox::valueChanged, this, [this](int value) { state_.setCount(value); });
    row->addWidget(count_);
    row->addStretch(1);
    uppercase_ = new QCheckBox(IDText::uppercaseTitle);
    // toggled reacts to setChecked as well as to clicks, so refresh blocks this box and the next
    // one while updating them.
    connect(uppercase_, &QCheckBox::toggled, this, [this](bool on) { state_.setUppercase(on); });
    row->addWidget(uppercase_);
    hyphens_ = new QCheckBox(IDText::hyphensTitle);
    connect(hyphens_, &QCheckBox::toggled, this, [this](bool on) { state_.setHyphens(on); });
    row->addWidget(hyphens_);
    column->addWidget(options);

    // Kept because the blocks built later find their place in the column through the options row.
    options_ = options;
    column_ = column;

    // The output.
    OutputPaneOptions paneOptions;
    paneOptions.axLabel = IDText::outputAccessibleLabel;
    paneOptions.primary = true;
    paneOptions.tool = Tool::uuid;
    output_ = new OutputPane(IDText::outputTitle(state_.kind(), state_.count()), std::move(paneOptions));
    decode_ = new QPushButton(IDText::decodeFirstTitle);
    decode_->setToolTip(IDText::decodeFirstHelp);
    decode_->setAccessibleName(IDText::decodeFirstAccessibleLabel);
    decode_->setFlat(true);
    decode_->setFont(Type::font(Type::Style::footnote));
    decode_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reads the output at the moment of the click, so it decodes what is shown now. Nothing
    // happens when no first identifier is found.
    connect(decode_, &QPushButton::clicked, this, [this] {
        if (const auto first = IDText::firstIdentifier(state_.output()); first && decodeAction_) decodeAction_(*first);
    });
    output_->addAccessory(decode_);
    column->addWidget(output_, 1);

    // Works while the focus is in this pane or one of its children, so the other half of the
    // screen can use the same keys. Going through click means a disabled button ignores the
    // shortcut too.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, generate_, &QPushButton::click);

    connect(&state_, &IDState::changed, this, &IDGeneratePane::refresh);
    connect(&extras_, &IDToolOptions::changed, this, &IDGeneratePane::refresh);
    // Both touch widgets made above, so they come after the last of them. If the starting kind
    // needs one of the optional blocks, this refresh builds it.
    recolor();
    refresh();
}

// The name-based kinds' block and the Nano ID row are seen only with their
// kinds, so each is made the first time its kind is chosen (or asked for),
// and from then on kept and refreshed like the rest of the pane.
QWidget* IDGeneratePane::namespaceBlock() {
    // Building comes first because the refresh step uses the block's widgets without null checks.
    // It also sets the visibility, so a block asked for under another kind starts hidden.
    if (!namespaceBlock_) {
        buildNamespaceBlock();
        refreshNamespaceBlock();
    }
    return namespaceBlock_;
}

QWidget* IDGeneratePane::nanoRow() {
    if (!nanoRow_) {
        buildNanoRow();
        refreshNanoRow();
    }
    return nanoRow_;
}

// Call once, through namespaceBlock: a second call would insert another block and lose track of
// the first. The column_, options_ and extras_ members must already be set.
void IDGeneratePane::buildNamespaceBlock() {
    namespaceBlock_ = new QWidget;
    auto* block = new QVBoxLayout(namespaceBlock_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(8);
    std::vector<std::pair<UUIDNamespace, QString>> namespaces;
    for (const UUIDNamespaceRow& ns : uuidNamespaceTable()) namespaces.emplace_back(ns.value, IDText::namespaceLabel(ns.value));
    namespaces_ = new ModeTabs(std::move(namespaces),
                               ModeBinding<UUIDNamespace>{[this] { return extras_.uuidNamespace(); },
                                                          [this](const UUIDNamespace& ns) { extras_.setUUIDNamespace(ns); }});
    namespaces_->setToolTip(IDText::namespaceHelp);
    namespaces_->setAccessibleName(IDText::namespaceAccessibleLabel);
    block->addWidget(namespaces_, 0, Qt::AlignLeft);
    customNamespace_ = new QLineEdit;
    customNamespace_->setPlaceholderText(IDText::customNamespacePlaceholder);
    customNamespace_->setAccessibleName(IDText::customNamespaceAccessibleLabel);
    customNamespace_->setFont(ChromeStyle::codeFont());
    connect(customNamespace_, &QLineEdit::textEdited, this, [this](const QString& text) { extras_.setCustomNamespace(text); });
    block->addWidget(customNamespace_);
    name_ = new QPlainTextEdit;
    name_->setToolTip(IDText::nameHelp);
    name_->setAccessibleName(IDText::nameAccessibleLabel);
    name_->setFont(ChromeStyle::codeFont());
    // Tab moves on to the next control, so keyboard users are not caught in the editor; a tab
    // character cannot be typed here.
    name_->setTabChangesFocus(true);
    // Filled before textChanged is connected, so loading the stored name does not count as an
    // edit.
    name_->setPlainText(extras_.name());
    // Fits the height directly, so it follows the text whether or not setName leads to a refresh.
    connect(name_, &QPlainTextEdit::textChanged, this, [this] {
        extras_.setName(name_->toPlainText());
        fitNameField();
    });
    block->addWidget(name_);
    // Right below the options row, above the Nano ID row when that exists.
    column_->insertWidget(column_->indexOf(options_) + 1, namespaceBlock_);
}

// Call once, through nanoRow. The row goes in at the output's index, which pushes the output down:
// index 2 without the name block, 3 with it. The order on screen is therefore the same whichever
// of the two is built first.
void IDGeneratePane::buildNanoRow() {
    nanoRow_ = new QWidget;
    auto* nano = new QHBoxLayout(nanoRow_);
    nano->setContentsMargins(0, 0, 0, 0);
    nano->setSpacing(8);
    nanoSize_ = new QSpinBox;
    // A new spin box holds 0, so this range moves it to 2 and emits valueChanged. The connection
    // is made afterwards; made earlier, it would overwrite the stored size with 2.
    nanoSize_->setRange(2, 256);
    nanoSize_->setPrefix(QStringLiteral("Size "));
    nanoSize_->setFont(Type::font(Type::Style::subheadline));
    connect(nanoSize_, &QSpinBox::valueChanged, this, [this](int size) { extras_.setNanoSize(size); });
    nano->addWidget(nanoSize_);
    alphabet_ = new QLineEdit;
    alphabet_->setPlaceholderText(IDText::alphabetPlaceholder);
    alphabet_->setAccessibleName(IDText::alphabetAccessibleLabel);
    alphabet_->setFont(ChromeStyle::codeFont());
    connect(alphabet_, &QLineEdit::textEdited, this, [this](const QString& text) { extras_.setNanoAlphabet(text); });
    nano->addWidget(alphabet_, 1);
    reset_ = new QPushButton(IDText::resetTitle);
    reset_->setToolTip(IDText::resetHelp);
    reset_->setFont(Type::font(Type::Style::subheadline));
    // Writes the defaults to the options and leaves the spin box and field to refresh, so the
    // widgets have one source for their values.
    connect(reset_, &QPushButton::clicked, this, [this] {
        extras_.setNanoAlphabet(QString::fromUtf8(IDGenerator::nanoIDAlphabet.data(),
                                                  static_cast<qsizetype>(IDGenerator::nanoIDAlphabet.size())));
        extras_.setNanoSize(IDToolOptions::defaultNanoSize);
    });
    nano->addWidget(reset_);
    // Right above the output.
    column_->insertWidget(column_->indexOf(output_), nanoRow_);
}

// Copies state into the widgets and must not write any of it back, since it runs on the change
// signals of the very objects the controls write to.
void IDGeneratePane::refresh() {
    const IDKind kind = state_.kind();
    const bool nameBased = info(kind).isNameBased;
    // The enum's number is used as the picker index, so the kind table has to list the kinds in
    // enum order. A row out of place would make the picker show a different kind from the one
    // chosen.
    const int kindIndex = static_cast<int>(kind);
    if (kind_->currentIndex() != kindIndex) kind_->setCurrentIndex(kindIndex);
    const std::string_view summary = info(kind).summary;
    kind_->setToolTip(QString::fromUtf8(summary.data(), static_cast<qsizetype>(summary.size())));
    // A name-based UUID is determined by its namespace and name, so a higher count would yield
    // copies of one identifier.
    count_->setVisible(!nameBased);
    // While the user types, the box and the state agree and the text is left alone. The clamp runs
    // in 64 bits before the narrowing cast, so a count of 5000000000 would show as 999999 and not
    // as a wrapped number.
    if (count_->value() != state_.count()) {
        const QSignalBlocker block(count_);
        count_->setValue(static_cast<int>(std::clamp<std::int64_t>(state_.count(), 0, count_->maximum())));
    }
    uppercase_->setVisible(IDText::showsUppercase(kind));
    {
        // The blocker lasts to the end of this small scope, so clicks reach the state again right
        // after the update.
        const QSignalBlocker block(uppercase_);
        uppercase_->setChecked(state_.uppercase());
    }
    hyphens_->setVisible(IDText::showsHyphens(kind));
    {
        const QSignalBlocker block(hyphens_);
        hyphens_->setChecked(state_.hyphens());
    }

    // An existing block is refreshed under every kind, because that is also how it gets hidden
    // when the kind changes. The accessor in the other branch builds and refreshes in one go.
    if (namespaceBlock_)
        refreshNamespaceBlock();
    else if (nameBased)
        namespaceBlock();
    if (nanoRow_)
        refreshNanoRow();
    else if (kind == IDKind::nanoID)
        nanoRow();

    output_->setTitle(IDText::outputTitle(kind, state_.count()), IDText::outputAccessibleLabel);
    output_->setText(state_.output());
    output_->setError(extras_.generateError());
    // An empty output has no first identifier to decode.
    decode_->setEnabled(!state_.output().isEmpty());
}

// Needs the block to be built already. The custom field is shown for the custom namespace alone,
// but its text is kept in step while hidden.
void IDGeneratePane::refreshNamespaceBlock() {
    namespaceBlock_->setVisible(info(state_.kind()).isNameBased);
    namespaces_->refresh();
    customNamespace_->setVisible(extras_.uuidNamespace() == UUIDNamespace::custom);
    if (customNamespace_->text() != extras_.customNamespace()) customNamespace_->setText(extras_.customNamespace());
    name_->setPlaceholderText(IDText::namePlaceholder(extras_.uuidNamespace()));
    // setPlainText resets the cursor and undo history, so it is used only when the text really
    // differs. The blocker also silences the handler that fits the height, hence the separate call
    // at the end.
    if (name_->toPlainText() != extras_.name()) {
        const QSignalBlocker block(name_);
        name_->setPlainText(extras_.name());
    }
    fitNameField();
}

// Needs the row to be built already. The size is set under a blocker because valueChanged fires
// for code too; the alphabet needs none, as its textEdited does not.
void IDGeneratePane::refreshNanoRow() {
    nanoRow_->setVisible(state_.kind() == IDKind::nanoID);
    if (nanoSize_->value() != extras_.nanoSize()) {
        const QSignalBlocker block(nanoSize_);
        nanoSize_->setValue(static_cast<int>(extras_.nanoSize()));
    }
    nanoSize_->setAccessibleName(IDText::nanoSizeAccessibleLabel(extras_.nanoSize()));
    if (alphabet_->text() != extras_.nanoAlphabet()) alphabet_->setText(extras_.nanoAlphabet());
    reset_->setVisible(extras_.nanoChanged());
}

// Counts paragraphs, not wrapped lines, and shows one to four of them; longer names scroll. With a
// line spacing of 16, a frame of 1 and a document margin of 4, the extra is 2 + 8 = 10, so an
// empty name gives 26 pixels and six lines give 4 * 16 + 10 = 74.
void IDGeneratePane::fitNameField() {
    const int lines = std::clamp(name_->document()->blockCount(), 1, nameMaximumLines);
    const int lineHeight = name_->fontMetrics().lineSpacing();
    const int frame = 2 * name_->frameWidth() + static_cast<int>(2 * name_->document()->documentMargin());
    name_->setFixedHeight(lines * lineHeight + frame);
}

// The base class handles the event first; icons are then redone for restyling events and left
// alone for others, such as enabling or disabling.
void IDGeneratePane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

// The icons hold the colour they were made with, so a theme change does not reach them until they
// are replaced here.
void IDGeneratePane::recolor() {
    const QColor text = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, this);
    generate_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("arrow.clockwise"), text));
    decode_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("text.magnifyingglass"), text));
}

}  // namespace tinkerdesk

#include "moc_IDGeneratePane.cpp"
