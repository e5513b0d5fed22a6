/*
 * Builds the meta tags screen: a form, a live preview and the code, held together by one model in
 * the builder. An edit in a control goes through edit() to the builder, whose modelChanged signal
 * runs refresh(), which writes the model back into the controls. That loop must not feed itself,
 * so refresh() skips equal texts, blocks signals, or relies on signals that user input alone
 * raises. The sync object ties the same builder to the pack's text by parsing and generating HTML.
 * The chosen preview kind lives in the defaults and not in the model, so switching it is no edit.
 */
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/WebPack/WebMetaTagsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/KeptLabel.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebMetaPreviews.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {
namespace Type = vantrell::VantrellType;
namespace Text = WebMetaTagsText;
using vantrell::VantrellThemeToken;

QString qt(const std::string& text) { return QString::fromStdString(text); }
const QString previewKey = QString::fromLatin1(Text::previewSettingKey);

// One check: the severity symbol, the field in medium weight and the
// message wrapping under its own width; read as one sentence.
class CheckRow final : public QWidget {
public:
    explicit CheckRow(QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        icon_ = new QLabel(this);
        icon_->setFixedSize(14, 14);
        field_ = new KeptLabel(this);
        // Issue texts may name tags; as plain text their angle brackets are shown and not read as
        // markup.
        field_->setTextFormat(Qt::PlainText);
        message_ = new KeptLabel(this);
        message_->setTextFormat(Qt::PlainText);
        message_->setWordWrap(true);
        Type::apply(field_, Type::Style::callout);
        // The weight is changed on a copy of the label's styled font, so the callout style has to
        // be applied first.
        QFont medium = field_->font();
        medium.setWeight(QFont::Medium);
        field_->setFont(medium);
        Type::apply(message_, Type::Style::callout);
        row->addWidget(icon_, 0, Qt::AlignTop);
        row->addWidget(field_, 0, Qt::AlignTop);
        row->addWidget(message_, 1, Qt::AlignTop);
    }

    void setIssue(const MetaTagsIssue& issue) {
        // Rows are reused, and a refresh hands them their issue again; an equal issue needs no
        // work. A new row has no issue yet and goes on.
        if (issue_ && *issue_ == issue) return;
        issue_ = issue;
        field_->setText(qt(issue.field));
        message_->setText(qt(issue.message));
        setAccessibleName(Text::issueAccessibleLabel(issue));
        restyle();
    }

protected:
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (ChromeStyle::isRestyle(event)) restyle();
    }

private:
    void restyle() {
        // A style change can reach a row before its first issue, when there is no severity to
        // colour.
        if (!issue_) return;
        const bool dark = vantrell::VantrellEnvironment::isDark(this);
        QColor color = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
        if (issue_->severity == MetaTagsIssue::Severity::error) color = ChromeStyle::systemRed(dark);
        if (issue_->severity == MetaTagsIssue::Severity::warning) color = ChromeStyle::systemOrange(dark);
        // The pixmap has its colour baked in, so it has to be made again on a theme change. The
        // colour is first adjusted against the window background.
        icon_->setPixmap(vantrell::VantrellSymbols::pixmap(Text::severitySymbol(issue_->severity), 14,
                                                           ReadableColor::against(color, ChromeStyle::windowBackground(dark), 3.0),
                                                           vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
        ChromeStyle::setTextColor(message_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    }

    std::optional<MetaTagsIssue> issue_;
    QLabel* icon_;
    QLabel* field_;
    QLabel* message_;
};

// A form row whose control takes the room the label leaves, as a text
// field does in a form column, instead of sitting at its own width.
WebFormRow* fillingRow(const QString& title, QWidget* content, QWidget* parent) {
    // The content gets the whole stretch and its neighbours none, at whichever position the form
    // row gave it; a row whose layout is no box layout stays as built.
    auto* row = new WebFormRow(title, WebMetaTagsView::labelWidth, content, parent);
    if (auto* layout = qobject_cast<QBoxLayout*>(row->layout())) {
        const int at = layout->indexOf(content);
        for (int i = 0; i < layout->count(); ++i) layout->setStretch(i, i == at ? 1 : 0);
    }
    return row;
}

// Two controls side by side at their own widths.
QWidget* sideBySide(QWidget* first, QWidget* second, int spacing) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(first);
    row->addWidget(second);
    return box;
}

// The count of characters shown beside a field.
QLabel* counterLabel() {
    auto* label = new KeptLabel(nullptr);
    label->setTextFormat(Qt::PlainText);
    Type::apply(label, Type::Style::subheadline, true);
    return label;
}

QWidget* pair(QWidget* first, QWidget* second, QWidget* parent, int spacing = 8) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    first->setParent(box);
    second->setParent(box);
    row->addWidget(first, 1);
    // The first control takes the spare width, and the second stays at the top, beside the first
    // line when the field grows to several.
    row->addWidget(second, 0, Qt::AlignTop);
    box->setMinimumWidth(200);
    return box;
}

}  // namespace

