/*
 * Shows the quick panel's card and turns key presses and clicks into calls on QuickPanelState. The
 * constructor builds the rows once from top to bottom; after that refresh() reads the state again
 * on every changed() signal and restyle() reapplies the colours and symbols. restyle() forgets the
 * header icon, so a refresh() has to follow it. Keys go to the type-ahead first and to the footer
 * buttons only when it declines them. To save work, the view remembers which icon and which output
 * it last drew.
 */
#include "Tinkerdesk/QuickPanel/QuickPanelView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/DetectionStrip.h"
#include "Tinkerdesk/Chrome/FirstFitStack.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/QuickPanel/QuickPanelState.h"
#include "Tinkerdesk/QuickPanel/QuickPanelText.h"
#include "TinkerdeskKit/Text/OutputPreview.h"
#include "VantrellUI/SoftGlassControls.h"
#include "VantrellUI/SoftGlassEffects.h"
#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::SoftCapsuleButton;
using vantrell::SoftCapsuleButtonStyle;
using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

constexpr int previewLines = 2;
// These two bound what the output box displays. Copying takes the full output from the state.
constexpr std::int64_t outputMaxBytes = 20000;
constexpr std::int64_t outputMaxLines = 400;
// Outputs shorter than this get a box fitted to their text.
constexpr std::size_t fittedOutputBytes = 400;

QColor secondary(const QWidget* w) { return ChromeStyle::themed(VantrellThemeToken::textSecondary, w); }
QColor tertiary(const QWidget* w) { return ChromeStyle::themed(VantrellThemeToken::textTertiary, w); }

QLabel* label(const QString& text, Type::Style style, QWidget* parent) {
    auto* made = new QLabel(text, parent);
    Type::apply(made, style);
    return made;
}

QFont weighted(Type::Style style, vantrell::VantrellFontWeight weight) {
    return Type::spec(style).withWeight(weight).font();
}

// The recipe mark: the kit's symbol, drawn by restyle(), shown by refresh().
QLabel* recipeMark(QWidget* parent) {
    auto* mark = new QLabel(parent);
    mark->setAccessibleName(QString());
    mark->hide();
    return mark;
}

// A mark and the text it stands before, close together.
QHBoxLayout* markedRow(QLabel* mark, QLabel* text) {
    // Made without a parent; the layout it is added to takes ownership.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    row->addWidget(text);
    return row;
}

// A continuous rounded rectangle behind the content: a fill and, when given,
// a hairline on its inside edge.
class RoundedBox final : public QWidget {
public:
    // The colours are functions asked at each paint, so a theme change needs a repaint and no new
    // values. The border may be empty, but the fill is called unchecked and must be set.
    RoundedBox(std::function<QColor(const QWidget*)> fill, std::function<QColor(const QWidget*)> border,
               QWidget* parent)
        : QWidget(parent), fill_(std::move(fill)), border_(std::move(border)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is 0.5 wide and centred on the path, so an inset of 0.25 puts the outer edge of
        // the hairline exactly on the widget's edge.
        const QRectF bounds = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
        QPainterPath path;
        path.addRoundedRect(bounds, 12, 12);
        painter.fillPath(path, fill_(this));
        if (border_) {
            painter.setPen(QPen(border_(this), 0.5));
            painter.drawPath(path);
        }
    }

private:
    std::function<QColor(const QWidget*)> fill_;
    std::function<QColor(const QWidget*)> border_;
};

