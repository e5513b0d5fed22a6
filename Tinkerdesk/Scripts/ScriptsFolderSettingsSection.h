#pragma once
// The "Scripts" section of the settings: which folder the user scripts come
// from. It shows the folder in effect (the home folder as "~"), lets the
// user choose another, show it in the file manager or go back to the
// default, and says so when the chosen folder is gone and the default is
// used instead. Every change reloads the shared model's scripts. It follows
// "scriptsFolderPath" as it changes, and looks at the file system again
// whenever it is shown or the setting changes.

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class UserScriptService;

namespace ScriptsFolderText {
inline const QString header = QStringLiteral("Scripts");
inline const QString rowLabel = QStringLiteral("Scripts folder:");
inline const QString choose = QString::fromUtf8("Choose\u2026");
inline const QString showInFileManager = QStringLiteral("Show in File Manager");
inline const QString useDefault = QStringLiteral("Use Default");
inline const QString missing = QString::fromUtf8("Folder not found \u2014 using the default.");
inline const QString boopNote = QStringLiteral("Boop scripts run unchanged.");
inline const QString boopHelp = QStringLiteral("Choose a Git-tracked folder to share scripts with your team");
inline const QString dialogTitle = QStringLiteral("Choose a folder of .js scripts");
inline const QString dialogAccept = QStringLiteral("Choose");
}  // namespace ScriptsFolderText

class ScriptsFolderSettingsSection final : public QWidget {
    Q_OBJECT

public:
    enum class Placement {
        // Its own header above the rows, stacked one under the other.
        standalone,
        // No header of its own, and the folder as a labelled form row: for a
        // host that puts the section in a titled group of its own beside its
        // other sections.
        inGroupedForm,
    };

    // Asks the user for one folder, starting in the given one; nothing when
    // cancelled. The standard one is a modal folder dialog.
    using FolderChooser = std::function<std::optional<QString>(QWidget* parent, const QString& start)>;

    // Over the standard store, the support folder and the shared model.
    explicit ScriptsFolderSettingsSection(QWidget* parent = nullptr);
    ScriptsFolderSettingsSection(vantrell::VantrellDefaults& defaults, std::filesystem::path supportFolder,
                                 UserScriptService& scripts, QWidget* parent = nullptr);

    // The stored text ("" when missing).
    QString folderPath() const;
    // A folder is stored, but it is no existing directory.
    bool isFolderMissing() const;
    // The path the row shows, before shortening.
    QString shownPath() const;

    void setFolderChooser(FolderChooser chooser) { chooser_ = std::move(chooser); }
    // Lays the same rows out again for where the section is placed.
    void setPlacement(Placement placement);
    Placement placement() const { return placement_; }

    // The section's own header; hidden in a grouped form.
    QLabel* headerLabel() const { return header_; }

    QLabel* pathLabel() const { return path_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* showButton() const { return show_; }
    QPushButton* useDefaultButton() const { return useDefault_; }
    QLabel* warningLabel() const { return warning_; }
    QLabel* noteLabel() const { return note_; }

public slots:
    void refresh();
    void chooseFolder();
    void showFolder();
    void useDefaultFolder();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The section's parts, each built once by the constructor.
    void buildFolderRow();
    void buildButtons();
    void buildNote();

    void store(const QString& path);
    void fitPath();
    void layOut();

    vantrell::VantrellDefaults& defaults_;
    std::filesystem::path supportFolder_;
    UserScriptService& scripts_;
    FolderChooser chooser_;
    QString shortened_;
    Placement placement_ = Placement::standalone;
    QLabel* header_ = nullptr;
    QLabel* rowLabel_ = nullptr;
    QLabel* path_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* useDefault_ = nullptr;
    QWidget* warningRow_ = nullptr;
    QLabel* warning_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace tinkerdesk
