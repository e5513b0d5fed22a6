#include "Tinkerdesk/JSONFormatter/JSONOutlineCommands.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineView.h"
#include "TinkerdeskKit/JSON/JSONTree.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;

// The rounded, faintly filled frame behind the value's text.
class TextBlockFrame final : public QFrame {
public:
    explicit TextBlockFrame(QWidget* parent) : QFrame(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = ChromeStyle::textBackground(this);
        fill.setAlphaF(0.6f);
        const QRectF shape = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
        painter.setPen(QPen(ChromeStyle::hairline(this), 0.5));
        painter.setBrush(fill);
        painter.drawRoundedRect(shape, JSONValuePopover::blockRadius, JSONValuePopover::blockRadius);
    }
};

qsizetype utf8Length(const QString& text) { return text.toUtf8().size(); }

}  // namespace

// --- Value popover

JSONValuePopover::JSONValuePopover(QString title, QString value, std::function<void()> close, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      title_(std::move(title)),
      value_(std::move(value)),
      close_(std::move(close)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Value preview"));
    setFixedWidth(width);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    // Header: what the value is.
    auto* header = new QHBoxLayout;
    header->setSpacing(spacing);
    auto* icon = new QLabel(this);
    const int iconSize = static_cast<int>(std::ceil(Type::spec(Type::Style::headline).size));
    icon->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("eye"), iconSize, ChromeStyle::accent(),
                                                      vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    icon->setAccessibleName(QString());
    auto* heading = new QLabel(title_, this);
    Type::apply(heading, Type::Style::headline);
    heading->setAccessibleName(title_);
    header->addWidget(icon);
    header->addWidget(heading);
    header->addStretch(1);
    column->addLayout(header);

    // Body: the text itself, cut for display, scrolling inside a fixed
    // maximum height; short texts take their natural height.
    auto* frame = new TextBlockFrame(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(blockPadding, blockPadding, blockPadding, blockPadding);
    frameLayout->setSpacing(4);
    const QString shown = shownText(value_);
    block_ = new QPlainTextEdit(frame);
    block_->setReadOnly(true);
    block_->setFrameShape(QFrame::NoFrame);
    block_->setFont(ChromeStyle::smallCodeFont());
    block_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    block_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    block_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    block_->viewport()->setAutoFillBackground(false);
    block_->setAutoFillBackground(false);
    {
        // Only the base is cleared; the text colour follows the palette.
        QPalette palette = block_->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        block_->setPalette(palette);
    }
    block_->document()->setDocumentMargin(0);
    // An empty value still shows one blank line.
    block_->setPlainText(shown.isEmpty() ? QStringLiteral(" ") : shown);
    block_->setAccessibleName(QStringLiteral("Value"));
    block_->installEventFilter(this);
    frameLayout->addWidget(block_);

    const qsizetype hidden = utf8Length(value_) - utf8Length(shown);
    more_ = new QLabel(this);
    Type::apply(more_, Type::Style::subheadline, true);
    HintForeground::apply(more_);
    if (hidden > 0) {
        more_->setText(QStringLiteral("… %1 more").arg(QLocale().formattedDataSize(hidden)));
        frameLayout->addWidget(more_);
    } else {
        more_->hide();
    }
    column->addWidget(frame);

    // The block's height: natural for short texts, else the maximum.
    const int textWidth = width - 2 * padding - 2 * blockPadding;
    QTextDocument measure;
    measure.setDocumentMargin(0);
    measure.setDefaultFont(ChromeStyle::smallCodeFont());
    measure.setPlainText(block_->toPlainText());
    measure.setTextWidth(textWidth - block_->verticalScrollBar()->sizeHint().width());
    const int natural = static_cast<int>(std::ceil(measure.size().height())) + 2;
    const bool small = hidden == 0 && utf8Length(shown) < 600;
    const int maximum = blockMaximumHeight - 2 * blockPadding - (hidden > 0 ? more_->sizeHint().height() + 4 : 0);
    block_->setFixedHeight(small ? std::min(natural, maximum) : maximum);

    // Footer: how to close it, and the copy button.
    auto* footer = new QHBoxLayout;
    footer->setSpacing(spacing);
    // The key named as the desktop names it: the fonts have no glyph for
    // the escape symbol.
    footer->addWidget(
        new KeyHint(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText), QStringLiteral("close"), this));
    footer->addStretch(1);
    copy_ = new CopyButton(value_, false, QStringLiteral("value"), false, {}, this);
    footer->addWidget(copy_);
    column->addLayout(footer);

    // A popup window takes the application's palette, which the theme store
    // keeps in the user's theme; its theme id is found through the outline
    // it belongs to.
    adjustSize();
}

QString JSONValuePopover::shownText(const QString& value) {
    qsizetype bytes = 0;
    int lines = 1;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar unit = value.at(i);
        const bool pair = unit.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate();
        const qsizetype size = pair ? 4 : unit.unicode() < 0x80 ? 1 : unit.unicode() < 0x800 ? 2 : 3;
        if (bytes + size > shownBytes) return value.left(i);
        if (unit == QLatin1Char('\n') && ++lines > shownLines) return value.left(i);
        bytes += size;
        if (pair) ++i;
    }
    return value;
}

