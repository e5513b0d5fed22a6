#include "LayoutCheck.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QApplication>
#include <QCheckBox>
#include <QFocusFrame>
#include <QImage>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <typeinfo>

#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk::testing {

namespace {

// The cover at which a symbol's strongest pixels count as its full ink.
constexpr int fullCover = 217;
// The widest and tallest a widget painting one mark is.
constexpr int markSide = 24;

QString describe(const QWidget* widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    QString out = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) out += QStringLiteral(" \"%1\"").arg(widget->objectName());
    if (!widget->accessibleName().isEmpty()) out += QStringLiteral(" accessible \"%1\"").arg(widget->accessibleName());
    if (!text.isEmpty()) out += QStringLiteral(" text \"%1\"").arg(text.left(60));
    // The chain of parents with a name, so that the many unnamed labels of a
    // screen can be told apart.
    QStringList path;
    for (const QWidget* up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (!up->objectName().isEmpty()) path.prepend(up->objectName());
        else path.prepend(QString::fromLatin1(up->metaObject()->className()));
        if (path.size() == 4) break;
    }
    if (!path.isEmpty()) out += QStringLiteral(" in ") + path.join(QLatin1Char('/'));
    return out;
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Parents that clip their children by design: a scroll area's viewport
// (its content is larger than the view and scrolls) and the scroll area
// itself (it places its viewport and bars in its frame).
bool clipsByDesign(const QWidget* parent) {
    if (qobject_cast<const QAbstractScrollArea*>(parent)) return true;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
        if (area->viewport() == parent) return true;
    return false;
}

// Widgets laid over their siblings on purpose: the pages of a stack (one
// shows at a time, a sliding transition shows two), the parts a scroll area
// places itself (viewport, bar containers, corner), splitter handles,
// style-made focus frames, size grips and rubber bands, and whatever a
// screen marks as floating.
bool stacksByDesign(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (qobject_cast<const QStackedWidget*>(parent) || qobject_cast<const QAbstractScrollArea*>(parent)) return true;
    if (qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QSplitterHandle*>(widget) ||
        qobject_cast<const QFocusFrame*>(widget) || qobject_cast<const QSizeGrip*>(widget) ||
        qobject_cast<const QRubberBand*>(widget))
        return true;
    return LayoutIntent::floats(widget);
}

// Children a Qt control makes for itself and places inside its own frame
// (a line edit's icon buttons, a spin box's editor, a combo box's parts):
// the control's own business, not the screen's.
bool internalToControl(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        const QString name = QString::fromLatin1(up->metaObject()->className());
        // A line edit's own icons stay its own in a line edit of a screen's class.
        if (up->inherits("QLineEdit")) return true;
        if (name == QLatin1String("QLineEdit") || name == QLatin1String("QAbstractSpinBox") ||
            name == QLatin1String("QSpinBox") || name == QLatin1String("QDoubleSpinBox") ||
            name == QLatin1String("QComboBox") || name == QLatin1String("QTabBar") ||
            name == QLatin1String("QCalendarWidget") || name == QLatin1String("QDateTimeEdit"))
            return true;
    }
    return false;
}

bool visibleBelow(const QWidget* widget, const QWidget* root) {
    return widget->isVisibleTo(root) && !widget->isWindow() && !widget->isHidden();
}

// The text a button shows: its mnemonic marker gone, "&&" as one "&".
QString shownButtonText(QString text) {
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

bool isRich(const QLabel* label) {
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The room a label's text has: its contents rect less its margin and indent
// (an indent of -1 is the style's, which QLabel takes as none without a
// frame and half the "x" width with one).
QRect labelTextRoom(const QLabel* label) {
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight) room.setRight(room.right() - indent);
    }
    return room;
}

