/*
 * Lays out the app icon screen and keeps it in step with its state. Input goes one way, from the
 * controls into the state's setters; everything shown comes back through refresh, which runs on
 * the state's changed signal and reads the values anew. The file list has its own path: refresh
 * gives the files to the model when their revision moves, and the delegate paints rows from the
 * model's roles. The view doesn't own the state and checks that it still exists before using it.
 */
#include "Tinkerdesk/ImagePack/ImageAppIconView.h"

#include <QAccessible>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/ImagePack/ImageAppIconText.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackFramedPanel.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "TinkerdeskKit/Images/ImageBytes.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

}  // namespace

// --- The file rows

void ImageIconFileModel::setFiles(const std::vector<ImagePackEncoded>& files,
                                  const std::map<std::int64_t, ImagePackCGImage>& previews) {
    // The rows are replaced as a whole between the begin and end calls, as Qt's model contract
    // asks, so the view never reads a half-built list. All texts are prepared here, which keeps
    // data() and painting cheap.
    beginResetModel();
    rows_.clear();
    rows_.reserve(files.size());
    for (const ImagePackEncoded& file : files) {
        Row row;
        row.name = QString::fromStdString(file.fileName);
        row.detail = ImageAppIconText::fileDetail(file);
        row.size = QString::fromStdString(ImageBytes::label(static_cast<std::int64_t>(file.data.size())));
        row.accessible = row.name + QStringLiteral(", ") + row.detail + QStringLiteral(", ") + row.size;
        // The file's width is the key into the previews. Files without a width, or with a side
        // that has no preview, keep a null thumbnail.
        if (file.size.width > 0)
            if (const auto found = previews.find(file.size.width); found != previews.end()) row.thumbnail = found->second.image;
        rows_.push_back(std::move(row));
    }
    endResetModel();
}

int ImageIconFileModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ImageIconFileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return row.name;
        case Qt::ToolTipRole: return row.name;
        case Qt::AccessibleTextRole: return row.accessible;
        case detailRole: return row.detail;
        case sizeRole: return row.size;
        // An empty variant stands for no picture, because a variant holding a null image would
        // still count as valid in the delegate's test.
        case thumbnailRole: return row.thumbnail.isNull() ? QVariant() : QVariant(row.thumbnail);
        default: return {};
    }
}

QSize ImageIconFileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const int text = QFontMetrics(Type::font(Type::Style::subheadline)).height();
    // Rows span the list: the size stays at the trailing edge.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The list puts its spacing on both sides of a row, so both are taken off: a viewport of 300
    // with spacing 1 gives rows of 298.
    const int width = view ? view->viewport()->width() - 2 * view->property("spacing").toInt() : 200;
    // The width stays positive even when the viewport has hardly any room. The 4 extra pixels are
    // the 2 above and 2 below that paint insets.
    return {std::max(1, width), std::max(thumbnailSide, text) + 4};
}

