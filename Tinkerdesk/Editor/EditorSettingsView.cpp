/*
 * Builds the settings page for the editor preferences and keeps its controls in step with an
 * EditorSettings object. A user's action on a control calls the matching setter, whose changed()
 * signal brings refresh() back to load the stored values into the controls and the sample line.
 * While refresh() runs, blocked signals and the refreshing_ flag keep it from writing those values
 * back. The font picker starts with the system entry alone and gets the installed families when
 * the page is first shown, or earlier through setFamilies().
 */
#include "Tinkerdesk/Editor/EditorSettingsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Chrome/SettingsSection.h"
#include "TinkerdeskKit/Files/EditorZoom.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

constexpr int minimumPageHeight = 360;
constexpr int sampleVerticalPadding = 4;

// The empty string at the end is reached only by a value outside the three enumerators.
QString title(LineNumberMode mode) {
    switch (mode) {
        case LineNumberMode::formatAndConvert: return QStringLiteral("Format & Convert Tools");
        case LineNumberMode::all: return QStringLiteral("All Editors");
        case LineNumberMode::off: return QStringLiteral("Off");
    }
    return {};
}

// One line in the editor font, cut at the end with an ellipsis when the
// page is narrower than the line.
class SampleLine final : public QLabel {
public:
    SampleLine(const QString& text, QWidget* parent) : QLabel(text, parent) { LayoutIntent::markElidesText(this); }

    // A width of 0 in both hints keeps a long sample in a large font from widening the page; the
    // height still follows the font. The line gets its real width from the layout.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    // Draws the text itself, because QLabel would cut it off without an ellipsis. The contents
    // rectangle leaves out the vertical padding that the page sets as margins.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeading | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

// As the menus show the shortcut.
QString shortcutText(QKeyCombination keys) { return QKeySequence(keys).toString(QKeySequence::NativeText); }

QLabel* footer(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // recolourFooters() finds the labels by this name, so a footer without it would keep the
    // ordinary text colour.
    label->setObjectName(QStringLiteral("editorSettingsFooter"));
    label->setWordWrap(true);
    Type::apply(label, Type::Style::callout);
    return label;
}

}  // namespace

EditorSettingsView::EditorSettingsView(EditorSettings& editor, QWidget* parent) : QWidget(parent), editor_(&editor) {
    setMinimumHeight(minimumPageHeight);
    auto* page = new QVBoxLayout(this);

    // Text.
    QGroupBox* text = settingsSection(QStringLiteral("Text"), page, this);
    auto* textForm = new QFormLayout(text);
    font_ = new QComboBox(text);
    textForm->addRow(QStringLiteral("Font:"), font_);

    size_ = new QSpinBox(text);
    // The limits are those of the zoom commands, so the box offers no size beyond them.
    size_->setRange(static_cast<int>(EditorZoom::minimum), static_cast<int>(EditorZoom::maximum));
    size_->setSingleStep(1);
    size_->setSuffix(QStringLiteral(" pt"));
    size_->setAlignment(Qt::AlignTrailing);
    size_->setAccessibleName(QStringLiteral("Size"));
    Type::apply(size_, Type::Style::body, true);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(8);
    sizeRow->addWidget(size_, 0, Qt::AlignVCenter);
    sizeRow->addStretch();
    textForm->addRow(QStringLiteral("Size:"), sizeRow);

    sample_ = new SampleLine(sampleText, text);
    sample_->setContentsMargins(0, sampleVerticalPadding, 0, sampleVerticalPadding);
    sample_->setAccessibleName(QStringLiteral("Font sample"));
    sample_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    textForm->addRow(sample_);
    textForm->addRow(footer(QStringLiteral("%1 and %2 resize every editor; %3 returns to 12 pt.")
                                .arg(shortcutText(Qt::CTRL | Qt::Key_Plus), shortcutText(Qt::CTRL | Qt::Key_Minus),
                                     shortcutText(Qt::CTRL | Qt::Key_0)),
                            text));

    // Layout.
    QGroupBox* layout = settingsSection(QStringLiteral("Layout"), page, this);
    auto* layoutForm = new QFormLayout(layout);
    lineNumbers_ = new QComboBox(layout);
    // The mode travels as item data, and both the handler and refresh() look it up there, so the
    // order of the entries carries no meaning.
    for (LineNumberMode mode : allLineNumberModes) lineNumbers_->addItem(title(mode), static_cast<int>(mode));
    layoutForm->addRow(QStringLiteral("Line numbers:"), lineNumbers_);
    wrap_ = new QCheckBox(QStringLiteral("Wrap long lines"), layout);
    layoutForm->addRow(wrap_);
    layoutForm->addRow(
        footer(QStringLiteral("%1 and %2 toggle wrap and line numbers for the focused editor.")
                   .arg(shortcutText(Qt::META | Qt::CTRL | Qt::Key_W), shortcutText(Qt::META | Qt::CTRL | Qt::Key_L)),
               layout));
    page->addStretch();

    // families_ is still empty here, so this adds just the system entry. It gives refresh() below
    // something to select before the fonts are listed.
    fillFontPicker();
    recolourFooters();

    // The user's own actions only: refreshing the controls writes nothing back.
    connect(font_, &QComboBox::activated, this, [this](int index) {
        if (editor_ && index >= 0) editor_->setFontFamily(font_->itemData(index).toString());
    });
    // Unlike activated and clicked, valueChanged also fires when code sets the value, hence the
    // flag. Without it a stored 13.5, shown as 13, would be written back as 13 by a mere refresh.
    connect(size_, &QSpinBox::valueChanged, this, [this](int value) {
        if (editor_ && !refreshing_) editor_->setFontSize(value);
    });
    connect(lineNumbers_, &QComboBox::activated, this, [this](int index) {
        if (editor_ && index >= 0) editor_->setLineNumbers(static_cast<LineNumberMode>(lineNumbers_->itemData(index).toInt()));
    });
    connect(wrap_, &QCheckBox::clicked, this, [this](bool checked) {
        if (editor_) editor_->setWrap(checked);
    });
    // Changes made elsewhere, such as a zoom key press, reach the page by this route as well.
    connect(&editor, &EditorSettings::changed, this, &EditorSettingsView::refresh);
    refresh();
}

void EditorSettingsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The flag stops a palette change that arrives during the recolouring from starting it again.
    if (event->type() == QEvent::PaletteChange && !recolouring_) recolourFooters();
}

void EditorSettingsView::recolourFooters() {
    // The footers' secondary colour follows the light or dark palette.
    recolouring_ = true;
    // The search goes through all levels below the page, which it must, since the footers sit
    // inside the group boxes.
    for (QLabel* label : findChildren<QLabel*>(QStringLiteral("editorSettingsFooter"))) {
        // Starts from the label's own palette and replaces one role, so its other colours are
        // kept.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textSecondary, this));
        label->setPalette(palette);
    }
    recolouring_ = false;
}

// Refilling the picker loses its selection, so refresh() must follow to select the stored family
// again. A list set before the page is first shown is kept, and the installed fonts are then not
// asked for.
void EditorSettingsView::setFamilies(const QStringList& families) {
    families_ = families;
    fillFontPicker();
    refresh();
}

void EditorSettingsView::showEvent(QShowEvent* event) {
    // Listing the installed fonts takes a moment: only once, when the page
    // is first seen.
    if (families_.isEmpty()) setFamilies(EditorSettings::monospacedFamilies());
    QWidget::showEvent(event);
}

void EditorSettingsView::fillFontPicker() {
    const QSignalBlocker blocker(font_);
    font_->clear();
    // The empty string as data is the value fontFamily() has for the desktop's font, so findData()
    // in refresh() lands on this entry.
    font_->addItem(systemFontTitle, QString());
    QStringList listed;
    // A family named like the system entry is dropped, so that the title does not appear twice
    // with different meanings.
    for (const QString& family : families_)
        if (family != systemFontTitle) listed << family;
    // The separator takes up an index of its own, so a position in the picker does not match one
    // in families_; the family is read from the item data instead.
    if (!listed.isEmpty()) font_->insertSeparator(font_->count());
    for (const QString& family : listed) font_->addItem(family, family);
}

void EditorSettingsView::refresh() {
    if (!editor_) return;
    refreshing_ = true;
    {
        const QSignalBlocker fontBlocker(font_);
        // A stored family that is not installed matches no item.
        font_->setCurrentIndex(font_->findData(editor_->fontFamily()));
        // The box holds whole numbers, so a size of 13.5 shows as 13. Its signal is not blocked
        // here; refreshing_ makes the handler ignore it.
        size_->setValue(static_cast<int>(std::floor(editor_->fontSize())));
        const QSignalBlocker numbersBlocker(lineNumbers_);
        lineNumbers_->setCurrentIndex(lineNumbers_->findData(static_cast<int>(editor_->lineNumbers())));
        const QSignalBlocker wrapBlocker(wrap_);
        wrap_->setChecked(editor_->wrap());
    }
    // Scale 1 shows the sample at the user's own size, without a pane's scaling.
    sample_->setFont(editor_->font(1));
    sample_->update();
    refreshing_ = false;
}

}  // namespace tinkerdesk

#include "moc_EditorSettingsView.cpp"
