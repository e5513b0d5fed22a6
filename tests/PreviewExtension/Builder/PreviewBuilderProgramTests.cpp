/*
 * Runs the preview builder as a separate process and checks what it sends back through a pipe. A
 * run is captured as an exit status plus raw bytes, and the bytes are then decoded into either a
 * preview or an error sentence. Good inputs are compared with a preview built in this process from
 * the same content. Unsuitable paths must come back as error replies, and unusable arguments must
 * end the program with no output.
 */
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
    // Stays -1 if no pipe could be made, and is also -1 when a signal ended the child, so a crash
    // can't pass for an exit code.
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
        // The "3" tells the program which descriptor to answer on, matching the dup2 above.
        const char* arguments[] = {TINKERDESK_PREVIEW_BUILDER, path.c_str(), kind, "3", nullptr};
        ::execv(arguments[0], const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    BuilderRun run;
    char buffer[65536];
    // Drain the pipe before waiting: a child with more output than the pipe holds would block in
    // write and never exit. The loop ends at 0, which read returns once no write end is open,
    // hence the close of the parent's copy first.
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

// Empty unless the output is exactly one record: with a body length of 10, it must be prefixBytes
// + 10 bytes, so truncated or trailing output fails. The Reply inside then holds a preview or an
// error.
std::optional<QuickLookRecord::Reply> replyOf(const BuilderRun& run) {
    const auto length = QuickLookRecord::bodyLength(run.output);
    if (!length || run.output.size() != QuickLookRecord::prefixBytes + *length) return std::nullopt;
    return QuickLookRecord::decodeReplyBody(std::string_view(run.output).substr(QuickLookRecord::prefixBytes));
}

TEST(PreviewBuilderProgram, BuildsTheFileOrSaysWhyNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directory(root / "folder.json");
    std::filesystem::create_symlink("/dev/zero", root / "z.json");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(::mkfifo((root / "p.json").c_str(), 0600), 0);

    // Under the sandbox every kind builds as it does in this process: the
    // builders need nothing the sandbox shuts off.
    std::ifstream chainFile(TINKERDESK_PREVIEW_SOURCES "/../tests/fixtures/certificates/chain.pem", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string chain((std::istreambuf_iterator<char>(chainFile)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(chain.empty());
    const struct {
        const char* name;
        QuickLookFileKind kind;
        std::string content;
    } kinds[] = {
        {"x.json", QuickLookFileKind::json, "{\"a\":[1,2]}"},
        {"x.jsonl", QuickLookFileKind::jsonLines, "{\"a\":1}\n[2]\n"},
        {"x.geojson", QuickLookFileKind::geoJSON,
         "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]},\"properties\":{}}"},
        {"x.yaml", QuickLookFileKind::yaml, "a: [1, 2]\n# note\n"},
        {"chain.pem", QuickLookFileKind::certificate, chain},
        {"t.jwt", QuickLookFileKind::jwt, "eyJhbGciOiJub25lIn0.eyJleHAiOjE3MDAwMDAwMDAsInN1YiI6IjEifQ."},
        {"bad.pem", QuickLookFileKind::certificate, "not a certificate"},
    };
    for (const auto& k : kinds) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the builder starts.
        std::ofstream(root / k.name, std::ios::binary) << k.content;
        const BuilderRun run = runBuilder(root / k.name, std::string(rawValue(k.kind)).c_str());
        EXPECT_EQ(run.exitStatus, 0) << k.name;
        const auto built = replyOf(run);
        ASSERT_TRUE(built && *built) << k.name;
        const QuickLookPreviewResult here = QuickLookPreview::build(
            bytesOf(k.content), static_cast<std::int64_t>(k.content.size()), k.kind, std::chrono::system_clock::now());
        // Certificates compare by fingerprint alone; their records compare every field.
        EXPECT_EQ(QuickLookRecord::encode(**built), QuickLookRecord::encode(here)) << k.name;
    }

    // A refusal is still an answer: the program exits with 0 and the sentence travels in the
    // reply.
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
        // x.json exists from the first loop, so the exit status 2 comes from the kind and not from
        // a missing file.
        const BuilderRun run = runBuilder(root / "x.json", kind);
        EXPECT_EQ(run.exitStatus, 2) << kind;
        EXPECT_TRUE(run.output.empty()) << kind;
    }
}

}  // namespace
}  // namespace tinkerdesk
