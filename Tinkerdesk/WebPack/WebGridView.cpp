/*
 * Joins the grid controls, the live preview, the CSS code pane and the status lines around one
 * shared builder model. Controls and preview do not change the model themselves: they send a
 * complete list or layout, edit() hands it to the builder, and the builder's modelChanged signal
 * leads to refresh(), which writes the model back into the widgets. A change in the number of
 * tracks also leads to a queued second step that fits the areas to the new counts. The brush is
 * state of the screen and not of the model, so code that changes it has to call refresh() itself.
 * Preview and code pane are made by callbacks given to the split, so their pointers can still be
 * null when refresh() runs.
 */
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/WebPack/WebGridView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebGridAreaControls.h"
#include "Tinkerdesk/WebPack/WebGridEdits.h"
#include "Tinkerdesk/WebPack/WebGridPreview.h"
#include "Tinkerdesk/WebPack/WebGridText.h"
#include "Tinkerdesk/WebPack/WebTrackField.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {
namespace Type = vantrell::VantrellType;
QString qt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// Track fields in adaptive columns at least as wide as a field's least
// width (84, or what shows the longest common track whole), 4 apart.
class WebGridFieldGrid final : public QWidget {
public:
    static constexpr int minimumColumnWidth = 84;
    static constexpr int spacing = 4;