// A label that shows at most `lines` wrapped lines of its text, the last cut
// with an ellipsis, or one line cut in the middle.
class ElidedLabel final : public QLabel {
public:
    // The elide mode counts only for a single line; with more lines the last one is cut at its
    // end.
    ElidedLabel(int lines, Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), lines_(lines), mode_(mode) {
        // Clipboard text that looks like markup is still shown as it is.
        setTextFormat(Qt::PlainText);
        // With the width ignored, a long text cannot push the card wider. The height is fixed at
        // `lines` rows, so a two-line label keeps its place when the text fills just one.
        setMinimumWidth(1);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    // The text has to come in through here: elide() rebuilds the label from full_ on each resize
    // or font change, so a text set directly with setText() would be lost. The tooltip of a
    // one-line label and the accessible name carry the uncut text. Empty text skips the shortcut,
    // because full_ starts out empty as well.
    void setFullText(const QString& text) {
        if (text == full_ && !text.isEmpty()) return;
        full_ = text;
        setToolTip(lines_ == 1 ? text : QString());
        setAccessibleName(text);
        elide();
    }
    const QString& fullText() const { return full_; }

    QSize sizeHint() const override {
        // Measuring the first 200 characters keeps the cost small for very long values; the
        // ignored width policy makes this number a mere hint.
        return {fontMetrics().horizontalAdvance(full_.left(200)), lines_ * fontMetrics().lineSpacing()};
    }
    QSize minimumSizeHint() const override { return {1, lines_ * fontMetrics().lineSpacing()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) elide();
    }

private:
    void elide() {
        const QFontMetrics metrics = fontMetrics();
        // Keeps the width positive while the label has no room yet.
        const int width = std::max(1, contentsRect().width());
        if (lines_ == 1) {
            // Newlines become spaces, since a line break would make the label taller than its one
            // row.
            QLabel::setText(metrics.elidedText(QString(full_).replace(u'\n', u' '), mode_, width));
            return;
        }
        // A text layout breaks lines at line separators, not at newlines,
        // which it would keep inside a line for the label to break again:
        // more lines than the label has room for, cut through the middle.
        QString broken = full_;
        // One character replaces one character, so the positions reported by the layout are valid
        // in `broken`.
        broken.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(broken, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList shown;
        layout.beginLayout();
        for (int i = 0; i < lines_; ++i) {
            QTextLine line = layout.createLine();
            // The layout has run out of text, so a short text gives fewer lines than allowed.
            if (!line.isValid()) break;
            line.setLineWidth(width);
            const qsizetype end = line.textStart() + line.textLength();
            QString piece = broken.mid(line.textStart(), line.textLength());
            piece.remove(QChar::LineSeparator);
            // True when text remains after the last permitted line. With two lines allowed, a text
            // that needs three is cut at i = 1, while one that ends exactly there is not. The
            // ellipsis is added by hand because the piece already fits the width, and elidedText()
            // would leave it as it is.
            const bool cut = i == lines_ - 1 && end < broken.size();
            // The last line room is left for says that more follows.
            shown.push_back(cut ? metrics.elidedText(piece.trimmed() + QChar(0x2026), Qt::ElideRight, width)
                                : piece.trimmed());
        }
        layout.endLayout();
        QLabel::setText(shown.join(u'\n'));
    }

    int lines_;
    Qt::TextElideMode mode_;
    QString full_;
};

// A detection's button: the tool's symbol and title on a capsule whose fill
// is stronger for the first, strongest detection. The title is made literal
// ("Find & Replace" would bind Alt+Space) and drawn as Qt shows it.
class DetectionButton final : public QAbstractButton {
public:
    DetectionButton(QString symbol, const QString& title, qreal fillOpacity, QWidget* parent)
        : QAbstractButton(parent), symbol_(std::move(symbol)), fillOpacity_(fillOpacity) {
        setText(vantrell::literalTitle(title));
        setFont(weighted(Type::Style::subheadline, vantrell::VantrellFontWeight::medium));
        // The button takes no focus, so after a click the view still receives the typed letters.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        vantrell::softHover(this, vantrell::SoftHoverEffect::fill(12), true);
    }

    qreal fillOpacity() const { return fillOpacity_; }

    QSize sizeHint() const override {
        const QFontMetrics metrics = fontMetrics();
        const int icon = metrics.height();
        // The sum is left padding 8, icon, gap 4, title, right padding 8. paintEvent() places the
        // icon and title with the same numbers, so change both together. The title is measured as
        // it is shown, without the doubled "&" of the literal form.
        return {8 + icon + 4 + metrics.horizontalAdvance(vantrell::shownTitle(text())) + 8,
                std::max(icon, metrics.height()) + 8};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        QPainterPath capsule;
        // A radius of half the height turns both ends into half circles.
        capsule.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
        QColor fill = ChromeStyle::textColor(this);
        // Replaces the text colour's own alpha rather than scaling it.
        fill.setAlphaF(fillOpacity_);
        painter.fillPath(capsule, fill);
        const QFontMetrics metrics = fontMetrics();
        const int icon = metrics.height();
        const QColor accent = ChromeStyle::accentColor(vantrell::VantrellEnvironment::isDark(this));
        const QPixmap pixmap = vantrell::VantrellSymbols::pixmap(symbol_, icon, vantrell::VantrellStyle::symbolColor(accent, this),
                                                                 vantrell::VantrellSymbols::Weight::regular,
                                                                 devicePixelRatioF());
        painter.drawPixmap(QPointF(8, (height() - icon) / 2.0), pixmap);
        painter.setPen(ChromeStyle::textColor(this));
        painter.drawText(QRectF(8 + icon + 4, 0, width() - (8 + icon + 4), height()), Qt::AlignVCenter | Qt::AlignLeft,
                         vantrell::shownTitle(text()));
    }

private:
    QString symbol_;
    qreal fillOpacity_;
};

}  // namespace

// The output box's text. A long line is held as several blocks, each about
// a dozen wrapped lines long: the editor lays out only the blocks in view,
// while one block of 20,000 characters would be laid out whole, for tens of
// milliseconds, on every new result. The pieces are marked, and a copied
// selection joins them again, so the breaks are never part of the text.
class OutputText final : public QPlainTextEdit {
public:
    explicit OutputText(QWidget* parent) : QPlainTextEdit(parent) {}

