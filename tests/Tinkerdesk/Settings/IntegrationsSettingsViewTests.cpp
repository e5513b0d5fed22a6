// The Integrations tab: its link rows and their copy button, the recipes
// following the model, the command-line row in each of its states, the
// window its questions are asked over, and its pictures in both themes.

#include "Tinkerdesk/Settings/IntegrationsSettingsView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ElidedLine.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Integrations/CLIInstaller.h"
#include "Tinkerdesk/Settings/LinkRow.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;
namespace Text = IntegrationsSettingsText;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

Recipe recipeNamed(const std::string& name) {
    return Recipe(UUID::random(), name, {PipelineStep(UUID::random(), TransformID::upper)}, Recipe::Clock::now());
}

// Answers every question with one button and remembers the window it was
// asked over.
class AnsweringAlerts final : public InstallerAlerts {
public:
    QString answer;
    std::vector<InstallerAlert> shown;
    std::vector<QWidget*> parents;
    int show(QWidget* parent, const InstallerAlert& alert) override {
        shown.push_back(alert);
        parents.push_back(parent);
        const int index = static_cast<int>(alert.buttons.indexOf(answer));
        return index >= 0 ? index : alert.cancelIndex.value_or(0);
    }
};

// Holds each administrator command until released.
class HeldRunner final : public PrivilegedRunner {
public:
    std::function<void()> release;
    void run(const QString&, std::function<void(int, const QString&)> done) override {
        release = [done = std::move(done)] { done(0, QString()); };
    }
};

// A home folder, a system link folder and a program, all in a temporary
// folder of the test's own, and the tab over them.
struct TabFixture {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    QTemporaryDir root;
    QString home = root.filePath(QStringLiteral("home"));
    // Its path begins with the home folder's, but it is not inside it: the
    // system link is shown whole, no "~" in it.
    QString systemDirectory = root.filePath(QStringLiteral("home-usr-local-bin"));
    QString program = root.filePath(QStringLiteral("libexec/tinkerdesk/tinkerdesk"));
    AnsweringAlerts alerts;
    HeldRunner runner;
    std::unique_ptr<CLIInstaller> cli;
    std::unique_ptr<IntegrationsSettingsView> tab;

    explicit TabFixture(std::optional<QString> programPath = std::nullopt) {
        QDir().mkpath(home);
        QDir().mkpath(systemDirectory);
        QDir().mkpath(QFileInfo(program).path());
        QFile file(program);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        if (programPath) program = *programPath;
        cli = std::make_unique<CLIInstaller>(CLIInstaller::Places{program, systemDirectory, home});
        cli->setAlerts(&alerts);
        cli->setRunner(&runner);
        tab = std::make_unique<IntegrationsSettingsView>(recipeBookOf(*model), *cli);
    }
    ~TabFixture() {
        tab.reset();
        cli.reset();
    }
    QString userLink() const { return home + QStringLiteral("/.local/bin/tinkerdesk"); }
    QString systemLink() const { return systemDirectory + QStringLiteral("/tinkerdesk"); }
    void linkAt(const QString& link) const {
        QDir().mkpath(QFileInfo(link).path());
        fs::create_symlink(program.toStdString(), link.toStdString());
    }
    LinkModel& links() const { return *tab->linkModel(); }
    std::vector<QString> rows(LinkModel::Group group, int role) const {
        std::vector<QString> texts;
        const QModelIndex parent = links().groupIndex(group);
        for (int row = 0; row < links().rowCount(parent); ++row)
            texts.push_back(links().index(row, 0, parent).data(role).toString());
        return texts;
    }
};

