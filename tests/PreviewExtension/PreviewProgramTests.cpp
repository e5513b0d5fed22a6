#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

struct ProgramRun {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// The previewer program itself, in dir, on the test's offscreen platform.
ProgramRun runPreviewer(const QStringList& arguments, const QString& dir) {
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral(TINKERDESK_PREVIEW_PROGRAM), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
    run.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The help and the usage errors end at once, before any window; a file is
// a file whatever its name, and "--" ends the options. A run that previews
// is told to report its first frame and quit, so the report shows that a
// preview was made.
TEST(PreviewProgram, OptionsHelpAndFilesWhateverTheirNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"data.json", "--help", "-h", "other.json"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"a\": 1}\n");
    }
    const QStringList report = {QStringLiteral("-TinkerdeskStartupReport"), QStringLiteral("YES")};
    const QString usage = QStringLiteral("usage: tinkerdesk-preview ");
    const QString previewed = QStringLiteral("tinkerdesk-preview start-up: first frame");
    enum class Outcome { help, usageError, preview };
    const struct Case {
        const char* name;
        QStringList arguments;
        bool inEmptyFolder;  // run where no argument names a file
        Outcome outcome;
        QString problem;  // for a usage error, its first line
    } cases[] = {
        {"--help", {QStringLiteral("--help")}, true, Outcome::help, {}},
        {"-h", {QStringLiteral("-h")}, true, Outcome::help, {}},
        {"help after a file", {QStringLiteral("data.json"), QStringLiteral("--help")}, true, Outcome::help, {}},
        {"an unknown long option", {QStringLiteral("--frobnicate")}, true, Outcome::usageError,
         QStringLiteral("tinkerdesk-preview: unknown option \u201C--frobnicate\u201D")},
        {"an unknown short option beside a file", {QStringLiteral("-x"), QStringLiteral("data.json")}, false,
         Outcome::usageError, QStringLiteral("tinkerdesk-preview: unknown option \u201C-x\u201D")},
        {"no file", {}, true, Outcome::usageError, QStringLiteral("tinkerdesk-preview: no file to preview")},
        {"two files", {QStringLiteral("data.json"), QStringLiteral("other.json")}, false, Outcome::usageError,
         QStringLiteral("tinkerdesk-preview: one file at a time")},
        {"a file", report + QStringList{QStringLiteral("data.json")}, false, Outcome::preview, {}},
        {"a file called --help", QStringList{QStringLiteral("--help")} + report, false, Outcome::preview, {}},
        {"a file called -h", report + QStringList{QStringLiteral("-h")}, false, Outcome::preview, {}},
        // Named after "--", a missing file is previewed as missing: its
        // window says so.
        {"a missing -file after --", report + QStringList{QStringLiteral("--"), QStringLiteral("-missing.json")}, true,
         Outcome::preview, {}},
    };
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runPreviewer(c.arguments, c.inEmptyFolder ? empty.path() : dir.path());
        switch (c.outcome) {
        case Outcome::help:
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_TRUE(run.standardOutput.startsWith(usage)) << run.standardOutput.toStdString();
            EXPECT_EQ(run.standardError, QString()) << run.standardError.toStdString();
            break;
        case Outcome::usageError:
            EXPECT_EQ(run.exitCode, 64);
            EXPECT_EQ(run.standardOutput, QString()) << run.standardOutput.toStdString();
            EXPECT_EQ(run.standardError.section(QLatin1Char('\n'), 0, 0), c.problem) << run.standardError.toStdString();
            EXPECT_TRUE(run.standardError.section(QLatin1Char('\n'), 1).startsWith(usage))
                << run.standardError.toStdString();
            break;
        case Outcome::preview:
            EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
            EXPECT_TRUE(run.standardOutput.startsWith(previewed)) << run.standardOutput.toStdString();
            break;
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
