/*
 * Builds the shared pieces of the builder screens: the split with deferred preview and code panes,
 * the preview stage, form rows, slider and colour controls, code tabs and the status line.
 * Editable controls keep no value of their own but work through a binding: refresh() reads it into
 * the widgets, and user changes go out through its setter. Since filling a widget can emit the
 * same signal as a user's edit, the slider row guards its refresh with a flag. Code tabs show
 * either the editable input or one of several read-back alternatives, chosen by a selection number
 * that is read anew at each refresh.
 */
#include "Tinkerdesk/WebPack/WebBuilderControls.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChildSignals.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/ColorConversion.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/KeptLabel.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/WebPack/WebPackText.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

// Margins are zeroed because a new layout would otherwise take the style's default ones and put
// nested parts out of line. Passing the widget to the constructor installs the layout on it, so
// the widget must not have one yet.
QVBoxLayout* bareColumn(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout* bareRow(QWidget* widget, int spacing) {
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The stage's hairline, drawn above the content so a preview that fills the
// stage does not cover it.
class StageFrame final : public QWidget {
public:
    explicit StageFrame(QWidget* parent) : QWidget(parent) {
        // The frame covers the whole stage, so without this it would take the clicks meant for the
        // preview beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        ChromeAccessibility::hide(this);
        LayoutIntent::markFloats(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ChromeStyle::hairline(this), 1));
        painter.setBrush(Qt::NoBrush);
        const qreal r = WebPreviewStage::cornerRadius;
        // A stroke of width 1 is centred on its path; moved in by half a pixel, it covers the
        // outermost pixel row instead of being half cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
};

}  // namespace

// --- Split

WebBuilderSplit::WebBuilderSplit(qreal controlsWidth, QWidget* controls, DeferredBuilder preview,
                                 DeferredBuilder code, QWidget* parent)
    : WebBuilderSplit(controlsWidth, controls, std::move(preview), std::move(code), FirstFrameContext::standard(),
                      parent) {}

WebBuilderSplit::WebBuilderSplit(qreal controlsWidth, QWidget* controls, DeferredBuilder preview,
                                 DeferredBuilder code, const FirstFrameContext& context, QWidget* parent)
    : QWidget(parent), controls_(controls) {
    auto* layout = bareColumn(this, 0);
    split_ = new AdaptiveSplit(controlsWidth + 300, this);
    layout->addWidget(split_);

    QScrollArea* scroll = makeVerticalScroll();
    scroll->setAccessibleName(QStringLiteral("Options"));
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 8, 0);
    columnLayout->setSpacing(16);
    // Taken while still empty: the area measures what it takes at once, and
    // a column already holding the form had every control measured for a
    // viewport of no size, then again when the screen was laid out.
    scroll->setWidget(column);
    scroll->setWidgetResizable(true);
    controls->setParent(column);
    columnLayout->addWidget(controls);
    // Takes up the spare height, so a short form stays at the top of the column.
    columnLayout->addStretch(1);
    // The split places the area at once: shown with no size of its own,
    // it would first take one from its hints, the whole form measured.
    scroll->resize(scroll->size());
    split_->addPane(scroll, AdaptivePanePosition::first, controlsWidth, 160);

    AdaptiveSplit* stacked = makeStackedPaneSplit();
    // An empty, unpainted content for the placeholder stage, so the stage's own background and
    // frame are what it shows.
    auto* clear = new QWidget;
    clear->setAttribute(Qt::WA_NoSystemBackground);
    preview_ = new FirstFrameDeferred(std::move(preview), new WebPreviewStage(false, std::nullopt, clear), context);
    code_ = new FirstFrameDeferred(std::move(code), new DeferredWell(20), context);
    stacked->addPane(preview_, AdaptivePanePosition::first, 0, 120);
    stacked->addPane(code_, AdaptivePanePosition::last, 0, 120);
    split_->addPane(stacked, AdaptivePanePosition::last, 280, 260);

    // The split passes on the readiness of its two panes separately, so a screen can react to the
    // preview without waiting for the code.
    connect(preview_, &FirstFrameDeferred::ready, this, &WebBuilderSplit::previewReady);
    connect(code_, &FirstFrameDeferred::ready, this, &WebBuilderSplit::codeReady);
}

QWidget* WebBuilderSplit::preview() const { return preview_->content(); }
QWidget* WebBuilderSplit::code() const { return code_->content(); }

// --- Checkerboard

