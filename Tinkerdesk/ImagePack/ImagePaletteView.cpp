/*
 * Shows an image's palette and keeps the widgets in step with two shared state objects, which it
 * holds by reference and which must outlive it. A change in either one arrives at inputsChanged,
 * which starts an extraction if the key differs and then calls refresh. The extraction's outcome
 * goes into the palette state rather than straight to the widgets, and refresh reads it from
 * there. User actions take the same route: the count box and the copy buttons write to the state,
 * while the exports read its colours and hand finished bytes to a save panel.
 */
#include "Tinkerdesk/ImagePack/ImagePaletteView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/ImagePack/ImageColorList.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "Tinkerdesk/ImagePack/ImagePackPanels.h"
#include "Tinkerdesk/ImagePack/ImagePaletteText.h"
#include "Tinkerdesk/ImagePack/ImageSecondaryLabel.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = ImagePaletteText;
namespace Type = vantrell::VantrellType;

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

QColor qColor(const ImagePaletteColor& color) { return QColor(color.red, color.green, color.blue); }

QByteArray bytesOf(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

namespace ImagePaletteViews {

ProportionBar::ProportionBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

// Takes the vector by value and moves it in, so the bar keeps its own palette and paintEvent never
// depends on the caller's copy.
void ProportionBar::setColors(std::vector<ImagePaletteColor> colors) {
    colors_ = std::move(colors);
    update();
}

// Lays the colours end to end from x = 0. With a width of 200 and shares 0.5, 0.3 and 0.001, the
// widths are 100, 60 and 1, starting at 0, 100 and 160. An empty palette gives no rectangles.
std::vector<QRectF> ProportionBar::segments(const std::vector<ImagePaletteColor>& colors, qreal width) {
    std::vector<QRectF> rects;
    qreal x = 0;
    for (const ImagePaletteColor& color : colors) {
        // The floor of 1 keeps a tiny share visible: 200 × 0.001 would be 0.2. It can push the
        // total past the given width, in which case paintEvent's clip cuts off the end.
        const qreal w = std::max<qreal>(1, width * color.proportion);
        rects.emplace_back(x, 0, w, barHeight);
        x += w;
    }
    return rects;
}

void ProportionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    // The segments are plain rectangles, so the clip is what gives the bar its rounded ends. It is
    // lifted again before the outline is drawn, so that the stroke isn't trimmed by the same
    // shape.
    painter.setClipPath(shape);
    const std::vector<QRectF> rects = segments(colors_, width());
    // segments returns one rectangle per colour in the same order, which is what allows one index
    // for both.
    for (std::size_t i = 0; i < rects.size(); ++i) painter.fillRect(rects[i], qColor(colors_[i]));
    painter.setClipping(false);
    painter.setPen(QPen(ChromeStyle::hairline(this), 0.5));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half of its 0.5 width keeps the whole outline
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
}

Swatch::Swatch(QWidget* parent) : QWidget(parent) { setFixedSize(32, 24); }

void Swatch::setColor(const QColor& color) {
    // An equal colour returns early and saves a repaint.
    if (color == color_) return;
    color_ = color;
    update();
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color_);
    painter.setPen(QPen(ChromeStyle::hairline(this), 0.5));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 4, 4);
}

// The width is fixed by the caller, so the value columns line up from row to row whatever text
// they hold.
ValueButton::ValueButton(int width, QWidget* parent) : QAbstractButton(parent), width_(width) {
    setFont(Type::font(Type::Style::monoSmall));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedWidth(width_);
    HoverHighlight::apply(this);
}

// The tooltip and the accessible name are both derived from the value, so they are updated here
// together with it. Changing value_ anywhere else would leave them describing the old text.
void ValueButton::setValue(const QString& value) {
    if (value == value_) return;
    value_ = value;
    const QString help = Text::copyValueHelp(value);
    setToolTip(help);
    setAccessibleName(help);
    update();
}

// The extra 4 matches the inset of 2 above and 2 below that paintEvent takes off, leaving room for
// one full line of text.
QSize ValueButton::sizeHint() const { return {width_, fontMetrics().height() + 4}; }

void ValueButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(ChromeStyle::textColor(this));
    const QRect inner = rect().adjusted(4, 2, -4, -2);
    // Eliding affects the drawing alone. value() still returns the full text, so a click on a
    // shortened value copies all of it.
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(value_, Qt::ElideRight, inner.width()));
}