// Every tool and every transform but the user script, in catalogue order,
// each with its open or run link; the titles of one group are the
// catalogue's.
TEST(IntegrationsLinks, ToolsAndTransformsInCatalogueOrder) {
    TabFixture f;
    const std::vector<QString> toolURLs = f.rows(LinkModel::toolsGroup, LinkRoles::url);
    const std::vector<QString> toolTitles = f.rows(LinkModel::toolsGroup, Qt::DisplayRole);
    ASSERT_EQ(toolURLs.size(), 122u);
    for (std::size_t i = 0; i < toolURLs.size(); ++i) {
        const Tool tool = allTools()[i];
        EXPECT_EQ(toolURLs[i], QStringLiteral("tinkerdesk://open/") + qt(rawValue(tool))) << i;
        EXPECT_EQ(toolTitles[i], qt(title(tool))) << i;
    }
    EXPECT_NE(std::find(toolURLs.begin(), toolURLs.end(), QStringLiteral("tinkerdesk://open/jsonTable")),
              toolURLs.end());

    const std::vector<QString> transformURLs = f.rows(LinkModel::transformsGroup, LinkRoles::url);
    const std::vector<QString> transformTitles = f.rows(LinkModel::transformsGroup, Qt::DisplayRole);
    ASSERT_EQ(transformURLs.size(), allTransforms().size() - 1);
    EXPECT_EQ(transformURLs.size(), 93u);
    std::size_t row = 0;
    for (TransformID transform : allTransforms()) {
        if (transform == TransformID::script) continue;
        EXPECT_EQ(transformURLs[row], QStringLiteral("tinkerdesk://run/") + qt(rawValue(transform))) << row;
        EXPECT_EQ(transformTitles[row], qt(title(transform))) << row;
        ++row;
    }
    EXPECT_EQ(std::count(transformURLs.begin(), transformURLs.end(), QStringLiteral("tinkerdesk://run/script")), 0);

    // Group rows carry no link; link rows are spoken as "<title> link".
    for (LinkModel::Group group : {LinkModel::toolsGroup, LinkModel::transformsGroup, LinkModel::recipesGroup})
        EXPECT_TRUE(f.links().groupIndex(group).data(LinkRoles::url).toString().isEmpty());
    EXPECT_EQ(f.links().groupIndex(LinkModel::toolsGroup).data().toString(), QStringLiteral("Tools"));
    EXPECT_EQ(f.rows(LinkModel::toolsGroup, Qt::AccessibleTextRole)[0], toolTitles[0] + QStringLiteral(" link"));
}

// The recipes in the model's order with their names percent-encoded as a
// path; none shows the empty-state line alone, and each change of the
// model's recipes shows at once, with the group left as open as it was.
TEST(IntegrationsLinks, RecipesFollowTheModel) {
    TabFixture f;
    // A model without a recipes file starts from the examples.
    EXPECT_EQ(f.links().links(LinkModel::recipesGroup).size(), recipeBookOf(*f.model).recipes().size());
    recipeBookOf(*f.model).setRecipes({});
    EXPECT_EQ(f.rows(LinkModel::recipesGroup, Qt::DisplayRole),
              std::vector<QString>{QString::fromUtf8("No recipes yet \u2014 save one in Pipelines.")});
    EXPECT_EQ(f.rows(LinkModel::recipesGroup, LinkRoles::url), std::vector<QString>{QString()});
    EXPECT_TRUE(f.links().links(LinkModel::recipesGroup).empty());

    QTreeView* tree = f.tab->linkTree();
    tree->setExpanded(f.links().groupIndex(LinkModel::recipesGroup), true);
    const struct {
        std::string name;
        QString url;
    } cases[] = {
        {"Clean up logs", QStringLiteral("tinkerdesk://recipe/Clean%20up%20logs")},
        {"b64", QStringLiteral("tinkerdesk://recipe/b64")},
        {"a/b", QStringLiteral("tinkerdesk://recipe/a/b")},
    };
    std::vector<Recipe> recipes;
    for (const auto& c : cases) recipes.push_back(recipeNamed(c.name));
    recipeBookOf(*f.model).setRecipes(recipes);
    std::vector<QString> expected;
    for (const auto& c : cases) expected.push_back(c.url);
    EXPECT_EQ(f.rows(LinkModel::recipesGroup, LinkRoles::url), expected);
    EXPECT_EQ(f.rows(LinkModel::recipesGroup, Qt::DisplayRole)[0], QStringLiteral("Clean up logs"));
    EXPECT_TRUE(tree->isExpanded(f.links().groupIndex(LinkModel::recipesGroup)));

    recipeBookOf(*f.model).setRecipes({});
    EXPECT_EQ(f.rows(LinkModel::recipesGroup, Qt::DisplayRole).size(), 1u);
    EXPECT_EQ(f.rows(LinkModel::recipesGroup, LinkRoles::url), std::vector<QString>{QString()});
}