WebCheckerboard::WebCheckerboard(qreal size, QWidget* parent) : QWidget(parent), size_(size > 0 ? size : 8) {
    LayoutIntent::markFloats(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    ChromeAccessibility::hide(this);
}

// The colour is looked up at each paint, so no themed colour is stored here that could go stale.
void WebCheckerboard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Checkerboard::paint(painter, QSizeF(QWidget::size()), size_,
                        ChromeStyle::themed(vantrell::VantrellThemeToken::text, this, 0.06));
}

// --- Stage

WebPreviewStage::WebPreviewStage(bool checkerboard, std::optional<QColor> background, QWidget* content, int padding,
                                 QWidget* parent)
    : QWidget(parent), background_(std::move(background)), content_(content) {
    // Neither the checkerboard nor the frame is in the layout, which holds the content alone;
    // resizeEvent() gives them their size. Without a checkerboard the pointer is tested there
    // before use.
    if (checkerboard) checkerboard_ = new WebCheckerboard(8, this);
    auto* layout = bareColumn(this, 0);
    layout->setContentsMargins(padding, padding, padding, padding);
    if (content_) layout->addWidget(content_);
    frame_ = new StageFrame(this);
    // Raised after the content has been added, since adding it to the layout makes it a child of
    // the stage and new children go on top.
    frame_->raise();
}

void WebPreviewStage::setBackground(std::optional<QColor> background) {
    if (background == background_) return;
    background_ = std::move(background);
    update();
}

// Without an explicit background the theme's surface colour is worked out at each call, so after a
// theme change a repaint is enough.
QColor WebPreviewStage::backgroundColor() const {
    if (background_) return *background_;
    return ChromeStyle::themed(vantrell::VantrellThemeToken::surface, this, surfaceOpacity);
}

// A parent paints before its children, so this fill lies under the checkerboard, the content and
// the frame.
void WebPreviewStage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, backgroundColor());
}

// Sizes the two overlays to the full stage, padding included, and restores the stacking:
// checkerboard lowest, frame highest, content between them.
void WebPreviewStage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (checkerboard_) {
        checkerboard_->setGeometry(rect());
        checkerboard_->lower();
    }
    frame_->setGeometry(rect());
    frame_->raise();
}

void WebPreviewStage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) update();
}

// --- Section and rows

WebSection::WebSection(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* layout = bareColumn(this, 8);
    header_ = new PaneHeader(title, std::nullopt, this);
    layout->addWidget(header_);
    // Created without a parent because the section already has its main layout; addLayout() below
    // takes ownership of it.
    rows_ = new QVBoxLayout;
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(8);
    layout->addLayout(rows_);
}

void WebSection::addTrailing(QWidget* widget) { header_->addTrailing(widget); }

void WebSection::addRow(QWidget* row) { rows_->addWidget(row); }

QLabel* makeWebRowLabel(const QString& title, qreal width, QWidget* parent) {
    // A form's titles are the same texts at every visit: kept, they are
    // shaped once, not for each size query and paint of each new screen.
    auto* label = new KeptLabel(title, parent);
    // Plain text keeps a title containing "<" or "&" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    // Rounded up so that a fractional width does not clip the text: 90.2 becomes 91. Rows given
    // the same width line up their contents.
    label->setFixedWidth(static_cast<int>(std::ceil(width)));
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    HintForeground::apply(label);
    return label;
}

WebFormRow::WebFormRow(const QString& title, qreal labelWidth, QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content) {
    auto* layout = bareRow(this, 8);
    label_ = makeWebRowLabel(title, labelWidth, this);
    layout->addWidget(label_);
    layout->addWidget(content_);
    // Spare width goes to the end of the row, so the content stays next to its label.
    layout->addStretch(1);
}

// --- Slider rows

