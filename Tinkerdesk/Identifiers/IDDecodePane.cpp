/*
 * Shows the outcome of decoding one identifier from shared options, a stored decode result and a
 * saved preference for the conversions section. Typing, Paste, Clear and the sample links write
 * the input text into the options, whose change signal leads to refresh, which copies state into
 * the widgets. The result arrives separately through setDecoded, which ends in the same refresh,
 * so between the two the pane can still show the previous result. Parts that are seldom needed are
 * built on demand by accessors that refresh calls, and the result rows are rebuilt when the
 * decoded value differs from the one last built.
 */
#include "Tinkerdesk/Identifiers/IDDecodePane.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Leaves the icon out because it depends on the theme colour; recolor sets it later.
QPushButton* headerButton(const QString& title, const QString& accessibleName) {
    auto* button = new QPushButton(title);
    button->setAccessibleName(accessibleName);
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// Nine pixels tall with the line at y = 4, which leaves 4 empty pixels above and 4 below. The
// colour is resolved during painting, so a repaint after a theme change picks up the new one.
class PaddedDivider final : public QWidget {
public:
    PaddedDivider() { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 4, width(), 1),
                         vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::separator, this));
    }
};

}  // namespace

// Both references are kept for the pane's lifetime, so the objects behind them must outlive it.
IDDecodePane::IDDecodePane(IDToolOptions& extras, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), extras_(extras), defaults_(defaults) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    header_ = new PaneHeader(IDText::decodeTitle);
    paste_ = headerButton(IDText::pasteTitle, IDText::pasteAccessibleLabel);
    paste_->setToolTip(IDText::pasteHelp);
    connect(paste_, &QPushButton::clicked, this, [this] {
        Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> text) { pasteText(text); });
    });
    header_->addTrailing(paste_);
    clear_ = headerButton(IDText::clearTitle, IDText::clearAccessibleLabel);
    connect(clear_, &QPushButton::clicked, this, [this] { extras_.setDecodeInput(QString()); });
    header_->addTrailing(clear_);
    column->addWidget(header_);

    field_ = new QLineEdit;
    field_->setPlaceholderText(IDText::decodePlaceholder);
    field_->setAccessibleName(IDText::decodeAccessibleLabel);
    field_->setFont(ChromeStyle::codeFont());
    keepShort(field_);
    // textEdited fires for user edits but not for setText, so refresh can write the field without
    // sending the text back into the options.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { extras_.setDecodeInput(text); });
    column->addWidget(field_);

    auto* content = new QWidget;
    stack_ = new QVBoxLayout(content);
    stack_->setContentsMargins(0, 0, 0, 0);
    empty_ = new QuietEmptyState(QStringLiteral("number"), IDText::emptyTitle);
    const std::pair<QString, IDKind> samples[] = {
        {QStringLiteral("UUID v7"), IDKind::uuidV7}, {QStringLiteral("ULID"), IDKind::ulid},
        {QStringLiteral("ObjectId"), IDKind::objectID}};
    // Each link keeps its own copy of the kind, since the click comes long after the loop has
    // ended. When no sample can be made the input stays as it is.
    for (const auto& [title, kind] : samples)
        empty_->addAction(new SampleLink(title, [this, kind = kind] {
            if (const auto made = IDText::sampleIdentifier(kind)) extras_.setDecodeInput(*made);
        }));
    stack_->addWidget(empty_);
    column_ = column;
    column->addWidget(new EditorBox(content), 1);

    statusLine_ = new StatusLine;
    column->addWidget(statusLine_);

    connect(&extras_, &IDToolOptions::changed, this, &IDDecodePane::refresh);
    // The preference can change from outside this pane too. conversions_ is null until the first
    // successful result has been built, hence the check.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == IDText::showConversionsKey && conversions_) conversions_->refresh();
    });
    // These come last because they use the widgets made above: recolor the two header buttons,
    // refresh also the field, empty state and status line.
    recolor();
    refresh();
}

bool IDDecodePane::showsConversions() const { return defaults_.boolValue(IDText::showConversionsKey); }

// A missing text leaves the input alone, while a blank one trims to an empty input and so clears
// it. For example, "  abc\n" becomes "abc".
void IDDecodePane::pasteText(const std::optional<QString>& text) {
    if (!text) return;
    extras_.setDecodeInput(text->trimmed());
}

// Refreshes even when the result equals the previous one: the rows are then kept, but the status
// text is worked out again against the new time.
void IDDecodePane::setDecoded(std::optional<IDDecodeResult> decoded, IDTimePoint now) {
    decoded_ = std::move(decoded);
    now_ = now;
    refresh();
}

// The epoch tabs, the unknown-format state and the result are each seen only
// with their kind of result, so each is made the first time it is shown (or
// asked for) and kept from then on.
ModeTabs* IDDecodePane::epochTabs() {
    // With the header at index 0 and the field at 1, the tabs go in at 2 and push the result box
    // to 3.
    if (!epochs_) {
        std::vector<std::pair<SnowflakeEpoch, QString>> epochs;
        for (const auto& row : snowflakeEpochTable()) epochs.emplace_back(row.value, IDText::epochLabel(row.value));
        epochs_ = new ModeTabs(std::move(epochs),
                               ModeBinding<SnowflakeEpoch>{[this] { return extras_.snowflakeEpoch(); },
                                                           [this](const SnowflakeEpoch& e) { extras_.setSnowflakeEpoch(e); }});
        epochs_->setToolTip(IDText::epochHelp);
        epochs_->setAccessibleName(IDText::epochAccessibleLabel);
        // Under the field, where it stands when shown.
        column_->insertWidget(column_->indexOf(field_) + 1, epochs_, 0, Qt::AlignLeft);
        // A layout shows a child added under a visible parent unless it was hidden explicitly.
        // Hiding it here leaves the decision to refresh.
        epochs_->hide();
        epochs_->refresh();
    }
    return epochs_;
}

