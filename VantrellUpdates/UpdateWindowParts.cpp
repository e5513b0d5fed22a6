/*
 * Builds the common frame of the updater's windows: an outer layout, then a top row with a symbol
 * beside two wrapped lines of text. A caller makes the layout first and passes it in for the row,
 * and gets back pointers to the row's pieces to change or extend later. The symbol label remembers
 * its name and tint so that it can render itself again.
 */
#include "VantrellUpdates/UpdateWindowParts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace vantrell::updates {

namespace {
// Used for both the label's fixed size and the pixmap, so the symbol fills the label exactly.
constexpr int symbolSize = 40;
}

UpdateSymbolLabel::UpdateSymbolLabel(QWidget* parent) : QLabel(parent) {
    setFixedSize(symbolSize, symbolSize);
    // Decoration: the headline beside it says the same.
    setAccessibleName(QString());
}

void UpdateSymbolLabel::setSymbol(const QString& symbolName, std::optional<VantrellSystemColor> tint) {
    name_ = symbolName;
    tint_ = tint;
    draw();
}

// The pixmap has its colour baked in, so a new palette needs a new rendering.
void UpdateSymbolLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) draw();
}

void UpdateSymbolLabel::draw() {
    // The name is empty until setSymbol() is called, and a palette change can arrive before that.
    if (name_.isEmpty()) {
        clear();
        return;
    }
    const QColor color =
        VantrellStyle::symbolColor(tint_ ? VantrellSystemColors::color(*tint_, VantrellEnvironment::isDark(this))
                                         : VantrellThemeColor::resolve(VantrellThemeToken::accent, this),
                                   this);
    setPixmap(VantrellSymbols::pixmap(name_, symbolSize, color, VantrellSymbols::Weight::regular, devicePixelRatioF()));
}

QVBoxLayout* makeUpdateWindowLayout(QWidget* window) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(10);
    return layout;
}

// The returned pointers don't own anything: the widgets are children of the window, and the
// layouts belong to the layout passed in.
UpdateWindowHeader addUpdateWindowHeader(QWidget* window, QVBoxLayout* layout, const QString& symbolName,
                                         const QString& headline, const QString& detail) {
    UpdateWindowHeader header;
    header.row = new QHBoxLayout;
    header.row->setSpacing(14);
    header.symbol = new UpdateSymbolLabel(window);
    header.symbol->setSymbol(symbolName);
    header.row->addWidget(header.symbol, 0, Qt::AlignTop);
    header.words = new QVBoxLayout;
    header.words->setSpacing(4);
    header.headline = new QLabel(headline, window);
    header.headline->setTextFormat(Qt::PlainText);
    header.headline->setWordWrap(true);
    VantrellType::apply(header.headline, VantrellType::Style::headline);
    header.words->addWidget(header.headline);
    header.detail = new QLabel(detail, window);
    header.detail->setTextFormat(Qt::PlainText);
    header.detail->setWordWrap(true);
    VantrellType::apply(header.detail, VantrellType::Style::callout);
    header.words->addWidget(header.detail);
    // Stretch 1 gives the words the remaining width, while the symbol stays at the top when the
    // text wraps.
    header.row->addLayout(header.words, 1);
    layout->addLayout(header.row);
    return header;
}

}  // namespace vantrell::updates
