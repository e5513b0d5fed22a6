/*
 * Shows a set of Unix permissions as a grid of check boxes and reports clicks as whole new
 * permission values. A click does not store anything here: it computes a value from permissions_
 * and hands it to the change_ callback, and setPermissions() is what stores a value and sets the
 * boxes. Boxes set from code stay silent, so showing a value does not come back as a click.
 */
#include "Tinkerdesk/Permissions/PermissionMatrix.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Permissions/PermissionsText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = PermissionsText;
namespace Type = vantrell::VantrellType;
using Who = UnixPermissions::Who;
using Access = UnixPermissions::Access;

// The enumerators' values serve as array indices and, plus one, as grid positions, so renumbering
// them would move the boxes.
std::size_t index(Who who) { return static_cast<std::size_t>(who); }
std::size_t index(Access access) { return static_cast<std::size_t>(access); }

// Sets a box without reporting it as the user's click.
void showChecked(QCheckBox* box, bool on) {
    // setChecked() emits toggled, which would run the click handlers and call change_ halfway
    // through setPermissions(), with some boxes still showing the old value.
    if (box->isChecked() == on) return;
    const bool blocked = box->blockSignals(true);
    box->setChecked(on);
    // Puts back the earlier setting instead of plain false, so a box that was already blocked
    // stays blocked.
    box->blockSignals(blocked);
}

}  // namespace

// Builds a grid with the headers in row 0 and the row labels in column 0, which is why the indices
// below are shifted by one. The boxes get their state only at the end, through setPermissions().
PermissionMatrix::PermissionMatrix(std::function<void(UnixPermissions)> change, QWidget* parent)
    : QWidget(parent), change_(std::move(change)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ResultCard;
    // Maximum lets the card shrink but not grow past its size hint, so the boxes stay close
    // together in a wide window.
    card->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    card->contentLayout()->setContentsMargins(inset, inset, inset, inset);
    outer->addWidget(card);

    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setVerticalSpacing(rowSpacing);
    for (Access access : UnixPermissions::allAccess) headers_[index(access)] = new QLabel(Text::columnHeader(access));
    // The kinds of access take the first three places, so the special bits' header comes fourth,
    // above grid column 4.
    headers_[3] = new QLabel(Text::specialHeader);
    for (std::size_t column = 0; column < headers_.size(); ++column) {
        Type::apply(headers_[column], Type::Style::sectionLabel);
        grid->addWidget(headers_[column], 0, static_cast<int>(column) + 1, Qt::AlignCenter);
    }
    for (Who who : UnixPermissions::allWho) {
        const int row = static_cast<int>(index(who)) + 1;
        auto* label = new QLabel(Text::rowLabel(who));
        Type::apply(label, Type::Style::body);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        for (Access access : UnixPermissions::allAccess) {
            auto* box = new QCheckBox;
            box->setAccessibleName(Text::boxAccessibleName(who, access));
            // Captures the row and column by value, as the handler outlives the loops. The new
            // value starts from the permissions last set, not from reading all the boxes.
            connect(box, &QCheckBox::toggled, this, [this, who, access](bool on) {
                // The box has already flipped when this runs. If the receiver wants another value,
                // a call to setPermissions() puts the box right. Calling an empty std::function
                // would throw, hence the test.
                if (change_) change_(Text::withRight(permissions_, who, access, on));
            });
            grid->addWidget(box, row, static_cast<int>(index(access)) + 1, Qt::AlignCenter);
            rights_[index(who)][index(access)] = box;
        }
        // Each row has one special bit of its own, so these boxes carry a caption, while the
        // others are explained by their column header.
        auto* special = new QCheckBox(Text::specialTitle(who));
        Type::apply(special, Type::Style::monoSmall);
        connect(special, &QCheckBox::toggled, this, [this, who](bool on) {
            if (change_) change_(Text::withSpecial(permissions_, who, on));
        });
        grid->addWidget(special, row, 4, Qt::AlignCenter);
        specials_[index(who)] = special;
    }
    card->addWidget(table);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Comes after the loops because it goes through all the headers, just as setPermissions()
    // needs every box to exist.
    recolor();
    setPermissions(permissions_);
}

// Stores the value first, so the next click builds on it, then corrects the boxes that differ. It
// does not call change_, so the receiver of a change may call it from inside the callback.
void PermissionMatrix::setPermissions(UnixPermissions permissions) {
    permissions_ = permissions;
    for (Who who : UnixPermissions::allWho) {
        for (Access access : UnixPermissions::allAccess)
            showChecked(rights_[index(who)][index(access)], permissions.has(who, access));
        // The mask leaves either zero or the row's own bit, and the comparison turns that into
        // checked or not.
        showChecked(specials_[index(who)], (permissions.mode & Text::specialBit(who)) != 0);
    }
}

QCheckBox* PermissionMatrix::rightBox(Who who, Access access) const { return rights_[index(who)][index(access)]; }

QCheckBox* PermissionMatrix::specialBox(Who who) const { return specials_[index(who)]; }

void PermissionMatrix::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The headers hold a colour that was looked up earlier, so a restyle needs a new lookup.
    if (ChromeStyle::isRestyle(event)) recolor();
}

// Looks the colour up for this widget's present theme and gives the same one to all four headers;
// the row labels and boxes are left alone.
void PermissionMatrix::recolor() {
    const QColor muted = ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this);
    for (QLabel* header : headers_) ChromeStyle::setTextColor(header, muted);
}

}  // namespace tinkerdesk

#include "moc_PermissionMatrix.cpp"
