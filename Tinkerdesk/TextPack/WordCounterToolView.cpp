/*
 * Shows statistic cards and a keyword list beside the input, for the whole text or for the part
 * selected in the editor. The compute fills stats_ for the whole text, while selection_ holds the
 * figures of the selection; refresh() shows the latter when there are any. Selection changes in
 * the editor pass through selectionChanged() to selection_, whose changed signal leads back to
 * refresh(). A new input revision drops the selection figures. Cards and keyword rows are created
 * once and then only get new values or are hidden.
 */
#include "Tinkerdesk/TextPack/WordCounterToolView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackOptions.h"
#include "Tinkerdesk/TextPack/WordCounterSelection.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = WordCounterScreenText;
namespace Type = vantrell::VantrellType;
using TextPackOptions::write;

namespace {
// Used for the grid's gaps and again in layoutCards(), so that the column layout reckons with the
// real gap.
constexpr int cardSpacing = 8;
}  // namespace

// ---------------------------------------------------------------------------

WordCounterKeywordRow::WordCounterKeywordRow(QWidget* parent) : QWidget(parent) {
    ChromeAccessibility::present(this, ChromeAccessibility::Presentation::merged);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The word can be selected and copied; the rest of the row is drawn.
    word_ = new QLabel(this);
    Type::apply(word_, Type::Style::mono);
    word_->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

// The room left by the two number columns, the bar track and three gaps of 8. It has to agree with
// the offsets in paintEvent(), or the word runs into the bar. With columns of 60 and 50 and a
// track of 100, a row 400 wide would leave 400 - 234 = 166; a row narrower than 234 gives 0, not a
// negative width.
int WordCounterKeywordRow::wordWidth() const {
    return std::max(0, width() - densityWidth - countWidth - Text::barTrackWidth - 3 * 8);
}

// Shortens the full word from keyword_ each time, not the label's present text, so letters cut in
// a narrow row come back when it widens. It runs after a resize and after a new keyword, since
// either changes what fits.
void WordCounterKeywordRow::placeWord() {
    const int room = wordWidth();
    word_->setGeometry(0, 0, room, height());
    word_->setText(QFontMetrics(word_->font()).elidedText(QString::fromStdString(keyword_.word), Qt::ElideMiddle, room));
}

void WordCounterKeywordRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeWord();
}

void WordCounterKeywordRow::setKeyword(const WordCounterKeyword& keyword, std::int64_t top) {
    // refresh() hands every shown row its data each time, so unchanged rows stop here without a
    // repaint. top belongs to the test because the bar depends on it even when the keyword is the
    // same.
    if (keyword_ == keyword && top_ == top) return;
    keyword_ = keyword;
    top_ = top;
    // The count and the density are painted, not child widgets, so the accessible name has to
    // carry them.
    setAccessibleName(Text::keywordLabel(keyword));
    placeWord();
    update();
}

QSize WordCounterKeywordRow::sizeHint() const {
    const QFontMetrics mono(Type::font(Type::Style::mono));
    const QFontMetrics sub(Type::font(Type::Style::subheadline));
    // The same columns and gaps as in wordWidth(), plus 80 for the word. The vertical policy is
    // Fixed, so the height given here is the height of the row.
    return {Text::barTrackWidth + countWidth + densityWidth + 3 * 8 + 80, std::max(mono.height(), sub.height()) + 2};
}

void WordCounterKeywordRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    const int spacing = 8;
    // The columns are placed from the right edge inward. QRect::right() is the last pixel inside,
    // hence the + 1: in a row 300 wide, a column of 50 starts at 299 - 50 + 1 = 250.
    const int densityLeft = area.right() - densityWidth + 1;
    const int countLeft = densityLeft - spacing - countWidth;
    const int trackLeft = countLeft - spacing - Text::barTrackWidth;
    painter.setPen(ChromeStyle::themed(vantrell::VantrellThemeToken::text, this));

    const double bar = Text::barWidth(keyword_.count, top_, Text::barTrackWidth);
    // center() is a whole pixel: in a row 21 high it is 10, and the added 0.5 gives the true
    // middle, 10.5, from which half the bar's height is taken.
    paintTextPackBar(painter, QRectF(trackLeft, area.center().y() - barHeight / 2.0 + 0.5, bar, barHeight));

    const QFont sub = Type::font(Type::Style::subheadline);
    painter.setFont(sub);
    painter.drawText(QRect(countLeft, area.top(), countWidth, area.height()), Qt::AlignRight | Qt::AlignVCenter,
                     Text::keywordCount(keyword_));
    painter.setPen(ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
    painter.drawText(QRect(densityLeft, area.top(), densityWidth, area.height()), Qt::AlignRight | Qt::AlignVCenter,
                     Text::keywordDensity(keyword_));
}

// ---------------------------------------------------------------------------

WordCounterToolView::WordCounterToolView(PackToolState& io, QWidget* parent)
    : WordCounterToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

WordCounterToolView::WordCounterToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::wordCounter, io, defaults, parent), stats_(WordCounterStats::empty()),
      selection_(new WordCounterSelection(this)), revision_(io.inputRevision()) {
    mode_ = new QLabel;
    Type::apply(mode_, Type::Style::subheadline);
    toolbar()->addLeading(mode_);

    options_ = new PackOptionsMenu(Text::optionsHelp);
    // Each option is handed over as a pair of callbacks, one reading the settings and one writing
    // the defaults, so no copy of the value has to be kept on this screen.
    options_->addToggle(Text::ignoreStopWordsTitle, [this] { return settings().ignoreStopWords; },
                        [this](bool on) { write(this->defaults(), TextPackKeys::wordCounterIgnoreStopWords, on); });
    options_->addSeparator();
    options_->addPicker(Text::readingSpeedTitle, Text::speedChoices(Text::readingSpeeds),
                        [this] { return static_cast<int>(settings().readingWPM); },
                        [this](int wpm) { write(this->defaults(), TextPackKeys::wordCounterReadingWPM, std::int64_t{wpm}); });
    options_->addPicker(Text::speakingSpeedTitle, Text::speedChoices(Text::speakingSpeeds),
                        [this] { return static_cast<int>(settings().speakingWPM); },
                        [this](int wpm) { write(this->defaults(), TextPackKeys::wordCounterSpeakingWPM, std::int64_t{wpm}); });
    toolbar()->addTrailing(options_);
    copy_ = new CopyButton(QString(), false, Text::copyName, true);
    toolbar()->addTrailing(copy_);

    // makeResultPane() runs here and assigns the header, card, row and scroll members, so this has
    // to come before the first refresh().
    addInputAndResult(Text::inputTitle, Text::inputLabel, makeResultPane(), Text::sideBySideWidth,
                      Text::paneMinimumWidth, Text::paneMinimumWidth, 120);
    addStatusLine();

    // Only this screen's own editor drives its selection figures.
    if (inputPane()->editor()) followEditor(inputPane()->editor());
    // The editor may exist already or arrive later, so both cases lead to followEditor().
    connect(inputPane(), &InputPane::editorReady, this, [this] { followEditor(inputPane()->editor()); });
    connect(selection_, &WordCounterSelection::changed, this, [this] { refresh(); });
    connect(&io, &PackToolState::changed, this, [this] {
        // A change signal without a new revision leaves the selection figures alone; only another
        // text makes their range meaningless.
        if (this->io().inputRevision() == revision_) return;
        revision_ = this->io().inputRevision();
        selection_->clear();
    });

    // Fills the whole-text figures only. The work callback captures nothing and uses just the key
    // and the token; the figures of a selection take their own way through selection_.
    makeCompute<WordCounterSettings, WordCounterStats>(
        [this] { return settings(); },
        [](const TextPackKey<WordCounterSettings>& key, const CancellationToken& token) {
            return Text::compute(key, token);
        },
        [this](WordCounterStats stats) { stats_ = std::move(stats); });
    refresh();
}