void checkLabel(const QLabel* label, std::vector<LayoutFinding>& findings) {
    if (label->text().isEmpty() || LayoutIntent::elidesText(label)) return;
    const QRect room = labelTextRoom(label);
    const QFontMetrics metrics(label->font());
    if (isRich(label)) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (label->wordWrap()) {
            document.setTextWidth(room.width());
            const int needed = static_cast<int>(std::ceil(document.size().height()));
            if (needed > room.height())
                findings.push_back({QStringLiteral("text fits"), describe(label),
                                    QStringLiteral("wrapped text needs %1 px of height, has %2")
                                        .arg(needed)
                                        .arg(room.height())});
        } else {
            const int needed = static_cast<int>(std::ceil(document.idealWidth()));
            if (needed > room.width())
                findings.push_back({QStringLiteral("text fits"), describe(label),
                                    QStringLiteral("text needs %1 px, has %2").arg(needed).arg(room.width())});
        }
        return;
    }
    if (label->wordWrap()) {
        const QRect bounds = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                  Qt::TextWordWrap | int(label->alignment()), label->text());
        if (bounds.height() > room.height())
            findings.push_back({QStringLiteral("text fits"), describe(label),
                                QStringLiteral("wrapped text needs %1 px of height, has %2")
                                    .arg(bounds.height())
                                    .arg(room.height())});
        // A word longer than the line does not wrap; it is cut.
        if (bounds.width() > room.width())
            findings.push_back({QStringLiteral("text fits"), describe(label),
                                QStringLiteral("a word needs %1 px, the line has %2")
                                    .arg(bounds.width())
                                    .arg(room.width())});
        return;
    }
    const int needed = widestLine(metrics, label->text());
    if (needed > room.width())
        findings.push_back({QStringLiteral("text fits"), describe(label),
                            QStringLiteral("text needs %1 px, has %2").arg(needed).arg(room.width())});
    const int lines = static_cast<int>(label->text().count(QLatin1Char('\n'))) + 1;
    const int height = lines * metrics.height();
    if (height > room.height() + metrics.leading())
        findings.push_back({QStringLiteral("text fits"), describe(label),
                            QStringLiteral("text needs %1 px of height, has %2").arg(height).arg(room.height())});
}

// The room a button's text has, from the style's own contents rectangle
// where it has one, less the icon shown beside the text.
int buttonTextRoom(const QAbstractButton* button) {
    QStyle* style = button->style();
    const bool hasIcon = !button->icon().isNull();
    const int iconWidth = hasIcon ? button->iconSize().width() : 0;
    if (const auto* check = qobject_cast<const QCheckBox*>(button)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.rect = check->rect();
        option.text = check->text();
        option.icon = check->icon();
        option.iconSize = check->iconSize();
        const QRect contents = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        return contents.width() - (hasIcon ? iconWidth + 4 : 0);
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.rect = radio->rect();
        option.text = radio->text();
        option.icon = radio->icon();
        option.iconSize = radio->iconSize();
        const QRect contents = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return contents.width() - (hasIcon ? iconWidth + 4 : 0);
    }
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.rect = push->rect();
        option.features = push->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        if (push->menu()) option.features |= QStyleOptionButton::HasMenu;
        QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        int room = contents.width();
        if (push->menu()) room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push);
        return room - (hasIcon ? iconWidth + 4 : 0);
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        int room = tool->width() - 2 * frame;
        if (tool->popupMode() == QToolButton::MenuButtonPopup)
            room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, tool);
        if (hasIcon && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) room -= iconWidth + 4;
        return room;
    }
    return button->width();
}

void checkButton(const QAbstractButton* button, std::vector<LayoutFinding>& findings) {
    if (button->text().isEmpty() || LayoutIntent::elidesText(button)) return;
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return;
    const int needed = widestLine(QFontMetrics(button->font()), shownButtonText(button->text()));
    const int room = buttonTextRoom(button);
    if (needed > room)
        findings.push_back({QStringLiteral("text fits"), describe(button),
                            QStringLiteral("text needs %1 px, has %2").arg(needed).arg(room)});
}