// --- Growing field

WebGrowingField::WebGrowingField(int minimumLines, int maximumLines, QWidget* parent)
    : QPlainTextEdit(parent), minimumLines_(minimumLines), maximumLines_(maximumLines) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a fixed vertical policy the layout takes sizeHint's height as it is, so a change of
    // height has to be announced through updateGeometry().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Fitting runs for typed and for shown text, the signal for typed text alone; without the
        // flag a refresh would be sent back to the model as an edit.
        fitLines();
        if (!showing_) emit edited(toPlainText());
    });
}

void WebGrowingField::setShownText(const QString& text) {
    // While the user types, the model's text comes back equal to the field's and ends here.
    // Setting it anew would throw the cursor to the start and clear the undo history.
    if (toPlainText() == text) return;
    showing_ = true;
    setPlainText(text);
    showing_ = false;
}

int WebGrowingField::lineCount() const {
    int lines = 0;
    // Wrapped lines count, not paragraphs: a paragraph wrapped to 3 lines and an empty one make 4.
    // A block not laid out yet counts as 1.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineCount() : 1;
    return lines;
}

int WebGrowingField::heightForLines(int lines) const {
    // A line as the editor lays it out (its document may space lines
    // further apart than the font does), else as the font spaces them.
    qreal lineHeight = QFontMetricsF(font()).lineSpacing();
    const QTextBlock first = document()->firstBlock();
    if (first.isValid() && first.layout() && first.layout()->lineCount() > 0)
        lineHeight = blockBoundingRect(first).height() / first.layout()->lineCount();
    // The editor counts a line as shown only when it ends above the last
    // pixel row inside both document margins: one pixel more, or the last
    // line scrolls.
    const QMargins margins = contentsMargins();
    // Three lines of 16 with a document margin of 4 give ceil(48 + 8) + 1 = 57, plus the widget's
    // margins at top and bottom.
    return static_cast<int>(std::ceil(lines * lineHeight + 2 * document()->documentMargin())) + 1 + margins.top() +
           margins.bottom();
}

void WebGrowingField::fitLines() {
    // Up to its most lines the field grows and shows them all; past them
    // the text scrolls, and only then with a bar.
    const int lines = lineCount();
    setVerticalScrollBarPolicy(lines > maximumLines_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // A new hint is announced when the count has moved. The new height or the bar can cause a
    // resize, which comes back here, and an equal count then ends the round.
    if (lines != fittedLines_) {
        fittedLines_ = lines;
        updateGeometry();
    }
}

void WebGrowingField::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text anew.
    fitLines();
}

QSize WebGrowingField::sizeHint() const {
    // The height follows the text between the two limits: with 3 and 4, one line still asks for 3
    // and nine lines ask for 4.
    return {160, heightForLines(std::clamp(lineCount(), minimumLines_, maximumLines_))};
}

// The minimum height equals the hint, so a crowded form is not free to squeeze the field and hide
// lines.
QSize WebGrowingField::minimumSizeHint() const { return {80, sizeHint().height()}; }

// --- Screen