QPoint JSONValuePopover::placement(const QRect& anchor, const QSize& size, const QRect& screen) {
    int x = anchor.right() + 1 + anchorGap;
    if (x + size.width() > screen.right() + 1) x = anchor.left() - anchorGap - size.width();
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    int y = anchor.center().y() - size.height() / 2;
    y = std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

void JSONValuePopover::showBeside(const QRect& anchor) {
    adjustSize();
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(anchor.topLeft(), size());
    move(placement(anchor, size(), available));
    show();
}

bool JSONValuePopover::closesOn(const QKeyEvent* event) const {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape) return true;
    if (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier) return true;
    return event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier;
}

void JSONValuePopover::keyPressEvent(QKeyEvent* event) {
    if (closesOn(event)) {
        event->accept();
        if (close_) close_();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool JSONValuePopover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == block_ && event->type() == QEvent::KeyPress && closesOn(static_cast<QKeyEvent*>(event))) {
        if (close_) close_();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void JSONValuePopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ChromeStyle::hairline(this), 1));
    painter.setBrush(vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::elevated, this));
    painter.drawRoundedRect(shape, cornerRadius, cornerRadius);
}

// --- Coordinator commands

bool JSONOutlineCoordinator::handle(JSONOutlineView::Command command) {
    if (!model_) return false;
    using Command = JSONOutlineView::Command;
    switch (command) {
    case Command::zoomIn: {
        const std::optional<JSONIndexPath>& selected = model_->selectedPath();
        if (!selected || !model_->root()) return false;
        const std::optional<JSONValue> value = model_->root()->value(*selected);
        if (!value || !value->isContainer()) return false;
        model_->zoomInto(*selected);
        return true;
    }
    case Command::zoomOut:
        if (model_->zoomPath().empty()) return false;
        model_->zoomOut();
        return true;
    case Command::find:
        model_->requestFindFocus();
        return true;
    case Command::copyValue: {
        const std::optional<JSONIndexPath> selected = model_->selectedPath();
        if (!selected) return false;
        note(model_->copy(JSONTreeCopyKind::value, *selected, notation()));
        return true;
    }
    case Command::quickLook: {
        if (!outline_) return false;
        const std::optional<JSONIndexPath> selected = items_->path(outline_->selectedRow());
        if (!selected) return false;
        const JSONTreeNode* node = items_->node(outline_->selectedRow());
        if (!node || node->value().isContainer()) return false;
        togglePreview(*selected);
        return true;
    }
    }
    return false;
}

void JSONOutlineCoordinator::buildMenu(QMenu& menu, const QModelIndex& index) {
    menu.clear();
    if (!outline_ || !index.isValid()) return;
    const JSONTreeNode* node = items_->node(index);
    if (!node) return;
    const JSONIndexPath path = node->path();
    const bool scalar = !node->value().isContainer();
    const bool hasChildren = node->childCount() > 0;
    QPointer<JSONOutlineCoordinator> self(this);
    const auto add = [&](const QString& title, void (JSONOutlineCoordinator::*action)(const JSONIndexPath&),
                         std::optional<QKeySequence> shortcut, bool enabled) {
        QAction* item = menu.addAction(title);
        item->setData(QVariant::fromValue(QList<qint64>(path.begin(), path.end())));
        item->setEnabled(enabled);
        if (shortcut) {
            // Shown only: the keys themselves reach the outline as commands.
            item->setShortcut(*shortcut);
            item->setShortcutContext(Qt::WidgetShortcut);
        }
        connect(item, &QAction::triggered, this, [self, action, path] {
            if (self) (self.data()->*action)(path);
        });
    };
    if (scalar) {
        add(QStringLiteral("Quick Look"), &JSONOutlineCoordinator::quickLook, QKeySequence(Qt::CTRL | Qt::Key_Y), true);
        menu.addSeparator();
    }
    add(QStringLiteral("Copy Value"), &JSONOutlineCoordinator::copyValue, std::nullopt, true);
    add(QStringLiteral("Copy Key"), &JSONOutlineCoordinator::copyKey, std::nullopt, true);
    add(QStringLiteral("Copy Path"), &JSONOutlineCoordinator::copyPath, std::nullopt, true);
    menu.addSeparator();
    add(QStringLiteral("Zoom In"), &JSONOutlineCoordinator::zoomIn, QKeySequence(Qt::CTRL | Qt::Key_B), hasChildren);
    add(QStringLiteral("Expand All"), &JSONOutlineCoordinator::expandChildren, std::nullopt, hasChildren);
    add(QStringLiteral("Collapse All"), &JSONOutlineCoordinator::collapseChildren, std::nullopt, hasChildren);
}

