#include "Tinkerdesk/Chrome/ThemeBackground.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

constexpr const char* windowRoleName = "tinkerdeskThemeBackgroundWindow";
constexpr const char* sidebarRoleName = "tinkerdeskThemeBackgroundSidebar";

const char* roleObjectName(ThemeBackground::Role role) {
    return role == ThemeBackground::Role::window ? windowRoleName : sidebarRoleName;
}

// The theme of the target's window, for the target's colour scheme. The
// scheme is read from the window: the target's own palette is the one this
// modifier sets.
vantrell::VantrellPalette windowPalette(const QWidget* target) {
    const QWidget* window = target->window();
    return vantrell::VantrellTheme::named(vantrell::VantrellEnvironment::themeID(target))
        .palette(vantrell::VantrellEnvironment::isDark(window));
}

}  // namespace

std::optional<QColor> ThemeBackground::color(Role role, const vantrell::VantrellPalette& palette) {
    const auto token =
        role == Role::window ? vantrell::VantrellThemeToken::background : vantrell::VantrellThemeToken::sidebar;
    return vantrell::VantrellThemeColor::paletteColor(token, palette);
}

ThemeBackground* ThemeBackground::apply(QWidget* target, Role role, PaletteSource source) {
    if (ThemeBackground* existing = of(target, role)) {
        if (source) existing->source_ = std::move(source);
        existing->refresh();
        return existing;
    }
    return new ThemeBackground(target, role, std::move(source));
}

ThemeBackground* ThemeBackground::of(const QWidget* target, Role role) {
    return target->findChild<ThemeBackground*>(QString::fromLatin1(roleObjectName(role)), Qt::FindDirectChildrenOnly);
}

ThemeBackground::ThemeBackground(QWidget* target, Role role, PaletteSource source)
    : QObject(target), target_(target), role_(role), source_(source ? std::move(source) : PaletteSource(windowPalette)) {
    setObjectName(QString::fromLatin1(roleObjectName(role)));
    target->installEventFilter(this);
    // The store's change also renews the window's theme id and palette, in
    // slots that may run after this one; a second look once they all have
    // run sees the window as it now is.
    auto& store = vantrell::VantrellThemeStore::shared();
    for (auto signal : {&vantrell::VantrellThemeStore::applied, &vantrell::VantrellThemeStore::changed}) {
        connect(&store, signal, this, &ThemeBackground::refresh);
        connect(&store, signal, this, &ThemeBackground::refresh, Qt::QueuedConnection);
    }
    refresh();
}

void ThemeBackground::refresh() {
    if (updating_) return;
    const std::optional<QColor> wanted = color(role_, source_(target_));
    if (wanted == painted_) {
        // A list added since the last paint must not cover the colour either.
        if (painted_ && role_ == Role::sidebar) hideListBackgrounds();
        return;
    }
    if (wanted)
        paint(*wanted);
    else
        unpaint();
}

void ThemeBackground::paint(const QColor& color) {
    updating_ = true;
    if (!painted_) {
        hadOwnPalette_ = target_->testAttribute(Qt::WA_SetPalette);
        ownPalette_ = target_->palette();
        hadAutoFill_ = target_->autoFillBackground();
    }
    // Only the window colour becomes the target's own: every other role
    // still follows the window's theme.
    QPalette palette = hadOwnPalette_ ? ownPalette_ : QPalette();
    if (!hadOwnPalette_) palette.setResolveMask(0);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, color);
    target_->setPalette(palette);
    target_->setAutoFillBackground(true);
    painted_ = color;
    if (role_ == Role::sidebar) hideListBackgrounds();
    target_->update();
    updating_ = false;
}

void ThemeBackground::unpaint() {
    if (!painted_) return;
    updating_ = true;
    restoreListBackgrounds();
    if (hadOwnPalette_) {
        target_->setPalette(ownPalette_);
    } else {
        QPalette inherited;
        inherited.setResolveMask(0);
        target_->setPalette(inherited);
        target_->setAttribute(Qt::WA_SetPalette, false);
    }
    target_->setAutoFillBackground(hadAutoFill_);
    painted_.reset();
    target_->update();
    updating_ = false;
}

void ThemeBackground::hideListBackgrounds() {
    // Lists and other scrolled views fill their viewport with the base
    // colour; in a themed sidebar the sidebar colour shows through instead.
    for (QAbstractScrollArea* area : target_->findChildren<QAbstractScrollArea*>()) {
        QWidget* viewport = area->viewport();
        if (!viewport) continue;
        const bool known = std::any_of(lists_.begin(), lists_.end(),
                                       [viewport](const auto& entry) { return entry.first == viewport; });
        if (known) continue;
        lists_.emplace_back(viewport, viewport->autoFillBackground());
        viewport->setAutoFillBackground(false);
    }
}

void ThemeBackground::restoreListBackgrounds() {
    for (const auto& [viewport, autoFill] : lists_)
        if (viewport) viewport->setAutoFillBackground(autoFill);
    lists_.clear();
}

bool ThemeBackground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_ && !updating_) {
        // The window's scheme or theme may have changed under the target.
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::ThemeChange ||
            event->type() == QEvent::PaletteChange || event->type() == QEvent::Show)
            refresh();
    }
    return false;
}

// --- Dot grid

DotGrid::DotGrid(qreal spacing, qreal dot, QWidget* parent)
    : QWidget(parent), spacing_(spacing > 0 ? spacing : 1), dot_(std::max<qreal>(dot, 0)) {
    // Decoration: never hit, never announced.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hideFromAccessibility(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DotGrid::setLayerOpacity(qreal opacity) {
    opacity_ = std::clamp<qreal>(opacity, 0, 1);
    update();
}

QColor DotGrid::dotColor() const {
    // The faintest text colour of the theme: visible as texture, never as content.
    return vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textTertiary, this);
}

void DotGrid::paintEvent(QPaintEvent* event) {
    if (dot_ <= 0 || opacity_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor());
    const QRect dirty = event->rect();
    const qreal r = dot_ / 2;
    // Dots sit at the centres of spacing-sized cells, so the grid is even at
    // every edge; only the cells of the dirty rectangle are drawn.
    const int firstColumn = std::max(0, static_cast<int>(std::floor(dirty.left() / spacing_)) - 1);
    const int lastColumn = static_cast<int>(std::ceil((dirty.right() + 1) / spacing_));
    const int firstRow = std::max(0, static_cast<int>(std::floor(dirty.top() / spacing_)) - 1);
    const int lastRow = static_cast<int>(std::ceil((dirty.bottom() + 1) / spacing_));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            painter.drawEllipse(QPointF((column + 0.5) * spacing_, (row + 0.5) * spacing_), r, r);
}

}  // namespace tinkerdesk

#include "moc_ThemeBackground.cpp"