WebMetaTagsView::WebMetaTagsView(PackToolState& pack, WebBuilderModel<MetaTagsModel>& builder,
                                 vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), pack_(pack), builder_(builder), defaults_(defaults) {
    // The sync gets both directions as functions, text to model and model to HTML. The view goes
    // on using the caller's pack, builder and defaults, so these must outlive it.
    sync_ = new WebBuilderSync<MetaTagsModel>(
        pack_, builder_, [](std::string_view text) { return MetaTagsGenerator::parse(text); },
        [](const MetaTagsModel& model) { return MetaTagsGenerator::html(model); }, webBuilderDeferral(), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);
    screen->addContent(makeToolBar(screen));

    QWidget* controls = makeForm();
    // The preview and the code are passed as functions, so the split decides when they are made.
    // Later code therefore tests search_, social_ and code_ before using them.
    split_ = new WebBuilderSplit(
        controlsWidth, controls, [this](QWidget* parent) { return makePreview(parent); },
        [this](QWidget* parent) { return makeCodeTabs(parent); }, screen);
    screen->addContent(split_, 1);
    status_ = new WebBuilderStatus(screen);
    screen->addContent(status_);

    // Signals are connected after the form exists, since refresh() writes to its controls without
    // testing them. The refresh() at the end fills the form with the model the builder already
    // holds, which no signal has announced to this view.
    followSources();
    sync_->attach(this);
    // The sync's first-frame probe is a 1 × 1 point laid over the screen on purpose.
    for (auto* probe : findChildren<FrameDrawnSignal*>(Qt::FindDirectChildrenOnly)) LayoutIntent::markFloats(probe);
    refresh();
}

QWidget* WebMetaTagsView::makeToolBar(QWidget* screen) {
    auto* bar = new ToolBarRow(screen);
    std::vector<std::pair<Text::PreviewKind, QString>> kinds;
    for (const auto kind : Text::previewKinds) kinds.emplace_back(kind, Text::rawValue(kind));
    tabs_ = new ModeTabs(kinds,
                         ModeBinding<Text::PreviewKind>{[this] { return previewKind(); },
                                                        [this](const Text::PreviewKind& kind) { setPreviewKind(kind); }},
                         bar);
    tabs_->setAccessibleName(QStringLiteral("Preview"));
    bar->addLeading(tabs_);
    clear_ = new QToolButton(bar);
    clear_->setText(QStringLiteral("Clear Form"));
    clear_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    clear_->setAutoRaise(true);
    ThemedPixmap::keepIcon(clear_, [](const QAbstractButton* button) {
        return vantrell::VantrellSymbols::icon(QStringLiteral("xmark.circle"), ChromeStyle::themed(VantrellThemeToken::text, button));
    });
    // Clearing is an ordinary model change to a default model; the form empties through refresh(),
    // not here.
    connect(clear_, &QToolButton::clicked, this, [this] { builder_.setModel(MetaTagsModel{}); });
    bar->addTrailing(clear_);
    return bar;
}

QWidget* WebMetaTagsView::makeForm() {
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    // The split scrolls the controls and pads them.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(makePageSection(controls));
    column->addWidget(makeSharingSection(controls));
    // The section starts with an empty card; refreshChecks() adds the rows and hides the section
    // while there are no issues.
    checks_ = new WebSection(QStringLiteral("Checks"), controls);
    checksCard_ = new ResultCard(checks_);
    checks_->addRow(checksCard_);
    column->addWidget(checks_);
    return controls;
}

WebSection* WebMetaTagsView::makePageSection(QWidget* controls) {
    auto* page = new WebSection(QStringLiteral("Page"), controls);
    title_ = growingField(1, QStringLiteral("Page title"), QStringLiteral("Title"), &MetaTagsModel::title);
    titleCounter_ = counterLabel();
    page->addRow(fillingRow(QStringLiteral("Title"), pair(title_, titleCounter_, nullptr), page));
    description_ = growingField(3, QStringLiteral("One or two sentences"), QStringLiteral("Description"),
                                &MetaTagsModel::description);
    descriptionCounter_ = counterLabel();
    page->addRow(fillingRow(QStringLiteral("Description"), pair(description_, descriptionCounter_, nullptr), page));
    url_ = lineField(QStringLiteral("https://example.com/page"), QStringLiteral("URL"), &MetaTagsModel::url);
    page->addRow(fillingRow(QStringLiteral("URL"), url_, page));
    index_ = new QCheckBox(QStringLiteral("Index"));
    follow_ = new QCheckBox(QStringLiteral("Follow"));
    // toggled also fires when code sets the box, so refresh() has to block signals around
    // setChecked.
    connect(index_, &QCheckBox::toggled, this, [this](bool on) { edit([&](MetaTagsModel& m) { m.index = on; }); });
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) { edit([&](MetaTagsModel& m) { m.follow = on; }); });
    page->addRow(new WebFormRow(QStringLiteral("Robots"), labelWidth, sideBySide(index_, follow_, 12), page));
    theme_ = lineField(QStringLiteral("#3B82F6"), QStringLiteral("Theme colour"), &MetaTagsModel::themeColor);
    Type::apply(theme_, Type::Style::mono);
    // lineField() has set a minimum of 200, so both bounds are needed to bring this field to 120.
    theme_->setMinimumWidth(120);
    theme_->setMaximumWidth(120);
    themeWell_ = makeThemeWell();
    page->addRow(new WebFormRow(QStringLiteral("Theme"), labelWidth, sideBySide(theme_, themeWell_, 8), page));
    return page;
}