namespace WebSlider {

double snapped(double value, double step) {
    // Written as a negated test so that NaN is caught along with zero and negative steps; such a
    // step means no snapping. Otherwise multiples count from zero, not from the lower bound: 0.37
    // with step 0.05 is 7.4 steps, so 7 steps, or 0.35.
    if (!(step > 0)) return value;
    return std::round(value / step) * step;
}

// The limits are compared as doubles before the cast, because converting a double outside int's
// range is undefined. NaN would fail both comparisons and reach the cast, so it is sent to the
// minimum first.
int Scale::position(double value) const {
    if (std::isnan(value)) return minimum;
    const double steps = std::round((value - origin) / unit);
    if (steps <= minimum) return minimum;
    if (steps >= maximum) return maximum;
    return static_cast<int>(steps);
}

double Scale::value(int position) const { return origin + position * unit; }

// Maps a range of doubles to the integer positions a QSlider needs. With a step, bounds that are
// not multiples are drawn inwards: 5 to 23 by 10 gives positions 1 to 2, the values 10 and 20.
Scale scale(double lower, double upper, double step) {
    Scale s;
    if (step > 0) {
        // Positions are whole multiples of the step, so a write lands on one.
        s.origin = 0;
        s.unit = step;
        s.minimum = static_cast<int>(std::ceil(lower / step - 1e-9));
        // The small allowance makes up for inexact division: 0.3 / 0.1 comes out just under 3, and
        // floor alone would lose the last position.
        s.maximum = static_cast<int>(std::floor(upper / step + 1e-9));
    } else {
        s.origin = lower;
        // Without a step the range is cut into 1000 parts: 0 to 360 gives a unit of 0.36, and
        // position 500 is 180. An empty or reversed range gets unit 1 and a single position, so
        // position() does not divide by zero.
        s.unit = upper > lower ? (upper - lower) / 1000 : 1;
        s.minimum = 0;
        s.maximum = upper > lower ? 1000 : 0;
    }
    // A range holding no multiple of the step, such as 11 to 14 by 10, comes out as minimum 2 and
    // maximum 1; it collapses to one position so that the range is not reversed.
    if (s.maximum < s.minimum) s.maximum = s.minimum;
    return s;
}

// Writes up to three decimals in the locale's form and drops trailing zeros: 1.5 passes through
// "1.500" to "1.5", and 0.0004 becomes "0". Infinity and NaN have no decimals to trim and are
// returned as the locale writes them.
QString fieldText(double value, const QLocale& locale) {
    if (!std::isfinite(value)) return locale.toString(value);
    QString text = locale.toString(value, 'f', 3);
    const QString point = locale.decimalPoint();
    if (const qsizetype dot = text.lastIndexOf(point); dot >= 0) {
        // Trimming stops at the decimal point, so the zeros of a whole number stay: "100.000" ends
        // as "100". When no decimals are left, the next step moves the cut before the point.
        qsizetype end = text.size();
        while (end > dot + point.size() && text.at(end - 1) == locale.zeroDigit().at(0)) --end;
        if (end == dot + point.size()) end = dot;
        text.truncate(end);
    }
    return text;
}

std::optional<double> fieldValue(const QString& text, const QLocale& locale) {
    bool ok = false;
    // The locale's own reading comes first and wins: under German rules "1.500" is 1500, since the
    // dot groups digits there. The C reading is tried only when this one gives no finite number.
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(value)) return value;
    // A number typed the C way reads too, whatever the locale.
    const double plain = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(plain)) return plain;
    return std::nullopt;
}

}  // namespace WebSlider

// Runs while the row's members still exist. The child widgets are deleted later, by QWidget's
// destructor, when value_ is already gone; a signal sent by one of them then must not reach the
// row's slots.
WebSliderRow::~WebSliderRow() { disconnectChildrenFrom(this); }

WebSliderRow::WebSliderRow(const QString& title, WebBinding<double> value, double lower, double upper, double step,
                           const QString& unit, qreal labelWidth, QWidget* parent)
    : QWidget(parent), value_(std::move(value)), step_(step), unitText_(unit), scale_(WebSlider::scale(lower, upper, step)) {
    auto* layout = bareRow(this, 8);
    label_ = makeWebRowLabel(title, labelWidth, this);
    layout->addWidget(label_);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(scale_.minimum, scale_.maximum);
    slider_->setAccessibleName(title);
    layout->addWidget(slider_, 1);

    field_ = new QLineEdit(this);
    field_->setFixedWidth(fieldWidth);
    field_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    field_->setAccessibleName(WebPackText::numberFieldName(title));
    vantrell::VantrellType::apply(field_, vantrell::VantrellType::Style::body, true);
    layout->addWidget(field_);

    if (!unit.isEmpty()) {
        unit_ = new QLabel(unit, this);
        unit_->setTextFormat(Qt::PlainText);
        unit_->setFixedWidth(unitWidth);
        unit_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        vantrell::VantrellType::apply(unit_, vantrell::VantrellType::Style::monoSmall);
        HintForeground::apply(unit_);
        layout->addWidget(unit_);
    }

    // Connected after setRange(), which can move the slider from 0 to the new minimum and emit
    // valueChanged; connected earlier, that would write to the binding during construction.
    connect(slider_, &QSlider::valueChanged, this, &WebSliderRow::sliderMoved);
    connect(field_, &QLineEdit::editingFinished, this, &WebSliderRow::fieldCommitted);
    refresh();
}

