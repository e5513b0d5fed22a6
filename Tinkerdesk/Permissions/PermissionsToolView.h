#pragma once
// The Unix permissions calculator: a mode typed as octal digits, an ls
// column or a chmod expression (or picked from the presets), shown in octal
// and ls form, in words and as chmod commands, edited bit by bit in the
// grid, with the default modes of a umask beside it (under it below 600
// points). Parsing is microseconds of work, so refresh() does it on the GUI
// thread on every change; there is no live compute and nothing to cancel.
// The widgets are built once and updated in place.

#include <QWidget>

#include "Tinkerdesk/Permissions/PermissionsState.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;

namespace tinkerdesk {

class CopyButton;
class OctalHeading;
class PermissionMatrix;
class QuietEmptyState;
class StatusLine;
class UmaskPanel;

class PermissionsToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int barSpacing = 8;
    static constexpr int maximumFieldWidth = 360;
    // The area at least this wide puts the umask panel beside the column.
    static constexpr int sideBySideWidth = 600;
    static constexpr int columnsSpacing = 16;
    static constexpr int columnSpacing = 8;
    static constexpr int headingSpacing = 16;
    static constexpr int commandSpacing = 8;
    static constexpr qreal headingSize = 44;

    explicit PermissionsToolView(PermissionsState& state, QWidget* parent = nullptr);
    ~PermissionsToolView() override;

    PermissionsState& state() const { return state_; }
    QLineEdit* modeField() const { return input_; }
    QPushButton* presetsButton() const { return presets_; }
    QMenu* presetsMenu() const { return presetsMenu_; }
    QWidget* invalidBody() const { return invalidBody_; }
    QuietEmptyState* emptyState() const { return emptyState_; }
    StatusLine* statusLine() const { return status_; }
    QScrollArea* validBody() const { return validBody_; }
    OctalHeading* octalHeading() const { return octal_; }
    QLabel* symbolicHeading() const { return symbolic_; }
    PermissionMatrix* matrix() const { return matrix_; }
    QCheckBox* directoryBox() const { return directory_; }
    QLabel* explanation() const { return explanation_; }
    QLabel* octalCommand() const { return octalCommand_; }
    CopyButton* copyButton() const { return copy_; }
    QLabel* symbolicCommand() const { return symbolicCommand_; }
    QWidget* leftColumn() const { return leftColumn_; }
    UmaskPanel* umaskPanel() const { return umask_; }
    // Whether the umask panel stands beside the left column.
    bool isSideBySide() const { return sideBySide_; }

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    QWidget* buildModeBar();

    QWidget* makeInvalidBody();
    QScrollArea* makeValidBody();
    void arrange(int width);
    void recolor();
    void alignHeadingBaselines();

    PermissionsState& state_;
    QLineEdit* input_;
    QPushButton* presets_;
    QMenu* presetsMenu_;
    QWidget* invalidBody_ = nullptr;
    QuietEmptyState* emptyState_ = nullptr;
    StatusLine* status_ = nullptr;
    QScrollArea* validBody_ = nullptr;
    QBoxLayout* columns_ = nullptr;
    QWidget* leftColumn_ = nullptr;
    OctalHeading* octal_ = nullptr;
    QLabel* symbolic_ = nullptr;
    PermissionMatrix* matrix_ = nullptr;
    QCheckBox* directory_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* octalCommand_ = nullptr;
    CopyButton* copy_ = nullptr;
    QLabel* symbolicCommand_ = nullptr;
    UmaskPanel* umask_ = nullptr;
    bool sideBySide_ = true;
};

}  // namespace tinkerdesk