// The colour a widget's text sits on: the widget's own background where it
// fills it (or is a non-flat push button, which the style fills with the
// Button role), else the first ancestor's that does or that says what it
// paints itself, else the window's.
QColor backgroundBehind(const QWidget* widget) {
    if (const auto* push = qobject_cast<const QPushButton*>(widget); push && !push->isFlat())
        return push->palette().color(QPalette::Button);
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        const QVariant painted = up->property(LayoutIntent::paintedBackgroundProperty);
        if (painted.isValid()) return painted.value<QColor>();
        if (up->autoFillBackground() || up->isWindow()) return up->palette().color(up->backgroundRole());
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
            area && area->viewport() == up)
            return up->palette().color(up->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

QColor foregroundOf(const QWidget* widget) {
    if (const auto* push = qobject_cast<const QPushButton*>(widget); push && !push->isFlat())
        return push->palette().color(QPalette::ButtonText);
    return widget->palette().color(widget->foregroundRole());
}

// WCAG's large text: 18 points, or 14 points in bold.
bool isLarge(const QFont& font) {
    const double points = QFontInfo(font).pointSizeF();
    return points >= 18 || (points >= 14 && font.weight() >= QFont::Bold);
}

// A text of no letter and no digit (a "›" between path parts, a "·"
// between values) is a separator glyph, decoration to WCAG, which asks no
// contrast of it.
bool isDecoration(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString shownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return {};
}

void checkContrast(const QWidget* widget, std::vector<LayoutFinding>& findings) {
    // WCAG asks nothing of inactive controls.
    if (!widget->isEnabled()) return;
    if (isDecoration(shownText(widget))) return;
    const QColor background = over(backgroundBehind(widget), QColor(Qt::white));
    const QColor text = over(foregroundOf(widget), background);
    const double least = isLarge(widget->font()) ? 3.0 : 4.5;
    const double ratio = contrastRatio(text, background);
    if (ratio + 1e-6 < least)
        findings.push_back({QStringLiteral("contrast"), describe(widget),
                            QStringLiteral("text %1 on %2 is %3:1, needs %4:1")
                                .arg(text.name(), background.name())
                                .arg(ratio, 0, 'f', 2)
                                .arg(least)});
    // The kit's style draws a check box's and a radio button's edge in the
    // palette's text colour; other controls' frames are the platform
    // style's and not the palette's to answer for.
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
        const QColor edge = over(vantrell::VantrellStyle::indicatorEdgeColor(widget->palette()), background);
        const double edgeRatio = contrastRatio(edge, background);
        if (edgeRatio + 1e-6 < 3.0)
            findings.push_back({QStringLiteral("contrast"), describe(widget),
                                QStringLiteral("control edge %1 on %2 is %3:1, needs 3:1")
                                    .arg(edge.name(), background.name())
                                    .arg(edgeRatio, 0, 'f', 2)});
    }
}

// The one colour a symbol pixmap is drawn in, with the opacity it is drawn
// at: the colour its most covered pixels share (their edges fade out in
// alpha only). A small symbol's thin strokes may cover no pixel wholly, so
// ink whose strongest pixels come near full cover is taken at full
// strength, as the symbol was drawn; fainter ink (a colour of the theme
// given with an alpha) shows at that alpha, as it is seen. A picture of
// more than one colour (a preview, a QR code) or one with no transparent
// ground (a colour swatch) is content, not a symbol, and has none.
std::optional<QColor> symbolColor(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    qsizetype clear = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            most = std::max(most, qAlpha(line[x]));
            if (qAlpha(line[x]) == 0) ++clear;
        }
    }
    if (most == 0 || clear * 10 < qsizetype(image.width()) * image.height()) return std::nullopt;
    std::optional<QRgb> shared;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) + 24 < most) continue;
            if (!shared) shared = line[x];
            const int apart = std::max({std::abs(qRed(line[x]) - qRed(*shared)),
                                        std::abs(qGreen(line[x]) - qGreen(*shared)),
                                        std::abs(qBlue(line[x]) - qBlue(*shared))});
            if (apart > 12) return std::nullopt;
        }
    }
    return QColor(qRed(*shared), qGreen(*shared), qBlue(*shared), most >= fullCover ? 255 : most);
}

void expectSymbolAt3To1(const QWidget* widget, const QColor& symbol, const QColor& ground,
                        std::vector<LayoutFinding>& findings) {
    const QColor background = over(ground, QColor(Qt::white));
    const QColor seen = over(symbol, background);
    const double ratio = contrastRatio(seen, background);
    if (ratio + 1e-6 < 3.0)
        findings.push_back({QStringLiteral("symbol contrast"), describe(widget),
                            QStringLiteral("symbol %1 on %2 is %3:1, needs 3:1")
                                .arg(seen.name(), background.name())
                                .arg(ratio, 0, 'f', 2)});
}

