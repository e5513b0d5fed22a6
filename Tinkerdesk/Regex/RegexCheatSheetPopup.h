#pragma once
// The regex screen's cheat sheet: a popup at its button listing the pattern
// syntax by section; clicking an entry inserts its snippet around the
// selection of the pattern or template field.

#include <QAbstractButton>
#include <QFrame>

#include <functional>
#include <vector>

#include "TinkerdeskKit/Text/RegexCheatSheet.h"

namespace tinkerdesk {

class RegexCheatSheetRow final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int displayWidth = 112;

    RegexCheatSheetRow(const RegexCheatSheet::Entry& entry, QWidget* parent = nullptr);
    const RegexCheatSheet::Entry& entry() const { return entry_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const RegexCheatSheet::Entry& entry_;
    bool hovering_ = false;
};

class RegexCheatSheetPopup final : public QFrame {
    Q_OBJECT

public:
    static constexpr int popupWidth = 384;
    static constexpr int popupHeight = 456;

    RegexCheatSheetPopup(bool showTemplate, std::function<void(const RegexCheatSheet::Entry&)> insert,
                         QWidget* parent = nullptr);

    // The section titles shown, in order.
    QStringList sectionTitles() const { return titles_; }
    const std::vector<RegexCheatSheetRow*>& rows() const { return rows_; }
    // Opens below the anchor, its leading edge under the anchor's.
    void showBelow(QWidget* anchor);

signals:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QStringList titles_;
    std::vector<RegexCheatSheetRow*> rows_;
};

}  // namespace tinkerdesk
