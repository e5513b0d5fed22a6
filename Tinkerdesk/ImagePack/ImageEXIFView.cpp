/*
 * Lays out the metadata screen and keeps it in step with the state object, which holds the data.
 * User actions go to the state, and its changed signal leads back to refresh, which updates all
 * the widgets. Refresh compares the state's section revision with the last one drawn, so rows and
 * preview are replaced only after a load. A filter change goes through applyFilter, which just
 * hides or shows existing rows. The state isn't owned here and is held by guarded pointers, so the
 * methods that use it check it first.
 */
#include "Tinkerdesk/ImagePack/ImageEXIFView.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <set>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/ImagePack/ImageEXIFText.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackFramedPanel.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

}  // namespace

ImageEXIFView::ImageEXIFView(ImageEXIFState& state, QWidget* parent) : QWidget(parent), state_(&state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);
    // The lambdas below hold a guarded pointer, so a click after the state is gone does nothing
    // instead of reaching a dead object.
    QPointer<ImageEXIFState> model(&state);

    // Tool bar
    auto* bar = new ToolBarRow(screen);
    filter_ = new QLineEdit(bar);
    filter_->setPlaceholderText(ImageEXIFText::filterPlaceholder);
    filter_->setAccessibleName(ImageEXIFText::filterAccessible);
    filter_->setClearButtonEnabled(false);
    filter_->setFixedWidth(180);
    // Escape in the field is handled in eventFilter.
    filter_->installEventFilter(this);
    bar->addLeading(filter_);
    working_ = new WorkingLabel(bar);
    bar->addTrailing(working_);
    strip_ = new ChromeMenuButton(bar);
    strip_->setText(vantrell::literalTitle(ImageEXIFText::stripMenu));
    strip_->setToolTip(ImageEXIFText::stripTooltip);
    auto* menu = new QMenu(strip_);
    stripLocation_ = menu->addAction(ImageEXIFText::stripLocation, this, [model] {
        if (model) model->stripMetadata(ImageMetadataStripMode::gpsOnly);
    });
    stripAll_ = menu->addAction(ImageEXIFText::stripAll, this, [model] {
        if (model) model->stripMetadata(ImageMetadataStripMode::all);
    });
    strip_->setMenu(menu);
    // The button has no action of its own: a press opens the menu at once.
    strip_->setPopupMode(QToolButton::InstantPopup);
    bar->addTrailing(strip_);
    copy_ = new CopyButton(QString(), false, ImageEXIFText::copyAccessible, true, {}, bar);
    copy_->setToolTip(ImageEXIFText::copyTooltip);
    bar->addTrailing(copy_);
    screen->addContent(bar);
    // textEdited fires for the user's typing only, not for setText or clear. Refresh can therefore
    // write the field without calling back into the state, but code that clears the field must
    // tell the state itself.
    connect(filter_, &QLineEdit::textEdited, this, [model](const QString& text) {
        if (model) model->setFilter(text);
    });

    auto* split = new AdaptiveSplit(620, screen);

    // Image pane
    auto* imageBody = new QWidget;
    auto* imageLayout = new QVBoxLayout(imageBody);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageStack_ = new QStackedWidget(imageBody);
    auto* dropZone = new ImageDropZone(state.batch(), QStringLiteral("camera"), ImageEXIFText::dropTitle,
                                       ImageEXIFText::dropHint, imageStack_);
    auto* shown = new QWidget(imageStack_);
    new ImageDropTarget(*shown, state.batch());
    auto* shownLayout = new QVBoxLayout(shown);
    shownLayout->setContentsMargins(0, 0, 0, 0);
    shownLayout->setSpacing(8);
    preview_ = new ImagePreviewCanvas(ImageEXIFText::noPreview, shown);
    shownLayout->addWidget(preview_, 1);
    auto* caption = new QVBoxLayout;
    caption->setSpacing(2);
    name_ = new QLabel(shown);
    // Plain text, since a label otherwise guesses the format: a file named "<b>a</b>.jpg" would
    // show as a bold "a.jpg".
    name_->setTextFormat(Qt::PlainText);
    // The Ignored policy keeps a long name from widening the pane. The label takes the width it is
    // given, and elideName cuts the text to fit on each resize.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name_->installEventFilter(this);
    info_ = new QLabel(shown);
    info_->setTextFormat(Qt::PlainText);
    Type::apply(info_, Type::Style::subheadline, true);
    caption->addWidget(name_);
    caption->addWidget(info_);
    shownLayout->addLayout(caption);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    reveal_ = new QPushButton(ImageEXIFText::reveal, shown);
    connect(reveal_, &QPushButton::clicked, this, [model] {
        if (!model) return;
        // The item is looked up at the click, not captured, because the shown image changes while
        // the button stays. It is null when no image is selected.
        if (const ImageBatchItem* item = model->batch().selectedItem()) model->batch().reveal(item->id);
    });
    actions->addWidget(reveal_);
    actions->addStretch(1);
    shownLayout->addLayout(actions);
    // Refresh picks these pages by index: 0 is the drop zone, 1 the shown image.
    imageStack_->addWidget(dropZone);
    imageStack_->addWidget(shown);
    imageLayout->addWidget(imageStack_);
    split->addPane(new ImageListPane(state.batch(), ImageEXIFText::imageTitle, imageBody), AdaptivePanePosition::first,
                   220, 120);

    // Metadata pane
    auto* metadata = new QWidget;
    auto* metadataLayout = new QVBoxLayout(metadata);
    metadataLayout->setContentsMargins(0, 0, 0, 0);
    metadataLayout->setSpacing(4);
    header_ = new PaneHeader(ImageEXIFText::metadataTitle, std::nullopt, metadata);
    save_ = new PaneIconButton(QStringLiteral("square.and.arrow.down"), ImageEXIFText::saveTooltip,
                               ImageEXIFText::saveAccessible, [this] { saveJSON(); });
    header_->addTrailing(save_);
    metadataLayout->addWidget(header_);
    metadataStack_ = new QStackedWidget(metadata);
    empty_ = new QuietEmptyState(QStringLiteral("list.bullet.rectangle"), ImageEXIFText::emptyTitle(false));
    scroll_ = makeVerticalScroll();
    scroll_->setAccessibleName(QStringLiteral("Metadata"));
    sectionsBox_ = new QWidget;
    sectionsBox_->setAutoFillBackground(false);
    sectionsLayout_ = new QVBoxLayout(sectionsBox_);
    sectionsLayout_->setContentsMargins(12, 12, 12, 12);
    sectionsLayout_->setSpacing(12);
    noMatch_ = new QLabel(sectionsBox_);
    noMatch_->setTextFormat(Qt::PlainText);
    noMatch_->setWordWrap(true);
    // The message and the stretch go in first and stay last, because rebuildSections inserts its
    // boxes from index 0. The stretch keeps a short list at the top.
    sectionsLayout_->addWidget(noMatch_);
    sectionsLayout_->addStretch(1);
    scroll_->setWidget(sectionsBox_);
    // The box follows the pane's width, which gives the wrapping message a width to wrap to.
    scroll_->setWidgetResizable(true);
    scroll_->setAutoFillBackground(false);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->viewport()->setAutoFillBackground(false);
    // Page 0 is the empty state and page 1 the rows; refresh selects them by these indexes.
    metadataStack_->addWidget(empty_);
    metadataStack_->addWidget(scroll_);
    metadataLayout->addWidget(new ImageFramedPanel(metadataStack_, metadata), 1);
    split->addPane(metadata, AdaptivePanePosition::last, 320, 200);
    screen->addContent(split, 1);

    status_ = new StatusLine(screen);
    screen->addContent(status_);

    // These calls come last because refresh touches nearly all the widgets made above. The direct
    // call is needed since the state may already hold an image and changed fires only on the next
    // change. The state's revision starts at 1 and the view's counters at 0, so this first pass
    // builds the sections.
    connect(&state, &ImageEXIFState::changed, this, &ImageEXIFView::refresh);
    refreshColours();
    refresh();
}