// Lays the row out from both ends: the thumbnail's place on the left, the size and the detail from
// the right, and the name in whatever remains between them.
void ImageIconFileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* context = option.widget;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect.adjusted(8, 2, -8, -2);
    // QRect's centre is a whole pixel: a row 21 high starting at 0 reports 10, and the added half
    // gives its true middle, 10.5.
    const QRectF thumb(row.left(), row.center().y() - thumbnailSide / 2.0 + 0.5, thumbnailSide, thumbnailSide);
    const QVariant picture = index.data(ImageIconFileModel::thumbnailRole);
    if (picture.isValid()) {
        const QImage image = picture.value<QImage>();
        ImageThumb::paint(*painter, thumb, &image, context);
    }

    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, context);
    const QColor primary = ChromeStyle::themed(VantrellThemeToken::text, context);
    // Tabular digits have equal widths, so the sizes line up from row to row.
    const QFont detailFont = Type::spec(Type::Style::subheadline).tabular(true).font();
    const QFontMetrics detailMetrics(detailFont);
    const QString size = index.data(ImageIconFileModel::sizeRole).toString();
    const QString detail = index.data(ImageIconFileModel::detailRole).toString();
    // QRect::right() is the last pixel inside the rectangle, hence the 1: with right at 291 and a
    // width of 60 the column starts at 232 and ends at 291.
    const QRect sizeRect(row.right() - sizeWidth + 1, row.top(), sizeWidth, row.height());
    const int detailWidth = detailMetrics.horizontalAdvance(detail);
    const QRect detailRect(sizeRect.left() - 8 - detailWidth, row.top(), detailWidth, row.height());
    painter->setFont(detailFont);
    painter->setPen(secondary);
    painter->drawText(sizeRect, Qt::AlignRight | Qt::AlignVCenter, size);
    painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter, detail);

    const QFont nameFont = Type::font(Type::Style::monoSmall);
    const QFontMetrics nameMetrics(nameFont);
    // Counted from the thumbnail's place even when no picture was drawn, so all names start at the
    // same edge.
    const int nameLeft = static_cast<int>(thumb.right()) + 8;
    const int nameRight = detailRect.left() - 8;
    // Cutting the middle keeps the start of the path and the extension readable. In a very narrow
    // list the room would turn negative, so it stops at 0.
    const QString name = nameMetrics.elidedText(index.data().toString(), Qt::ElideMiddle, std::max(0, nameRight - nameLeft));
    painter->setFont(nameFont);
    painter->setPen(primary);
    painter->drawText(QRect(nameLeft, row.top(), std::max(0, nameRight - nameLeft), row.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->restore();
}

// --- The screen

ImageAppIconView::ImageAppIconView(ImageAppIconState& state, QWidget* parent) : QWidget(parent), state_(&state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    // Tool bar
    auto* bar = new ToolBarRow(screen);
    favicon_ = new QCheckBox(ImageAppIconText::favicon, bar);
    macOS_ = new QCheckBox(ImageAppIconText::macOS, bar);
    iOS_ = new QCheckBox(ImageAppIconText::iOS, bar);
    bar->addLeading(favicon_);
    bar->addLeading(macOS_);
    bar->addLeading(iOS_);
    appName_ = new QLineEdit(bar);
    keepShort(appName_);
    appName_->setPlaceholderText(ImageAppIconText::appNamePlaceholder);
    appName_->setToolTip(ImageAppIconText::appNameTooltip);
    appName_->setAccessibleName(ImageAppIconText::appNameAccessible);
    appName_->setFixedWidth(110);
    bar->addTrailing(appName_);
    background_ = new ColorWell(ImageAppIconText::backgroundAccessible, false, bar);
    background_->setToolTip(ImageAppIconText::backgroundTooltip);
    bar->addTrailing(background_);
    working_ = new WorkingLabel(bar);
    bar->addTrailing(working_);
    export_ = new QPushButton(ImageAppIconText::exportButton, bar);
    export_->setToolTip(ImageAppIconText::exportTooltip);
    // Qt ignores a disabled button's shortcut, so the enabling in refresh governs the keys as well
    // as the click.
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    bar->addTrailing(export_);
    screen->addContent(bar);

    // The closures hold a guarded pointer and do nothing once the state is gone.
    QPointer<ImageAppIconState> model(&state);
    connect(favicon_, &QCheckBox::toggled, this, [model](bool on) { if (model) model->setFavicon(on); });
    connect(macOS_, &QCheckBox::toggled, this, [model](bool on) { if (model) model->setMacOS(on); });
    connect(iOS_, &QCheckBox::toggled, this, [model](bool on) { if (model) model->setIOS(on); });
    // textEdited reports only the user's typing, not setText, so refresh can write to the field
    // without calling the setter.
    connect(appName_, &QLineEdit::textEdited, this, [model](const QString& text) { if (model) model->setAppName(text); });
    backgroundBinding_ = hexColorBinding(*background_, [model] { return model ? model->background() : QString(); },
                    [model](const QString& hex) { if (model) model->setBackground(hex); });
    connect(export_, &QPushButton::clicked, this, &ImageAppIconView::exportSet);

    // Source pane
    split_ = new AdaptiveSplit(620, screen);
    auto* sourceBody = new QWidget;
    auto* sourceLayout = new QVBoxLayout(sourceBody);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceStack_ = new QStackedWidget(sourceBody);
    dropZone_ = new ImageDropZone(state.batch(), QStringLiteral("app.badge"), ImageAppIconText::dropTitle,
                                  ImageAppIconText::dropHint, sourceStack_);
    auto* shown = new QWidget(sourceStack_);
    // The drop zone is hidden once a picture is selected, so the preview page gets a drop target
    // of its own for the same batch.
    new ImageDropTarget(*shown, state.batch());
    auto* shownLayout = new QVBoxLayout(shown);
    shownLayout->setContentsMargins(0, 0, 0, 0);
    shownLayout->setSpacing(8);
    preview_ = new ImagePreviewCanvas(ImageAppIconText::noPreview, shown);
    shownLayout->addWidget(preview_, 1);
    warnings_ = new QVBoxLayout;
    warnings_->setSpacing(4);
    shownLayout->addLayout(warnings_);
    // The order of the pages matters, as refresh picks them by number: 0 is the drop zone, 1 the
    // preview with its warnings.
    sourceStack_->addWidget(dropZone_);
    sourceStack_->addWidget(shown);
    sourceLayout->addWidget(sourceStack_);
    sourcePane_ = new ImageListPane(state.batch(), ImageAppIconText::sourceTitle, sourceBody);
    split_->addPane(sourcePane_, AdaptivePanePosition::first, 220, 120);

    // Files pane
    auto* filesPane = new QWidget;
    auto* filesLayout = new QVBoxLayout(filesPane);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    filesLayout->setSpacing(4);
    filesHeader_ = new PaneHeader(ImageAppIconText::filesTitle, std::nullopt, filesPane);
    reveal_ = new PaneIconButton(QStringLiteral("folder"), ImageAppIconText::revealTooltip,
                                 ImageAppIconText::revealAccessible, [model] {
                                     if (model) model->batch().reveal(std::nullopt);
                                 });
    filesHeader_->addTrailing(reveal_);
    filesLayout->addWidget(filesHeader_);
    filesStack_ = new QStackedWidget(filesPane);
    empty_ = new QuietEmptyState(QStringLiteral("square.grid.3x3"), ImageAppIconText::emptyTitle(false, false));
    list_ = new QListView;
    // Neither setModel nor setItemDelegate takes ownership, so the model and the delegate are made
    // children of the list and go with it.
    model_ = new ImageIconFileModel(list_);
    list_->setModel(model_);
    list_->setItemDelegate(new ImageIconFileDelegate(list_));
    // Lets the view ask for one size and use it for the whole list; this holds because sizeHint
    // ignores the index.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFrameShape(QFrame::NoFrame);
    // With the bar always present the viewport's width, which sizeHint uses, doesn't depend on how
    // many rows there are.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSpacing(1);
    list_->setContentsMargins(4, 4, 4, 4);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    // Rows are laid out again on resizing, so their width follows the viewport.
    list_->setResizeMode(QListView::Adjust);
    list_->setAccessibleName(ImageAppIconText::filesTitle);
    // Page 0 is the empty state and page 1 the list, again chosen by number in refresh.
    filesStack_->addWidget(empty_);
    filesStack_->addWidget(list_);
    filesLayout->addWidget(new ImageFramedPanel(filesStack_, filesPane), 1);
    split_->addPane(filesPane, AdaptivePanePosition::last, 320, 200);
    screen->addContent(split_, 1);

    status_ = new StatusLine(screen);
    screen->addContent(status_);

    connect(&state, &ImageAppIconState::changed, this, &ImageAppIconView::refresh);
    // The signal only tells of later changes, so the first values are fetched here, after the last
    // widget refresh touches has been created.
    refresh();
}

QString ImageAppIconView::statusText() const {
    if (!state_) return {};
    return ImageAppIconText::statusText(state_->batch().message(), state_->files());
}

void ImageAppIconView::exportSet() {
    if (state_) state_->chooseExport();
}

void ImageAppIconView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each appearance renders the current picture afresh.
    if (state_) state_->generate();
}

