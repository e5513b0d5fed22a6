/*
 * Shows the JSON-LD screen: a tool bar, the form, the validation pane and the code pane, over one
 * builder model and one pack text. Tool bar actions change the model through setModel, the sync
 * carries changes between model and text, and refresh copies the model into the controls.
 * Separately, a new input revision starts validate, whose report ends in refreshValidation. The
 * split makes the validation and code panes through callbacks, so header_ and code_ are tested for
 * null before use. Issue rows are pooled and made in batches as the pane scrolls.
 */
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/WebPack/WebSchemaView.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebSchemaForm.h"
#include "Tinkerdesk/WebPack/WebSchemaText.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {
namespace Type = vantrell::VantrellType;
namespace Text = WebSchemaText;
using vantrell::VantrellThemeToken;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

const QString scriptToggleHelp = QStringLiteral("Output a ready-to-paste <script type=\"application/ld+json\"> block");

// The UTF-8 length that picks the timing rule, without converting a text
// that is over the threshold on any count (each unit takes a byte at least).
std::size_t timingSize(const QString& text) {
    if (std::size_t(text.size()) > liveComputeWaitThreshold) return std::size_t(text.size());
    // Under the threshold the unit count is not enough: a text of "é" takes two bytes per unit, so
    // it can be over by bytes while under by units.
    return std::size_t(text.toUtf8().size());
}
}  // namespace

// --- Issue row

WebSchemaIssueRow::WebSchemaIssueRow(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    icon_ = new QLabel(this);
    icon_->setFixedSize(14, 14);
    // A screen reader loses nothing here, since the row's accessible name already starts with the
    // severity.
    hideFromAccessibility(icon_);
    auto* texts = new QWidget(this);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    message_ = new QLabel(texts);
    // Without this QLabel would guess the format, and a message holding something like "<b>" could
    // be drawn as markup instead of being shown as written. The path label is set the same way.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    Type::apply(message_, Type::Style::callout);
    path_ = new QLabel(texts);
    path_->setTextFormat(Qt::PlainText);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Type::apply(path_, Type::Style::monoSmall);
    column->addWidget(message_);
    column->addWidget(path_);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addWidget(texts, 1);
}

void WebSchemaIssueRow::setIssue(const JSONLDIssue& issue, bool showsPath) {
    // Set before the early return, because it depends on the whole report and not on this issue:
    // the same issue can come back with its path now shown or hidden.
    path_->setVisible(showsPath);
    if (issue_ && *issue_ == issue) return;
    issue_ = issue;
    message_->setText(QString::fromStdString(issue.message));
    path_->setText(QString::fromStdString(issue.path));
    setAccessibleName(Text::issueAccessibleLabel(issue));
    restyle();
}