    // Copies the text while adding a break wherever a line reaches `piece` characters, and notes
    // which blocks began that way. With 60 characters to a wrapped line a piece is 720, so a line
    // of 2,000 is held as 720, 720 and 560.
    void setOutput(const QString& text) {
        // The 16 is the document margin of 8 on both sides. Both inner values are kept at 1 or
        // more, so a box without a width yet causes no division by zero.
        const int perLine = std::max(1, (viewport()->width() - 16) / std::max(1, fontMetrics().horizontalAdvance(u'x')));
        // In a very narrow box the minimum of 256 keeps a line from breaking up into a great many
        // tiny blocks.
        const qsizetype piece = std::max<qsizetype>(256, qsizetype(perLine) * 12);
        QString held;
        held.reserve(text.size() + text.size() / piece + 1);
        // The first entry is for the first block; each newline written to `held` adds one more,
        // true when the newline was put in here and false when it came from the text.
        std::vector<bool> continuation{false};
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'\n') {
                held += c;
                continuation.push_back(false);
                lineStart = i + 1;
                continue;
            }
            // Before the second half of a surrogate pair the break waits for one more character,
            // so the pair stays in one block. The character itself is still added below.
            if (i - lineStart >= piece && !c.isLowSurrogate()) {
                held += u'\n';
                continuation.push_back(true);
                lineStart = i;
            }
            held += c;
        }
        // Replaces all blocks, so the marks can be set only afterwards.
        setPlainText(held);
        QTextBlock block = document()->firstBlock();
        // State 1 means that the block continues the line before it; joined() tests for this
        // value.
        for (std::size_t i = 0; block.isValid() && i < continuation.size(); ++i, block = block.next())
            if (continuation[i]) block.setUserState(1);
    }

    // The text between two positions, without the breaks between pieces.
    QString joined(int from, int to) const {
        QString text;
        for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
             block = block.next()) {
            if (block.position() > from && block.userState() != 1) text += u'\n';
            const int start = std::max(from, block.position()) - block.position();
            // A block's length counts its closing separator, hence the 1 taken off.
            const int end = std::min(to, block.position() + block.length() - 1) - block.position();
            if (end > start) text += block.text().mid(start, end - start);
        }
        return text;
    }
    // The character count includes the document's final separator, which is not part of the text.
    QString shownText() const { return joined(0, document()->characterCount() - 1); }

protected:
    // The editor calls this for copying and dragging and takes over the returned object. Without
    // it, a selection across a long line would carry the inserted breaks along.
    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor cursor = textCursor();
        auto* data = new QMimeData;
        data->setText(joined(cursor.selectionStart(), cursor.selectionEnd()));
        return data;
    }
};

namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

QuickPanelView::QuickPanelView(QuickPanelState& state, QWidget* parent)
    : QWidget(parent), state_(state), shadow_(std::make_unique<vantrell::SoftShadowCache>()) {
    setObjectName(QStringLiteral("quickPanelView"));
    // The view itself holds the keyboard focus, since the type-ahead and the shortcuts are handled
    // in its keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("quickPanelCard"));
    card->setFixedWidth(cardWidth);
    // Has to exist before the build functions run: they fetch it through card->layout() and cast
    // it to QVBoxLayout. The order of their calls is the order of the rows on the card.
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    buildHeader(card);
    buildDetections(card);
    buildTypeAhead(card);
    auto* previewBox = new RoundedBox(
        [](const QWidget* w) {
            QColor fill = secondary(w);
            fill.setAlphaF(fill.alphaF() * 0.08);
            return fill;
        },
        {}, card);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(8, 8, 8, 8);
    auto* preview = new ElidedLabel(previewLines, Qt::ElideRight, previewBox);
    preview->setFont(ChromeStyle::smallCodeFont());
    preview->setObjectName(QStringLiteral("quickPanelPreview"));
    // refresh() casts this pointer back to ElidedLabel, so it must go on pointing at one.
    preview_ = preview;
    previewLayout->addWidget(preview_);
    column->addWidget(previewBox);
    buildOutcome(card);
    buildFooter(card);

    // The glass panel is painted by this view, in the margin around the card,
    // rather than by a surface widget: a surface draws through a graphics
    // effect, which renders the whole card again into a pixmap for every
    // key that changes one label.
    card_ = card;
    vantrell::softAppear(card, 0, vantrell::SoftUnitPoint::top());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin);
    // The view keeps to its size hint, so the panel grows and shrinks as rows are shown and
    // hidden.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(card);

    connect(&state_, &QuickPanelState::changed, this, &QuickPanelView::refresh);
    // Colours first, then content: restyle() clears iconSymbol_, and refresh() draws the icon for
    // the first time.
    restyle();
    refresh();
}

QuickPanelView::~QuickPanelView() = default;

