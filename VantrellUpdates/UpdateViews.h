#pragma once
// The updater's own pieces of interface, over a VantrellUpdater: the
// "Check for Updates…" menu item, the menu items and the compact row that
// announce a held-back update, and the "Updates" section of a settings form.
// Each follows the updater's signals and updates its widgets in place.

#include <QLabel>
#include <QObject>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;

namespace vantrell::updates {

class VantrellUpdater;

// "Check for Updates…": runs the updater's check; enabled while it may check.
QAction* makeCheckForUpdatesAction(VantrellUpdater& updater, QObject* parent);

namespace CheckForUpdatesCommand {
// Appends the item over the shared updater to the menu.
QAction* addTo(QMenu* menu);
}  // namespace CheckForUpdatesCommand

// Two entries appended to a menu, shown only while an update is pending:
// "Update Available (…)…", which runs the check that brings it up, and a
// divider under it.
class UpdateAvailableMenuItems final : public QObject {
public:
    UpdateAvailableMenuItems(VantrellUpdater& updater, QMenu* menu);

    QAction* updateAction() const { return update_; }
    QAction* divider() const { return divider_; }

private:
    void refresh();

    VantrellUpdater& updater_;
    QAction* update_;
    QAction* divider_;
};

// A label that keeps its whole text and draws it on one line, cut in the
// middle when it does not fit.
class MiddleElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Version … is available" with an "Update…" button, shown only while an
// update is pending. The button runs onOpen first (say, to bring up the
// window the row lives in), then the updater's check.
class UpdateAvailableRow final : public QWidget {
public:
    // Without an updater, the shared one.
    explicit UpdateAvailableRow(VantrellUpdater* updater = nullptr, std::function<void()> onOpen = {},
                                QWidget* parent = nullptr);

    QLabel* textLabel() const { return text_; }
    QPushButton* updateButton() const { return button_; }

private:
    void refresh();

    VantrellUpdater& updater_;
    std::function<void()> onOpen_;
    QLabel* text_;
    QPushButton* button_;
};

// The "Updates" section: the automatic-check toggle, the last check with
// "Check Now", and, while updates are off, the note saying so with the
// reason as its tooltip.
class UpdatesSettingsView final : public QWidget {
public:
    enum class Placement {
        // Its own header above the rows, stacked one under the other.
        standalone,
        // No header of its own, and the rows as a form (the last check as the
        // label of "Check Now"): for a host that puts the section in a titled
        // group of its own beside its other sections.
        inGroupedForm,
    };

    // Without an updater, the shared one.
    explicit UpdatesSettingsView(VantrellUpdater* updater = nullptr, QWidget* parent = nullptr,
                                 Placement placement = Placement::standalone);

    // "Last checked: never", or the last check in the user's locale and zone.
    static QString lastCheckedText(const VantrellUpdater& updater);

    QCheckBox* automaticToggle() const { return toggle_; }
    QLabel* lastCheckedLabel() const { return lastChecked_; }
    QPushButton* checkNowButton() const { return checkNow_; }
    QLabel* unavailableNote() const { return note_; }
    // The section's own header; hidden in a grouped form.
    QWidget* header() const { return header_; }

private:
    void refresh();

    VantrellUpdater& updater_;
    QWidget* header_;
    QCheckBox* toggle_;
    QLabel* lastChecked_;
    QPushButton* checkNow_;
    QLabel* note_;
};

}  // namespace vantrell::updates
