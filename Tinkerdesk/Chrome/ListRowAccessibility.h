#pragma once
// What assistive technologies see of a list whose rows paint their own
// buttons: each row is a list item with its name and named actions, and
// each painted button is a button element inside it, with its own name and
// a press action. Without this the painted buttons are nothing to a screen
// reader, and their actions are out of its reach.
//
// Row and button elements are made as they are asked for and kept by
// position, as the lists' rows are; an element past the list's end reads
// as invalid until a row is there again.

#include <QAbstractItemView>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tinkerdesk {

// A painted button of a row: its accessible name, where it is drawn (in the
// view's viewport) and what pressing it does.
struct RowButton {
    QString name;
    QRect rect;
    std::function<void()> press;
};

struct ListRowAccess {
    // The row's name; by default its AccessibleTextRole, else DisplayRole.
    std::function<QString(int row)> name;
    std::function<QString(int row)> description;
    // A row that is a heading: no actions, no buttons.
    std::function<bool(int row)> isHeading;
    std::function<QStringList(int row)> actions;
    std::function<QString(int row, const QString& action)> actionDescription;
    std::function<QStringList(int row, const QString& action)> actionKeys;
    std::function<void(int row, const QString& action)> run;
    std::function<std::vector<RowButton>(int row)> buttons;
};

// Call before anything asks for the view's accessible element (at its
// construction); the description lives as long as the view.
void installListRowAccessibility(QAbstractItemView* view, ListRowAccess access);

}  // namespace tinkerdesk