SwatchRow::SwatchRow(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(8);
    swatch_ = new Swatch;
    row->addWidget(swatch_, 0, Qt::AlignVCenter);
    hex_ = new ValueButton(72);
    rgb_ = new ValueButton(136);
    hsl_ = new ValueButton(136);
    for (ValueButton* button : {hex_, rgb_, hsl_}) {
        row->addWidget(button, 0, Qt::AlignVCenter);
        // The value is read at the time of the click, not when the connection is made. Rows are
        // reused for later palettes, so a captured string would go stale.
        connect(button, &QAbstractButton::clicked, this, [this, button] { emit copyRequested(button->value()); });
    }
    // The stretch takes up the spare width and pushes the percentage to the right edge.
    row->addStretch(1);
    row->addSpacing(4);
    percent_ = new ImageSecondaryLabel;
    Type::apply(percent_, Type::Style::subheadline, true);
    percent_->setFixedWidth(36);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(percent_, 0, Qt::AlignVCenter);
}

// Refills an existing row with another colour. The texts all come from the same colour object, so
// the swatch, the three values, the percentage and the spoken label stay consistent.
void SwatchRow::setColor(const ImagePaletteColor& color) {
    swatch_->setColor(qColor(color));
    hex_->setValue(qt(color.hex()));
    rgb_->setValue(qt(color.rgb()));
    hsl_->setValue(qt(color.hsl()));
    percent_->setText(qt(color.percentLabel()));
    setAccessibleName(Text::rowAccessibleLabel(color));
}

Panel::Panel(QWidget* parent) : QWidget(parent) {}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 1-wide pen lies outside its path, so the rectangle is inset by 0.5 to keep the
    // border from being cut off at the widget's edge.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(ChromeStyle::themed(vantrell::VantrellThemeToken::surface, this, 0.65));
    painter.setPen(QPen(ChromeStyle::hairline(this), 1));
    painter.drawRoundedRect(bounds, 6, 6);
}

}  // namespace ImagePaletteViews

using namespace ImagePaletteViews;

// The order matters. The three builders assign the widget pointers that refresh dereferences, so
// they run before the signals are connected and before the first extraction, which changes the
// state. The closing refresh fills the widgets even if no signal has arrived.
ImagePaletteView::ImagePaletteView(ImagePaletteState& state, ImageBatchState& batch, QWidget* parent)
    : QWidget(parent), state_(state), batch_(batch), task_(new LiveComputeTask(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &ImagePaletteState::changed, this, &ImagePaletteView::inputsChanged);
    connect(&batch_, &ImageBatchState::changed, this, &ImagePaletteView::inputsChanged);
    extractPalette();
    refresh();
}

ToolBarRow* ImagePaletteView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    count_ = new QSpinBox;
    count_->setRange(ImagePalette::minCount, ImagePalette::maxCount);
    count_->setSingleStep(1);
    count_->setSuffix(QStringLiteral(" Colours"));
    count_->setAccessibleName(Text::countAccessibleLabel);
    // Set before valueChanged is connected, so showing the state's count doesn't write it back to
    // the state.
    count_->setValue(state_.count());
    Type::apply(count_, Type::Style::body, true);
    connect(count_, &QSpinBox::valueChanged, this, [this](int value) { state_.setCount(value); });
    toolbar->addLeading(count_);
    workingLabel_ = new WorkingLabel;
    toolbar->addLeading(workingLabel_);

    export_ = new ChromeMenuButton;
    export_->setText(Text::exportTitle);
    export_->setAccessibleName(Text::exportTitle);
    exportMenu_ = new QMenu(export_);
    for (ImagePaletteFormat format : ImagePaletteFormats::allCases) {
        QAction* action = exportMenu_->addAction(Text::exportItemTitle(format));
        // The format is captured by value, since the loop variable is gone by the time the action
        // is triggered.
        connect(action, &QAction::triggered, this, [this, format] { exportText(format); });
    }
    exportMenu_->addSeparator();
    QAction* colorList = exportMenu_->addAction(Text::colorListTitle);
    connect(colorList, &QAction::triggered, this, &ImagePaletteView::exportColorList);
    export_->setMenu(exportMenu_);
    toolbar->addTrailing(export_);
    copyCSS_ = new CopyButton(QString(), false, Text::copyCSSName, true);
    copyCSS_->setToolTip(Text::copyCSSHelp);
    toolbar->addTrailing(copyCSS_);
    return toolbar;
}

