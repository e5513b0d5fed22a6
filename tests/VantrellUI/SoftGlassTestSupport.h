#pragma once
// What the SoftGlass tests share: the kit's display settings for one
// scope (as launch arguments, so nothing is stored), and a host window in a
// light or dark palette that a widget is drawn in.

#include <QColor>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell::softglasstest {

struct Display {
    bool reduceMotion = false;
    bool increaseContrast = false;
    bool reduceTransparency = false;
};

class ScopedDisplay {
public:
    explicit ScopedDisplay(const Display& display) {
        auto flag = [](bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); };
        VantrellDefaults::standard().setArguments(
            {QStringLiteral("-") + VantrellAccessibility::reduceMotionKey, flag(display.reduceMotion),
             QStringLiteral("-") + VantrellAccessibility::increaseContrastKey, flag(display.increaseContrast),
             QStringLiteral("-") + VantrellAccessibility::reduceTransparencyKey, flag(display.reduceTransparency)});
    }
    ~ScopedDisplay() { VantrellDefaults::standard().setArguments({}); }
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;
};

// A shown, never-on-screen window with the given scheme and a margin
// around its one widget, so what a widget draws beyond itself is seen too.
class Host {
public:
    explicit Host(bool dark, int margin = 40) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.setPalette(VantrellThemeStore::qtPalette(VantrellTheme::system(), dark));
        window.setAutoFillBackground(true);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(margin, margin, margin, margin);
    }
    void add(QWidget* widget, Qt::Alignment alignment = Qt::AlignCenter) { layout->addWidget(widget, 0, alignment); }
    QImage draw(QSize size = QSize(320, 240)) {
        window.resize(size);
        window.show();
        window.layout()->activate();
        return window.grab().toImage();
    }
    QColor background() const { return window.palette().color(QPalette::Window); }

    QWidget window;
    QVBoxLayout* layout;
};

// sRGB colour of a pixel, ignoring the alpha of an opaque picture.
inline QColor at(const QImage& image, QPoint point) { return image.pixelColor(point).toRgb(); }

}  // namespace vantrell::softglasstest