// The icon is a pixmap with its colour painted in, so it does not follow a change of theme by
// itself and has to be drawn again.
void WebSchemaIssueRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void WebSchemaIssueRow::restyle() {
    // A style event can arrive before the row has been given an issue, and then there is no
    // severity to draw.
    if (!issue_) return;
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    QColor color = secondary;
    if (issue_->severity == JSONLDIssue::Severity::error) color = ChromeStyle::systemRed(dark);
    if (issue_->severity == JSONLDIssue::Severity::warning) color = ChromeStyle::systemOrange(dark);
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(Text::severitySymbol(issue_->severity), 14,
                                                       vantrell::VantrellStyle::symbolColor(color, this),
                                                       vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    ChromeStyle::setTextColor(path_, secondary);
}

// --- Screen

WebSchemaView::WebSchemaView(PackToolState& pack, WebBuilderModel<JSONLDForm>& builder,
                             vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), pack_(pack), builder_(builder), defaults_(defaults) {
    // Both constructors make the task before build, because build ends in validate, which already
    // uses it.
    task_ = new LiveComputeTask(this);
    build();
}

WebSchemaView::WebSchemaView(PackToolState& pack, WebBuilderModel<JSONLDForm>& builder,
                             vantrell::VantrellDefaults& defaults, LiveComputePool& pool,
                             std::chrono::milliseconds quietPeriod, QWidget* parent)
    : QWidget(parent), pack_(pack), builder_(builder), defaults_(defaults) {
    task_ = new LiveComputeTask(pool, quietPeriod, this);
    build();
}

WebSchemaView::~WebSchemaView() = default;

// Runs once, from either constructor, and its order matters. The widgets and connections come
// first, then the sync is attached, and the closing refresh and validate fill whatever panes exist
// by then. The two ready signals do the same for a pane made later.
void WebSchemaView::build() {
    // The generator reads the setting at the moment of each call.
    sync_ = new WebBuilderSync<JSONLDForm>(
        pack_, builder_, [](std::string_view text) { return JSONLDSchema::parseForm(text); },
        [this](const JSONLDForm& form) { return generate(form); }, webBuilderDeferral(), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    auto* bar = new ToolBarRow(screen);
    type_ = new QComboBox;
    for (const JSONLDType type : JSONLDType::allCases()) type_->addItem(qt(type.title()));
    type_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    type_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    type_->setAccessibleName(QStringLiteral("Type"));
    type_->setToolTip(QStringLiteral("schema.org type to generate"));
    // activated fires only for a choice made by the user, so the setCurrentIndex in refresh does
    // not come back here as a change of type. The index is a position in allCases, the order in
    // which the items were added.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        const auto cases = JSONLDType::allCases();
        if (index >= 0 && std::size_t(index) < cases.size()) chooseType(cases[std::size_t(index)]);
    });
    bar->addLeading(labelledControl(QStringLiteral("Type"), type_));

    script_ = new QCheckBox(QStringLiteral("Wrap in <script>"), bar);
    // The tip names a tag: escaped, so it is read as text and never as markup.
    script_->setToolTip(QStringLiteral("<qt>") + scriptToggleHelp.toHtmlEscaped() + QStringLiteral("</qt>"));
    connect(script_, &QCheckBox::toggled, this, [this](bool on) { setScriptTag(on); });
    bar->addTrailing(script_);

    formMenu_ = new QToolButton(bar);
    formMenu_->setText(QStringLiteral("Form"));
    formMenu_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    formMenu_->setAutoRaise(true);
    formMenu_->setPopupMode(QToolButton::InstantPopup);
    // Drawn again at each change of theme, so a dark one does not keep the light one's ink.
    ThemedPixmap::keepIcon(formMenu_, [](const QAbstractButton* button) {
        return vantrell::VantrellSymbols::icon(QStringLiteral("list.bullet.rectangle"),
                                               ChromeStyle::themed(VantrellThemeToken::text, button));
    });
    auto* menu = new QMenu(formMenu_);
    loadExample_ = menu->addAction(QStringLiteral("Load Example"));
    clearForm_ = menu->addAction(QStringLiteral("Clear Form"));
    connect(loadExample_, &QAction::triggered, this, &WebSchemaView::loadExample);
    connect(clearForm_, &QAction::triggered, this, &WebSchemaView::clearForm);
    formMenu_->setMenu(menu);
    bar->addTrailing(formMenu_);
    screen->addContent(bar);

    form_ = new WebSchemaForm(builder_);
    split_ = new WebBuilderSplit(
        controlsWidth, form_,
        [this](QWidget* parent) {
            auto* pane = new QWidget(parent);
            auto* column = new QVBoxLayout(pane);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(4);
            header_ = new PaneHeader(QStringLiteral("Validation"), std::nullopt, pane);
            column->addWidget(header_);
            QScrollArea* scroll = makeVerticalScroll();
            scroll->setAccessibleName(QStringLiteral("Validation"));
            scroll->setParent(pane);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            auto* content = new QWidget;
            auto* contentLayout = new QVBoxLayout(content);
            contentLayout->setContentsMargins(0, 0, 0, 0);
            contentLayout->setSpacing(0);
            empty_ = new QuietEmptyState(QStringLiteral("list.bullet.clipboard"), QString::fromUtf8(Text::emptyTitle),
                                         content);
            empty_->setMinimumHeight(100);
            clean_ = new QuietEmptyState(QStringLiteral("checkmark.seal"), QString::fromUtf8(Text::cleanTitle), content);
            clean_->setMinimumHeight(100);
            card_ = new ResultCard(content);
            contentLayout->addWidget(empty_);
            contentLayout->addWidget(clean_);
            contentLayout->addWidget(card_);
            contentLayout->addStretch(1);
            scroll->setWidget(content);
            scroll->setWidgetResizable(true);
            column->addWidget(scroll, 1);
            issuesScroll_ = scroll;
            connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &WebSchemaView::issuesScrolled);
            return pane;
        },
        [this](QWidget* parent) {
            code_ = new WebCodeTabs(PackScreenParts::mainText(pack_),
                                    QStringLiteral("JSON-LD"), scriptTag() ? SyntaxLanguage::html : SyntaxLanguage::json,
                                    {}, WebCode::ownTextOnly(), parent);
            return code_;
        },
        screen);
    screen->addContent(split_, 1);
    // Finds the scroll area that holds the form, which is known only once the split has placed it.
    // The form needs it to make list entry rows as the column scrolls; the nearest enclosing area
    // is taken.
    for (QWidget* up = form_->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            form_->setScrollArea(area);
            break;
        }
    }
    status_ = new StatusLine(screen);
    screen->addContent(status_);

    connect(split_, &WebBuilderSplit::previewReady, this, [this] { refreshValidation(); });
    connect(split_, &WebBuilderSplit::codeReady, this, [this] { refresh(); });
    connect(&builder_, &WebBuilderModelBase::modelChanged, this, &WebSchemaView::refresh);
    connect(&builder_, &WebBuilderModelBase::parseErrorChanged, this, &WebSchemaView::refresh);
    // The signal alone does not tell whether the text is new, so the revision is compared: a
    // change that leaves the input as it was refreshes the code pane but starts no second
    // validation of the same text.
    connect(&pack_, &PackToolState::changed, this, [this] {
        if (code_) code_->refresh();
        if (!validatedRevision_ || *validatedRevision_ != pack_.inputRevision()) validate();
    });
    // Has to come before the search below, which finds the probe among this screen's direct
    // children.
    sync_->attach(this);
    // The sync's first-frame probe is a 1 × 1 point laid over the screen on purpose.
    for (auto* probe : findChildren<FrameDrawnSignal*>(Qt::FindDirectChildrenOnly)) LayoutIntent::markFloats(probe);
    refresh();
    validate();
}

