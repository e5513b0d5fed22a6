// The exported launcher scripts run as a launcher would run them: the
// recipe scripts over the real X clipboard through xclip (and through
// wl-paste/wl-copy stand-ins when a Wayland session is announced), the
// tool scripts handing their link to xdg-open.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include "TinkerdeskKit/CLI/IntegrationKit.h"

namespace tinkerdesk {
namespace {

Recipe named(std::string name) {
    return Recipe(UUID(), std::move(name), {PipelineStep(UUID(), TransformID::upper)},
                  std::chrono::system_clock::time_point());
}

// The status stays -1 when the script could not be started or did not end in time, which no
// expected status here matches.
struct Ran {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

class LauncherScriptsX11 : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString bin;

    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "xclip is not installed (apt-get install xclip)";
        bin = root.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        // The command-line program as the scripts see it: the recipe named
        // "Shout" upper-cases its input.
        writeProgram(root.filePath(QStringLiteral("tinkerdesk")),
                     "#!/bin/sh\n[ \"$1\" = recipe ] && [ \"$2\" = Shout ] || exit 3\ntr a-z A-Z\n");
    }

    // Opening with WriteOnly empties an existing file, so script.sh can be written anew for each
    // run. The file is closed before anything starts it, as Linux refuses to execute a file that
    // is open for writing.
    static void writeProgram(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }

    Ran run(const std::string& script, const QStringList& arguments, bool wayland) {
        const QString path = root.filePath(QStringLiteral("script.sh"));
        writeProgram(path, QByteArray::fromStdString(script));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Taken out first, so that tests started from a Wayland session still get the X11 branch
        // unless they ask for the other.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (wayland) environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-test"));
        environment.insert(QStringLiteral("PATH"), bin + QStringLiteral(":") + environment.value(QStringLiteral("PATH")));
        process.setProcessEnvironment(environment);
        process.start(path, arguments);
        Ran ran;
        if (!process.waitForFinished(20000)) return ran;
        ran.status = process.exitCode();
        ran.out = process.readAllStandardOutput();
        ran.err = process.readAllStandardError();
        return ran;
    }

    // xclip leaves a background process owning the selection, so the one started here ends while
    // the text stays available. This process never owns the clipboard, so blocking without an
    // event loop is fine.
    static void setClipboard(const QByteArray& text) {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                              QStringLiteral("-in")});
        ASSERT_TRUE(xclip.waitForStarted());
        xclip.write(text);
        // xclip reads to the end of its input; with the channel left open it would not finish.
        xclip.closeWriteChannel();
        ASSERT_TRUE(xclip.waitForFinished(20000));
    }

    // Gives empty bytes when xclip fails or the clipboard holds no text.
    static QByteArray clipboard() {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                              QStringLiteral("-out")});
        xclip.waitForFinished(20000);
        return xclip.readAllStandardOutput();
    }

    // With no tools passed, the first script is the recipe's; at() throws if none was made.
    std::string recipeScript(const QString& helperPath) const {
        const std::vector<Recipe> recipes = {named("Shout")};
        return IntegrationKit::raycastScripts({}, recipes, helperPath.toStdString()).at(0).contents;
    }
};

TEST_F(LauncherScriptsX11, ARecipeScriptReplacesTheX11Clipboard) {
    struct Case {
        const char* what;
        QString helperPath;
    };
    // The program where the installer put it, and by name on the PATH.
    const Case cases[] = {{"by path", root.filePath(QStringLiteral("tinkerdesk"))}, {"by name", QString()}};
    // The order counts: the path case runs while bin has no tinkerdesk, and the copy made for the
    // second case stays there.
    for (const Case& c : cases) {
        if (c.helperPath.isEmpty()) {
            ASSERT_TRUE(QFile::copy(root.filePath(QStringLiteral("tinkerdesk")), bin + QStringLiteral("/tinkerdesk")));
        }
        // Set again for each case, so a result left by the first can't pass for the second. tr
        // changes only a-z, so the two bytes of the ö come through as they are. Neither this text
        // nor tr adds a line end, so the final newline expected below is the script's.
        setClipboard("hello w\xC3\xB6rld");
        const Ran ran = run(recipeScript(c.helperPath), {}, false);
        EXPECT_EQ(ran.status, 0) << c.what << ran.err.toStdString();
        EXPECT_EQ(ran.out, "Copied the result to the clipboard\n") << c.what;
        EXPECT_EQ(clipboard(), "HELLO W\xC3\xB6RLD\n") << c.what;
    }
}

// Nothing is ever written at this path, and bin holds no copy to fall back on.
TEST_F(LauncherScriptsX11, WithoutTheProgramTheClipboardStays) {
    setClipboard("keep me");
    const Ran ran = run(recipeScript(root.filePath(QStringLiteral("gone/tinkerdesk"))), {}, false);
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(ran.err.contains("Tinkerdesk isn't installed where this script expects it.")) << ran.err.toStdString();
    EXPECT_EQ(clipboard(), "keep me");
}

TEST_F(LauncherScriptsX11, UnderWaylandTheWaylandClipboardToolsAreUsed) {
    const QString written = root.filePath(QStringLiteral("wl-copied"));
    // Exits with 4 unless asked for --no-newline, so a script that leaves the option out fails.
    writeProgram(bin + QStringLiteral("/wl-paste"), "#!/bin/sh\n[ \"$1\" = --no-newline ] || exit 4\nprintf 'from wayland'\n");
    writeProgram(bin + QStringLiteral("/wl-copy"), ("#!/bin/sh\ncat > '" + written + "'\n").toUtf8());
    // A different text from what wl-paste prints: reading the wrong clipboard would give "X11
    // TEXT", and writing to it would change the text checked at the end.
    setClipboard("x11 text");
    const Ran ran = run(recipeScript(root.filePath(QStringLiteral("tinkerdesk"))), {}, true);
    EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
    QFile copied(written);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "FROM WAYLAND\n");
    EXPECT_EQ(clipboard(), "x11 text");
}

TEST_F(LauncherScriptsX11, AToolScriptOpensItsLinkWithTheInputEncoded) {
    const QString opened = root.filePath(QStringLiteral("opened"));
    // Writes each argument on a line of its own and appends, so a link split in two or opened
    // twice shows up as extra lines.
    writeProgram(bin + QStringLiteral("/xdg-open"), ("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened + "'\n").toUtf8());
    const std::vector<Tool> tools = {Tool::jsonTable};
    const std::string script = IntegrationKit::raycastScripts(tools, {}, "").at(0).contents;
    struct Case {
        QStringList arguments;
        QByteArray link;
    };
    // Without an argument the link has no input part at all. Otherwise the UTF-8 bytes are escaped
    // one by one, é becoming %C3%A9; the slash, ?, & and = are escaped too, ~ is kept, and a final
    // line end in the input survives as %0A.
    const Case cases[] = {
        {{}, "tinkerdesk://open/jsonTable\n"},
        {{QStringLiteral("a b/\u00E9?&x=1~")}, "tinkerdesk://open/jsonTable?input=a%20b%2F%C3%A9%3F%26x%3D1~\n"},
        {{QStringLiteral("{\"k\": [1, 'two']}\n")},
         "tinkerdesk://open/jsonTable?input=%7B%22k%22%3A%20%5B1%2C%20%27two%27%5D%7D%0A\n"},
    };
    for (const Case& c : cases) {
        QFile::remove(opened);
        const Ran ran = run(script, c.arguments, false);
        EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.link);
    }
}

}  // namespace
}  // namespace tinkerdesk
