#pragma once
// A label in the theme's secondary text colour, recoloured when the theme or
// the palette changes: the units, signs, hints and shares of the image
// generator screens.

#include <QEvent>
#include <QLabel>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk {

class ImageSecondaryLabel final : public QLabel {
public:
    explicit ImageSecondaryLabel(const QString& text = QString(), QWidget* parent = nullptr) : QLabel(text, parent) {
        recolour();
    }

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (ChromeStyle::isRestyle(event)) recolour();
    }

private:
    void recolour() {
        ChromeStyle::setTextColor(this, ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
    }
};

}  // namespace tinkerdesk
