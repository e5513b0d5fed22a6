#pragma once
// The owner/group/others by read/write/execute grid, with each class's
// special bit (setuid, setgid, sticky) in a fourth column, on a softly
// filled card. The grid shows the mode it is given and writes nothing
// itself: every click hands the edited mode to its change function.

#include <QWidget>

#include <array>
#include <functional>

#include "TinkerdeskKit/Text/PermissionsTool.h"

class QCheckBox;
class QLabel;

namespace tinkerdesk {

class ResultCard;

class PermissionMatrix final : public QWidget {
    Q_OBJECT

public:
    static constexpr int inset = 12;
    static constexpr int columnSpacing = 16;
    static constexpr int rowSpacing = 8;

    explicit PermissionMatrix(std::function<void(UnixPermissions)> change, QWidget* parent = nullptr);

    UnixPermissions permissions() const { return permissions_; }
    // Shows a mode; the boxes change without calling change.
    void setPermissions(UnixPermissions permissions);

    QCheckBox* rightBox(UnixPermissions::Who who, UnixPermissions::Access access) const;
    QCheckBox* specialBox(UnixPermissions::Who who) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolor();

    std::function<void(UnixPermissions)> change_;
    UnixPermissions permissions_;
    std::array<std::array<QCheckBox*, 3>, 3> rights_{};
    std::array<QCheckBox*, 3> specials_{};
    std::array<QLabel*, 4> headers_{};
};

}  // namespace tinkerdesk
