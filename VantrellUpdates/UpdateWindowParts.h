#pragma once
// What every window of the updater shares, so the offer, the download and
// its outcome read as one conversation: the window's margins and the top
// row, a 40-point symbol beside a headline over a line of plain text (never
// markup: much of it comes from the network or the engine).

#include <QLabel>
#include <QString>

#include <optional>

#include "VantrellUI/VantrellSystemColors.h"

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace vantrell::updates {

// A symbol that draws itself again when its palette changes, so it follows
// a change between light and dark. No tint means the theme's accent.
class UpdateSymbolLabel final : public QLabel {
public:
    explicit UpdateSymbolLabel(QWidget* parent = nullptr);
    void setSymbol(const QString& symbolName, std::optional<VantrellSystemColor> tint = std::nullopt);
    QString symbolName() const { return name_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void draw();
    QString name_;
    std::optional<VantrellSystemColor> tint_;
};

struct UpdateWindowHeader {
    QHBoxLayout* row = nullptr;
    UpdateSymbolLabel* symbol = nullptr;
    QLabel* headline = nullptr;
    QLabel* detail = nullptr;
    // The column beside the symbol, for whatever goes under the detail.
    QVBoxLayout* words = nullptr;
};

// The window's outer layout with the updater's margins and spacing.
QVBoxLayout* makeUpdateWindowLayout(QWidget* window);
// The top row, added to layout.
UpdateWindowHeader addUpdateWindowHeader(QWidget* window, QVBoxLayout* layout, const QString& symbolName,
                                         const QString& headline, const QString& detail);

}  // namespace vantrell::updates