// A symbol that carries meaning (a status mark, an icon-only label) is a
// graphic to WCAG, which asks 3:1 of it against what it sits on.
void checkSymbolContrast(const QLabel* label, std::vector<LayoutFinding>& findings) {
    if (!label->isEnabled() || LayoutIntent::isDecorative(label)) return;
    if (const std::optional<QColor> symbol = symbolColor(label->pixmap().toImage()))
        expectSymbolAt3To1(label, *symbol, backgroundBehind(label), findings);
}

// A button's icon is a symbol too (an icon-only button says what it does
// by it alone; beside a text it still marks the action), on the button's
// own fill or on what a flat button sits on, in the state it shows.
void checkIconContrast(const QAbstractButton* button, std::vector<LayoutFinding>& findings) {
    if (!button->isEnabled() || button->icon().isNull() || button->iconSize().isEmpty()) return;
    const QIcon::State state = button->isChecked() ? QIcon::On : QIcon::Off;
    const QPixmap pixmap = button->icon().pixmap(button->iconSize(), button->devicePixelRatioF(), QIcon::Normal, state);
    if (const std::optional<QColor> symbol = symbolColor(pixmap.toImage()))
        expectSymbolAt3To1(button, *symbol, backgroundBehind(button), findings);
}

// A text of symbols alone (an "ⓘ", a "✓") is a graphic as well, where a
// text of separators is decoration.
bool isSymbolText(const QString& text) {
    return !text.trimmed().isEmpty() && isDecoration(text) &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Symbol_Other; });
}

void checkSymbolTextContrast(const QWidget* widget, std::vector<LayoutFinding>& findings) {
    if (!widget->isEnabled() || !isSymbolText(shownText(widget))) return;
    expectSymbolAt3To1(widget, foregroundOf(widget), backgroundBehind(widget), findings);
}

// The widgets a screen paints a mark in itself (a legend's swatch, a dot,
// a small glyph): a small widget of its own class with nothing inside.
bool isPaintedMark(const QWidget* widget) {
    if (widget->width() > markSide || widget->height() > markSide || widget->width() <= 0 || widget->height() <= 0)
        return false;
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
        qobject_cast<const QFrame*>(widget) || qobject_cast<const QScrollBar*>(widget) ||
        qobject_cast<const QSizeGrip*>(widget) || qobject_cast<const QSplitterHandle*>(widget) ||
        qobject_cast<const QFocusFrame*>(widget) || qobject_cast<const QRubberBand*>(widget))
        return false;
    for (const QObject* child : widget->children())
        if (child->isWidgetType()) return false;
    if (widget->metaObject() != &QWidget::staticMetaObject)
        return !QString::fromLatin1(widget->metaObject()->className()).startsWith(QLatin1Char('Q'));
    return typeid(*widget) != typeid(QWidget);
}


// A painted mark as the window draws it: its strongest pixel against the
// ground around it, which is what the mark is told from.
void checkPaintedMark(const QWidget* widget, std::vector<LayoutFinding>& findings) {
    if (!widget->isEnabled()) return;
    QWidget* window = const_cast<QWidget*>(widget->window());
    const QRect area = QRect(widget->mapTo(window, QPoint()), widget->size()).adjusted(-1, -1, 1, 1);
    if (!window->rect().contains(area)) return;
    const QImage image = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32).scaled(area.size());
    const QColor ground(ringColor(image));
    double strongest = 1;
    QColor ink = ground;
    bool drawn = false;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (pixel.rgb() == ground.rgb()) continue;
            drawn = true;
            const double ratio = contrastRatio(pixel, ground);
            if (ratio > strongest) {
                strongest = ratio;
                ink = pixel;
            }
        }
    if (!drawn) return;
    if (strongest + 1e-6 < 3.0)
        findings.push_back({QStringLiteral("symbol contrast"), describe(widget),
                            QStringLiteral("painted mark %1 on %2 is %3:1, needs 3:1")
                                .arg(ink.name(), ground.name())
                                .arg(strongest, 0, 'f', 2)});
}

