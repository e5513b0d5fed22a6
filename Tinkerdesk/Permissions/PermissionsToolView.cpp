/*
 * Builds two bodies over one PermissionsState, an empty state and the calculator, and shows the
 * one that fits the current text. Control runs in a circle: the mode field, the presets, the grid,
 * the directory box and the umask panel write to the state, its changed() signal calls refresh(),
 * and refresh() parses the text again and puts the result into the widgets. Apart from that
 * circle, an event filter on the scroll area hands its width to arrange(), which puts the umask
 * panel beside the left column or under it.
 */
#include "Tinkerdesk/Permissions/PermissionsToolView.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Permissions/OctalHeading.h"
#include "Tinkerdesk/Permissions/PermissionMatrix.h"
#include "Tinkerdesk/Permissions/PermissionsText.h"
#include "Tinkerdesk/Permissions/UmaskPanel.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = PermissionsText;
namespace Type = vantrell::VantrellType;

QString qt(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The octal command: monospaced text on a faint rounded wash of the primary
// colour, 8 points in at the sides and 4 above and below.
class CommandChip final : public QLabel {
public:
    static constexpr qreal cornerRadius = 4;
    static constexpr qreal fillOpacity = 0.06;

    CommandChip() {
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setContentsMargins(8, 4, 8, 4);
        // Fixed in both directions, so the wash hugs the text instead of stretching with the row.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    // The wash goes down first and the text is drawn over it. The inner block destroys the painter
    // before QLabel::paintEvent() opens its own, because a widget can have only one active painter
    // at a time.
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ChromeStyle::themed(vantrell::VantrellThemeToken::text, this, fillOpacity));
            painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        }
        QLabel::paintEvent(event);
    }
};