bool WebSchemaView::scriptTag() const { return storedBool(defaults_, Text::scriptTagSettingKey, false); }

std::string WebSchemaView::generate(const JSONLDForm& form) const { return JSONLDSchema::generate(form, scriptTag()); }

void WebSchemaView::setScriptTag(bool on) {
    if (on == scriptTag()) return;
    // Stored before generate is called, as generate reads the setting back through scriptTag. In
    // the other order the text would be written with the old wrapping.
    defaults_.setValue(Text::scriptTagSettingKey, on);
    // The text depends on the setting too: write it again, which replaces a
    // text that did not read by the form's own.
    builder_.commit(QString::fromStdString(generate(builder_.model())), pack_);
    // The setting is no part of the model, so the check box and the code pane's language are
    // brought up to date here directly.
    refresh();
}

// Replaces the whole model, including what was typed, by the sample of the type now chosen.
void WebSchemaView::loadExample() { builder_.setModel(JSONLDSchema::sampleForm(builder_.model().type)); }

void WebSchemaView::clearForm() {
    JSONLDForm cleared;
    // The type is carried over, since a new form would otherwise bring its default type and switch
    // the screen away from the one being edited.
    cleared.type = builder_.model().type;
    builder_.setModel(std::move(cleared));
}

// Copies the form and changes only its type, so the values and list entries already typed go along
// into the new model.
void WebSchemaView::chooseType(JSONLDType type) {
    JSONLDForm next = builder_.model();
    next.type = type;
    builder_.setModel(std::move(next));
}

// The pool can be longer or shorter than the report. With 40 pooled rows and 3 issues this gives
// the first 3, the rest being hidden leftovers; with 40 rows and 500 issues it gives the 40 made
// so far.
std::vector<WebSchemaIssueRow*> WebSchemaView::issueRows() const {
    std::vector<WebSchemaIssueRow*> out;
    const std::size_t count = report_ ? report_->issues.size() : 0;
    for (std::size_t i = 0; i < count && i < rowPool_.size(); ++i) out.push_back(rowPool_[i]);
    return out;
}