// A list of text rows gives each row its width: a row wider than the list
// (a message that runs on instead of wrapping or being cut) scrolls it
// sideways, hiding the text's end behind a bar.
void checkList(const QListView* list, std::vector<LayoutFinding>& findings) {
    if (list->viewMode() != QListView::ListMode || list->isWrapping()) return;
    const QScrollBar* bar = list->horizontalScrollBar();
    if (bar && bar->isVisible() && bar->maximum() > 0)
        findings.push_back({QStringLiteral("scrolled sideways"), describe(list),
                            QStringLiteral("rows run %1 px past the list's %2").arg(bar->maximum()).arg(list->viewport()->width())});
}

// A list, a table, a tree and a combo box's list select in the theme's
// accent, as the chrome's own rows do, never in the desktop's highlight.
void checkSelectionColor(const QWidget* widget, std::vector<LayoutFinding>& findings) {
    const QWidget* view = nullptr;
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) view = box->view();
    else if (qobject_cast<const QAbstractItemView*>(widget)) view = widget;
    if (!view) return;
    const bool dark = vantrell::VantrellEnvironment::isDark(widget);
    const QColor accent = vantrell::VantrellThemeStore::highlightColor(vantrell::VantrellThemeCache::current(), dark);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor selection = view->palette().color(group, QPalette::Highlight);
        if (selection.rgb() != accent.rgb())
            findings.push_back({QStringLiteral("selection"), describe(widget),
                                QStringLiteral("selects in %1, not the accent %2")
                                    .arg(selection.name(), accent.name())});
    }
}

void checkTree(const QWidget* root, const QWidget* widget, std::vector<LayoutFinding>& findings) {
    checkSelectionColor(widget, findings);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        checkLabel(label, findings);
        if (!label->text().isEmpty()) checkContrast(label, findings);
        if (!label->text().isEmpty()) checkSymbolTextContrast(label, findings);
        if (!label->pixmap().isNull()) checkSymbolContrast(label, findings);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        checkButton(button, findings);
        if (!button->text().isEmpty()) {
            checkContrast(button, findings);
            checkSymbolTextContrast(button, findings);
        }
        checkIconContrast(button, findings);
    } else if (isPaintedMark(widget) && !LayoutIntent::isDecorative(widget)) {
        checkPaintedMark(widget, findings);
    }

    std::vector<const QWidget*> children;
    for (QObject* object : widget->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child && visibleBelow(child, root) && !internalToControl(child)) children.push_back(child);
    }
    if (!clipsByDesign(widget)) {
        const QRect contents = widget->contentsRect();
        for (const QWidget* child : children) {
            const QRect g = child->geometry();
            // A floating widget is placed by its owner, not by a layout (a
            // popup window laid over a screen for its picture sits where it
            // opened at the picture's width).
            if (g.isEmpty() || LayoutIntent::floats(child)) continue;
            if (g.left() < contents.left() || g.top() < contents.top() || g.right() > contents.right() ||
                g.bottom() > contents.bottom())
                findings.push_back({QStringLiteral("clipped"), describe(child),
                                    QStringLiteral("geometry %1 outside its parent's contents %2")
                                        .arg(rectText(g), rectText(contents))});
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (stacksByDesign(children[i]) || children[i]->geometry().isEmpty()) continue;
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            if (stacksByDesign(children[j])) continue;
            const QRect shared = children[i]->geometry() & children[j]->geometry();
            if (shared.isEmpty()) continue;
            findings.push_back({QStringLiteral("overlap"), describe(children[i]),
                                QStringLiteral("overlaps %1 by %2").arg(describe(children[j]), rectText(shared))});
        }
    }
    for (const QWidget* child : children) checkTree(root, child, findings);
}