WordCounterToolView::~WordCounterToolView() = default;

const std::optional<WordCounterStats>& WordCounterToolView::selectionStats() const { return selection_->stats(); }

// Builds the pane once. The returned widget owns the rest through its layouts, so the members set
// here are valid only as long as it lives.
QWidget* WordCounterToolView::makeResultPane() {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    header_ = new PaneHeader(Text::resultTitle(false));
    layout->addWidget(header_);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(8, 8, 8, 8);
    stack->setSpacing(8);
    auto* cards = new QWidget;
    grid_ = new QGridLayout(cards);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(cardSpacing);
    grid_->setVerticalSpacing(cardSpacing);
    // Empty statistics supply the labels and first values. statCards() must return at least as
    // many entries as cards_ holds, since this loop and the one in refresh() index it unchecked.
    const std::vector<Text::StatCard> initial = Text::statCards(WordCounterStats::empty(), settings(), locale());
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i] = new TextPackStatCard(initial[i].label, initial[i].value, initial[i].help);
        cards_[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    stack->addWidget(cards);
    keywordsHeader_ = new PaneHeader(Text::keywordsTitle);
    stack->addWidget(keywordsHeader_);
    keywords_ = new ResultCard;
    // A fixed set of rows, reused for every result; refresh() hides those it has no keyword for.
    for (auto& row : rows_) {
        row = new WordCounterKeywordRow;
        keywords_->addWidget(row);
    }
    stack->addWidget(keywords_);
    stack->addStretch(1);

    scroll_ = new QScrollArea;
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // The scroll area paints what it is given; the well shows through.
    content->setAutoFillBackground(false);
    box_ = new EditorBox(scroll_);
    layout->addWidget(box_, 1);
    empty_ = new QuietEmptyState(Text::emptySymbol, Text::emptyTitle);
    // Has the same stretch as box_, and refresh() shows exactly one of the two, so either fills
    // the space below the header.
    layout->addWidget(empty_, 1);
    // Puts the cards into the grid for the first time, so grid_, cards_ and scroll_ must be set by
    // now.
    layoutCards();
    return pane;
}

void WordCounterToolView::layoutCards() {
    std::vector<QWidget*> views(cards_.begin(), cards_.end());
    // The 16 is the content's margin of 8 on each side: a viewport 416 wide leaves 400 for cards.
    // Until the viewport has a width, half the screen's width serves as an estimate.
    const int room = scroll_ && scroll_->viewport()->width() > 0 ? scroll_->viewport()->width() - 16 : width() / 2;
    placeChecklistRows(grid_, views, room, Text::cardMinimumWidth, cardSpacing, columns_, true);
}

void WordCounterToolView::resizeEvent(QResizeEvent* event) {
    TextPackScreen::resizeEvent(event);
    // The viewport can still have its old width while this event is handled; the queued call
    // measures it afterwards.
    QMetaObject::invokeMethod(this, [this] { layoutCards(); }, Qt::QueuedConnection);
}

void WordCounterToolView::applyModeColor() {
    QPalette palette = mode_->palette();
    const QColor color =
        selectionMode() ? ReadableColor::against(ChromeStyle::accent(), ChromeStyle::windowBackground(
                                                                            vantrell::VantrellEnvironment::isDark(this)))
                        : ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this);
    // refresh() comes through here each time, so an unchanged colour doesn't set the label's
    // palette again.
    if (palette.color(QPalette::WindowText) == color) return;
    palette.setColor(QPalette::WindowText, color);
    mode_->setPalette(palette);
}

void WordCounterToolView::changeEvent(QEvent* event) {
    TextPackScreen::changeEvent(event);
    // The mode label holds a copy of its colour and needs it set anew; the keyword rows look
    // theirs up at each paint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyModeColor();
}

void WordCounterToolView::followEditor(EditorTextView* editor) {
    if (!editor) return;
    // With the screen as context, the connection ends when either the editor or the screen goes,
    // so the captured pointer isn't used after the editor is gone.
    connect(editor, &QPlainTextEdit::selectionChanged, this, [this, editor] { selectionChanged(editor); });
}