// The groups open closed; a group's title opens it; a row's copy button
// (or Return on the row) copies exactly the link the row shows, and the
// empty-state line has no button to press.
TEST(IntegrationsLinks, TheCopyButtonCopiesTheRowsLink) {
    TabFixture f;
    recipeBookOf(*f.model).setRecipes({recipeNamed("Tidy up")});
    f.tab->resize(680, 700);
    f.tab->show();
    ASSERT_TRUE(waitUntilShown(f.tab.get()));
    QTreeView* tree = f.tab->linkTree();
    for (LinkModel::Group group : {LinkModel::toolsGroup, LinkModel::transformsGroup, LinkModel::recipesGroup})
        EXPECT_FALSE(tree->isExpanded(f.links().groupIndex(group))) << group;

    const QModelIndex recipes = f.links().groupIndex(LinkModel::recipesGroup);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(recipes).center());
    ASSERT_TRUE(tree->isExpanded(recipes));

    const QModelIndex row = f.links().index(0, 0, recipes);
    const QRect rect = tree->visualRect(row);
    ASSERT_TRUE(rect.isValid());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto* delegate = qobject_cast<LinkRowDelegate*>(tree->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QSignalSpy copied(delegate, &LinkRowDelegate::copied);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, LinkRowDelegate::copyRect(rect).center());
    ASSERT_EQ(copied.count(), 1);
    EXPECT_EQ(copied.front().front().toString(), QStringLiteral("tinkerdesk://recipe/Tidy%20up"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("tinkerdesk://recipe/Tidy%20up"));

    // Return on a focused row copies its link the same way.
    const QModelIndex tools = f.links().groupIndex(LinkModel::toolsGroup);
    tree->expand(tools);
    tree->setFocus();
    tree->setCurrentIndex(f.links().index(1, 0, tools));
    QTest::keyClick(tree, Qt::Key_Return);
    ASSERT_EQ(copied.count(), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), f.links().links(LinkModel::toolsGroup)[1].url);
    tree->setCurrentIndex(tools);
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(copied.count(), 2) << "a group has no link to copy";

    QApplication::clipboard()->setText(QStringLiteral("tinkerdesk://recipe/Tidy%20up"));
    recipeBookOf(*f.model).setRecipes({});
    const QRect empty = tree->visualRect(f.links().index(0, 0, recipes));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, LinkRowDelegate::copyRect(empty).center());
    EXPECT_EQ(copied.count(), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("tinkerdesk://recipe/Tidy%20up"));
}

// The command-line row for each place of the link: the path shown with
// the home folder as "~" (and as its tooltip), and the PATH hint only for
// the per-user link; a link made or removed outside shows once the tab is
// shown again.
TEST(IntegrationsCommandLine, TheRowFollowsWhereTheLinkIs) {
    TabFixture f;
    const struct {
        const char* what;
        std::optional<QString> link;
        QString shown;
        bool userHint;
    } cases[] = {
        {"none", std::nullopt, QString(), false},
        {"per user", f.userLink(), QStringLiteral("~/.local/bin/tinkerdesk"), true},
        {"system", f.systemLink(), f.systemLink(), false},
    };
    for (const auto& c : cases) {
        QFile::remove(f.userLink());
        QFile::remove(f.systemLink());
        if (c.link) f.linkAt(*c.link);
        f.tab->hide();
        f.tab->show();
        ASSERT_TRUE(waitUntilShown(f.tab.get()));
        EXPECT_EQ(f.cli->installedPath(), c.link) << c.what;
        EXPECT_EQ(f.tab->displayPath(), c.shown) << c.what;
        EXPECT_EQ(f.tab->isUserLink(), c.userHint) << c.what;
        const bool installed = c.link.has_value();
        EXPECT_EQ(f.tab->installButton()->isVisible(), !installed) << c.what;
        EXPECT_EQ(f.tab->uninstallButton()->isVisible(), installed) << c.what;
        EXPECT_EQ(f.tab->pathLine()->isVisible(), installed) << c.what;
        if (installed) {
            EXPECT_EQ(f.tab->pathLine()->text(), c.shown) << c.what;
            EXPECT_EQ(f.tab->pathLine()->toolTip(), c.shown) << c.what;
        }
        EXPECT_EQ(f.tab->pathHintLabel()->isVisible(), c.userHint) << c.what;
        EXPECT_EQ(f.tab->exampleLabel()->isVisible(), !c.userHint) << c.what;
    }
    EXPECT_EQ(f.tab->pathHintLabel()->text(),
              QStringLiteral("Add ~/.local/bin to your shell's PATH if the command isn't found."));
    EXPECT_EQ(f.tab->exampleLabel()->text(), QStringLiteral("echo '{\"a\":1}' | tinkerdesk json-format"));
    EXPECT_TRUE(f.tab->exampleLabel()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_EQ(f.tab->installButton()->text(), QString::fromUtf8("Install\u2026"));
}

// Install… and Uninstall act through the installer, asking over the tab's
// window (so the question is a sheet on it), and the row switches as the
// link comes and goes.
TEST(IntegrationsCommandLine, InstallAndUninstallAskOverTheWindow) {
    TabFixture f;
    f.tab->show();
    ASSERT_TRUE(waitUntilShown(f.tab.get()));
    f.alerts.answer = CLIInstallerText::userButton;
    QTest::mouseClick(f.tab->installButton(), Qt::LeftButton);
    ASSERT_EQ(f.alerts.parents.size(), 1u);
    EXPECT_EQ(f.alerts.parents[0], f.tab->window());
    EXPECT_EQ(f.cli->installedPath(), f.userLink());
    EXPECT_TRUE(f.tab->uninstallButton()->isVisible());
    EXPECT_TRUE(f.tab->pathHintLabel()->isVisible());

    const std::unique_ptr<QMessageBox> box(makeInstallerAlertBox(f.alerts.shown[0], f.tab->window()));
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);

    QTest::mouseClick(f.tab->uninstallButton(), Qt::LeftButton);
    EXPECT_FALSE(f.cli->installedPath());
    EXPECT_FALSE(QFileInfo::exists(f.userLink()));
    EXPECT_TRUE(f.tab->installButton()->isVisible());
    EXPECT_TRUE(f.tab->exampleLabel()->isVisible());
}

