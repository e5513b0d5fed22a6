/*
 * Builds the key pair screen and keeps it in step with the model. User actions go from the picker,
 * tabs, comment field, buttons and shortcuts into the model's setters or generate(); its changed
 * signal comes back to refresh(), which sets the widgets from the model's state. The panes are
 * filled when the model can encode a key and emptied otherwise, and leaving the screen, by hiding
 * or destruction, tells the model to drop the key. The parts must be built before the first
 * refresh(), which uses them without checking.
 */
#include "Tinkerdesk/SecurityPack/SecurityKeyPairView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/SecurityPack/SecurityPackText.h"
#include "TinkerdeskKit/Platform/SecureWipe.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;
namespace Type = vantrell::VantrellType;

// Shared by the fingerprint and key rows, so that their labels take the same width.
constexpr int keyRowLabelWidth = 96;

// The picker's rows: each section's title (not selectable), then its types.
QComboBox* makeTypePicker() {
    auto* picker = new QComboBox;
    picker->setAccessibleName(Text::keyTypeTitle);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picker->setFont(Type::font(Type::Style::subheadline));
    auto* items = new QStandardItemModel(picker);
    for (const auto& section : Text::keyTypeSections()) {
        auto* title = new QStandardItem(section.title);
        // Without flags the title is neither enabled nor selectable: the popup shows it, but a
        // click cannot choose it.
        title->setFlags(Qt::NoItemFlags);
        // Copied from the picker's font, so setFont() above has to come first.
        QFont bold = picker->font();
        bold.setBold(true);
        title->setFont(bold);
        items->appendRow(title);
        for (const KeyPairType type : section.types) {
            auto* item = new QStandardItem(Text::keyTypeName(type));
            // The type travels as an int under Qt::UserRole, which buildToolbar() reads back when
            // a row is chosen; the titles carry no such value.
            item->setData(static_cast<int>(type), Qt::UserRole);
            item->setToolTip(Text::keyTypeNote(type));
            items->appendRow(item);
        }
    }
    picker->setModel(items);
    // The popup is as wide as the widest row, the bold section titles
    // included (the picker itself fits the type names).
    QFont bold = picker->font();
    bold.setBold(true);
    int widest = 0;
    for (const auto& section : Text::keyTypeSections())
        widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(section.title));
    // The measure covers the text alone and 48 is added for the space around it: a title 90 wide
    // gives a popup at least 138 wide.
    picker->view()->setMinimumWidth(widest + 48);
    return picker;
}

// The comment field is at least 120 wide, 180 when there is room, and never
// wider than 220.
class CommentField final : public QLineEdit {
public:
    QSize sizeHint() const override { return {180, QLineEdit::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {120, QLineEdit::minimumSizeHint().height()}; }
};

// A private key file is for its owner alone (ssh refuses one others can
// read): a new file is made owner-only before the atomic write, which keeps
// the permissions of the file it replaces, and a replaced file is made
// owner-only after it.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void savePrivateKey(const QString& text, const QString& name, QWidget* window) {
    // The text is captured as its own UTF-8 copy, so the write does not depend on the pane, which
    // may be emptied before a location is chosen.
    EditorFileCommands::panels().chooseSaveLocation(window, name, QString(), [bytes = text.toUtf8()](const QString& path) {
        if (!QFileInfo::exists(path)) {
            // The permissions given to open() count only when it creates the file, hence the
            // exists() test. The placeholder closes at the end of this block, before the write
            // begins.
            QFile placeholder(path);
            placeholder.open(QIODevice::WriteOnly, ownerOnly);
        }
        EditorFileCommands::write(bytes, path, [path](bool written) {
            if (written) QFile::setPermissions(path, ownerOnly);
        });
    });
}

}  // namespace

// Counts rows in the order makeTypePicker() appends them, a title first in each section. The RSA
// title is row 0 and its types are rows 1 to 3; the curve title takes row 4, so P-256 is 5, P-384
// is 6 and Ed25519 is 7. A type in no section gives -1, which QComboBox takes as no selection.
int SecurityKeyPairView::pickerRow(KeyPairType type) {
    int row = 0;
    for (const auto& section : Text::keyTypeSections()) {
        ++row;
        for (const KeyPairType candidate : section.types) {
            if (candidate == type) return row;
            ++row;
        }
    }
    return -1;
}

SecurityKeyPairView::SecurityKeyPairView(SecurityKeyPairModel& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());

    // Qt tells the main Return key from the keypad's Enter, so each has its own shortcut. The
    // context limits both to focus inside this screen, so a mounted screen without focus does not
    // answer.
    shortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    shortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut_, &QShortcut::activated, this, [this] { state_.generate(); });
    auto* enterShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    enterShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enterShortcut, &QShortcut::activated, this, [this] { state_.generate(); });

    // The keys and the empty state get the same stretch, and refresh() shows one of the two, so
    // they take turns in the space.
    screen->addContent(buildKeyContent(), 1);
    screen->addContent(buildEmptyState(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &SecurityPackModel::changed, this, &SecurityKeyPairView::refresh);
    refresh();
}