void WordCounterToolView::selectionChanged(EditorTextView* editor) {
    const QTextCursor cursor = editor->textCursor();
    const qsizetype location = cursor.selectionStart();
    // selectionStart() is the lower end whichever way the mouse was dragged, so the length is
    // never negative; a bare caret gives 0, which select() treats as no selection.
    const qsizetype length = cursor.selectionEnd() - location;
    // characterCount() includes the document's closing paragraph separator: "abc" reports 4 and an
    // empty document 1. Range and length both count a line break as one unit, even when the text
    // uses CRLF.
    const qsizetype textLength = std::max(0, editor->document()->characterCount() - 1);
    const bool crlf = editor->usesCRLF();
    // The callback borrows the local cursor. That holds because select() calls it before
    // returning; a background count gets the finished string instead.
    selection_->select(location, length, textLength,
                       [&cursor, crlf] {
                           // The document keeps lines, not their ends.
                           QString text = cursor.selectedText();
                           // selectedText() marks line breaks with U+2029. Two selected lines "a"
                           // and "b" become "a", CR, LF, "b" in a CRLF text, 4 units instead of 3,
                           // so the count sees the input's own line ends.
                           text.replace(QChar::ParagraphSeparator, crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
                           return text;
                       },
                       settings());
}

// Asks isHidden(), not isVisible(): a row that refresh() has shown counts even while the screen
// itself isn't on display.
std::vector<WordCounterKeywordRow*> WordCounterToolView::keywordRows() const {
    std::vector<WordCounterKeywordRow*> shown;
    for (WordCounterKeywordRow* row : rows_)
        if (!row->isHidden()) shown.push_back(row);
    return shown;
}

void WordCounterToolView::refresh() {
    const WordCounterSettings s = settings();
    const bool inputEmpty = io().input().isEmpty();
    const std::optional<WordCounterStats>& selected = selection_->stats();
    const bool selecting = selected.has_value();
    // A reference to one of the two sets of figures, not a copy, so neither may be replaced while
    // refresh() runs.
    const WordCounterStats& figures = selecting ? *selected : stats_;

    mode_->setText(Text::modeTitle(selecting));
    mode_->setAccessibleName(Text::modeLabel(selecting));
    applyModeColor();
    workingLabel()->setVisible(working());
    options_->setChanged(Text::changedCount(s));
    options_->refresh();
    // The copy text and the status line get both sets of figures; the cards and keywords show only
    // the chosen one.
    copy_->setCopyText(Text::copyText(stats_, selected));

    header_->setTitle(Text::resultTitle(selecting));
    // Decided by the input, not by the figures, so the empty state changes without waiting for a
    // count.
    box_->setVisible(!inputEmpty);
    empty_->setVisible(inputEmpty);
    const std::vector<Text::StatCard> cards = Text::statCards(figures, s, locale());
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->setValue(cards[i].value);
        cards_[i]->setToolTip(cards[i].help.value_or(cards[i].label));
    }
    const bool hasKeywords = !figures.keywords.empty();
    keywordsHeader_->setVisible(hasKeywords);
    keywordsHeader_->setDetail(Text::keywordsDetail(s));
    keywords_->setVisible(hasKeywords);
    // The first keyword's count is the scale for all the bars, which relies on the list starting
    // with the most frequent word. Counts of 12, 6 and 3 all get a top of 12. Without keywords no
    // row uses the 1.
    const std::int64_t top = hasKeywords ? figures.keywords.front().count : 1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // With 3 keywords, rows 0 to 2 are shown and the others hidden; keywords beyond the last
        // row are left out.
        const bool shown = i < figures.keywords.size();
        rows_[i]->setVisible(shown);
        if (shown) rows_[i]->setKeyword(figures.keywords[i], top);
    }
    statusLine()->setValues(Text::statusValues(inputEmpty, stats_, selected, locale()));
}

}  // namespace tinkerdesk

#include "moc_WordCounterToolView.cpp"
