#pragma once
// The small controls every CSV pack screen shares: the parse menu of an
// input pane (delimiter and header row of its document), the output
// delimiter picker and its options-menu form, a one-column picker and a
// several-columns menu. They keep no state of their own: refresh() shows
// the bound value again.

#include <QComboBox>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackOutput.h"

class QMenu;

namespace tinkerdesk {

class CSVPackDocument;
class PackOptionsMenu;

class CSVPackParseMenu final : public QToolButton {
    Q_OBJECT

public:
    CSVPackParseMenu(CSVPackDocument& doc, QString title, QWidget* parent = nullptr);
    void refresh();
    QMenu* contentMenu() const { return menu_; }

private:
    void rebuild();

    CSVPackDocument& doc_;
    QString title_;
    QMenu* menu_;
};

class CSVPackOutputDelimiterPicker final : public QComboBox {
    Q_OBJECT

public:
    CSVPackOutputDelimiterPicker(std::function<CSVPackOutputDelimiter()> get,
                                 std::function<void(CSVPackOutputDelimiter)> set, QWidget* parent = nullptr);
    void refresh();

private:
    std::function<CSVPackOutputDelimiter()> get_;
};

// The "Output Delimiter" section of an options menu: one item per output
// delimiter, the bound one checked.
void addCSVPackOutputDelimiters(PackOptionsMenu& menu, std::function<CSVPackOutputDelimiter()> get,
                                std::function<void(CSVPackOutputDelimiter)> set);
// The same bound to a screen state's outputDelimiter().
template <class State>
void addCSVPackOutputDelimiters(PackOptionsMenu& menu, State& state) {
    addCSVPackOutputDelimiters(
        menu, [&state] { return state.outputDelimiter(); },
        [&state](CSVPackOutputDelimiter delimiter) { state.setOutputDelimiter(delimiter); });
}

class CSVPackColumnPicker final : public QComboBox {
    Q_OBJECT

public:
    // Above this many columns the box no longer sizes itself to them.
    static constexpr std::size_t measuredItems = 200;

    CSVPackColumnPicker(QString title, std::function<std::optional<std::int64_t>()> get,
                        std::function<void(std::optional<std::int64_t>)> set, bool allowsNone = false,
                        QString noneTitle = {}, QWidget* parent = nullptr);
    // The columns offered; disabled while there are none.
    void setHeader(const std::vector<std::string>& header);
    void refresh();

private:
    std::function<std::optional<std::int64_t>()> get_;
    bool allowsNone_;
    QString noneTitle_;
    std::vector<std::string> header_;
};

class CSVPackColumnsMenu final : public QToolButton {
    Q_OBJECT

public:
    // The columns the menu lists at most.
    static constexpr std::size_t maximumItems = 1000;

    CSVPackColumnsMenu(QString title, QString emptyLabel, std::function<std::vector<std::int64_t>()> get,
                       std::function<void(std::vector<std::int64_t>)> set, QWidget* parent = nullptr);
    void setHeader(const std::vector<std::string>& header);
    void refresh();
    QMenu* contentMenu() const { return menu_; }

private:
    void rebuild();

    QString title_;
    QString emptyLabel_;
    std::function<std::vector<std::int64_t>()> get_;
    std::function<void(std::vector<std::int64_t>)> set_;
    std::vector<std::string> header_;
    QMenu* menu_;
};

}  // namespace tinkerdesk