ToolBarRow* SecurityKeyPairView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    typePicker_ = makeTypePicker();
    // activated fires on a user's choice, not when refresh() calls setCurrentIndex(), so the two
    // cannot call each other in a loop.
    connect(typePicker_, &QComboBox::activated, this, [this](int row) {
        const QVariant value = typePicker_->itemData(row, Qt::UserRole);
        // A row without a type, as a section title is, leaves the model alone.
        if (value.isValid()) state_.setType(static_cast<KeyPairType>(value.toInt()));
    });
    toolbar->addLeading(labelledControl(Text::keyTypeTitle, typePicker_));
    std::vector<std::pair<KeyPairFormat, QString>> formats;
    for (const auto& row : keyPairFormatTable) formats.emplace_back(row.value, Text::formatTitle(row.value));
    formatTabs_ = new ModeTabs(std::move(formats), ModeBinding<KeyPairFormat>{
                                                       [this] { return state_.format(); },
                                                       [this](const KeyPairFormat& format) { state_.setFormat(format); }});
    formatTabs_->setAccessibleName(Text::formatAccessibleLabel);
    toolbar->addLeading(formatTabs_);
    comment_ = new CommentField;
    keepShort(comment_);
    comment_->setAccessibleName(Text::commentTitle);
    comment_->setPlaceholderText(Text::commentPlaceholder);
    comment_->setToolTip(Text::commentHelp);
    // Caps the growth the Preferred policy allows; the lower bound and the preferred width come
    // from CommentField.
    comment_->setMaximumWidth(220);
    comment_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // textEdited, unlike textChanged, stays silent on setText(), so refresh() can write the field
    // without setting the comment again.
    connect(comment_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setComment(text); });
    toolbar->addLeading(comment_);
    working_ = new WorkingLabel;
    toolbar->addTrailing(working_);
    generate_ = new ChromeButton(Text::generateSymbol);
    generate_->setShowsTitle(true);
    connect(generate_, &QAbstractButton::clicked, this, [this] { state_.generate(); });
    toolbar->addTrailing(generate_);
    return toolbar;
}

QWidget* SecurityKeyPairView::buildKeyContent() {
    keyContent_ = new QWidget;
    auto* keyColumn = new QVBoxLayout(keyContent_);
    keyColumn->setContentsMargins(0, 0, 0, 0);
    keyColumn->setSpacing(8);
    keyColumn->addWidget(buildKeyPanes(), 1);
    card_ = new ResultCard;
    fingerprint_ = new DataRow(Text::fingerprintLabel, QString(), DataRow::Layout::inlined(keyRowLabelWidth), true);
    key_ = new DataRow(Text::keyLabel, QString(), DataRow::Layout::inlined(keyRowLabelWidth), true);
    card_->addWidget(fingerprint_);
    card_->addWidget(key_);
    keyColumn->addWidget(card_);
    return keyContent_;
}

AdaptiveSplit* SecurityKeyPairView::buildKeyPanes() {
    OutputPaneOptions privateOptions;
    privateOptions.axLabel = Text::privateKeyAccessibleLabel;
    privateOptions.tool = Tool::keyPair;
    private_ = new OutputPane(Text::privateKeyTitle(state_.format()), privateOptions);
    OutputPaneOptions publicOptions;
    publicOptions.axLabel = Text::publicKeyAccessibleLabel;
    publicOptions.primary = true;
    publicOptions.tool = Tool::keyPair;
    public_ = new OutputPane(Text::publicKeyTitle(state_.format()), publicOptions);
    // The panes' Save buttons offer the key file names ssh-keygen writes.
    for (const bool isPrivate : {true, false}) {
        OutputPane* pane = isPrivate ? private_ : public_;
        QAbstractButton* save = pane->saveButton();
        // Removes the handlers connected to clicked with the button itself as receiver, so one
        // click does not run them beside the one below. Connections to other receivers stay.
        disconnect(save, &QAbstractButton::clicked, save, nullptr);
        // pane and isPrivate belong to one turn of the loop, so they are captured by value. The
        // format is read at the click, so the name follows the tab: an Ed25519 private key is
        // offered as id_ed25519 under OpenSSH and as private-key.pem under PEM.
        connect(save, &QAbstractButton::clicked, this, [this, pane, isPrivate] {
            // Needed before the dereference below, and it keeps an empty pane from being saved.
            if (!state_.material() || pane->text().isEmpty()) return;
            const std::string type = KeyPairEncoder::sshKeyType(*state_.material());
            const QString name = Text::keyFileName(state_.format(), isPrivate, type);
            if (isPrivate) savePrivateKey(pane->text(), name, window());
            else EditorFileCommands::save(pane->text(), name, window());
        });
    }
    split_ = IOSplit::make(private_, public_);
    return split_;
}