// The warning lines hold colours worked out for one theme and have to be redone. The file rows
// need nothing here, since their delegate looks its colours up at each painting.
void ImageAppIconView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refreshColours();
}

// The symbol's colour is part of its pixmap, so a new colour needs a new pixmap. The orange is
// adjusted against the window background to stay readable, and the icon is as high as a line of
// the label's footnote text.
void ImageAppIconView::refreshColours() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const QColor orange = ReadableColor::against(ChromeStyle::systemOrange(dark), ChromeStyle::windowBackground(dark));
    for (QLabel* label : warningLabels_) ChromeStyle::setTextColor(label, orange);
    const int side = QFontMetrics(Type::font(Type::Style::footnote)).height();
    for (QLabel* icon : warningIcons_)
        icon->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle"), side, orange));
}

// Runs on every change, however small, so repeating it with the same values must have no effect on
// the state.
void ImageAppIconView::refresh() {
    if (!state_) return;
    ImageAppIconState& state = *state_;
    const ImageBatchState& batch = state.batch();
    const ImageBatchItem* item = batch.selectedItem();

    // setChecked emits toggled, which would send the value straight back into the setters; the
    // blockers last until the method returns.
    const QSignalBlocker b1(favicon_), b2(macOS_), b3(iOS_);
    favicon_->setChecked(state.favicon());
    macOS_->setChecked(state.macOS());
    iOS_->setChecked(state.iOS());
    // setText moves the cursor to the end, so writing the same text back while the user types in
    // the middle of the name would make it jump.
    if (appName_->text() != state.appName()) appName_->setText(state.appName());
    backgroundBinding_->refresh();
    working_->setVisible(state.working());
    // The same condition as the one at the start of chooseExport.
    export_->setEnabled(!state.files().empty() && !state.working());

    sourceStack_->setCurrentIndex(item ? 1 : 0);
    const ImagePackCGImage* shown = state.shownPreview();
    preview_->setImage(shown ? std::optional<ImagePackCGImage>(*shown) : std::nullopt);
    // Warning lines are few and change only with the picture; grow the pool
    // of labels as needed and hide the spare ones.
    const QStringList& warnings = state.warnings();
    while (warningLabels_.size() < static_cast<std::size_t>(warnings.size())) {
        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->setSpacing(4);
        auto* icon = new QLabel(line);
        icon->setAlignment(Qt::AlignTop);
        auto* label = new QLabel(line);
        label->setWordWrap(true);
        // Keeps Qt from reading characters such as "<" in a message as rich text.
        label->setTextFormat(Qt::PlainText);
        Type::apply(label, Type::Style::footnote);
        lineLayout->addWidget(icon);
        lineLayout->addWidget(label, 1);
        // Gives the line its parent. This has to come before setVisible below, or the parentless
        // widget would open as a window of its own.
        warnings_->addWidget(line);
        // Both lists grow together, so the same index means the same line.
        warningIcons_.push_back(icon);
        warningLabels_.push_back(label);
    }
    for (std::size_t i = 0; i < warningLabels_.size(); ++i) {
        QLabel* label = warningLabels_[i];
        const bool used = i < static_cast<std::size_t>(warnings.size());
        // The parent is the whole line, so the icon disappears with its text. After three warnings
        // and then one, the second and third lines stay hidden for reuse.
        label->parentWidget()->setVisible(used);
        if (used) label->setText(warnings[static_cast<qsizetype>(i)]);
    }
    // Lines made just now have neither a colour nor an icon until this call.
    refreshColours();

    filesHeader_->setDetail(ImageAppIconText::filesDetail(state.files().size()));
    reveal_->setEnabled(!batch.lastExport().isEmpty());
    // Resetting the model rebuilds all rows, so it is done only for a new revision and not, say,
    // for each letter typed into the name.
    if (shownFiles_ != state.filesRevision()) {
        shownFiles_ = state.filesRevision();
        model_->setFiles(state.files(), state.previews());
    }
    filesStack_->setCurrentIndex(state.files().empty() ? 0 : 1);
    empty_->setTitle(ImageAppIconText::emptyTitle(item != nullptr, state.working()));

    StatusLineValues values;
    const QString ok = statusText();
    if (!ok.isEmpty()) values.ok = ok;
    // Without a selected picture there is no item to read an error from.
    const QString error =
        ImageAppIconText::errorText(state.error(), item ? item->error : std::optional<QString>());
    if (!error.isEmpty()) values.errorText = error;
    status_->setValues(values);
}

}  // namespace tinkerdesk

#include "moc_ImageAppIconView.cpp"