// While the administrator command runs, Install… cannot be pressed again.
TEST(IntegrationsCommandLine, InstallIsDisabledWhileBusy) {
    std::optional<QString> program;
    for (const char* name : {"env", "sh"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (found.isEmpty()) continue;
        std::error_code error;
        const fs::path resolved = fs::canonical(found.toStdString(), error);
        if (!error && changeableOnlyByRoot(resolved.string())) {
            program = QString::fromStdString(resolved.string());
            break;
        }
    }
    if (!program) GTEST_SKIP() << "needs a program that root alone can change";
    TabFixture f(program);
    // A system folder that is not there cannot be written directly, by
    // root either, so the installer asks for the administrator command.
    f.cli = nullptr;
    f.tab = nullptr;
    f.cli = std::make_unique<CLIInstaller>(
        CLIInstaller::Places{*program, f.root.filePath(QStringLiteral("missing/usr-local-bin")), f.home});
    f.cli->setAlerts(&f.alerts);
    f.cli->setRunner(&f.runner);
    f.tab = std::make_unique<IntegrationsSettingsView>(recipeBookOf(*f.model), *f.cli);
    f.tab->show();
    ASSERT_TRUE(waitUntilShown(f.tab.get()));
    f.alerts.answer = CLIInstallerText::systemButton;
    QTest::mouseClick(f.tab->installButton(), Qt::LeftButton);
    ASSERT_TRUE(f.cli->busy());
    EXPECT_FALSE(f.tab->installButton()->isEnabled());
    ASSERT_TRUE(f.runner.release);
    f.runner.release();
    EXPECT_FALSE(f.cli->busy());
    EXPECT_TRUE(f.tab->installButton()->isEnabled());
}

// A link that comes while the tab is hidden (the installer refreshed by
// another window) shows with its hint at full height once the tab is
// shown, the wrapped line not kept at the height of the line it replaced.
TEST(IntegrationsCommandLine, AChangeWhileHiddenShowsWhole) {
    TabFixture f;
    f.tab->setFixedSize(680, 620);
    f.tab->show();
    ASSERT_TRUE(waitUntilShown(f.tab.get()));
    f.tab->hide();
    f.linkAt(f.userLink());
    f.cli->refresh();
    QCoreApplication::processEvents();
    f.tab->show();
    ASSERT_TRUE(waitUntilShown(f.tab.get()));
    QCoreApplication::processEvents();
    QLabel* hint = f.tab->pathHintLabel();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
    EXPECT_GT(hint->height(), 0);
}

// The launchers and the links' hint read as the tab says them.
TEST(IntegrationsSettingsView, TheFixedTexts) {
    TabFixture f;
    EXPECT_EQ(f.tab->raycastButton()->text(), QString::fromUtf8("Export Script Commands\u2026"));
    EXPECT_EQ(f.tab->alfredButton()->text(), QString::fromUtf8("Export Workflow\u2026"));
    EXPECT_EQ(f.tab->linksHintLabel()->text(), QStringLiteral("Links that change the clipboard always ask first."));
    EXPECT_EQ(f.tab->linksHintLabel()->toolTip(),
              QString::fromUtf8("Add ?input=\u2026 to a link to open it with text"));
    EXPECT_GE(f.tab->minimumHeight(), 460);
}

TEST(IntegrationsSettingsView, Snapshots) {
    TabFixture f;
    recipeBookOf(*f.model).setRecipes({recipeNamed("Clean up logs"), recipeNamed("Decode the token")});
    const QString pictures = testing::snapshotFolder();
    const QSize size(680, 620);
    f.tab->setFixedSize(size);
    testing::renderBothThemes(f.tab.get(), size, QStringLiteral("settings-integrations"), pictures);
    f.linkAt(f.userLink());
    f.cli->refresh();
    f.tab->linkTree()->expand(f.links().groupIndex(LinkModel::toolsGroup));
    testing::renderBothThemes(f.tab.get(), size, QStringLiteral("settings-integrations-installed-tools"), pictures);
}

}  // namespace
}  // namespace tinkerdesk