void JSONOutlineCoordinator::quickLook(const JSONIndexPath& path) {
    if (!outline_) return;
    // The clicked row, not the selection, is previewed: select it first,
    // where it is, without scrolling.
    if (outline_->visualRect(items_->index(path)).isValid()) select(path, false);
    togglePreview(path);
}

void JSONOutlineCoordinator::copyValue(const JSONIndexPath& path) {
    if (model_) note(model_->copy(JSONTreeCopyKind::value, path, notation()));
}

void JSONOutlineCoordinator::copyKey(const JSONIndexPath& path) {
    if (model_) note(model_->copy(JSONTreeCopyKind::key, path, notation()));
}

void JSONOutlineCoordinator::copyPath(const JSONIndexPath& path) {
    if (model_) note(model_->copy(JSONTreeCopyKind::path, path, notation()));
}

void JSONOutlineCoordinator::zoomIn(const JSONIndexPath& path) {
    if (model_) model_->zoomInto(path);
}

void JSONOutlineCoordinator::expandChildren(const JSONIndexPath& path) {
    if (!outline_) return;
    const QModelIndex row = items_->index(path);
    if (!row.isValid()) return;
    outline_->expandRecursively(row);
    noteExpandedBelow(row);
}

void JSONOutlineCoordinator::collapseChildren(const JSONIndexPath& path) {
    if (!outline_) return;
    const QModelIndex row = items_->index(path);
    if (!row.isValid()) return;
    // The node itself keeps its state; each child closes with everything
    // below it. Parents close before their descendants, so each visible
    // subtree leaves the view in one step and the rest are hidden rows.
    std::vector<QModelIndex> pending;
    const int count = items_->rowCount(row);
    for (int child = count - 1; child >= 0; --child)
        pending.push_back(items_->index(child, JSONOutlineItemModel::keyColumn, row));
    while (!pending.empty()) {
        const QModelIndex index = pending.back();
        pending.pop_back();
        if (!items_->hasChildren(index)) continue;
        if (outline_->isExpanded(index)) outline_->collapse(index);
        items_->noteCollapsed(index);
        // An open row below has a node, and so has every row on the way to
        // it: a row with no node, or none built below it, holds no open rows.
        const JSONTreeNode* node = items_->builtNode(index);
        if (!node || !node->hasBuiltChildren()) continue;
        const int below = items_->rowCount(index);
        for (int child = below - 1; child >= 0; --child)
            pending.push_back(items_->index(child, JSONOutlineItemModel::keyColumn, index));
    }
}

void JSONOutlineCoordinator::togglePreview(const JSONIndexPath& path) {
    if (previewPopover_ && previewPopover_->isVisible()) {
        previewPopover_->close();
        previewPopover_ = nullptr;
        return;
    }
    if (!outline_ || !model_) return;
    const QModelIndex row = items_->index(path);
    const JSONTreeNode* node = items_->node(row);
    // A node inside a collapsed parent has no row to stand beside.
    if (!node || !outline_->visualRect(row).isValid()) return;

    const QModelIndex valueCell = items_->index(path, JSONOutlineItemModel::valueColumn);
    QRect anchor = outline_->visualRect(valueCell);
    if (anchor.isEmpty() || outline_->isColumnHidden(JSONOutlineItemModel::valueColumn)) {
        const QRect key = outline_->visualRect(row);
        anchor = QRect(0, key.top(), outline_->viewport()->width(), key.height());
    }
    anchor = QRect(outline_->viewport()->mapToGlobal(anchor.topLeft()), anchor.size());

    const QString title = QString::fromStdString(JSONTreeFormatting::typeLabel(node->value()));
    const QString text = QString::fromStdString(model_->valueText(path).value_or(std::string()));
    // Escape, Space or Ctrl+Y inside the popover close it; the outline then
    // opens a new one on the next request. The callback holds it weakly.
    auto weak = std::make_shared<QPointer<JSONValuePopover>>();
    auto* popover = new JSONValuePopover(title, text, [weak] {
        if (*weak) (*weak)->close();
    }, outline_);
    *weak = popover;
    popover->setAttribute(Qt::WA_DeleteOnClose);
    previewPopover_ = popover;
    popover->showBeside(anchor);
}

}  // namespace tinkerdesk
