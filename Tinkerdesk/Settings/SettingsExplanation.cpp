/*
 * A word-wrapped label without text interaction takes its colour from the theme when made, and
 * again when its palette, style or parent changes.
 */
#include "Tinkerdesk/Settings/SettingsExplanation.h"

#include <QEvent>

#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

SettingsExplanation::SettingsExplanation(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(QStringLiteral("settingsExplanation"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    vantrell::VantrellType::apply(this, vantrell::VantrellType::Style::callout);
    recolour();
}

void SettingsExplanation::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (!recolouring_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
                          event->type() == QEvent::ParentChange))
        recolour();
}

void SettingsExplanation::recolour() {
    // setPalette sends a PaletteChange back into changeEvent before it returns; with the flag
    // already set, that event does not start another recolouring, which would otherwise repeat
    // without end.
    recolouring_ = true;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText,
                     vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, this));
    setPalette(colours);
    recolouring_ = false;
}

}  // namespace tinkerdesk