void QuickPanelView::buildHeader(QWidget* card) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    icon_ = new QLabel(card);
    icon_->setFixedWidth(28);
    icon_->setAlignment(Qt::AlignCenter);
    icon_->setAccessibleName(QString());
    row->addWidget(icon_);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    title_ = label({}, Type::Style::headline, card);
    subtitle_ = label({}, Type::Style::subheadline, card);
    // A title may be narrower than its text, so a long recipe name does not push the picker out of
    // the fixed width.
    title_->setMinimumWidth(1);
    subtitle_->setMinimumWidth(1);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleMark_ = recipeMark(card);
    titles->addLayout(markedRow(titleMark_, title_));
    titles->addWidget(subtitle_);
    row->addLayout(titles, 1);

    picker_ = new QComboBox(card);
    picker_->setFixedWidth(190);
    picker_->setAccessibleName(QStringLiteral("Transform"));
    picker_->setFocusPolicy(Qt::ClickFocus);
    for (const QuickAction action : allQuickActions()) {
        // The action travels as item data. The separator after auto-detect shifts the later rows,
        // so a row number cannot stand for an action.
        picker_->addItem(QuickPanelText::actionTitle(action), int(action));
        if (action == QuickAction::autoDetect) picker_->insertSeparator(picker_->count());
    }
    // Sent for a choice made by the user, not for the setCurrentIndex() in refresh(), so the state
    // is not fed its own value.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        const QVariant data = picker_->itemData(index);
        // The separator carries no data.
        if (!data.isValid()) return;
        state_.setPickerAction(static_cast<QuickAction>(data.toInt()));
        // Hands the focus back, so the next letter goes to the type-ahead instead of the combo
        // box.
        setFocus(Qt::OtherFocusReason);
    });
    row->addWidget(picker_);

    // Without recipes the button is not created, which is why restyle() tests the pointer.
    if (!state_.recipes().empty()) {
        recipesButton_ = new QToolButton(card);
        recipesButton_->setPopupMode(QToolButton::InstantPopup);
        recipesButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
        recipesButton_->setFocusPolicy(Qt::NoFocus);
        recipesButton_->setToolTip(QStringLiteral("Run a saved recipe on the clipboard"));
        recipesButton_->setAccessibleName(QStringLiteral("Recipes"));
        auto* menu = new QMenu(recipesButton_);
        for (const Recipe& recipe : state_.recipes()) {
            const UUID id = recipe.id;
            // Recipe names are free text, and a menu would read a single "&" as a shortcut mark.
            // The action carries just the id; the state looks the recipe up when it starts the
            // run.
            menu->addAction(vantrell::literalTitle(QString::fromStdString(recipe.name)), this, [this, id] {
                state_.chooseRecipe(id);
                setFocus(Qt::OtherFocusReason);
            });
        }
        recipesButton_->setMenu(menu);
        row->addWidget(recipesButton_);
    }
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
}