QuietEmptyState* IDDecodePane::unknownState() {
    if (!unknown_) {
        unknown_ = new QuietEmptyState(QStringLiteral("questionmark.circle"), IDText::unknownTitle);
        stack_->addWidget(unknown_);
        unknown_->hide();
    }
    return unknown_;
}

QScrollArea* IDDecodePane::resultView() {
    if (!result_) {
        result_ = new QScrollArea;
        result_->setFrameShape(QFrame::NoFrame);
        result_->setWidgetResizable(true);
        // A permanent scroll bar keeps the row width the same whether or not the rows fit.
        result_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        result_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        result_->setAutoFillBackground(false);
        result_->viewport()->setAutoFillBackground(false);
        stack_->addWidget(result_);
        result_->hide();
    }
    return result_;
}

// Runs for option changes as well as new results, so it must be harmless to repeat. decoded_ has
// three states: nothing, a value or an error. They map to the empty state, the result view and the
// unknown state, with exactly one of these showing.
void IDDecodePane::refresh() {
    // setText moves the cursor to the end, so matching text is left alone; otherwise typing in the
    // middle of the field would lose its place.
    if (field_->text() != extras_.decodeInput()) field_->setText(extras_.decodeInput());
    clear_->setEnabled(!extras_.decodeInput().isEmpty());
    const bool success = decoded_ && bool(*decoded_);
    header_->setDetail(success ? std::optional<QString>(qt((*decoded_)->title)) : std::nullopt);
    const bool snowflake = success && (*decoded_)->kind == DecodedIDKind::snowflake;
    // The first Snowflake result creates the tabs; from then on they are kept in step even while
    // hidden.
    if (snowflake || epochs_) {
        epochTabs()->setVisible(snowflake);
        epochs_->refresh();
    }
    empty_->setVisible(!decoded_);
    if (decoded_ && !success) unknownState()->show();
    else if (unknown_) unknown_->hide();
    // This has to precede rebuildResult, which uses result_ directly and relies on it having been
    // made.
    if (success) resultView()->show();
    else if (result_) result_->hide();
    StatusLineValues status;
    if (success) {
        // Skipping an equal value keeps the scroll position and row widgets through unrelated
        // refreshes. shown_ survives a failed decode, so going from one identifier to bad input
        // and back reuses the rows.
        if (!shown_ || *shown_ != **decoded_) rebuildResult(**decoded_);
        status.ok = IDText::statusText(**decoded_, now_);
    } else if (decoded_) {
        // A string_view need not end in a null character, so its length is passed along.
        const std::string_view message = errorDescription(decoded_->error());
        status.errorText = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    }
    statusLine_->setValues(std::move(status));
}

// structure_, fieldRows_ and conversions_ point into the body, so they are replaced here along
// with it. Pointers taken from their accessors before a rebuild must not be used after it.
void IDDecodePane::rebuildResult(const DecodedID& decoded) {
    shown_ = decoded;
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(4);
    structure_ = new PaneHeader(IDText::structureTitle, IDText::structureDetail(decoded));
    rows->addWidget(structure_);
    fieldRows_.clear();
    for (const IDField& field : decoded.fields) {
        auto* row = new DataRow(qt(field.label), qt(field.value), DataRow::Layout::stacked(), field.isCode);
        rows->addWidget(row);
        fieldRows_.push_back(row);
    }
    rows->addWidget(new PaddedDivider);
    // The builder below owns a copy because decoded refers into decoded_, which the next
    // setDecoded replaces.
    const std::vector<IDField> conversions = decoded.conversions;
    // The expanded state is read from and written to the defaults, not held here, so it carries
    // over when the next identifier rebuilds the body.
    conversions_ = new DisclosureSection(
        IDText::conversionsTitle, QString::number(conversions.size()), [this] { return showsConversions(); },
        [this](bool expanded) { defaults_.setValue(IDText::showConversionsKey, expanded); },
        [conversions]() -> QWidget* {
            auto* list = new QWidget;
            auto* layout = new QVBoxLayout(list);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(4);
            for (const IDField& field : conversions)
                layout->addWidget(new DataRow(qt(field.label), qt(field.value), DataRow::Layout::stacked(), true));
            return list;
        });
    rows->addWidget(conversions_);
    // The scroll area stretches the body to its own height; this takes up the spare space so that
    // short results stay at the top.
    rows->addStretch(1);
    result_->setWidget(body);  // deletes the previous body
}

void IDDecodePane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

// The icons are made in one fixed colour, so they have to be made again after a restyle.
void IDDecodePane::recolor() {
    const QColor text = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, this);
    paste_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("doc.on.clipboard"), text));
    clear_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("xmark.circle"), text));
}

}  // namespace tinkerdesk

#include "moc_IDDecodePane.cpp"