QVBoxLayout* column(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QLabel* plainLabel() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A label whose text stays the same is left alone, so a selection the user made in it survives a
// refresh that changed something else.
void setTextIfChanged(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

QFont headingFont() {
    const vantrell::VantrellTypeSpec heading{PermissionsToolView::headingSize, vantrell::VantrellFontWeight::semibold,
                                          vantrell::VantrellFontDesign::monospaced, 52, 0, false};
    return heading.font();
}

QFont headingSymbolicFont() {
    QFont font = ChromeStyle::displayMonoSpec().font();
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

// The order matters. The bar and both bodies must exist before recolor() and refresh(), which use
// their widgets without null checks. The closing refresh() is what fills the widgets and hides one
// of the bodies, since changed() has not been emitted for the values the state already holds.
PermissionsToolView::PermissionsToolView(PermissionsState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildModeBar());

    // The empty state of a text that is no mode, or the calculator.
    invalidBody_ = makeInvalidBody();
    screen->addContent(invalidBody_, 1);
    validBody_ = makeValidBody();
    screen->addContent(validBody_, 1);

    recolor();
    connect(&state_, &PermissionsState::changed, this, &PermissionsToolView::refresh);
    refresh();
}

PermissionsToolView::~PermissionsToolView() = default;

QWidget* PermissionsToolView::buildModeBar() {
    const MonoInputRow barParts =
        makeMonoInputRow(this, state_.input(), [this](const QString& text) { state_.setInput(text); }, barSpacing);
    QWidget* bar = barParts.row;
    QHBoxLayout* barLine = barParts.line;
    input_ = barParts.field;
    input_->setPlaceholderText(Text::modePlaceholder);
    input_->setAccessibleName(Text::modeAccessibleLabel);
    keepShort(input_);
    input_->setMaximumWidth(maximumFieldWidth);

    presets_ = new QPushButton(Text::presetsTitle);
    presets_->setFont(Type::font(Type::Style::footnote));
    presets_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    presetsMenu_ = new QMenu(presets_);
    for (const QString& preset : Text::presets) {
        QAction* action = presetsMenu_->addAction(preset);
        // A preset is handled like typed text: it only sets the state's input, and refresh() then
        // copies it into the field. Picking the preset already shown changes nothing.
        connect(action, &QAction::triggered, this, [this, preset] { state_.setInput(preset); });
    }
    presets_->setMenu(presetsMenu_);
    barLine->addWidget(presets_, 0, Qt::AlignVCenter);
    barLine->addStretch(0);
    return bar;
}

QWidget* PermissionsToolView::makeInvalidBody() {
    auto* body = new QWidget;
    QVBoxLayout* layout = column(body, 8);
    emptyState_ = new QuietEmptyState(Text::invalidSymbol, Text::invalidTitle);
    layout->addWidget(emptyState_, 1);
    status_ = new StatusLine;
    layout->addWidget(status_);
    return body;
}

QScrollArea* PermissionsToolView::makeValidBody() {
    QScrollArea* scroll = makeVerticalScroll();
    scroll->setAccessibleName(QStringLiteral("Permissions"));
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    QVBoxLayout* contentLayout = column(content, 0);
    auto* columnsHost = new QWidget;
    columns_ = new QBoxLayout(QBoxLayout::LeftToRight, columnsHost);
    columns_->setContentsMargins(0, 0, 0, 0);
    columns_->setSpacing(columnsSpacing);
    contentLayout->addWidget(columnsHost);
    contentLayout->addStretch(1);

    // The left column.
    leftColumn_ = new QWidget;
    QVBoxLayout* left = column(leftColumn_, columnSpacing);

    auto* heading = new QWidget;
    auto* headingLine = new QHBoxLayout(heading);
    headingLine->setContentsMargins(0, 0, 0, 0);
    headingLine->setSpacing(headingSpacing);
    octal_ = new OctalHeading;
    octal_->setFont(headingFont());
    octal_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    symbolic_ = plainLabel();
    symbolic_->setFont(headingSymbolicFont());
    symbolic_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    headingLine->addWidget(octal_, 0, Qt::AlignBottom);
    headingLine->addWidget(symbolic_, 0, Qt::AlignBottom);
    headingLine->addStretch(1);
    // Reads the fonts of both labels, so it has to come after the setFont() calls above.
    alignHeadingBaselines();
    left->addWidget(heading);

    // A click in the grid replaces the whole input with octal digits, even if the user had typed
    // an expression. With "u+x" in the field the grid shows 0744; ticking group write makes the
    // mode 0764, and that octal text becomes the new input. The grid gets the mode back through
    // refresh().
    matrix_ = new PermissionMatrix([this](UnixPermissions mode) { state_.setInput(qt(mode.octal())); });
    left->addWidget(matrix_, 0, Qt::AlignLeft);

    directory_ = new QCheckBox(Text::directoryTitle);
    // Carries the user's toggles to the state. The opposite direction, in refresh(), blocks this
    // signal.
    connect(directory_, &QCheckBox::toggled, this, [this](bool on) { state_.setDirectory(on); });
    left->addWidget(directory_, 0, Qt::AlignLeft);

    explanation_ = plainLabel();
    explanation_->setWordWrap(true);
    Type::apply(explanation_, Type::Style::callout);
    explanation_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    left->addWidget(explanation_);

    // The command row wraps rather than clip when the column is narrow.
    auto* commands = new QWidget;
    auto* commandFlow = new ToolBarFlowLayout(commandSpacing, 4, commands);
    commandFlow->setContentsMargins(0, 0, 0, 0);
    octalCommand_ = new CommandChip;
    Type::apply(octalCommand_, Type::Style::mono);
    commandFlow->addWidget(octalCommand_);
    copy_ = new CopyButton(QString(), true, Text::copyAxName, false);
    copy_->setLook(ChromeButton::Look::borderless);
    commandFlow->addWidget(copy_);
    symbolicCommand_ = plainLabel();
    Type::apply(symbolicCommand_, Type::Style::monoSmall);
    commandFlow->addWidget(symbolicCommand_);
    left->addWidget(commands);

    // The umask panel.
    umask_ = new UmaskPanel([this] { return state_.umask(); }, [this](const QString& text) { state_.setUmask(text); });

    columns_->addWidget(leftColumn_, 1);
    columns_->addWidget(umask_, 0, Qt::AlignTop);

    scroll->setWidget(content);
    // The width that counts is the scroll area's own, so its resize events are watched here and
    // not those of the content inside it.
    scroll->installEventFilter(this);
    return scroll;
}

bool PermissionsToolView::eventFilter(QObject* watched, QEvent* event) {
    // While makeValidBody() is still running validBody_ is null, so no event matches before the
    // columns are complete. The event is only observed: the base class's answer lets it go on to
    // the scroll area.
    if (watched == validBody_ && event->type() == QEvent::Resize) arrange(validBody_->width());
    return QWidget::eventFilter(watched, event);
}

// Switches between the two arrangements at sideBySideWidth: 600 puts the panel beside the column,
// 599 puts it underneath. The early return leaves the layout alone while a resize stays on one
// side of that limit. It relies on sideBySide_ starting as true, which matches the left-to-right
// layout, stretch and alignment that makeValidBody() sets up.
void PermissionsToolView::arrange(int width) {
    const bool sideBySide = width >= sideBySideWidth;
    if (sideBySide == sideBySide_) return;
    sideBySide_ = sideBySide;
    columns_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Beside the panel the left column fills its cell and takes the spare width. Stacked, the
    // stretch factor would act on the height instead, so it drops to 0 and the column stays at the
    // top with its full width.
    columns_->setAlignment(leftColumn_, sideBySide ? Qt::Alignment() : Qt::Alignment(Qt::AlignTop));
    columns_->setStretchFactor(leftColumn_, sideBySide ? 1 : 0);
    columns_->setAlignment(umask_, sideBySide ? Qt::AlignTop : Qt::AlignLeft);
}

void PermissionsToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
    // The descents depend on the fonts, so the lift has to be measured again when a font change
    // arrives.
    if (event->type() == QEvent::FontChange) alignHeadingBaselines();
}

void PermissionsToolView::recolor() {
    // The accent's deep shade; on a dark window it stands below 3:1, so
    // there it is lightened, keeping its hue, until it reads.
    const QColor window = ChromeStyle::themed(vantrell::VantrellThemeToken::background, this);
    ChromeStyle::setTextColor(octal_, ReadableColor::against(vantrell::VantrellAccent::tinkerdesk().dark, window));
    ChromeStyle::setTextColor(symbolic_, ChromeStyle::themed(vantrell::VantrellThemeToken::text, this));
    const QColor muted = ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this);
    ChromeStyle::setTextColor(explanation_, muted);
    ChromeStyle::setTextColor(symbolicCommand_, muted);
}