    explicit WebGridFieldGrid(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The height depends on how many columns fit the width, so the parent layout has to ask
        // heightForWidth() instead of relying on a fixed hint.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Sets how many fields from the front of the pool take part in the layout; showing and hiding
    // the widgets is the track list's task. place() is called directly because a new count need
    // not change this widget's size, and then no resize event would come.
    void setShown(int shown) {
        shown_ = shown;
        updateGeometry();
        place();
    }
    // The pool, in track order and filled by WebGridTrackList. It can hold more fields than are
    // shown, and the first one sets column width and row height for all.
    std::vector<WebTrackField*> fields;

    bool hasHeightForWidth() const override { return true; }
    // Rounds the row count up. With a column width of 84, a width of 260 gives 3 columns, so 7
    // fields need (7 + 2) / 3 = 3 rows: three row heights plus two gaps of 4.
    int heightForWidth(int width) const override {
        if (shown_ == 0 || fields.empty()) return 0;
        const int columns = columnsFor(width);
        const int rows = (shown_ + columns - 1) / columns;
        return rows * rowHeight() + (rows - 1) * spacing;
    }
    QSize sizeHint() const override { return {260, heightForWidth(260)}; }
    QSize minimumSizeHint() const override { return {columnWidth(), heightForWidth(columnWidth())}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    int columnWidth() const {
        return fields.empty() ? minimumColumnWidth : std::max(minimumColumnWidth, fields.front()->minimumWidth());
    }
    // n columns take n widths and n - 1 gaps, so one gap is added to the width before dividing:
    // (260 + 4) / (84 + 4) = 3. The lower bound of 1 keeps a very narrow widget from causing a
    // division by zero in the callers.
    int columnsFor(int width) const { return std::max(1, (width + spacing) / (columnWidth() + spacing)); }
    int rowHeight() const { return fields.empty() ? 0 : fields.front()->sizeHint().height(); }
    void place() {
        const int columns = columnsFor(width());
        // The columns share the whole width, so they are usually wider than the minimum: 300 with
        // 3 columns gives (300 - 8) / 3 = 97, and the odd pixel stays free at the end.
        const int columnWidth = std::max(0, (width() - (columns - 1) * spacing) / columns);
        const int h = rowHeight();
        // Fills row by row: with 3 columns, field 4 goes to column 1 of row 1, both counted from
        // 0. The second bound covers a count larger than the pool.
        for (int i = 0; i < shown_ && i < static_cast<int>(fields.size()); ++i)
            fields[static_cast<std::size_t>(i)]->setGeometry((i % columns) * (columnWidth + spacing),
                                                             (i / columns) * (h + spacing), columnWidth, h);
    }
    int shown_ = 0;
};

// --- Track list

WebGridTrackList::WebGridTrackList(QString pluralTitle, std::string defaultTrack, QWidget* parent)
    : QWidget(parent), pluralTitle_(std::move(pluralTitle)), defaultTrack_(std::move(defaultTrack)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Reads the member, because the constructor's parameter has already been moved from. The count
    // stays 0 until the first setTracks().
    section_ = new WebSection(WebGridText::sectionTitle(pluralTitle_, 0), this);
    layout->addWidget(section_);

    auto* controls = new QWidget(section_);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    remove_ = new BarIconButton(QStringLiteral("minus"), WebGridText::removeAccessibleLabel(pluralTitle_),
                                WebGridText::removeHelp(pluralTitle_), BarIconButton::Tone::secondary,
                                [this] {
                                    // The edited list is only emitted; tracks_ stays as it is
                                    // until the owner answers with setTracks(). The same pattern
                                    // holds for adding, setting all and editing a single field.
                                    if (WebGridEdits::canRemoveTrack(tracks_))
                                        emit tracksEdited(WebGridEdits::removingTrack(tracks_));
                                },
                                controls);
    add_ = new BarIconButton(QStringLiteral("plus"), WebGridText::addAccessibleLabel(pluralTitle_),
                             WebGridText::addHelp(pluralTitle_), BarIconButton::Tone::secondary,
                             [this] {
                                 if (WebGridEdits::canAddTrack(tracks_))
                                     emit tracksEdited(WebGridEdits::addingTrack(tracks_, defaultTrack_));
                             },
                             controls);
    setAll_ = new QToolButton(controls);
    setAll_->setAutoRaise(true);
    // Pressing the button opens the menu at once; it has no click action of its own.
    setAll_->setPopupMode(QToolButton::InstantPopup);
    setAll_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    // Drawn again at each change of theme, so a dark one does not keep the light one's ink.
    // The button's style sheet keeps its palette its own: the list's is the theme's.
    ThemedPixmap::keepIcon(
        setAll_,
        [this](const QAbstractButton*) {
            return vantrell::VantrellSymbols::icon(QStringLiteral("ellipsis.circle"),
                                                   ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
        },
        this);
    setAll_->setToolTip(WebGridText::setAllHelp(pluralTitle_));
    setAll_->setAccessibleName(WebGridText::setAllAccessibleLabel(pluralTitle_));
    setAllMenu_ = new QMenu(setAll_);
    // Each action keeps its own copy of the option, since the loop's reference is gone by the time
    // the menu is used. tracks_ is read when the action fires, so it is the list of that moment.
    for (const auto& option : WebGridEdits::setAllOptions()) {
        QAction* action = setAllMenu_->addAction(WebGridText::setAllTitle(option));
        connect(action, &QAction::triggered, this,
                [this, option] { emit tracksEdited(WebGridEdits::settingAll(tracks_, option)); });
    }
    setAll_->setMenu(setAllMenu_);
    row->addWidget(remove_);
    row->addWidget(add_);
    row->addWidget(setAll_);
    section_->addTrailing(controls);

    grid_ = new WebGridFieldGrid(section_);
    section_->addRow(grid_);
}

// Relies on setTracks() showing exactly the first tracks_.size() fields of the pool.
std::vector<WebTrackField*> WebGridTrackList::visibleFields() const {
    std::vector<WebTrackField*> out;
    for (std::size_t i = 0; i < tracks_.size() && i < grid_->fields.size(); ++i) out.push_back(grid_->fields[i]);
    return out;
}

// Takes the owner's list as the new truth and brings fields, title and buttons in line with it. It
// does not emit tracksEdited itself, so the owner can call it in answer to that signal.
void WebGridTrackList::setTracks(const std::vector<std::string>& tracks) {
    // Has to be worked out before tracks_ is overwritten, or the sizes would always match and the
    // field grid would never be laid out again.
    const bool recount = tracks.size() != tracks_.size();
    tracks_ = tracks;
    const QString noun = WebGridText::noun(pluralTitle_);
    // The pool only grows: going from 3 tracks to 5 makes fields 4 and 5, and going back to 3
    // hides them for later use. A field's number is its place in the pool and is fixed when it is
    // made.
    while (grid_->fields.size() < tracks_.size()) {
        auto* field = new WebTrackField(static_cast<int>(grid_->fields.size()) + 1, noun, grid_);
        connect(field, &WebTrackField::trackCommitted, this, [this](int index, const QString& track) {
            // Field numbers count from 1, the list from 0. A pooled field can outlive its track,
            // so a commit from one past the present count is dropped.
            const auto i = static_cast<std::size_t>(index - 1);
            if (i >= tracks_.size()) return;
            std::vector<std::string> next = tracks_;
            next[i] = track.toStdString();
            emit tracksEdited(next);
        });
        grid_->fields.push_back(field);
    }
    for (std::size_t i = 0; i < grid_->fields.size(); ++i) {
        WebTrackField* field = grid_->fields[i];
        if (i < tracks_.size()) {
            field->setTrack(qt(tracks_[i]));
            field->show();
        } else {
            field->hide();
        }
    }
    // Comes after the pool has grown, because setShown() places the fields at once and could not
    // reach any made later.
    if (recount) grid_->setShown(static_cast<int>(tracks_.size()));
    section_->header()->setTitle(WebGridText::sectionTitle(pluralTitle_, static_cast<int>(tracks_.size())));
    remove_->setEnabled(WebGridEdits::canRemoveTrack(tracks_));
    add_->setEnabled(WebGridEdits::canAddTrack(tracks_));
}

// --- Screen

WebGridView::WebGridView(PackToolState& pack, WebBuilderModel<CSSGridLayout>& builder, QWidget* parent)
    : QWidget(parent),
      pack_(pack),
      builder_(builder),
      seenColumns_(builder.model().columns.size()),
      seenRows_(builder.model().rows.size()) {
    // The two functions are the directions of the sync: code text is parsed into a layout, and a
    // layout is written as CSS under the ".grid" selector.
    sync_ = new WebBuilderSync<CSSGridLayout>(
        pack_, builder_, [](std::string_view text) { return CSSGridBuilder::parse(text); },
        [](const CSSGridLayout& layout) { return CSSGridBuilder::css(layout, selector); }, webBuilderDeferral(), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    // Tool bar: presets, and Clear Areas.
    auto* bar = new ToolBarRow(screen);
    auto* presets = new ChromeMenuButton(bar);
    presets->setText(QStringLiteral("Presets"));
    presets->setLeadingSymbol(QStringLiteral("square.grid.3x3.square"));
    presets->setAccessibleName(QStringLiteral("Presets"));
    presetsMenu_ = new QMenu(presets);
    const auto& list = CSSGridBuilder::presets();
    // The action remembers the preset's index, and choosePreset() looks the layout up again.
    for (std::size_t i = 0; i < list.size(); ++i) {
        QAction* action = presetsMenu_->addAction(qt(list[i].name));
        connect(action, &QAction::triggered, this, [this, i] { choosePreset(static_cast<int>(i)); });
    }
    presets->setMenu(presetsMenu_);
    presets_ = presets;
    bar->addLeading(presets_);
    clearAreas_ = new QToolButton(bar);
    clearAreas_->setText(QStringLiteral("Clear Areas"));
    clearAreas_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    clearAreas_->setAutoRaise(true);
    // Drawn again at each change of theme, so a dark one does not keep the light one's ink.
    ThemedPixmap::keepIcon(clearAreas_, [](const QAbstractButton* button) {
        return vantrell::VantrellSymbols::icon(QStringLiteral("eraser"),
                                               ChromeStyle::themed(vantrell::VantrellThemeToken::text, button));
    });
    clearAreas_->setToolTip(QStringLiteral("Remove grid-template-areas"));
    connect(clearAreas_, &QToolButton::clicked, this, &WebGridView::clearAreas);
    bar->addTrailing(clearAreas_);
    screen->addContent(bar);

    // Controls.
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    // The split scrolls the controls and pads them.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    columns_ = new WebGridTrackList(QStringLiteral("Columns"), "1fr", controls);
    connect(columns_, &WebGridTrackList::tracksEdited, this, [this](const std::vector<std::string>& tracks) {
        // Starts from a copy of the current model, so gaps, areas and the other axis are carried
        // over and only this list is replaced.
        CSSGridLayout next = builder_.model();
        next.columns = tracks;
        edit(std::move(next));
    });
    column->addWidget(columns_);

    // Stands in for editing the columns while an automatic template is set; refresh() shows it
    // just then and disables the column list.
    autoBlock_ = new QWidget(controls);
    auto* autoColumn = new QVBoxLayout(autoBlock_);
    autoColumn->setContentsMargins(0, 0, 0, 0);
    autoColumn->setSpacing(4);
    autoText_ = new QLabel(autoBlock_);
    // The template comes from the model, so it is shown literally and never read as rich text.
    autoText_->setTextFormat(Qt::PlainText);
    autoText_->setWordWrap(false);
    autoText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Type::apply(autoText_, Type::Style::monoSmall);
    useExplicit_ = new QPushButton(QStringLiteral("Use Explicit Columns"), autoBlock_);
    useExplicit_->setToolTip(QStringLiteral("Replace the auto-fill template with the four preview columns"));
    connect(useExplicit_, &QPushButton::clicked, this, &WebGridView::useExplicitColumns);
    autoColumn->addWidget(autoText_);
    autoColumn->addWidget(useExplicit_, 0, Qt::AlignLeft);
    column->addWidget(autoBlock_);

    rows_ = new WebGridTrackList(QStringLiteral("Rows"), "auto", controls);
    connect(rows_, &WebGridTrackList::tracksEdited, this, [this](const std::vector<std::string>& tracks) {
        CSSGridLayout next = builder_.model();
        next.rows = tracks;
        edit(std::move(next));
    });
    column->addWidget(rows_);

    auto* gaps = new WebSection(QStringLiteral("Gaps"), controls);
    // The pointer to member lets one binding serve both gaps. Reading goes to the builder each
    // time, so a slider's refresh() needs no value passed in, and writing goes through edit() like
    // any other change.
    const auto gapBinding = [this](double CSSGridLayout::*field) {
        return WebBinding<double>{[this, field] { return builder_.model().*field; },
                                  [this, field](const double& value) {
                                      CSSGridLayout next = builder_.model();
                                      next.*field = value;
                                      edit(std::move(next));
                                  }};
    };
    rowGap_ = new WebSliderRow(QStringLiteral("Row"), gapBinding(&CSSGridLayout::rowGap), 0, 64, 1, QStringLiteral("px"), 64, gaps);
    columnGap_ = new WebSliderRow(QStringLiteral("Column"), gapBinding(&CSSGridLayout::columnGap), 0, 64, 1,
                                  QStringLiteral("px"), 64, gaps);
    gaps->addRow(rowGap_);
    gaps->addRow(columnGap_);
    column->addWidget(gaps);

    auto* areasSection = new WebSection(QStringLiteral("Areas"), controls);
    areas_ = new WebGridAreaControls(areasSection);
    connect(areas_, &WebGridAreaControls::brushChosen, this, &WebGridView::setBrush);
    areasSection->addRow(areas_);
    column->addWidget(areasSection);

    split_ = new WebBuilderSplit(
        controlsWidth, controls,
        [this](QWidget* parent) {
            preview_ = new WebGridPreview;
            // A refresh() that ran before the preview existed had to skip it, so it gets the
            // current model and brush as it is made.
            preview_->setGridLayout(builder_.model());
            preview_->setBrush(brush_);
            connect(preview_, &WebGridPreview::painted, this, [this](const CSSGridLayout& layout) { edit(layout); });
            return new WebPreviewStage(false, std::nullopt, preview_, 12, parent);
        },
        [this](QWidget* parent) {
            code_ = new WebCodeTabs(PackScreenParts::mainText(pack_),
                                    QStringLiteral("CSS"), SyntaxLanguage::css, {},
                                    WebCode::ownTextOnly(), parent);
            return code_;
        },
        screen);
    screen->addContent(split_, 1);

    status_ = new WebBuilderStatus(screen);
    areaStatus_ = new StatusLine(screen);
    screen->addContent(status_);
    screen->addContent(areaStatus_);

    // Both signals need the full refresh, since a parse error also decides which status line is
    // visible.
    connect(&builder_, &WebBuilderModelBase::modelChanged, this, &WebGridView::refresh);
    connect(&builder_, &WebBuilderModelBase::parseErrorChanged, this, &WebGridView::refresh);
    // A count change fits the areas to the tracks once the change that made
    // it has been taken in by the sync, so the fitting is a change of its own.
    connect(&builder_, &WebBuilderModelBase::modelChanged, this, &WebGridView::countsMayHaveChanged, Qt::QueuedConnection);
    connect(&pack_, &PackToolState::changed, this, [this] {
        // The pack can change before the split has made the code pane.
        if (code_) code_->refresh();
    });
    sync_->attach(this);
    // The sync's first-frame probe is a 1 × 1 point laid over the screen on purpose.
    for (auto* probe : findChildren<FrameDrawnSignal*>(Qt::FindDirectChildrenOnly)) LayoutIntent::markFloats(probe);
    // Fills the controls for the first time; up to here they hold no tracks and no status text.
    refresh();
}

WebGridView::~WebGridView() = default;

// Fits the areas to the tracks after a count change. Adding a fourth column to a grid with areas
// finds 3 remembered and 4 in the model, stores 4 and sets the fitted layout. Edits that keep both
// counts, such as a gap change or a painted cell, return at the first check.
void WebGridView::countsMayHaveChanged() {
    const CSSGridLayout& model = builder_.model();
    if (model.columns.size() == seenColumns_ && model.rows.size() == seenRows_) return;
    // The counts are stored before setModel(), because that change queues another call of this
    // method; it then finds the counts equal and stops instead of fitting again. They are stored
    // without areas too, so areas that come later are not measured against old counts.
    seenColumns_ = model.columns.size();
    seenRows_ = model.rows.size();
    if (model.areas.empty()) return;
    builder_.setModel(WebGridEdits::normalizedForCounts(model));
}

// An empty name is ignored, so brush_ keeps its last value. The brush is not in the model and no
// signal reports it, hence the direct refresh().
void WebGridView::setBrush(const std::string& brush) {
    if (brush.empty() || brush == brush_) return;
    brush_ = brush;
    refresh();
}

void WebGridView::edit(CSSGridLayout layout) { builder_.setModel(std::move(layout)); }

// An index outside the preset list does nothing. The layout is copied on its way into edit(), so
// later edits leave the preset itself unchanged.
void WebGridView::choosePreset(int index) {
    const auto& list = CSSGridBuilder::presets();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    const CSSGridLayout& layout = list[static_cast<std::size_t>(index)].layout;
    // Set before the edit, so a refresh caused by the model change already shows the new brush.
    brush_ = WebGridEdits::presetBrush(layout);
    edit(layout);
    // The brush can change even if the preset equals the current grid, so this does not wait for a
    // signal from the model.
    refresh();
}

// Removes the areas only; tracks and gaps stay, and with unchanged counts no fitting follows.
void WebGridView::clearAreas() {
    CSSGridLayout next = builder_.model();
    next.areas.clear();
    edit(std::move(next));
}

// Drops only the template. The column list is already in the model, so it takes over as it stands
// and refresh() enables its controls again.
void WebGridView::useExplicitColumns() {
    CSSGridLayout next = builder_.model();
    next.autoColumns.reset();
    edit(std::move(next));
}

// Copies model and brush into the widgets and changes neither, so it can be called at any time
// after construction, also twice in a row.
void WebGridView::refresh() {
    const CSSGridLayout& model = builder_.model();
    columns_->setTracks(model.columns);
    columns_->setEnabled(!model.autoColumns);
    autoBlock_->setVisible(model.autoColumns.has_value());
    // The text can be selected, and setting it again would lose the selection, so it is replaced
    // only when it differs.
    if (model.autoColumns && autoText_->text() != qt(*model.autoColumns)) autoText_->setText(qt(*model.autoColumns));
    rows_->setTracks(model.rows);
    rowGap_->refresh();
    columnGap_->refresh();
    const auto problem = WebGridText::areaProblem(model);
    areas_->refresh(model.areaNames(), brush_, problem);
    clearAreas_->setEnabled(model.hasAreas());
    // Until the split has made the preview there is nothing to update; it reads the same values
    // when it is made.
    if (preview_) {
        preview_->setGridLayout(model);
        preview_->setBrush(brush_);
    }

    // A parse error comes first: with both an error and an area problem, the builder status shows
    // the error. An area problem alone goes to the area status, and with neither the builder
    // status shows summary and hint. Exactly one of the two lines is set visible.
    const bool showProblem = problem && !builder_.parseError();
    if (showProblem) {
        StatusLineValues values;
        values.errorText = *problem;
        values.trailing = QString::fromLatin1(WebGridText::areaProblemTrailing);
        areaStatus_->setValues(values);
    } else {
        status_->setValues(builder_.parseError(), WebGridText::summary(model), WebGridText::hint(model));
    }
    areaStatus_->setVisible(showProblem);
    status_->setVisible(!showProblem);
}

}  // namespace tinkerdesk

#include "moc_WebGridView.cpp"