void WebSliderRow::refresh() {
    const double value = value_.get ? value_.get() : 0;
    // setValue() emits valueChanged at once, and the slider holds a rounded, clamped position.
    // Without the flag a typed 150 on a slider ending at 100 would be written back as 100 merely
    // by being shown.
    refreshing_ = true;
    slider_->setValue(scale_.position(value));
    refreshing_ = false;
    slider_->setAccessibleDescription(WebPackText::sliderAccessibleValue(value, unitText_));
    // Leaves the field alone while the user is in the middle of typing, so a refresh from
    // elsewhere does not wipe an unfinished number. A focused field with no edits still follows
    // the value.
    if (!field_->hasFocus() || !field_->isModified()) {
        const QString text = WebSlider::fieldText(value, field_->locale());
        if (field_->text() != text) field_->setText(text);
        field_->setModified(false);
    }
}

void WebSliderRow::sliderMoved(int position) {
    if (refreshing_ || !value_.set) return;
    value_.set(WebSlider::snapped(scale_.value(position), step_));
    // Reads the value back, so the field and the slider show what the binding kept rather than
    // what was sent.
    refresh();
}

void WebSliderRow::fieldCommitted() {
    if (!value_.set) return;
    // Typed numbers go through as typed: neither snapped nor held to the range.
    if (const std::optional<double> typed = WebSlider::fieldValue(field_->text(), field_->locale()))
        value_.set(*typed);
    // Cleared even if the text could not be read. After Return the field still has focus, and
    // refresh() would otherwise take the text for unfinished typing; this way unreadable input is
    // replaced by the bound value.
    field_->setModified(false);
    refresh();
}

// --- Colour well

QColor webColor(const RGBAColor& color) {
    QColor c = QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
    return c;
}

WebColorWell::WebColorWell(const QString& title, WebBinding<RGBAColor> color, bool supportsOpacity, QWidget* parent)
    : QWidget(parent), color_(std::move(color)) {
    auto* layout = bareRow(this, 0);
    well_ = new ColorWell(title, supportsOpacity, this);
    layout->addWidget(well_);
    connect(well_, &ColorWell::colorPicked, this, &WebColorWell::pick);
    refresh();
}

// A colour that cannot be converted is dropped and the bound value stays as it was. The well is
// not refreshed after the write.
void WebColorWell::pick(const QColor& color) {
    const std::optional<RGBAColor> converted = rgbaColor(color);
    if (!converted || !color_.set) return;
    color_.set(*converted);
}

void WebColorWell::refresh() {
    if (color_.get) well_->setColor(webColor(color_.get()));
}

// --- Code tabs

namespace WebCode {
// Selection 0 is the pane's own text, and 1 to the count are the alternatives. A number beyond
// them, such as a stored 3 where two exist, counts as the own text, so it does not index past the
// list.
bool showsAlternative(int selection, int alternativeCount) { return selection >= 1 && selection <= alternativeCount; }

// The key is copied into both functions, but the defaults are held by reference and must outlive
// the binding.
ModeBinding<int> storedTab(vantrell::VantrellDefaults& defaults, const QString& key) {
    return {[&defaults, key] { return int(storedInt(defaults, key, 0)); },
            [&defaults, key](const int& tab) { defaults.setValue(key, tab); }};
}

// For tabs without alternatives: the getter reports 0 and a write is discarded.
ModeBinding<int> ownTextOnly() {
    return {[] { return 0; }, [](const int&) {}};
}
}  // namespace WebCode

