#pragma once
// One zone of the time-zone converter at the screen's moment: the part of
// the day as a symbol, city and identifier (with "Reference" on the first
// row), the local time with a day badge and the date, the abbreviation and
// offset with the daylight-saving marks and the difference to the
// reference, and, while the pointer is over the row, copy and remove
// buttons that keep their place when hidden. Right-click offers the list
// edits and two copies. The row keeps no data of its own: its zone is fixed
// at construction and every edit goes to the screen through its actions.

#include <QWidget>

#include <functional>
#include <string>

#include "Tinkerdesk/MiscPack/MiscTimeZoneEngine.h"

class QBoxLayout;
class QLabel;
class QMenu;

namespace tinkerdesk {

class Badge;
class CopyButton;
class PaneIconButton;

class MiscZoneRow final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const std::string&)> remove;
        std::function<void(const std::string&)> makeReference;
        std::function<void(const std::string&, int)> move;
    };

    MiscZoneRow(std::string identifier, Actions actions, QWidget* parent = nullptr);

    const std::string& identifier() const { return identifier_; }
    // The zone at the screen's moment; canRemove and canMakeReference say
    // whether those edits are offered.
    void setContent(const TimeZoneRow& row, bool isReference, bool use24h, bool canRemove, bool canMakeReference);

    // The right-click menu as it stands (the caller owns it).
    QMenu* makeContextMenu(QWidget* parent = nullptr);
    // The edits offered to assistive technologies, in order.
    QStringList accessibleActionNames() const;
    void performAccessibleAction(const QString& name);

    bool isHovering() const { return hovering_; }
    // 1 while hovered, else 0; the buttons keep their width either way.
    qreal actionsOpacity() const;
    QLabel* cityLabel() const { return city_; }
    QLabel* identifierLabel() const { return identifierLabel_; }
    // The reference badge, the day badge and the daylight-saving marks are
    // made when first shown; asking for one makes it (hidden) then.
    Badge* referenceBadge();
    QLabel* dayBadge();
    QLabel* timeLabel() const { return time_; }
    QLabel* dateLabel() const { return date_; }
    QLabel* offsetLabel() const { return offset_; }
    QWidget* daylightMark();
    QWidget* noteMark();
    // How many of those four exist yet.
    int optionalPartsMade() const;
    QLabel* differenceLabel() const { return difference_; }
    QWidget* phaseIcon() const { return phaseIcon_; }
    CopyButton* copyButton() const { return copy_; }
    PaneIconButton* removeButton() const { return remove_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setHovering(bool hovering);
    void recolor();
    void recolorDayBadge();

    std::string identifier_;
    Actions actions_;
    TimeZoneRow row_;
    bool use24h_ = true;
    bool canRemove_ = false;
    bool canMakeReference_ = false;
    bool hovering_ = false;
    QBoxLayout* cityLine_;
    QBoxLayout* timeLine_;
    QBoxLayout* marks_;
    QWidget* phaseIcon_;
    QLabel* city_;
    Badge* reference_ = nullptr;
    QLabel* identifierLabel_;
    QLabel* dayBadge_ = nullptr;
    QLabel* time_;
    QLabel* date_;
    QLabel* offset_;
    QWidget* daylight_ = nullptr;
    QWidget* note_ = nullptr;
    QLabel* difference_;
    QWidget* hoverActions_;
    CopyButton* copy_;
    PaneIconButton* remove_;
};

}  // namespace tinkerdesk