// The name on one line, cut in the middle to the column's width.
void ImageEXIFView::elideName() {
    // The full name stays in shownName_, because the label's own text may already be cut and could
    // not grow back when the pane widens. At width 0, before any layout, the whole name is set.
    const int width = name_->width();
    name_->setText(width > 0 ? name_->fontMetrics().elidedText(shownName_, Qt::ElideMiddle, width) : shownName_);
}

void ImageEXIFView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours are worked out from the theme and set on the labels, so they have to be set
    // again when the palette or style changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refreshColours();
}

void ImageEXIFView::refreshColours() {
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    ChromeStyle::setTextColor(info_, secondary);
    ChromeStyle::setTextColor(noMatch_, secondary);
}

QString ImageEXIFView::statusSummary() const {
    if (!state_) return {};
    return ImageEXIFText::statusSummary(state_->batch().message(), state_->sections(), state_->properties());
}

void ImageEXIFView::saveJSON() {
    if (state_) state_->saveJSON();
}

void ImageEXIFView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on each show, not just the first, so coming back to the screen reads the metadata
    // again.
    if (state_) state_->loadSelected();
}

bool ImageEXIFView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::Resize) elideName();
    // Escape clears a filled field and is consumed, so it does nothing else. In an empty field it
    // passes on to the usual handling.
    if (watched == filter_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !filter_->text().isEmpty()) {
        filter_->clear();
        // clear() does not emit textEdited, so without this call the rows would stay filtered
        // under an empty field.
        if (state_) state_->setFilter(QString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reads each widget's own hidden flag rather than isVisible, so the answer reflects the filter
// even while the window or the stack page isn't showing.
std::vector<const ValueRow*> ImageEXIFView::visibleRows() const {
    std::vector<const ValueRow*> out;
    for (const SectionViews& section : sectionViews_) {
        if (section.box->isHidden()) continue;
        for (const auto& [id, row] : section.rows)
            if (!row->isHidden()) out.push_back(row);
    }
    return out;
}

void ImageEXIFView::rebuildSections() {
    // Deleting a box also deletes its title and rows and takes it out of the layout. The row
    // pointers in sectionViews_ dangle from here on, so the list is cleared straight away.
    for (SectionViews& section : sectionViews_) delete section.box;
    sectionViews_.clear();
    if (!state_) return;
    int index = 0;
    QFont titleFont = Type::font(Type::Style::body);
    titleFont.setWeight(QFont::DemiBold);
    for (const ImageMetadataSection& section : state_->sections()) {
        SectionViews views;
        views.id = section.id;
        views.box = new QWidget(sectionsBox_);
        auto* layout = new QVBoxLayout(views.box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* title = new QLabel(QString::fromStdString(section.title), views.box);
        title->setFont(titleFont);
        title->setAccessibleDescription(QStringLiteral("heading"));
        layout->addWidget(title);
        for (const ImageMetadataRow& row : section.rows) {
            auto* view = new ValueRow(QString::fromStdString(row.label), QString::fromStdString(row.value), labelWidth,
                                      views.box);
            // The tooltip shows the row's key. The filter searches keys too, so it can explain a
            // match that neither label nor value shows.
            view->setToolTip(QString::fromStdString(row.key));
            layout->addWidget(view);
            views.rows.emplace_back(row.id, view);
        }
        // Counting up from 0 keeps the engine's order and leaves the no-match label and the
        // stretch below the sections.
        sectionsLayout_->insertWidget(index++, views.box);
        sectionViews_.push_back(std::move(views));
    }
    // Without this, a new image loaded under an unchanged filter would make applyFilter return
    // early and show all its rows.
    shownFilter_ = QStringLiteral("\x01");  // forces the next filter pass
}

void ImageEXIFView::applyFilter() {
    // Unchanged filter text means the rows already stand right, so refreshes for other reasons
    // cost nothing here.
    if (!state_ || shownFilter_ == state_->filter()) return;
    shownFilter_ = state_->filter();
    // Rows are kept by section id and row id together, as a row id alone may occur in two
    // sections. Say A has rows 1 and 2, B has row 1, and the filter keeps A's row 1: the set holds
    // (A, 1), so A's row 2 and B's row 1 are hidden. B then has no row left, and its box is hidden
    // with its title.
    std::set<std::pair<std::string, std::string>> kept;
    for (const ImageMetadataSection& section : state_->filteredSections())
        for (const ImageMetadataRow& row : section.rows) kept.emplace(section.id, row.id);
    for (SectionViews& section : sectionViews_) {
        bool any = false;
        for (auto& [id, row] : section.rows) {
            const bool shown = kept.contains({section.id, id});
            row->setHidden(!shown);
            any = any || shown;
        }
        section.box->setHidden(!any);
    }
    // True only when there are tags and the filter hides them all. An image without tags gets the
    // empty state instead.
    const bool none = !state_->sections().empty() && state_->filteredSections().empty();
    noMatch_->setVisible(none);
    if (none) noMatch_->setText(ImageEXIFText::noMatch(state_->filter()));
}

void ImageEXIFView::refresh() {
    if (!state_) return;
    ImageEXIFState& state = *state_;
    const ImageBatchState& batch = state.batch();
    const ImageBatchItem* item = batch.selectedItem();
    const bool hasSections = !state.sections().empty();

    // setText moves the cursor to the end, so writing the same text back would disturb typing in
    // the middle of the field.
    if (filter_->text() != state.filter()) filter_->setText(state.filter());
    filter_->setEnabled(hasSections);
    working_->setVisible(state.stripping());
    strip_->setEnabled(item && hasSections && !state.stripping());
    // Only this entry depends on location; stripping everything needs just some sections.
    stripLocation_->setEnabled(state.hasLocation());
    const std::string& json = state.json();
    copy_->setCopyText(QString::fromStdString(json));
    copy_->setEnabled(!json.empty());

    imageStack_->setCurrentIndex(item ? 1 : 0);
    // The preview only changes with a load; repainting it is the dearest
    // part of a filter keystroke otherwise.
    if (shownPreview_ != state.sectionsRevision()) {
        shownPreview_ = state.sectionsRevision();
        preview_->setImage(state.preview());
    }
    // Without an item the old name and info stay in the labels, unseen behind the drop zone page.
    if (item) {
        shownName_ = item->name;
        elideName();
        name_->setToolTip(item->name);
        info_->setText(ImageEXIFText::infoLine(item->size, item->format, item->bytes));
        reveal_->setEnabled(item->url.has_value());
    }

    header_->setDetail(ImageEXIFText::tagsDetail(state.sections()));
    save_->setEnabled(!json.empty());
    // Has to come before applyFilter, which works on the new rows and relies on the reset of
    // shownFilter_.
    if (shownSections_ != state.sectionsRevision()) {
        shownSections_ = state.sectionsRevision();
        rebuildSections();
    }
    applyFilter();
    metadataStack_->setCurrentIndex(hasSections ? 1 : 0);
    empty_->setTitle(ImageEXIFText::emptyTitle(item != nullptr));

    StatusLineValues values;
    const QString ok = statusSummary();
    if (!ok.isEmpty()) values.ok = ok;
    // A failure of the state itself outranks the item's error. The summary is set as well, so both
    // can reach the status line.
    if (state.error()) values.errorText = *state.error();
    else if (item && item->error) values.errorText = *item->error;
    if (state.hasLocation()) values.trailing = ImageEXIFText::containsLocation;
    status_->setValues(values);
}

}  // namespace tinkerdesk

#include "moc_ImageEXIFView.cpp"