WebCodeTabs::WebCodeTabs(TextBinding input, const QString& inputTitle, SyntaxLanguage language,
                         std::vector<QString> alternativeTitles, ModeBinding<int> selection, QWidget* parent)
    : QWidget(parent), inputText_(input), selection_(std::move(selection)), titles_(std::move(alternativeTitles)) {
    auto* layout = bareColumn(this, 4);
    if (!titles_.empty()) {
        std::vector<std::pair<int, QString>> options{{0, inputTitle}};
        for (std::size_t i = 0; i < titles_.size(); ++i) options.emplace_back(int(i) + 1, titles_[i]);
        tabs_ = new ModeTabs(std::move(options), selection_, this);
        tabs_->setAccessibleName(WebPackText::codeFormatName());
        layout->addWidget(tabs_, 0, Qt::AlignLeading);
        // The signal serves merely as a prompt; refresh() takes the choice from selection_.
        connect(tabs_, &ModeTabs::chosen, this, &WebCodeTabs::refresh);
    }
    const QString inputName = WebPackText::codePaneName(inputTitle);
    InputPaneOptions inputOptions;
    inputOptions.axLabel = inputName;
    inputOptions.language = language;
    // The binding is moved into the input pane here, so later code must use inputText_, the copy
    // made in the initialiser list, and not the parameter.
    input_ = new InputPane(inputTitle, std::move(input), inputOptions, this);
    copy_ = new CopyButton(QString(), true, inputName, true);
    input_->addAccessory(copy_);
    layout->addWidget(input_, 1);
    alternatives_.reserve(titles_.size());
    // Entries with empty code stand in until setAlternatives() is called, so the count matches the
    // tabs and a stored selection is already valid in the first refresh.
    for (const QString& title : titles_) alternatives_.push_back({title, QString(), SyntaxLanguage::plain});
    refresh();
}

OutputPane* WebCodeTabs::outputPane() {
    // Made when an alternative is first chosen: a screen with none, or one
    // that keeps to its own text, never shows it.
    if (!output_) {
        OutputPaneOptions outputOptions;
        outputOptions.primary = true;
        output_ = new OutputPane(titles_.empty() ? input_->title() : titles_.front(), outputOptions, this);
        // Hidden at creation, as the input pane may still be showing; refresh() decides which of
        // the two is visible.
        output_->hide();
        // The cast relies on the constructor having installed a QVBoxLayout. Another kind of
        // layout there would make it undefined behaviour.
        static_cast<QBoxLayout*>(layout())->addWidget(output_, 1);
    }
    return output_;
}

bool WebCodeTabs::showsAlternative() const {
    const int selection = selection_.get ? selection_.get() : 0;
    return WebCode::showsAlternative(selection, static_cast<int>(alternatives_.size()));
}

void WebCodeTabs::setAlternatives(const std::vector<WebCodeAlternative>& alternatives) {
    alternatives_ = alternatives;
    // Forces title and language to be set again. The new list may have another language under the
    // same index and title, which the comparison in refresh() would not notice.
    shownAlternative_ = -1;
    refresh();
}

void WebCodeTabs::refresh() {
    if (tabs_) tabs_->refresh();
    const bool alternative = showsAlternative();
    if (alternative) {
        // showsAlternative() was true, so the selection has a getter and lies between 1 and the
        // count; the index is in range.
        const int index = selection_.get() - 1;
        const WebCodeAlternative& shown = alternatives_[std::size_t(index)];
        outputPane();
        if (shownAlternative_ != index || output_->title() != shown.title) {
            output_->setTitle(shown.title, WebPackText::codePaneName(shown.title));
            output_->setLanguage(shown.language);
            shownAlternative_ = index;
        }
        // Unchanged code is not set again, so a refresh caused by something else leaves the pane's
        // text alone.
        if (output_->text() != shown.code) output_->setText(shown.code);
    } else {
        // The input pane and the copy text are brought up to date only while they are on show;
        // switching back to the first tab passes through here and catches up.
        input_->refresh();
        copy_->setCopyText(inputText_.get ? inputText_.get() : QString());
    }
    input_->setVisible(!alternative);
    // The output pane may not have been made yet, and hiding it is no reason to make it.
    if (output_) output_->setVisible(alternative);
}

// --- Status

StatusLineValues webBuilderStatusValues(const std::optional<QString>& parseError, const QString& ok,
                                        const std::optional<QString>& trailing) {
    StatusLineValues values;
    // An error replaces both other texts: ok is left out, and the caller's trailing text gives way
    // to the note that the last valid text is kept.
    if (parseError) {
        values.errorText = *parseError;
        values.trailing = WebPackText::keepsLastValidText();
    } else {
        values.ok = ok;
        values.trailing = trailing;
    }
    return values;
}

WebBuilderStatus::WebBuilderStatus(QWidget* parent) : QWidget(parent) {
    auto* layout = bareColumn(this, 0);
    line_ = new StatusLine(this);
    layout->addWidget(line_);
}

void WebBuilderStatus::setValues(const std::optional<QString>& parseError, const QString& ok,
                                 const std::optional<QString>& trailing) {
    line_->setValues(webBuilderStatusValues(parseError, ok, trailing));
}

}  // namespace tinkerdesk

#include "moc_WebBuilderControls.cpp"
