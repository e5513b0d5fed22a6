#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Preview/QuickLookRecord.h"

namespace tinkerdesk {
namespace {

struct BuilderRun {
    int exitStatus = -1;
    std::string output;  // what came down the pipe
};

// The builder program with its pipe on descriptor 3, as the viewer starts it.
BuilderRun runBuilder(const std::string& path, const char* kind) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], 3);
        const char* arguments[] = {TINKERDESK_PREVIEW_BUILDER, path.c_str(), kind, "3", nullptr};
        ::execv(arguments[0], const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    BuilderRun run;
    char buffer[65536];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::optional<QuickLookRecord::Reply> replyOf(const BuilderRun& run) {
    const auto length = QuickLookRecord::bodyLength(run.output);
    if (!length || run.output.size() != QuickLookRecord::prefixBytes + *length) return std::nullopt;
    return QuickLookRecord::decodeReplyBody(std::string_view(run.output).substr(QuickLookRecord::prefixBytes));
}

TEST(PreviewBuilderProgram, BuildsTheFileOrSaysWhyNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    std::ofstream(root / "x.json", std::ios::binary) << "{\"a\":[1,2]}";
    std::filesystem::create_directory(root / "folder.json");
    std::filesystem::create_symlink("/dev/zero", root / "z.json");
    ASSERT_EQ(::mkfifo((root / "p.json").c_str(), 0600), 0);

    const BuilderRun ok = runBuilder(root / "x.json", "json");
    EXPECT_EQ(ok.exitStatus, 0);
    const auto built = replyOf(ok);
    ASSERT_TRUE(built && *built);
    const std::string json = "{\"a\":[1,2]}";
    EXPECT_EQ(**built, QuickLookPreview::build(bytesOf(json), 11, QuickLookFileKind::json,
                                               std::chrono::system_clock::now()));

    const struct {
        const char* name;
        std::string sentence;
    } failures[] = {
        {"folder.json", "Only regular files can be previewed."},
        {"z.json", "Only regular files can be previewed."},
        {"p.json", "Only regular files can be previewed."},
        {"gone.json", FileAccess::errorText(ENOENT)},
    };
    for (const auto& f : failures) {
        const BuilderRun run = runBuilder(root / f.name, "json");
        EXPECT_EQ(run.exitStatus, 0) << f.name;
        const auto reply = replyOf(run);
        ASSERT_TRUE(reply) << f.name;
        ASSERT_FALSE(*reply) << f.name;
        EXPECT_EQ(reply->error(), f.sentence) << f.name;
    }

    // Arguments it cannot use end it before it reads anything.
    for (const char* kind : {"xml", ""}) {
        const BuilderRun run = runBuilder(root / "x.json", kind);
        EXPECT_EQ(run.exitStatus, 2) << kind;
        EXPECT_TRUE(run.output.empty()) << kind;
    }
}

}  // namespace
}  // namespace tinkerdesk