WebColorWell* WebMetaTagsView::makeThemeWell() {
    return new WebColorWell(
        QStringLiteral("Theme colour"),
        WebBinding<RGBAColor>{[this] {
                                  // Text that is no colour is shown as white, but reading it
                                  // changes nothing in the model: the typed text stays.
                                  const QColor c = Text::themeWellColor(builder_.model().themeColor);
                                  return RGBAColor(c.redF(), c.greenF(), c.blueF(), c.alphaF());
                              },
                              [this](const RGBAColor& color) {
                                  // The alpha is replaced by 1, so picking half transparent black
                                  // writes "#000000".
                                  const std::string text = ColorTool::format(RGBAColor(color.red, color.green, color.blue, 1),
                                                                             ColorFormat::hex, true);
                                  edit([&](MetaTagsModel& m) { m.themeColor = text; });
                              }},
        false);
}

WebSection* WebMetaTagsView::makeSharingSection(QWidget* controls) {
    auto* sharing = new WebSection(QStringLiteral("Sharing"), controls);
    image_ = lineField(QStringLiteral("https://example.com/og.png (1200×630)"), QStringLiteral("Image"), &MetaTagsModel::image);
    sharing->addRow(fillingRow(QStringLiteral("Image"), image_, sharing));
    imageAlt_ = lineField(QStringLiteral("Describe the image"), QStringLiteral("Image Alt"), &MetaTagsModel::imageAlt);
    sharing->addRow(fillingRow(QStringLiteral("Image Alt"), imageAlt_, sharing));
    siteName_ = lineField(QStringLiteral("Example"), QStringLiteral("Site Name"), &MetaTagsModel::siteName);
    sharing->addRow(fillingRow(QStringLiteral("Site Name"), siteName_, sharing));
    handle_ = lineField(QStringLiteral("@example"), QStringLiteral("X Handle"), &MetaTagsModel::twitterHandle);
    sharing->addRow(fillingRow(QStringLiteral("X Handle"), handle_, sharing));
    type_ = new QComboBox;
    type_->setAccessibleName(QStringLiteral("Open Graph type"));
    type_->setToolTip(QStringLiteral("og:type"));
    // Its pop-up list is made when it is first opened. The choices are in
    // before its row first measures it: until the picker shows, its width
    // is the one measured first.
    PackScreenParts::followItemWidths(type_);
    type_->addItems(Text::ogTypeChoices(builder_.model().ogType));
    // activated reports picks by the user and not setCurrentIndex, so refresh() can move the
    // selection without causing an edit. The value is the entry's own text, so an added seventh
    // type works as well.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        const std::string value = type_->itemText(index).toStdString();
        edit([&](MetaTagsModel& m) { m.ogType = value; });
    });
    sharing->addRow(new WebFormRow(QStringLiteral("Type"), labelWidth, type_, sharing));
    // The tabs carry the model's flag itself; usesSummaryLayout() reads it for the X card, while
    // the Open Graph card keeps the large layout either way.
    card_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{true, QStringLiteral("Large Image")},
                                                               {false, QStringLiteral("Summary")}},
                         ModeBinding<bool>{[this] { return builder_.model().largeImageCard; },
                                           [this](const bool& on) { edit([&](MetaTagsModel& m) { m.largeImageCard = on; }); }});
    card_->setAccessibleName(QStringLiteral("Twitter card type"));
    sharing->addRow(new WebFormRow(QStringLiteral("Card"), labelWidth, card_, sharing));
    return sharing;
}