// Built once, since the detections stay the same for the state's lifetime; refresh() merely shows
// or hides the row. With no detections there is no pill either.
void QuickPanelView::buildDetections(QWidget* card) {
    detectionsRow_ = new QWidget(card);
    auto* row = new QHBoxLayout(detectionsRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const std::vector<Detection>& detections = state_.detections();
    if (!detections.empty()) {
        pill_ = new DetectionPill(toQString(label(detections.front().kind)), detectionsRow_);
        row->addWidget(pill_);
    }
    for (std::size_t i = 0; i < detections.size(); ++i) {
        const Detection& detection = detections[i];
        const QString toolTitle = toQString(title(detection.tool));
        auto* button = new DetectionButton(toQString(symbol(detection.tool)), toolTitle, i == 0 ? 0.08 : 0.04,
                                           detectionsRow_);
        button->setToolTip(QString::fromStdString(detection.reason));
        button->setAccessibleName(
            QuickPanelText::detectionAccessibleName(toolTitle, QString::fromStdString(detection.reason)));
        // The button remembers its position in the list, which openDetection() checks against the
        // list's size.
        connect(button, &QAbstractButton::clicked, this, [this, i] { state_.openDetection(i); });
        detectionButtons_.push_back(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    static_cast<QVBoxLayout*>(card->layout())->addWidget(detectionsRow_);
}

// The row exists from the start and is shown once a letter has been typed. It reads as the typed
// letters, an arrow and the title of what they pick.
void QuickPanelView::buildTypeAhead(QWidget* card) {
    typeAheadRow_ = new QWidget(card);
    auto* row = new QHBoxLayout(typeAheadRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QFont mono = ChromeStyle::codeFont();
    QFont bold = mono;
    bold.setWeight(QFont::DemiBold);
    chevron_ = new QLabel(QStringLiteral("›"), typeAheadRow_);
    typed_ = new QLabel(typeAheadRow_);
    arrow_ = new QLabel(QStringLiteral("→"), typeAheadRow_);
    picks_ = new QLabel(typeAheadRow_);
    picksMark_ = recipeMark(typeAheadRow_);
    for (QLabel* part : {chevron_, arrow_, picks_}) part->setFont(mono);
    typed_->setFont(bold);
    row->addWidget(chevron_);
    row->addWidget(typed_);
    row->addWidget(arrow_);
    row->addLayout(markedRow(picksMark_, picks_));
    row->addStretch(1);
    row->addWidget(new KeyHint(QStringLiteral("Backspace"), QStringLiteral("edit"), typeAheadRow_));
    static_cast<QVBoxLayout*>(card->layout())->addWidget(typeAheadRow_);
}

void QuickPanelView::buildOutcome(QWidget* card) {
    auto* column = static_cast<QVBoxLayout*>(card->layout());

    result_ = new QWidget(card);
    auto* resultColumn = new QVBoxLayout(result_);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->setSpacing(8);
    resultOpacity_ = new QGraphicsOpacityEffect(result_);
    resultOpacity_->setOpacity(1);
    // An enabled effect makes Qt paint the whole result through a pixmap, so it stays off until
    // refreshResult() needs the dimming.
    resultOpacity_->setEnabled(false);
    result_->setGraphicsEffect(resultOpacity_);

    error_ = new ErrorLabel({}, result_);
    resultColumn->addWidget(error_);

    outputBox_ = new RoundedBox(
        [](const QWidget* w) { return ChromeStyle::themed(VantrellThemeToken::surface, w, 0.6); },
        [](const QWidget* w) { return ChromeStyle::hairline(w); }, result_);
    auto* boxColumn = new QVBoxLayout(outputBox_);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(0);
    output_ = new OutputText(outputBox_);
    output_->setObjectName(QStringLiteral("quickPanelOutput"));
    output_->setReadOnly(true);
    // Text can be selected by mouse and keyboard but not edited.
    output_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    output_->setFrameShape(QFrame::NoFrame);
    output_->setFocusPolicy(Qt::ClickFocus);
    output_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaking anywhere when no word boundary fits keeps a long unbroken string readable, since
    // the horizontal scroll bar is switched off.
    output_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    output_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    output_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    output_->setFont(ChromeStyle::codeFont());
    // The 16 subtracted in OutputText::setOutput() and in the height calculation of
    // refreshResult() is this margin on both sides; all three belong together.
    output_->document()->setDocumentMargin(8);
    output_->viewport()->setAutoFillBackground(false);
    output_->setAutoFillBackground(false);
    output_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    boxColumn->addWidget(output_);
    auto* tail = new QHBoxLayout;
    tail->setContentsMargins(8, 0, 8, 8);
    tail->setSpacing(8);
    more_ = new QLabel(outputBox_);
    Type::apply(more_, Type::Style::subheadline, true);
    tail->addWidget(more_, 1);
    auto* show = new SoftCapsuleButton(QStringLiteral("Show"),
                                       SoftCapsuleButtonStyle::softCapsule(SoftCapsuleButtonStyle::Prominence::secondary,
                                                                           SoftCapsuleButtonStyle::Size::small),
                                       outputBox_);
    show->setFocusPolicy(Qt::NoFocus);
    show->setAccessibleName(QStringLiteral("Show"));
    // reveal() sends changed(), and the refresh that follows swaps the summary for the output and
    // hides this button.
    connect(show, &QAbstractButton::clicked, this, [this] {
        state_.reveal();
        setFocus(Qt::OtherFocusReason);
    });
    showConcealed_ = show;
    tail->addWidget(show);
    boxColumn->addLayout(tail);
    resultColumn->addWidget(outputBox_);

    details_ = new QWidget(result_);
    detailsLayout_ = new QGridLayout(details_);
    detailsLayout_->setContentsMargins(0, 0, 0, 0);
    detailsLayout_->setHorizontalSpacing(12);
    detailsLayout_->setVerticalSpacing(3);
    // The value column takes the spare width, because its labels ask for almost none themselves.
    detailsLayout_->setColumnStretch(1, 1);
    resultColumn->addWidget(details_);
    column->addWidget(result_);

    // Takes the place of the result when the evaluation has only words to show; refresh() decides
    // which of the two is visible.
    message_ = new QWidget(card);
    auto* block = new QVBoxLayout(message_);
    block->setContentsMargins(0, 8, 0, 8);
    block->setSpacing(4);
    messageTitle_ = new QLabel(message_);
    messageTitle_->setFont(weighted(Type::Style::body, vantrell::VantrellFontWeight::medium));
    messageTitle_->setWordWrap(true);
    messageText_ = label({}, Type::Style::callout, message_);
    messageText_->setWordWrap(true);
    block->addWidget(messageTitle_);
    block->addWidget(messageText_);
    column->addWidget(message_);
}

void QuickPanelView::buildFooter(QWidget* card) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The four hints where they fit; else without the two the buttons' own
    // keycaps already show (copy, open), then fewer still.
    auto* hints = new FirstFitStack(card);
    hints->setObjectName(QStringLiteral("quickPanelHints"));
    const std::span<const QuickPanelText::Hint> all = QuickPanelText::footerHints();
    // The numbers are positions in footerHints(): 0 copy, 1 open, 2 type-ahead, 3 close. The list
    // runs from widest to narrowest and ends with an empty arrangement, which asks for almost no
    // room.
    for (const std::vector<std::size_t>& shown :
         {std::vector<std::size_t>{0, 1, 2, 3}, std::vector<std::size_t>{2, 3}, std::vector<std::size_t>{2},
          std::vector<std::size_t>{}}) {
        auto* arrangement = new QWidget;
        auto* line = new QHBoxLayout(arrangement);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        for (const std::size_t i : shown) line->addWidget(new KeyHint(all[i].keys, all[i].label, arrangement));
        line->addStretch(1);
        hints->addArrangement(arrangement);
    }
    row->addWidget(hints, 1);
    using P = SoftCapsuleButtonStyle::Prominence;
    using S = SoftCapsuleButtonStyle::Size;
    close_ = new SoftCapsuleButton(QStringLiteral("Close"), SoftCapsuleButtonStyle::softCapsule(P::secondary, S::regular),
                                   card);
    open_ = new SoftCapsuleButton(QStringLiteral("Open in Tinkerdesk"),
                                  SoftCapsuleButtonStyle::softCapsule(P::secondary, S::regular, QStringLiteral("Ctrl+O")),
                                  card);
    copy_ = new SoftCapsuleButton(QStringLiteral("Copy"),
                                  SoftCapsuleButtonStyle::softCapsule(P::accent, S::regular, QStringLiteral("Return")), card);
    for (SoftCapsuleButton* button : {close_, open_, copy_}) {
        // A focused button would take the key presses away from the view.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(button->text());
        row->addWidget(button);
    }
    connect(close_, &QAbstractButton::clicked, this, [this] { state_.close(); });
    connect(open_, &QAbstractButton::clicked, this, [this] { state_.openInMainWindow(); });
    connect(copy_, &QAbstractButton::clicked, this, [this] { state_.copyResult(); });
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
}

QPlainTextEdit* QuickPanelView::outputText() const { return output_; }

QString QuickPanelView::outputShownText() const { return output_->shownText(); }

// The stored opacity counts only while the effect is enabled; otherwise the result is painted in
// full.
qreal QuickPanelView::resultOpacity() const {
    return resultOpacity_->isEnabled() ? resultOpacity_->opacity() : 1.0;
}

// Rows are added but not removed. Going from five details to two hides the last three, and a later
// result with four uses them again without creating labels.
void QuickPanelView::setDetailRows(std::size_t count) {
    while (detailRows_.size() < count) {
        const int row = int(detailRows_.size());
        QLabel* name = label({}, Type::Style::callout, details_);
        auto* value = new ElidedLabel(1, Qt::ElideMiddle, details_);
        value->setFont(ChromeStyle::smallCodeFont());
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detailsLayout_->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        detailsLayout_->addWidget(value, row, 1);
        detailRows_.emplace_back(name, value);
        // A row may be created long after restyle() last ran, so it is given its colour here.
        ChromeStyle::setTextColor(name, secondary(this));
    }
    for (std::size_t i = 0; i < detailRows_.size(); ++i) {
        detailRows_[i].first->setVisible(i < count);
        detailRows_[i].second->setVisible(i < count);
    }
}

// Takes everything from the state and may run at any time and any number of times. It runs for
// each typed letter, so the costly parts, the icon and the output text, are skipped when they have
// not changed.
void QuickPanelView::refresh() {
    const QuickResult* shown = state_.shownResult();

    // Header: the shown result, even while a newer choice runs.
    const QString symbolName = shown ? toQString(symbol(shown->tool)) : QuickPanelText::defaultIcon();
    // Rendering the pixmap is left out while the symbol stays the same. restyle() empties
    // iconSymbol_ to force a new one.
    if (symbolName != iconSymbol_) {
        iconSymbol_ = symbolName;
        const int size = int(std::lround(Type::spec(Type::Style::title2).size));
        const QColor accent = ChromeStyle::accentColor(vantrell::VantrellEnvironment::isDark(this));
        icon_->setPixmap(vantrell::VantrellSymbols::pixmap(iconSymbol_, size, vantrell::VantrellStyle::symbolColor(accent, this),
                                                           vantrell::VantrellSymbols::Weight::regular,
                                                           devicePixelRatioF()));
    }
    const QuickPanelText::Shown heading =
        QuickPanelText::withoutRecipeMark(shown ? QString::fromStdString(shown->title) : QuickPanelText::defaultTitle());
    titleMark_->setVisible(heading.recipe);
    title_->setText(heading.text);
    subtitle_->setText(shown ? toQString(title(shown->tool)) : QuickPanelText::defaultSubtitle());

    {
        // Keeps the picker quiet while its index follows the state, so this change is not reported
        // as a new selection.
        const QSignalBlocker blocker(picker_);
        // Looks the row up by its data. For a recipe pickerAction() gives auto-detect, so the
        // picker rests on that entry.
        picker_->setCurrentIndex(picker_->findData(int(state_.pickerAction())));
    }

    // The detections go with auto-detect; as soon as an action or a recipe is chosen the row
    // disappears.
    detectionsRow_->setVisible(!state_.detections().empty() && state_.choice().isAuto());

    const QString& typed = state_.typeAhead();
    typeAheadRow_->setVisible(!typed.isEmpty());
    if (!typed.isEmpty()) {
        typed_->setText(typed);
        // Recipes are listed with the mark in their title, which is drawn here as a symbol next to
        // the plain name.
        const QuickPanelText::Shown picked = QuickPanelText::withoutRecipeMark(state_.choiceTitle());
        picksMark_->setVisible(picked.recipe);
        picks_->setText(picked.text);
        typeAheadRow_->setAccessibleName(QuickPanelText::typeAheadAccessibleName(typed, state_.choiceTitle()));
    }

    static_cast<ElidedLabel*>(preview_)->setFullText(
        state_.hidesConcealed() ? QuickPanelText::concealedSummary(state_.clipboard())
                                : QuickPanelText::previewText(state_.preview()));

    const std::optional<QuickPanelText::Message> message = QuickPanelText::message(state_.evaluation());
    result_->setVisible(shown != nullptr);
    message_->setVisible(message.has_value());
    if (message) {
        messageTitle_->setText(message->title);
        messageText_->setText(message->text);
    }
    if (shown) refreshResult();

    const QuickResult* current = state_.currentResult();
    // There is no current result while a run is under way, so Copy is off for a dimmed outcome,
    // and also for an error or an empty output. Return clicks this button and therefore follows
    // the same rule.
    copy_->setEnabled(current && !current->error && !current->output.empty());
    // Depends on the clipboard and not on the outcome, so a text too large for the panel can still
    // be opened.
    open_->setEnabled(!state_.preview().isEmpty());
}

// Needs a shown result, which refresh() checks before calling.
void QuickPanelView::refreshResult() {
    const QuickResult& result = *state_.shownResult();
    const bool stale = state_.isStale();
    // A result from an earlier choice stays readable at half strength until its successor arrives.
    resultOpacity_->setOpacity(stale ? 0.5 : 1.0);
    resultOpacity_->setEnabled(stale);

    error_->setVisible(result.error.has_value());
    outputBox_->setVisible(!result.error);
    if (result.error) error_->setMessage(QString::fromStdString(*result.error));

    const bool concealed = state_.hidesConcealed();
    // Setting the text again would lose the scroll position and the selection, so it happens only
    // for a new outcome or when the concealment changes. An error leaves shownSerial_ alone, but
    // each delivery raises the serial, so the next output is still drawn.
    if (!result.error && (state_.evaluationSerial() != shownSerial_ || concealed != shownConcealed_)) {
        shownSerial_ = state_.evaluationSerial();
        shownConcealed_ = concealed;
        showConcealed_->setVisible(concealed);
        bool fitted = true;
        if (concealed) {
            // The summary takes the place of the output in the editor itself, so selecting and
            // copying there yields no concealed text. `fitted` stays true, which gives the box a
            // small height.
            output_->setOutput(QuickPanelText::concealedSummary(QString::fromStdString(result.output)));
            more_->setVisible(false);
        } else {
            const OutputPreview cut = OutputPreview::make(result.output, outputMaxBytes, outputMaxLines);
            // The single space is for display only; Copy looks at the real output and stays
            // disabled when it is empty.
            output_->setOutput(cut.text.empty() ? QStringLiteral(" ") : QString::fromStdString(cut.text));
            more_->setVisible(cut.isTruncated());
            if (cut.isTruncated()) more_->setText(QuickPanelText::moreLine(cut.hiddenBytes));
            // Only a complete text of fewer than 400 bytes is measured. A text of 400 bytes or
            // more, or one that was cut, takes the full height.
            fitted = !cut.isTruncated() && cut.text.size() < fittedOutputBytes;
        }
        int height = maxOutputHeight;
        if (fitted) {
            // The text's wrapped height in the box's inner width (the card's
            // less its margins and the document's), and the document's margins.
            const QString shown = output_->shownText();
            const QRect bounds = output_->fontMetrics().boundingRect(QRect(0, 0, cardWidth - 32 - 16, 100000),
                                                                     Qt::TextWrapAnywhere, shown);
            // Adds 16 for the document's margins and 4 to spare: text 40 pixels high gets a box of
            // 60, unless maxOutputHeight is less.
            height = std::min(maxOutputHeight, bounds.height() + 16 + 4);
        }
        output_->setFixedHeight(height);
    }

    // Details may carry the concealed text itself (a decoded value), so they
    // wait for Show as well.
    const bool showDetails = !result.details.empty() && !concealed;
    details_->setVisible(showDetails);
    if (showDetails) {
        // Makes sure that a row exists for every index used in the loop below.
        setDetailRows(result.details.size());
        for (std::size_t i = 0; i < result.details.size(); ++i) {
            detailRows_[i].first->setText(QString::fromStdString(result.details[i].label));
            static_cast<ElidedLabel*>(detailRows_[i].second)->setFullText(QString::fromStdString(result.details[i].value));
        }
    }
}

// Label colours are set and symbols rendered here with the theme's present colours, so both go out
// of date when the theme changes and have to be made anew.
void QuickPanelView::restyle() {
    const QColor second = secondary(this);
    const QColor accent = ChromeStyle::accentColor(vantrell::VantrellEnvironment::isDark(this));
    for (QLabel* l : {subtitle_, preview_, picks_, messageText_, more_}) ChromeStyle::setTextColor(l, second);
    for (auto& [name, value] : detailRows_) ChromeStyle::setTextColor(name, second);
    ChromeStyle::setTextColor(chevron_, accent);
    // The marks are as tall as their line's capitals and in its colour.
    for (auto [mark, beside, color] : {std::tuple{titleMark_, title_, ChromeStyle::textColor(this)},
                                       std::tuple{picksMark_, picks_, second}}) {
        const int size = QFontMetrics(beside->font()).ascent();
        mark->setPixmap(vantrell::VantrellSymbols::pixmap(QuickPanelText::recipeSymbol(), size, color,
                                                          vantrell::VantrellSymbols::Weight::medium, devicePixelRatioF()));
        // The fixed size keeps the mark from taking more room than its pixmap.
        mark->setFixedSize(size, size);
    }
    ChromeStyle::setTextColor(arrow_, tertiary(this));
    if (recipesButton_)
        recipesButton_->setIcon(
            vantrell::VantrellSymbols::icon(QStringLiteral("point.3.connected.trianglepath.dotted"),
                                            ChromeStyle::textColor(this)));
    iconSymbol_.clear();  // redrawn in the new accent by refresh()
}

// The type-ahead is asked first, so a plain "o" is a letter of the query. handleKey() declines
// presses with Ctrl, which is how Ctrl+O gets through to the test below.
void QuickPanelView::keyPressEvent(QKeyEvent* event) {
    if (state_.handleKey(event->key(), event->modifiers(), event->text())) return;
    // What the type-ahead leaves goes to the buttons: Return copies, Ctrl+O
    // opens, Escape closes; a disabled button does nothing.
    const bool command = event->modifiers() & Qt::ControlModifier;
    // Key_Return is the main key and Key_Enter the one on the keypad. Going through click() rather
    // than the state keeps the button's disabled state in force.
    if (!command && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        copy_->click();
        return;
    }
    if (command && event->key() == Qt::Key_O) {
        open_->click();
        return;
    }
    if (!command && event->key() == Qt::Key_Escape) {
        close_->click();
        return;
    }
    // The base class ignores what it has no use for, so the press travels on to the parent.
    QWidget::keyPressEvent(event);
}

// Paints from back to front: shadow, fill, tint, hairline. In another order the fill would cover
// the hairline or the shadow would lie on the glass.
void QuickPanelView::paintEvent(QPaintEvent*) {
    const vantrell::SoftPanelStyle style{22, vantrell::SoftElevation::floating, vantrell::SoftGlassMaterial::regular,
                                         std::nullopt, false};
    const vantrell::SoftSurfaceRecipe recipe =
        vantrell::SoftGlass::panelRecipe(style, vantrell::SoftEnvironment::of(this));
    // The shape follows the card's present geometry, so the glass fits it after every change of
    // height; the margin around the card leaves room for the shadow.
    const vantrell::SoftShape shape = vantrell::SoftShape::roundedRect(QRectF(card_->geometry()), style.radius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    shadow_->paint(painter, shape, recipe.shadow, recipe.shadowOutsideOnly);
    if (recipe.fill) vantrell::SoftGlassPaint::fill(painter, shape, *recipe.fill);
    if (recipe.tint) vantrell::SoftGlassPaint::fill(painter, shape, *recipe.tint);
    vantrell::SoftGlassPaint::hairline(painter, shape, recipe.hairline);
}

void QuickPanelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without this the first letter after the panel appears might not reach the type-ahead.
    setFocus(Qt::OtherFocusReason);
}

void QuickPanelView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) {
        // The refresh has to come second, since it redraws the header icon that restyle() has just
        // invalidated.
        restyle();
        refresh();
    }
}

}  // namespace tinkerdesk

#include "moc_QuickPanelView.cpp"