// The two heading texts share their first baseline: the smaller one sits
// above the bottom by the difference of the descents.
void PermissionsToolView::alignHeadingBaselines() {
    // Both labels are aligned to the bottom of the row, which lines up their lower edges but not
    // their baselines. With descents of 11 and 4, for example, the smaller text needs a bottom
    // margin of 7.
    const int lift = QFontMetrics(octal_->font()).descent() - QFontMetrics(symbolic_->font()).descent();
    // The floor of 0 covers a symbolic font whose descent is the larger one, where the difference
    // would be negative.
    symbolic_->setContentsMargins(0, 0, 0, std::max(0, lift));
}

// Brings every widget in line with the state. It may run at any time after construction and writes
// nothing back to the state.
void PermissionsToolView::refresh() {
    // Typing reaches this line too, with the field already holding the new text. Calling setText()
    // then would throw the cursor to the end in the middle of an edit.
    if (input_->text() != state_.input()) input_->setText(state_.input());
    const Expected<UnixPermissions, QString> parsed = state_.parsed();
    invalidBody_->setVisible(!parsed);
    validBody_->setVisible(parsed.has_value());
    // Only the status line is updated for a text that is no mode. The hidden calculator keeps its
    // last values until the next valid text, when the lines below rewrite them before anyone sees
    // the old ones.
    if (!parsed) {
        StatusLineValues status;
        status.errorText = parsed.error();
        status_->setValues(status);
        return;
    }
    const UnixPermissions mode = *parsed;
    const bool directory = state_.directory();
    octal_->setDigits(qt(mode.octal()));
    setTextIfChanged(symbolic_, Text::headingSymbolic(mode, directory));
    matrix_->setPermissions(mode);
    if (directory_->isChecked() != directory) {
        // The box is following the state here, so toggled must not fire as if the user had
        // clicked. The earlier blocking state is put back afterwards rather than simply switched
        // off, which keeps a block set by a caller in force.
        const bool blocked = directory_->blockSignals(true);
        directory_->setChecked(directory);
        directory_->blockSignals(blocked);
    }
    setTextIfChanged(explanation_, qt(mode.explanation()));
    setTextIfChanged(octalCommand_, Text::octalCommand(mode, directory));
    copy_->setCopyText(Text::copiedCommand(mode));
    setTextIfChanged(symbolicCommand_, Text::symbolicCommand(mode));
    // The panel has no connection to the state, so a changed umask reaches its lines through this
    // call. An invalid mode skips it, but then the panel is hidden along with the rest of the
    // calculator.
    umask_->refresh();
}

}  // namespace tinkerdesk

#include "moc_PermissionsToolView.cpp"