QWidget* WebMetaTagsView::makePreview(QWidget* parent) {
    auto* previewScroll = new QScrollArea;
    previewScroll->setAccessibleName(QStringLiteral("Preview"));
    previewScroll->setFrameShape(QFrame::NoFrame);
    previewScroll->setWidgetResizable(true);
    // The cards narrow with the viewport and wrap their text instead, so sideways scrolling is not
    // offered.
    previewScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    previewScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    previewScroll->viewport()->setAutoFillBackground(false);
    previewHolder_ = new QWidget;
    previewHolder_->setAutoFillBackground(false);
    auto* holder = new QVBoxLayout(previewHolder_);
    holder->setContentsMargins(16, 16, 16, 16);
    search_ = new WebSearchResultMock(previewHolder_);
    social_ = new WebSocialCardMock(false, previewHolder_);
    holder->addWidget(search_, 0, Qt::AlignHCenter | Qt::AlignTop);
    holder->addWidget(social_, 0, Qt::AlignHCenter | Qt::AlignTop);
    holder->addStretch(1);
    previewScroll->setWidget(previewHolder_);
    // Run here as well, so the right card is visible and filled whenever the split makes the
    // stage.
    refreshPreview();
    return new WebPreviewStage(false, std::nullopt, previewScroll, 0, parent);
}

QWidget* WebMetaTagsView::makeCodeTabs(QWidget* parent) {
    code_ = new WebCodeTabs(PackScreenParts::mainText(pack_),
                            QStringLiteral("HTML"), SyntaxLanguage::html, {},
                            WebCode::ownTextOnly(), parent);
    return code_;
}

void WebMetaTagsView::followSources() {
    // A parse error can change while the model stays the same, and the status line depends on
    // both, so either signal runs the full refresh.
    connect(&builder_, &WebBuilderModelBase::modelChanged, this, &WebMetaTagsView::refresh);
    connect(&builder_, &WebBuilderModelBase::parseErrorChanged, this, &WebMetaTagsView::refresh);
    // Here a pack change concerns the code alone; the form follows the builder. The test covers a
    // change that comes before the code tabs are made.
    connect(&pack_, &PackToolState::changed, this, [this] {
        if (code_) code_->refresh();
    });
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key != previewKey) return;
        tabs_->refresh();
        refreshPreview();
    });
}

WebMetaTagsView::~WebMetaTagsView() = default;

void WebMetaTagsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The counters' colours are resolved for the current theme and scheme.
    if (ChromeStyle::isRestyle(event) && titleCounter_) refresh();
}

Text::PreviewKind WebMetaTagsView::previewKind() const {
    const QVariant stored = defaults_.value(previewKey);
    // A stored value of another type is read as empty text, which gives the default instead of a
    // converted string.
    return Text::previewKind(stored.typeId() == QMetaType::QString ? stored.toString() : QString());
}

void WebMetaTagsView::setPreviewKind(Text::PreviewKind kind) {
    // Stored first, because both refreshes below read the kind back from the defaults.
    defaults_.setValue(previewKey, Text::rawValue(kind));
    tabs_->refresh();
    refreshPreview();
}

template <class F>
void WebMetaTagsView::edit(F&& change) {
    // The change is made on a copy, so the other fields carry over and the builder receives one
    // complete model to replace its own.
    MetaTagsModel next = builder_.model();
    change(next);
    builder_.setModel(std::move(next));
}

WebGrowingField* WebMetaTagsView::growingField(int minimumLines, const QString& placeholder, const QString& accessible,
                                               std::string MetaTagsModel::*field) {
    // The upper limit is 4 lines for both users of this helper: the title grows from 1, the
    // description from 3.
    auto* text = new WebGrowingField(minimumLines, 4);
    text->setPlaceholderText(placeholder);
    text->setAccessibleName(accessible);
    connect(text, &WebGrowingField::edited, this,
            [this, field](const QString& typed) { edit([&](MetaTagsModel& m) { m.*field = typed.toStdString(); }); });
    return text;
}

QLineEdit* WebMetaTagsView::lineField(const QString& placeholder, const QString& accessible,
                                      std::string MetaTagsModel::*field) {
    auto* line = new QLineEdit;
    line->setMinimumWidth(200);
    line->setPlaceholderText(placeholder);
    line->setAccessibleName(accessible);
    line->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // textEdited is raised by typing and not by setText, so values written by refresh() do not
    // come back as edits.
    connect(line, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { edit([&](MetaTagsModel& m) { m.*field = text.toStdString(); }); });
    // Registered with its model field so that refresh() fills it; a field left out of the list
    // would send edits but not show the model.
    lineFields_.emplace_back(line, field);
    return line;
}

std::vector<QWidget*> WebMetaTagsView::checkRows() const {
    std::vector<QWidget*> out;
    // Spare rows stay in the pool, so the result ends at the current number of issues.
    for (std::size_t i = 0; i < issues_.size() && i < rowPool_.size(); ++i) out.push_back(rowPool_[i]);
    return out;
}

