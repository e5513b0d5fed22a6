// The launcher exports over a temporary folder: which files the Raycast
// export replaces, removes and keeps, what the Alfred workflow archive
// holds, and what a cancel or a failure leaves.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <sys/stat.h>

#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Integrations/LauncherExports.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "TinkerdeskKit/CLI/IntegrationKit.h"

namespace tinkerdesk {
namespace {

class AnsweringDialogs final : public LauncherDialogs {
public:
    std::optional<QString> answer;  // nothing: the user cancels
    QStringList prompts;
    std::vector<std::pair<QString, QString>> alerts;
    void chooseFolder(QWidget*, const QString& prompt, const QString& message,
                      std::function<void(const QString&)> completion) override {
        prompts << prompt + QStringLiteral(" | ") + message;
        if (answer) completion(*answer);
    }
    void chooseSave(QWidget*, const QString& suggestedName, const QString& prompt,
                    std::function<void(const QString&)> completion) override {
        prompts << prompt + QStringLiteral(" | ") + suggestedName;
        if (answer) completion(*answer);
    }
    void alert(QWidget*, const QString& message, const QString& informative) override {
        alerts.emplace_back(message, informative);
    }
};

class RecordingReveal final : public FileReveal::Reveal {
public:
    QStringList shown;
    void reveal(const QString&, const QStringList& files) override { shown << files; }
};

Recipe named(std::string name) {
    return Recipe(UUID(), std::move(name), {PipelineStep(UUID(), TransformID::upper)},
                  std::chrono::system_clock::time_point());
}

class LauncherExportsTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    AnsweringDialogs dialogs;
    RecordingReveal reveal;
    LauncherExports::Sources sources;

    void SetUp() override {
        LauncherExports::setDialogs(&dialogs);
        FileReveal::setReveal(&reveal);
        sources.tools = {Tool::jsonTable, Tool::base64};
        sources.recipes = {named("Tidy"), named("Shout")};
        sources.commandPath = QStringLiteral("/home/me/.local/bin/tinkerdesk");
        sources.iconPNG = QByteArray("\x89PNG-icon", 9);
    }
    void TearDown() override {
        LauncherExports::setDialogs(nullptr);
        FileReveal::setReveal(nullptr);
    }

