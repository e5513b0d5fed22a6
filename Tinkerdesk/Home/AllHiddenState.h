#pragma once
// What the home grid shows when every tool is hidden and nothing is
// searched: the message and the two ways back, the Manage Tools window and
// a reset of the sidebar layout.

#include <QWidget>

class QLabel;
class QPushButton;

namespace tinkerdesk {

class SidebarLayoutStore;

class AllHiddenState final : public QWidget {
    Q_OBJECT

public:
    explicit AllHiddenState(SidebarLayoutStore& layout, QWidget* parent = nullptr);

    QPushButton* manageButton() const { return manage_; }
    QPushButton* resetButton() const { return reset_; }

    // Every tool back, nothing pinned, no custom order, the use counts kept
    // and the frequently-used group on; stored before it returns.
    void resetLayout();

signals:
    // "Manage Tools…": the window's owner opens the Manage Tools window.
    void manageToolsRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    SidebarLayoutStore& layout_;
    QLabel* symbol_;
    QLabel* title_;
    QLabel* message_;
    QPushButton* manage_;
    QPushButton* reset_;
};

}  // namespace tinkerdesk