AdaptiveSplit* ImagePaletteView::buildPanes() {
    auto* split = new AdaptiveSplit(600);
    // Holds two pages, the drop zone and the preview canvas. refresh chooses between them by
    // whether the batch has items.
    imageStack_ = new QStackedWidget;
    dropZone_ = new ImageDropZone(batch_, Text::dropSymbol, Text::dropTitle, Text::dropHint);
    imageStack_->addWidget(dropZone_);
    canvas_ = new ImagePreviewCanvas(Text::noPreview);
    // The canvas covers the drop zone once there are images, so it gets a drop target on the same
    // batch and further images can still be dropped.
    new ImageDropTarget(*canvas_, batch_);
    imageStack_->addWidget(canvas_);
    auto* imagePane = new ImageListPane(batch_, Text::imageTitle, imageStack_);
    split->addPane(imagePane, AdaptivePanePosition::first, 220, 120);

    auto* palettePane = new QWidget;
    auto* paletteColumn = new QVBoxLayout(palettePane);
    paletteColumn->setContentsMargins(0, 0, 0, 0);
    paletteColumn->setSpacing(4);
    paletteHeader_ = new PaneHeader(Text::paletteTitle);
    paletteColumn->addWidget(paletteHeader_);
    auto* panel = new Panel;
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // The title is a starting value; refresh replaces it according to the batch and the working
    // flag.
    empty_ = new QuietEmptyState(Text::emptySymbol, Text::emptyTitle(false, false));
    panelLayout->addWidget(empty_, 1);
    colorsBox_ = new QWidget;
    auto* colorsColumn = new QVBoxLayout(colorsBox_);
    colorsColumn->setContentsMargins(8, 8, 8, 8);
    colorsColumn->setSpacing(8);
    bar_ = new ProportionBar;
    colorsColumn->addWidget(bar_);
    auto* scroll = makeVerticalScroll();
    scroll->setAccessibleName(QStringLiteral("Colors"));
    auto* rowsBox = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsBox);
    rowsColumn->setContentsMargins(4, 4, 4, 4);
    rowsColumn->setSpacing(2);
    // Every row the largest palette needs, made once; a palette shows its
    // first rows.
    for (auto& row : rows_) {
        row = new SwatchRow;
        // An explicitly hidden child stays hidden when its parent is shown, so unused rows take no
        // space until refresh turns them on.
        row->setVisible(false);
        connect(row, &SwatchRow::copyRequested, this, &ImagePaletteView::copyValue);
        rowsColumn->addWidget(row, 0, Qt::AlignHCenter);
    }
    // Keeps a short palette's rows at the top instead of spreading them over the panel's height.
    rowsColumn->addStretch(1);
    scroll->setWidget(rowsBox);
    colorsColumn->addWidget(scroll, 1);
    panelLayout->addWidget(colorsBox_, 1);
    paletteColumn->addWidget(panel, 1);
    split->addPane(palettePane, AdaptivePanePosition::last, 320, 200);
    return split;
}

StatusLine* ImagePaletteView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

ImagePaletteView::~ImagePaletteView() = default;

// The signals don't say what changed, so the key decides. Without the comparison, a change such as
// a copied value would start another extraction; with it, such changes lead only to a refresh.
// key_ is empty until the first extraction, which counts as different.
void ImagePaletteView::inputsChanged() {
    if (!key_ || *key_ != state_.key()) extractPalette();
    refresh();
}

void ImagePaletteView::extractPalette() {
    // Recorded before any state setter runs. If one of them emits changed at once, inputsChanged
    // then finds equal keys and doesn't start a second extraction from inside this one.
    key_ = state_.key();
    // The copied value belongs to the palette being replaced, so its note in the status line goes
    // too.
    state_.setCopied(std::nullopt);
    const ImageBatchItem* item = batch_.selectedItem();
    if (!item) {
        // The run in flight is cancelled before the result is cleared, since its palette belongs
        // to an item that is no longer selected.
        task_->cancel();
        state_.clearResult();
        return;
    }
    // The previous palette stays under the working label until this one
    // replaces it.
    state_.setWorking(true);
    task_->run(
        0,
        [input = item->input(), count = state_.count()](const CancellationToken& token) {
            return computePalette(input, count, token);
        },
        [this](Expected<ImagePaletteResult, ImagePackError> result) { state_.applyResult(std::move(result)); });
}