    QString folder() const { return root.filePath(QStringLiteral("Tinkerdesk Script Commands")); }
    QStringList entries() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    std::optional<QString> exportRaycast() {
        std::optional<QString> written;
        LauncherExports::exportRaycastScripts(nullptr, sources, [&](std::optional<QString> done) { written = done; });
        return written;
    }
};

TEST_F(LauncherExportsTest, RaycastReplacesItsScriptsAndKeepsEverythingElse) {
    dialogs.answer = root.path();
    ASSERT_EQ(exportRaycast(), folder());
    EXPECT_EQ(dialogs.prompts,
              QStringList{QStringLiteral("Export | Choose where to save the Tinkerdesk Script Commands folder.")});
    EXPECT_EQ(entries(), (QStringList{"tinkerdesk-base64.sh", "tinkerdesk-jsontable.sh", "tinkerdesk-recipe-shout.sh",
                                      "tinkerdesk-recipe-tidy.sh", "tinkerdesk.png"}));
    const auto expected = IntegrationKit::raycastScripts(sources.tools, sources.recipes, sources.commandPath.toStdString());
    for (const auto& file : expected) {
        QFile written(QDir(folder()).filePath(QString::fromStdString(file.name)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().toStdString(), file.contents);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(written.fileName()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0755u) << file.name;
    }
    EXPECT_EQ(reveal.shown, QStringList{folder()});

    // The user's own files stay; a recipe since deleted loses its script.
    for (const char* own : {"mine.sh", "tinkerdesk-notes.txt"}) {
        QFile file(QDir(folder()).filePath(QString::fromLatin1(own)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    sources.recipes = {named("Tidy")};
    sources.iconPNG.reset();
    ASSERT_EQ(exportRaycast(), folder());
    EXPECT_EQ(entries(), (QStringList{"mine.sh", "tinkerdesk-base64.sh", "tinkerdesk-jsontable.sh",
                                      "tinkerdesk-notes.txt", "tinkerdesk-recipe-tidy.sh", "tinkerdesk.png"}));
    EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(LauncherExportsTest, RaycastCancelAndFailure) {
    // Cancelled: nothing is written or shown.
    EXPECT_EQ(exportRaycast(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(dialogs.alerts.empty());
    // A file where the folder goes: the alert, nothing shown.
    QFile blocking(folder());
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    dialogs.answer = root.path();
    EXPECT_EQ(exportRaycast(), std::nullopt);
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].first, QStringLiteral("Couldn't export the Raycast scripts."));
    EXPECT_FALSE(dialogs.alerts[0].second.isEmpty());
    EXPECT_TRUE(reveal.shown.isEmpty());
}

// Python's zipfile module reads the archive: each entry's name, then the
// info.plist text.
std::optional<QString> readArchive(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "assert z.testzip() is None\n"
                                 "print(' '.join(z.namelist()))\n"
                                 "sys.stdout.write(z.read('info.plist').decode())\n"),
                  path});
    if (!python.waitForFinished(20000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(python.readAllStandardOutput());
}

TEST_F(LauncherExportsTest, AlfredWritesAWorkflowArchiveOverAnyOldOne) {
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3's zipfile is the reader the archive is checked with";
    const QString destination = root.filePath(QStringLiteral("Tinkerdesk.alfredworkflow"));
    {
        QFile old(destination);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older workflow");
    }
    dialogs.answer = destination;
    struct Case {
        QString version;
        bool icon;
        QString names;
        std::string plistVersion;
    };
    const Case cases[] = {
        {QString(), true, QStringLiteral("info.plist icon.png"), "1.0"},
        {QStringLiteral("2.3.1"), false, QStringLiteral("info.plist"), "2.3.1"},
    };
    for (const Case& c : cases) {
        sources.version = c.version;
        if (!c.icon) sources.iconPNG.reset();
        std::optional<QString> written;
        LauncherExports::exportAlfredWorkflow(nullptr, sources, [&](std::optional<QString> done) { written = done; });
        ASSERT_EQ(written, destination);
        const std::optional<QString> read = readArchive(destination);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.names + QStringLiteral("\n") +
                             QString::fromStdString(IntegrationKit::alfredWorkflowPlist(
                                 sources.commandPath.toStdString(), c.plistVersion)));
    }
    EXPECT_EQ(dialogs.prompts.first(), QStringLiteral("Export | Tinkerdesk.alfredworkflow"));
    EXPECT_EQ(reveal.shown, (QStringList{destination, destination}));
    EXPECT_TRUE(dialogs.alerts.empty());
    // Nothing left beside it.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tinkerdesk.alfredworkflow"});
}

TEST_F(LauncherExportsTest, AlfredFailureLeavesNoFile) {
    dialogs.answer = root.filePath(QStringLiteral("missing/Tinkerdesk.alfredworkflow"));
    std::optional<QString> written = QStringLiteral("unset");
    LauncherExports::exportAlfredWorkflow(nullptr, sources, [&](std::optional<QString> done) { written = done; });
    EXPECT_EQ(written, std::nullopt);
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].first, QStringLiteral("Couldn't export the Alfred workflow."));
    EXPECT_FALSE(dialogs.alerts[0].second.isEmpty());
    EXPECT_TRUE(reveal.shown.isEmpty());
    EXPECT_TRUE(QDir(root.path()).isEmpty());
}

// Before the command is installed the files call this installation's
// program by its path, and by name on the PATH should it be gone.
TEST_F(LauncherExportsTest, WithoutTheCommandInstalledScriptsRunThisInstallationsProgram) {
    // A folder name a shell would split and unquote, holding the built program.
    const QString programFolder = root.filePath(QStringLiteral("it's a \"dir\" $HOME"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    const QString program = QDir(programFolder).filePath(QStringLiteral("tinkerdesk"));
    ASSERT_TRUE(QFile::link(QStringLiteral(TINKERDESK_CLI_PROGRAM), program));
    sources.commandPath = LauncherExports::commandPath(std::nullopt, program);
    sources.recipes = {Recipe::examples().front()};
    const QString chosen = root.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    dialogs.answer = chosen;
    std::optional<QString> written;
    LauncherExports::exportRaycastScripts(nullptr, sources, [&](std::optional<QString> done) { written = done; });
    ASSERT_TRUE(written);

    const QString script = QDir(*written).filePath(QStringLiteral("tinkerdesk-recipe-base64-json-ids.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Single quotes around it, each quote of its own written '\''.
    QString escaped = program;
    escaped.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    const QString quoted = QStringLiteral("'") + escaped + QStringLiteral("'");
    EXPECT_TRUE(text.contains(QStringLiteral("\ncli=") + quoted +
                              QStringLiteral("\n[ -x \"$cli\" ] || cli=\"$(command -v tinkerdesk)\"\n")))
        << text.toStdString();

    // Run as a launcher would, with nothing but a stand-in clipboard on the
    // PATH and a home where no recipe was saved yet.
    const QString tools = root.filePath(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkpath(tools));
    const QString clipboard = root.filePath(QStringLiteral("clipboard"));
    {
        QFile xclip(QDir(tools).filePath(QStringLiteral("xclip")));
        ASSERT_TRUE(xclip.open(QIODevice::WriteOnly));
        xclip.write("#!/bin/sh\ncase \"$*\" in\n  *-out*) exec /bin/cat \"$CLIPBOARD\" ;;\n"
                    "  *) exec /bin/cat > \"$CLIPBOARD\" ;;\nesac\n");
        xclip.close();
        ASSERT_TRUE(xclip.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QString home = root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), tools);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
    environment.insert(QStringLiteral("CLIPBOARD"), clipboard);
    // The script keeps to POSIX shell, so either shell runs it.
    for (const QString& shell : {QStringLiteral("/bin/bash"), QStringLiteral("/bin/sh")}) {
        SCOPED_TRACE(shell.toStdString());
        {
            QFile held(clipboard);
            ASSERT_TRUE(held.open(QIODevice::WriteOnly | QIODevice::Truncate));
            held.write("eyJpdGVtcyI6W3siaWQiOjF9LHsiaWQiOjJ9XX0=");  // {"items":[{"id":1},{"id":2}]}
        }
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(shell, {script});
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        EXPECT_EQ(run.readAllStandardOutput(), QByteArray("Copied the result to the clipboard\n"));
        QFile result(clipboard);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        EXPECT_EQ(result.readAll(), QByteArray("[\n  1,\n  2\n]\n"));
    }
}

TEST(LauncherExportsSources, TheCommandPathAndTheIcon) {
    const QString program = QStringLiteral("/opt/tinkerdesk/libexec/tinkerdesk/tinkerdesk");
    EXPECT_EQ(LauncherExports::commandPath(std::nullopt, program), program);
    EXPECT_EQ(LauncherExports::commandPath(QStringLiteral("/usr/local/bin/tinkerdesk"), program),
              QStringLiteral("/usr/local/bin/tinkerdesk"));
    const std::optional<QByteArray> png = LauncherExports::appIconPNG();
    ASSERT_TRUE(png);
    const QImage image = QImage::fromData(*png, "PNG");
    EXPECT_EQ(image.size(), QSize(256, 256));

    // With the application's icon in place it is drawn whole: transparent
    // corners, the accent tile, the white glyph.
    const QIcon before = QGuiApplication::windowIcon();
    QGuiApplication::setWindowIcon(TinkerdeskApp::applicationIcon());
    const std::optional<QByteArray> drawn = LauncherExports::appIconPNG();
    QGuiApplication::setWindowIcon(before);
    ASSERT_TRUE(drawn);
    const QImage icon = QImage::fromData(*drawn, "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(256, 256));
    EXPECT_EQ(qAlpha(icon.pixel(4, 4)), 0) << "a corner outside the tile";
    const QColor tile = icon.pixelColor(128, 30);
    EXPECT_EQ(tile.alpha(), 255);
    EXPECT_GT(tile.blue(), 200);
    EXPECT_GT(tile.blue() - tile.green(), 60) << "the accent, not white";
    EXPECT_EQ(icon.pixelColor(48, 128), QColor(Qt::white)) << "the left bracket's tip";
}

}  // namespace
}  // namespace tinkerdesk