// Copies the model and the script setting into the controls. It runs after each model or parse
// error change, so it touches the combo box and check box only where they differ.
void WebSchemaView::refresh() {
    const JSONLDForm& form = builder_.model();
    const auto cases = JSONLDType::allCases();
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i] == form.type && type_->currentIndex() != int(i)) type_->setCurrentIndex(int(i));
    const bool wrapped = scriptTag();
    if (script_->isChecked() != wrapped) {
        // Unlike the combo box's activated, toggled also fires when the code sets the state.
        // Blocking it keeps setScriptTag for clicks by the user.
        const QSignalBlocker block(script_);
        script_->setChecked(wrapped);
    }
    if (code_) code_->inputPane()->setLanguage(wrapped ? SyntaxLanguage::html : SyntaxLanguage::json);
    form_->refresh();
    // The type shown is the earlier item's while the text is too large to read.
    type_->setEnabled(form_->describesText());
}

// Checks the current text and shows the outcome. The earlier report is kept until the new one
// arrives, so the pane does not go empty while a large text is checked; only a blank text clears
// it at once.
void WebSchemaView::validate() {
    // Noted before the work starts, so a further change signal for this same revision does not
    // begin it again.
    validatedRevision_ = pack_.inputRevision();
    const QString text = pack_.input();
    if (isBlankBuilderText(text)) {
        // Nothing to check: a run still waiting or computing is dropped.
        task_->cancel();
        report_.reset();
        working_ = false;
        refreshValidation();
        return;
    }
    const std::size_t size = timingSize(text);
    // Uses the same size that is handed to run, so the "Working…" note and the task's timing rest
    // on one number. It is set ahead of run, so that the result callback has the last word on the
    // flag whenever it comes.
    working_ = liveComputeWaits(size);
    task_->run(
        size,
        [text] {
            const QByteArray utf8 = text.toUtf8();
            return JSONLDSchema::validate(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        },
        [this](JSONLDReport report) {
            report_ = std::move(report);
            working_ = false;
            refreshValidation();
        });
    refreshValidation();
}

// Brings the status line and the validation pane in line with report_ and working_. At most one of
// the empty note, the clean note and the card is shown: no report, a report without issues, or a
// report with some.
void WebSchemaView::refreshValidation() {
    // The status line exists from build on, so it is set before the return for a pane not made
    // yet; previewReady calls this again to fill that pane.
    status_->setValues(Text::statusValues(report_, working_));
    if (!header_) return;
    header_->setDetail(Text::headerDetail(report_));
    const bool none = !report_;
    const bool clean = report_ && report_->issues.empty();
    empty_->setVisible(none);
    clean_->setVisible(clean);
    // Rows change while the card is hidden, so the layout runs once, not
    // once per row; a report of thousands of issues makes its rows as the
    // pane scrolls towards them.
    card_->hide();
    const std::size_t count = report_ ? report_->issues.size() : 0;
    // Limits the rows to the issues there are. With 30 rows in the pool, 100 wanted and 70 issues,
    // made is 70 and the loop adds 40; with 10 issues it adds none.
    const std::size_t made = std::min(count, std::max(rowsWanted_, rowPool_.size()));
    while (rowPool_.size() < made) {
        auto* row = new WebSchemaIssueRow(card_);
        card_->addWidget(row);
        rowPool_.push_back(row);
    }
    const bool unread = report_ && Text::isReadingFailure(*report_);
    // Rows past the report's end are hidden and kept, not deleted, so a later, longer report can
    // use them again. setIssue returns early for an unchanged issue, which keeps repeated calls
    // cheap.
    for (std::size_t i = 0; i < rowPool_.size(); ++i) {
        if (i < count) rowPool_[i]->setIssue(report_->issues[i], !unread);
        rowPool_[i]->setVisible(i < count);
    }
    card_->setVisible(!none && !clean);
}

// Does nothing once there is a row for each issue, so scrolling a fully made list costs only this
// test.
void WebSchemaView::issuesScrolled() {
    if (!issuesScroll_ || !report_ || rowPool_.size() >= report_->issues.size()) return;
    const QScrollBar* bar = issuesScroll_->verticalScrollBar();
    // Waits until no more than one viewport height is left below. With a maximum of 2000 and a
    // viewport of 400, a value of 1500 leaves 500 and returns, while 1600 leaves 400 and makes the
    // next batch.
    if (bar->maximum() - bar->value() > issuesScroll_->viewport()->height()) return;
    // Counts from the rows that exist, so each approach to the end adds one batch at most;
    // refreshValidation cuts it to the number of issues. The raised number stays in force for
    // later reports.
    rowsWanted_ = rowPool_.size() + issueBatch;
    refreshValidation();
}

}  // namespace tinkerdesk

#include "moc_WebSchemaView.cpp"