void settleLayouts(QWidget* host) {
    for (int i = 0; i < 3; ++i) {
        if (host->layout()) host->layout()->activate();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

}  // namespace

QRgb ringColor(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x) {
        ++counts[image.pixel(x, 0)];
        ++counts[image.pixel(x, image.height() - 1)];
    }
    for (int y = 0; y < image.height(); ++y) {
        ++counts[image.pixel(0, y)];
        ++counts[image.pixel(image.width() - 1, y)];
    }
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

double contrastRatio(const QColor& a, const QColor& b) { return ReadableColor::contrast(a, b); }

QColor over(const QColor& color, const QColor& background) {
    const double alpha = color.alphaF();
    return QColor::fromRgbF(static_cast<float>(color.redF() * alpha + background.redF() * (1 - alpha)),
                            static_cast<float>(color.greenF() * alpha + background.greenF() * (1 - alpha)),
                            static_cast<float>(color.blueF() * alpha + background.blueF() * (1 - alpha)));
}

std::vector<LayoutFinding> layoutFindings(const QWidget* root) {
    std::vector<LayoutFinding> findings;
    if (root) checkTree(root, root, findings);
    return findings;
}

std::vector<LayoutFinding> listsScrolledSideways(const QWidget* root) {
    std::vector<LayoutFinding> findings;
    if (!root) return findings;
    std::vector<const QListView*> lists = {qobject_cast<const QListView*>(root)};
    for (const QListView* list : root->findChildren<const QListView*>()) lists.push_back(list);
    for (const QListView* list : lists)
        if (list && list->isVisibleTo(root->window())) checkList(list, findings);
    return findings;
}

namespace {

// Hosts the widget as the snapshot does: an off-screen frameless window in
// the theme's palette, the widget centred in it at the size it takes there,
// or at exactly `fixed` when one is asked for. Returns the widget's size.
QSize checkHosted(QWidget* widget, QSize size, std::optional<QSize> fixed, bool dark, const QString& pass) {
    QPointer<QWidget> formerParent = widget->parentWidget();
    const bool wasVisible = widget->isVisible();
    const QSize minimum = widget->minimumSize();
    const QSize maximum = widget->maximumSize();

    QWidget host(nullptr, Qt::Window | Qt::FramelessWindowHint);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.setFixedSize(size);
    host.setAutoFillBackground(true);
    host.setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), dark));
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setParent(&host);
    if (fixed) widget->setFixedSize(*fixed);
    layout->addWidget(widget, 0, Qt::AlignCenter);
    widget->show();
    host.show();
    settleLayouts(&host);
    const QSize laidOut = widget->size();

    for (const LayoutFinding& finding : layoutFindings(widget))
        ADD_FAILURE() << pass.toStdString() << (dark ? " dark " : " light ") << laidOut.width() << "x"
                      << laidOut.height() << ": " << finding.rule.toStdString() << ": " << finding.widget.toStdString()
                      << ": " << finding.detail.toStdString();

    host.hide();
    layout->removeWidget(widget);
    widget->setMinimumSize(minimum);
    widget->setMaximumSize(maximum);
    widget->setParent(formerParent);
    widget->setVisible(wasVisible && formerParent);
    return laidOut;
}

}  // namespace

void expectSoundLayout(QWidget* widget, QSize size, bool dark, const QString& name) {
    ASSERT_NE(widget, nullptr) << name.toStdString();
    checkHosted(widget, size, std::nullopt, dark, name);
}

void expectSoundWindow(QWidget* window, bool dark, const QString& name) {
    ASSERT_NE(window, nullptr) << name.toStdString();
    const QPalette former = window->palette();
    window->setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), dark));
    settleLayouts(window);
    for (const LayoutFinding& finding : layoutFindings(window))
        ADD_FAILURE() << name.toStdString() << (dark ? " dark " : " light ") << window->width() << "x"
                      << window->height() << ": " << finding.rule.toStdString() << ": "
                      << finding.widget.toStdString() << ": " << finding.detail.toStdString();
    window->setPalette(former);
}

void expectSoundLayoutEverywhere(QWidget* widget, QSize size, const QString& name) {
    ASSERT_NE(widget, nullptr) << name.toStdString();
    for (const bool dark : {false, true}) {
        const QSize shown = checkHosted(widget, size, std::nullopt, dark, name);
        // The narrowest window gives a screen no more than its detail
        // column; a widget narrower than that already is checked as it is.
        if (shown.width() > MainWindow::narrowestDetailWidth) {
            const QSize narrowest(MainWindow::narrowestDetailWidth, shown.height());
            checkHosted(widget, QSize(narrowest.width(), size.height()), narrowest, dark,
                        name + QStringLiteral(" at the narrowest window"));
        }
    }
}

}  // namespace tinkerdesk::testing
