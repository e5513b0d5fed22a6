// The desktop entry and the MIME package: the entry is valid, and with the
// package compiled every type it lists and every glob the package adds
// reaches its preview kind. The database is read once per process, so the
// checks run in a child of this test program over a data folder of its own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <set>

#include "TinkerdeskKit/Preview/QuickLookPreview.h"

namespace tinkerdesk {
namespace {

// The folder with the desktop entry and the MIME package, set by the build as a string literal.
const QString sources = QStringLiteral(TINKERDESK_PREVIEW_SOURCES);
// Set by the parent test and looked for by the child, so both must use this one name.
constexpr const char* childVariable = "TINKERDESK_PREVIEW_MIME_CHILD";

QString desktopEntry() { return sources + QStringLiteral("/tinkerdesk-preview.desktop"); }

// Gives the types of the first MimeType line: "MimeType=a/b;c/d;" yields a/b and c/d, as 9 is the
// length of the key with its equals sign and the empty part after the last semicolon is dropped. A
// file that can't be opened or has no such line gives an empty list, which the caller must check
// for.
QStringList listedTypes() {
    QFile file(desktopEntry());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            return QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    return {};
}

// Asks by type name alone; an empty result means that the type reaches no preview kind.
std::optional<QuickLookFileKind> kindOfType(const QString& type) {
    const std::string name = type.toStdString();
    return detectQuickLookKind("", name);
}

TEST(PreviewRegistration, DesktopEntryIsValidAndExecsThePreviewer) {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    QProcess process;
    process.start(validator, {desktopEntry()});
    // The exit code means something only once the process has ended, so a timeout stops the test
    // here.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString()
                                     << process.readAllStandardError().toStdString();
    QFile file(desktopEntry());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The newlines on both sides make this match a whole line, so neither a TryExec line nor an
    // extra argument after %f can satisfy it.
    EXPECT_TRUE(file.readAll().contains("\nExec=tinkerdesk-preview %f\n"));
}

TEST(PreviewRegistration, EveryListedTypeAndAddedGlobReachesItsKind) {
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (compiler.isEmpty()) GTEST_SKIP() << "update-mime-database is missing (Debian package shared-mime-info)";
    QTemporaryDir data;
    const QDir root(data.path());
    // update-mime-database expects its sources in a packages folder inside the MIME folder it is
    // given, and writes the compiled database beside that folder.
    ASSERT_TRUE(root.mkpath(QStringLiteral("mime/packages")));
    ASSERT_TRUE(QFile::copy(sources + QStringLiteral("/tinkerdesk-preview-mime.xml"),
                            root.filePath(QStringLiteral("mime/packages/tinkerdesk-preview.xml"))));
    QProcess compile;
    compile.start(compiler, {root.filePath(QStringLiteral("mime"))});
    ASSERT_TRUE(compile.waitForFinished(60000));
    ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The default is the one the XDG base directory specification gives for an unset variable. The
    // system folders have to stay in the list, or the child would lose the types that the package
    // doesn't define itself.
    const QString system = environment.value(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), data.path() + u':' + system);
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    // Starts this same program again, limited to the child suite.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PreviewRegistrationChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Exit code 0 isn't enough, since a skipped test or a filter that matches nothing also ends
    // with 0. The line counts passed tests, so a second test in the child suite would change it.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// Runs only as the child above.
TEST(PreviewRegistrationChild, TypesAndGlobsOverTheCompiledPackage) {
    if (!std::getenv(childVariable)) GTEST_SKIP() << "runs as a child of the registration test";
    const QMimeDatabase database;
    const QStringList types = listedTypes();
    // An empty list would let the loop below pass without checking a single type.
    ASSERT_FALSE(types.isEmpty());
    std::set<QuickLookFileKind> kinds;
    for (const QString& type : types) {
        EXPECT_TRUE(database.mimeTypeForName(type).isValid()) << type.toStdString();
        const std::optional<QuickLookFileKind> kind = kindOfType(type);
        ASSERT_TRUE(kind) << type.toStdString();
        kinds.insert(*kind);
    }
    // The set counts a kind once however many types lead to it, so equal sizes mean that each kind
    // has at least one listed type. A new kind needs a type in the desktop entry too.
    EXPECT_EQ(kinds.size(), allQuickLookFileKinds().size());

    // By the type the database finds for the name alone, as the previewer asks.
    const struct {
        const char* file;
        QuickLookFileKind kind;
    } globs[] = {
        {"a.jsonl", QuickLookFileKind::jsonLines}, {"a.ndjson", QuickLookFileKind::jsonLines},
        {"a.jwt", QuickLookFileKind::jwt},         {"a.json5", QuickLookFileKind::json},
        {"a.jsonc", QuickLookFileKind::json},      {"a.json", QuickLookFileKind::json},
        {"a.geojson", QuickLookFileKind::geoJSON}, {"a.yaml", QuickLookFileKind::yaml},
        {"a.yml", QuickLookFileKind::yaml},        {"a.pem", QuickLookFileKind::certificate},
        {"a.cer", QuickLookFileKind::certificate},
    };
    for (const auto& glob : globs) {
        // Matching by extension looks at the name only, so these files need not exist.
        const QMimeType type = database.mimeTypeForFile(QString::fromLatin1(glob.file), QMimeDatabase::MatchExtension);
        // The database reports a type's main name, so listing just an alias in the entry would
        // fail here.
        EXPECT_TRUE(types.contains(type.name())) << glob.file << " is " << type.name().toStdString();
        EXPECT_EQ(kindOfType(type.name()), glob.kind) << glob.file << " is " << type.name().toStdString();
    }
}

}  // namespace
}  // namespace tinkerdesk