QuietEmptyState* SecurityKeyPairView::buildEmptyState() {
    empty_ = new QuietEmptyState(Text::keyPairEmptySymbol, Text::keyPairEmptyTitle);
    emptyGenerate_ = new SampleLink(Text::generateLink(state_.type()), [this] { state_.generate(); });
    empty_->addAction(emptyGenerate_);
    return empty_;
}

StatusLine* SecurityKeyPairView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// The model is held by reference and must outlive this view, since it is called here once more.
SecurityKeyPairView::~SecurityKeyPairView() {
    // Leaving the tool discards the key; the type, format and comment stay.
    state_.clearKey();
}

void SecurityKeyPairView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window is not a left tool, and neither is a screen moved
    // to another host and shown again at once (a snapshot, a new window
    // layout): only a screen still hidden when the event loop comes round
    // was left.
    if (event->spontaneous()) return;
    // Posted with this view as context, so Qt drops the call if the view is destroyed first. A
    // move that hides and shows the view within one turn of the event loop finds isVisible() true
    // and keeps the key; a switch to another tool finds it false and clears it.
    QMetaObject::invokeMethod(this, [this] {
        if (!isVisible()) state_.clearKey();
    }, Qt::QueuedConnection);
}

void SecurityKeyPairView::refresh() {
    const KeyPairType type = state_.type();
    const int row = pickerRow(type);
    if (typePicker_->currentIndex() != row) typePicker_->setCurrentIndex(row);
    typePicker_->setToolTip(Text::keyTypeNote(type));
    formatTabs_->refresh();
    // setText() puts the cursor at the end, so writing an equal text back while the user types in
    // the middle would make it jump.
    if (comment_->text() != state_.comment()) comment_->setText(state_.comment());

    const bool generating = state_.generating();
    working_->setVisible(generating);
    generate_->setTitle(Text::generateTitle(state_.material().has_value()));
    generate_->setAccessibleName(generate_->title());
    generate_->setToolTip(Text::generateHelp(type));
    generate_->setEnabled(!generating);
    shortcut_->setEnabled(!generating);
    emptyGenerate_->setText(Text::generateLink(type));
    emptyGenerate_->setToolTip(Text::generateLink(type));
    emptyGenerate_->setEnabled(!generating);

    // Kept in a non-const local so that its private strings can be wiped below.
    std::optional<KeyPairOutput> output = state_.encodedOutput();
    keyContent_->setVisible(output.has_value());
    empty_->setVisible(!output.has_value());
    if (output) {
        showKey(*output);
        // The private pane was given a QString copy, so the encoded strings can go now. Wiping
        // them ahead of showKey() would leave it nothing to show.
        secureWipe(output->privatePEM);
        secureWipe(output->openSSHPrivate);
    } else {
        // Hiding keyContent_ alone would leave the last key's text in the widgets.
        private_->setText(QString());
        public_->setText(QString());
        fingerprint_->setValue(QString());
        key_->setValue(QString());
    }

    StatusLineValues values;
    if (const auto seconds = state_.generationSeconds()) values.ok = Text::generatedText(Text::elapsedText(*seconds));
    values.errorText = state_.error();
    values.trailing = Text::keyPairTrailing;
    status_->setValues(std::move(values));
}

void SecurityKeyPairView::showKey(const KeyPairOutput& output) {
    const KeyPairFormat format = state_.format();
    private_->setTitle(Text::privateKeyTitle(format), Text::privateKeyAccessibleLabel);
    public_->setTitle(Text::publicKeyTitle(format), Text::publicKeyAccessibleLabel);
    const QString privateText = Text::privateKeyText(format, output);
    // changed does not say what changed, so this may run for an unchanged key; a pane's text is
    // replaced only when it differs.
    if (private_->text() != privateText) private_->setText(privateText);
    const QString publicText = Text::publicKeyText(format, output);
    if (public_->text() != publicText) public_->setText(publicText);
    fingerprint_->setValue(QString::fromStdString(output.fingerprint));
    // The SSH type is taken from the key itself, not from the picker's current choice. The test
    // guards the dereference, as material() may be empty.
    if (state_.material()) key_->setValue(Text::keyRowValue(output, KeyPairEncoder::sshKeyType(*state_.material())));
}

}  // namespace tinkerdesk

#include "moc_SecurityKeyPairView.cpp"
