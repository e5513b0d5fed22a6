#pragma once
// The Integrations tab of the settings: installing or removing the
// command-line program's link, exporting the launcher files for Raycast and
// Alfred, and a copyable link for every tool, transform and saved recipe.
// It keeps no state: it shows the installer's link and busy flag and the
// model's recipes as they change, and asks the installer to look at the
// file system again each time it is shown. Installing, removing and
// exporting report their own failures.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QVBoxLayout;

namespace tinkerdesk {

class RecipeBook;
class CLIInstaller;
class ElidedLine;
class LinkModel;

namespace IntegrationsSettingsText {
inline const QString tabTitle = QStringLiteral("Integrations");
inline const QString tabSymbol = QStringLiteral("puzzlepiece.extension");
inline const QString commandLineHeader = QStringLiteral("Command-Line Tool");
inline const QString commandLabel = QStringLiteral("tinkerdesk");
inline const QString install = QString::fromUtf8("Install\u2026");
inline const QString uninstall = QStringLiteral("Uninstall");
inline const QString pathHint = QStringLiteral("Add ~/.local/bin to your shell's PATH if the command isn't found.");
inline const QString example = QStringLiteral("echo '{\"a\":1}' | tinkerdesk json-format");
inline const QString launchersHeader = QStringLiteral("Launchers");
inline const QString raycast = QStringLiteral("Raycast");
inline const QString raycastExport = QString::fromUtf8("Export Script Commands\u2026");
inline const QString alfred = QStringLiteral("Alfred");
inline const QString alfredExport = QString::fromUtf8("Export Workflow\u2026");
inline const QString launchersHint = QStringLiteral("Export again after adding recipes or moving Tinkerdesk.");
inline const QString linksHeader = QStringLiteral("Links");
inline const QString linksHint = QStringLiteral("Links that change the clipboard always ask first.");
inline const QString linksHelp = QString::fromUtf8("Add ?input=\u2026 to a link to open it with text");
}  // namespace IntegrationsSettingsText

class IntegrationsSettingsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumPageHeight = 460;

    // Over the shared model and the shared installer.
    explicit IntegrationsSettingsView(QWidget* parent = nullptr);
    IntegrationsSettingsView(RecipeBook& recipes, CLIInstaller& cli, QWidget* parent = nullptr);

    // The link path as the row shows it (the home folder as "~"); empty
    // without a link.
    QString displayPath() const;
    // Whether the link lies in the per-user link folder.
    bool isUserLink() const;

    QStackedWidget* commandStack() const { return commandStack_; }
    ElidedLine* pathLine() const { return path_; }
    QPushButton* installButton() const { return install_; }
    QPushButton* uninstallButton() const { return uninstall_; }
    QLabel* pathHintLabel() const { return pathHint_; }
    QLabel* exampleLabel() const { return example_; }
    QPushButton* raycastButton() const { return raycast_; }
    QPushButton* alfredButton() const { return alfred_; }
    QTreeView* linkTree() const { return tree_; }
    LinkModel* linkModel() const { return links_; }
    QLabel* linksHintLabel() const { return linksHint_; }

public slots:
    // Shows the installer's state as it is now.
    void updateCommandLine();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The page's sections, each built once by the constructor.
    void buildCommandLineSection(QVBoxLayout* page);
    void buildLaunchersSection(QVBoxLayout* page);
    void buildLinksSection(QVBoxLayout* page);

    void recolour();

    RecipeBook& recipes_;
    CLIInstaller& cli_;
    QStackedWidget* commandStack_ = nullptr;
    ElidedLine* path_ = nullptr;
    QPushButton* install_ = nullptr;
    QPushButton* uninstall_ = nullptr;
    QLabel* pathHint_ = nullptr;
    QLabel* example_ = nullptr;
    QPushButton* raycast_ = nullptr;
    QPushButton* alfred_ = nullptr;
    QTreeView* tree_ = nullptr;
    LinkModel* links_ = nullptr;
    QLabel* linksHint_ = nullptr;
};

}  // namespace tinkerdesk