void WebMetaTagsView::refresh() {
    const MetaTagsModel& m = builder_.model();
    // One list per drawing, shared by the Checks section and the status.
    issues_ = MetaTagsGenerator::issues(m);

    title_->setShownText(qt(m.title));
    description_->setShownText(qt(m.description));
    const auto showCounter = [this](QLabel* label, const std::string& text, std::size_t limit) {
        const int count = Text::counterCount(text);
        label->setText(Text::counterText(count, limit));
        label->setAccessibleName(Text::counterAccessibleLabel(count, limit));
        // The colour is resolved for the present scheme on each run, so a theme change needs a
        // refresh; orange starts one past the limit.
        const bool dark = vantrell::VantrellEnvironment::isDark(this);
        ChromeStyle::setTextColor(label, Text::isOverLimit(count, limit) ? ChromeStyle::systemOrange(dark)
                                                                         : ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    };
    showCounter(titleCounter_, m.title, MetaTagsGenerator::titleLimit);
    showCounter(descriptionCounter_, m.description, MetaTagsGenerator::descriptionLimit);
    for (auto& [line, field] : lineFields_) {
        const QString value = qt(m.*field);
        // setText moves the cursor to the end, so writing an equal value would disturb typing in
        // the middle of an address.
        if (line->text() != value) line->setText(value);
    }
    {
        const QSignalBlocker a(index_);
        const QSignalBlocker b(follow_);
        index_->setChecked(m.index);
        follow_->setChecked(m.follow);
    }
    themeWell_->refresh();
    const QStringList choices = Text::ogTypeChoices(m.ogType);
    QStringList shown;
    for (int i = 0; i < type_->count(); ++i) shown << type_->itemText(i);
    // The list is rebuilt when the choices differ, for example when parsed code brings
    // "music.song" as a seventh entry or a later value drops it again.
    if (shown != choices) {
        const QSignalBlocker block(type_);
        type_->clear();
        type_->addItems(choices);
    }
    // ogTypeChoices() contains the current value, so the lookup finds it: "article" gives 1.
    type_->setCurrentIndex(static_cast<int>(choices.indexOf(qt(m.ogType))));
    card_->refresh();
    clear_->setEnabled(!(m == MetaTagsModel{}));

    refreshChecks();
    refreshPreview();
    status_->line()->setValues(Text::statusValues(builder_.parseError(), issues_));
}

void WebMetaTagsView::refreshChecks() {
    // Showing a widget that is not hidden still lays it out at once (at
    // whatever size it has while the screen is being built): only a change
    // of visibility is passed on, and a new row shows with its card.
    const auto showOnly = [](QWidget* widget, bool shown) {
        // isHidden() tells the widget's own flag, while isVisible() is also false under a parent
        // that is not shown yet and would let needless calls through.
        if (widget->isHidden() == shown) widget->setVisible(shown);
    };
    showOnly(checks_, !issues_.empty());
    // The pool grows and does not shrink: after 5 issues and then 2, five rows remain and the last
    // three are hidden for later use.
    while (rowPool_.size() < issues_.size()) {
        auto* row = new CheckRow(checksCard_);
        checksCard_->addWidget(row);
        rowPool_.push_back(row);
    }
    for (std::size_t i = 0; i < rowPool_.size(); ++i) {
        auto* row = static_cast<CheckRow*>(rowPool_[i]);
        // The issue is set before the row is shown, so a reused row does not appear with its
        // former text.
        if (i < issues_.size()) row->setIssue(issues_[i]);
        showOnly(row, i < issues_.size());
    }
}

void WebMetaTagsView::refreshPreview() {
    // The split decides when makePreview() runs; before that there is no card to fill.
    if (!search_ || !social_) return;
    const auto kind = previewKind();
    const MetaTagsModel& m = builder_.model();
    search_->setVisible(kind == Text::PreviewKind::google);
    social_->setVisible(kind != Text::PreviewKind::google);
    // The hidden card keeps its older model; switching the kind runs this again and fills it then.
    if (kind == Text::PreviewKind::google) {
        search_->setModel(m);
    } else {
        social_->setTwitter(kind == Text::PreviewKind::twitter);
        social_->setModel(m);
    }
}

}  // namespace tinkerdesk

#include "moc_WebMetaTagsView.cpp"