// Copies the current state into the widgets and starts no work, so it can be called at any time
// after construction and as often as needed.
void ImagePaletteView::refresh() {
    const bool hasItems = !batch_.items().empty();
    const std::vector<ImagePaletteColor>& colors = state_.colors();
    if (count_->value() != state_.count()) {
        // Without the blocker, setValue would emit valueChanged and send the count back to the
        // state in the middle of a refresh.
        const QSignalBlocker blocker(count_);
        count_->setValue(state_.count());
    }
    workingLabel_->setVisible(state_.working());
    export_->setEnabled(!colors.empty());

    imageStack_->setCurrentWidget(hasItems ? static_cast<QWidget*>(canvas_) : static_cast<QWidget*>(dropZone_));
    canvas_->setImage(state_.preview());

    paletteHeader_->setDetail(Text::paneDetail(colors.size()));
    empty_->setVisible(colors.empty());
    colorsBox_->setVisible(!colors.empty());
    empty_->setTitle(Text::emptyTitle(hasItems, state_.working()));
    // shown_ starts out empty, which differs from holding an empty palette, so the first refresh
    // gets through even when there are no colours yet.
    if (!shown_ || *shown_ != colors) {
        shown_ = colors;
        bar_->setColors(colors);
        // Goes over the whole pool, not just the palette, so that rows left from a longer one are
        // hidden. Going from 8 colours to 6 refills rows 0 to 5 and hides 6 and 7.
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            rows_[i]->setVisible(i < colors.size());
            if (i < colors.size()) rows_[i]->setColor(colors[i]);
        }
        // The CSS text is made here, ahead of any click, because the copy button holds ready text.
        // It uses the fixed name from cssName, whereas saved files use the image's name.
        copyCSS_->setCopyText(colors.empty() ? QString()
                                             : qt(ImagePalette::exportPalette(colors, ImagePaletteFormat::css,
                                                                              Text::cssName.toStdString())));
    }

    StatusLineValues values;
    values.ok = state_.statusText();
    values.errorText = Text::errorText(state_.error(), hasItems, batch_.message());
    values.trailing = Text::trailingText(colors.size());
    status_->setValues(std::move(values));
}

// Derived from the state's colours by the same index rule as refresh, so it matches the screen
// once refresh has run.
std::vector<SwatchRow*> ImagePaletteView::shownRows() const {
    std::vector<SwatchRow*> shown;
    for (std::size_t i = 0; i < rows_.size() && i < state_.colors().size(); ++i) shown.push_back(rows_[i]);
    return shown;
}

// The sensitivity check is made on the value itself and passed on with the copy. The state is told
// last, so the "Copied" note follows the copy.
void ImagePaletteView::copyValue(const QString& value) {
    Pasteboard::copy(value, Pasteboard::isSensitive(value), false);
    announceCopied(this);
    state_.setCopied(value);
}

void ImagePaletteView::exportText(ImagePaletteFormat format) {
    // refresh disables the export button for an empty palette, but this method is public and can
    // be called without the button.
    if (state_.colors().empty()) return;
    const ImageBatchItem* item = batch_.selectedItem();
    // With no selected item the name is empty and baseName falls back to "image", so a palette can
    // be saved even then.
    const QString base = Text::baseName(item ? std::optional<QString>(item->name) : std::nullopt);
    // The base name serves twice: inside the exported text and in the file name, where sunset
    // becomes "sunset-palette." plus the format's raw value.
    const std::string text = ImagePalette::exportPalette(state_.colors(), format, base.toStdString());
    ImagePackPanels::saveData(bytesOf(text), Text::textFileName(base, format));
}

void ImagePaletteView::exportColorList() {
    if (state_.colors().empty()) return;
    const ImageBatchItem* item = batch_.selectedItem();
    const QString base = Text::baseName(item ? std::optional<QString>(item->name) : std::nullopt);
    // The archive is binary, so it is passed with an explicit size. The QByteArray constructor
    // copies the bytes, and the cast merely lets it read them as char.
    const Bytes archive = ImageColorList::archive(base, state_.colors());
    ImagePackPanels::saveData(
        QByteArray(reinterpret_cast<const char*>(archive.data()), static_cast<qsizetype>(archive.size())),
        Text::colorListFileName(base));
}

}  // namespace tinkerdesk

#include "moc_ImagePaletteView.cpp"
