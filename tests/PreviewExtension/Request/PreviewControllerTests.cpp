/*
 * Runs PreviewController against a shell script that stands in for the builder and picks its
 * behaviour from the name of the file it is asked about. The fixture writes files into a temporary
 * folder, sends them through preparePreview and records two things separately: the previews handed
 * to the show callback and the completion of each request. Results arrive through the event loop,
 * so a test sends a request, waits with QTRY_COMPARE until its call count rises, and only then
 * looks at what was shown. The recorded lists build up over a whole test, so they also prove that
 * nothing extra was shown.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "PreviewExtension/Request/PreviewController.h"
#include "TinkerdeskKit/Platform/FileAccess.h"

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;

// A stand-in builder: files named for a fault act it out, every other file
// goes to the real builder.
const char* const fakeBuilder = R"sh(#!/bin/sh
case "$(basename "$1")" in
  die.*) exit 3 ;;
  junk.*) printf 'nonsense, not a record' >&3 ;;
  huge.*) printf '\377\377\377\377\377\377\377\177' >&3 ;;
  hang.*) exec sleep 60 ;;
  quiet.*) exec 3>&-; exec sleep 60 ;;
  wait.*) while [ ! -e "$1.go" ]; do sleep 0.01; done; exec "$REAL_BUILDER" "$@" ;;
  fds.*) answer=closed
         for f in /proc/$$/fd/*; do [ "$(readlink "$f")" = "$LEAK_PATH" ] && answer=leaked; done
         echo "$answer" > "$1.out"
         [ -e /proc/$$/fd/3 ] && echo pipe >> "$1.out"; exit 3 ;;
  *) exec "$REAL_BUILDER" "$@" ;;
esac
)sh";

class PreviewControllerTest : public ::testing::Test {
protected:
    // Order matters here: the script must exist and be executable, and REAL_BUILDER must be set,
    // before a request starts the script, because it hands ordinary files on to that program.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        const fs::path fake = root_ / "fake-builder";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk and no longer open for writing when it is first run.
        std::ofstream(fake) << fakeBuilder;
        ::chmod(fake.c_str(), 0700);
        ::setenv("REAL_BUILDER", TINKERDESK_PREVIEW_BUILDER, 1);
        // Previews and names are pushed together, so loaded_ and shownNames_ keep the same length
        // and the same order.
        controller_ = std::make_unique<PreviewController>([this](const LoadedPreview& preview, const QString& path) {
            loaded_.push_back(preview);
            shownNames_.push_back(QFileInfo(path).fileName());
        });
        controller_->setBuilderProgram(fake);
        // The time-out case need not take the real 10 s.
        controller_->setTimeLimit(std::chrono::milliseconds(400));
    }

    // Returns the full path, so a call can sit directly inside request(). An existing file of that
    // name is overwritten.
    QString put(const char* name, std::string_view text) {
        std::ofstream(root_ / name, std::ios::binary) << text;
        return QString::fromStdString((root_ / name).string());
    }
    QString path(const char* name) const { return QString::fromStdString((root_ / name).string()); }

    // Counts completions instead of keeping a flag, so a second completion of the same request
    // would show up as 2.
    struct Request {
        int calls = 0;
        std::optional<QString> failure;
    };
    // The completion holds its own reference to the record, so it can still write there after the
    // test has let go of its copy.
    std::shared_ptr<Request> request(const QString& file) {
        auto r = std::make_shared<Request>();
        controller_->preparePreview(file, [r](const std::optional<QString>& failure) {
            ++r->calls;
            r->failure = failure;
        });
        return r;
    }
    // The file name of the preview last shown, "" before any.
    QString shown() const { return shownNames_.empty() ? QString() : shownNames_.back(); }

    QTemporaryDir dir_;
    fs::path root_;
    std::unique_ptr<PreviewController> controller_;
    std::vector<LoadedPreview> loaded_;
    std::vector<QString> shownNames_;
};

// Upper case counts as the same kind, only the last suffix decides ("a.json.txt" has none of the
// kinds), and a bare "json" without a dot has no suffix at all.
TEST_F(PreviewControllerTest, KindIsTakenFromTheNameOnly) {
    const struct {
        const char* name;
        std::optional<QuickLookFileKind> kind;
    } cases[] = {
        {"a.json", QuickLookFileKind::json},   {"A.JSON", QuickLookFileKind::json},
        {"a.geojson", QuickLookFileKind::geoJSON}, {"a.yml", QuickLookFileKind::yaml},
        {"a.pem", QuickLookFileKind::certificate}, {"a.txt", std::nullopt},
        {"json", std::nullopt},                 {"a.json.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        // JSON inside changes nothing: the content is never looked at.
        const QString file = put(c.name, "{\"a\": 1}");
        EXPECT_EQ(previewKind(file), c.kind) << c.name;
    }
}

TEST_F(PreviewControllerTest, ShowsThePreviewThenCompletesOnce) {
    const auto first = request(put("x.json", "{\"a\":[1,2]}"));
    EXPECT_EQ(first->calls, 0);  // it returns at once
    // Waiting runs the event loop, which is what lets the completion arrive.
    QTRY_COMPARE(first->calls, 1);
    EXPECT_EQ(first->failure, std::nullopt);
    EXPECT_EQ(shown(), QStringLiteral("x.json"));
    ASSERT_EQ(loaded_.size(), 1u);
    ASSERT_TRUE(loaded_[0].code);
    EXPECT_TRUE(loaded_[0].code->text.contains(QStringLiteral("\"a\"")));
    EXPECT_FALSE(loaded_[0].jwtHeader || loaded_[0].jwtPayload);

    // A second request replaces the first preview; a failing third leaves it.
    const auto second = request(put("y.yaml", "a: 1\n"));
    QTRY_COMPARE(second->calls, 1);
    EXPECT_EQ(shown(), QStringLiteral("y.yaml"));
    const auto third = request(put("die.json", "{}"));
    QTRY_COMPARE(third->calls, 1);
    EXPECT_TRUE(third->failure);
    // The script leaves with exit code 3 for "die.json", so the request fails and the name
    // recorded last is still that of the second request.
    EXPECT_EQ(shown(), QStringLiteral("y.yaml"));
    // No completion came twice while the others ran.
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(loaded_.size(), 2u);
}

// The expected texts tell the causes apart: wrong kind, unreadable file, not a regular file, a
// builder that fails or writes nonsense, and one that runs past the limit. "quiet.json" closes its
// pipe early but keeps running, and is expected to end as a time-out and not as a failed build.
TEST_F(PreviewControllerTest, FailuresSayWhyAndShowNothing) {
    std::filesystem::create_directory(root_ / "folder.json");
    const struct {
        QString file;
        std::string failure;
    } cases[] = {
        {put("notes.txt", "{}"), "Tinkerdesk can't preview this kind of file."},
        // An unknown kind fails before any read: a missing file says the same.
        {path("gone.txt"), "Tinkerdesk can't preview this kind of file."},
        {path("gone.json"), FileAccess::errorText(ENOENT)},
        {path("folder.json"), "Only regular files can be previewed."},
        {put("die.json", "{}"), "Tinkerdesk couldn't build this preview."},
        {put("junk.json", "{}"), "Tinkerdesk couldn't build this preview."},
        {put("huge.json", "{}"), "Tinkerdesk couldn't build this preview."},
        {put("hang.json", "{}"), "Tinkerdesk took too long to build this preview."},
        {put("quiet.json", "{}"), "Tinkerdesk took too long to build this preview."},
    };
    // Each request finishes before the next one starts, so the two sleeping builders each cost
    // about the 400 ms limit set in SetUp.
    for (const auto& c : cases) {
        const auto r = request(c.file);
        QTRY_COMPARE(r->calls, 1);
        ASSERT_TRUE(r->failure) << c.file.toStdString();
        EXPECT_EQ(r->failure->toStdString(), c.failure) << c.file.toStdString();
    }
    EXPECT_TRUE(loaded_.empty());
}

// Starts the real builder directly, without the script, and hands the running process over. The
// controller must learn the file's name from that process, since no path is passed along with it.
TEST_F(PreviewControllerTest, AStartedBuilderIsAdopted) {
    const QString file = put("t.json", "[true]");
    auto started = PreviewBuildProcess::start(TINKERDESK_PREVIEW_BUILDER, file.toStdString(), QuickLookFileKind::json);
    int calls = 0;
    controller_->preparePreview(std::move(started), [&calls](const std::optional<QString>& failure) {
        EXPECT_EQ(failure, std::nullopt);
        ++calls;
    });
    QTRY_COMPARE(calls, 1);
    EXPECT_EQ(shown(), QStringLiteral("t.json"));
    // A builder that never started fails its request.
    auto missing = PreviewBuildProcess::start(root_ / "no-such-program", file.toStdString(), QuickLookFileKind::json);
    // With no program to run there can be no result, so await must report false.
    EXPECT_FALSE(missing.await(std::chrono::milliseconds(1000)));
}

TEST_F(PreviewControllerTest, TheBuilderInheritsOnlyItsPipe) {
    // A descriptor the viewer holds open across programs.
    const fs::path heldFile = fs::canonical(fs::path(put("held.txt", "x").toStdString()));
    // Opened without O_CLOEXEC, so a plain fork and exec would pass it on. The path was made
    // canonical because the script compares it with what readlink reports.
    const int held = ::open(heldFile.c_str(), O_RDONLY);
    // The builder's pipe sits on descriptor 3. A held file with that number would be replaced by
    // the pipe, and the test would prove nothing.
    ASSERT_GE(held, 4);
    ::setenv("LEAK_PATH", heldFile.c_str(), 1);
    const auto r = request(put("fds.json", "{}"));
    // The script exits with 3 after writing its answer, so this request fails by design; only its
    // completion is awaited.
    QTRY_COMPARE(r->calls, 1);
    ::close(held);
    std::ifstream answer(root_ / "fds.json.out");
    const std::string seen((std::istreambuf_iterator<char>(answer)), std::istreambuf_iterator<char>());
    // The first line says that no descriptor led to the held file, the second that descriptor 3
    // was open.
    EXPECT_EQ(seen, "closed\npipe\n");
}

// The script holds "wait.json" back until a ".go" file appears beside it, which fixes the order:
// the older request can't finish before the newer one has been shown.
TEST_F(PreviewControllerTest, ASlowRequestDoesNotCoverANewerOne) {
    const QString slow = put("wait.json", "[1]");
    const auto older = request(slow);
    const auto newer = request(put("n.json", "[2]"));
    QTRY_COMPARE(newer->calls, 1);
    EXPECT_EQ(shown(), QStringLiteral("n.json"));
    // Opening the stream creates the file, which is all the script looks for. It has to appear
    // within the 400 ms limit, or the older request would time out.
    std::ofstream(root_ / "wait.json.go") << "";
    QTRY_COMPARE(older->calls, 1);
    EXPECT_EQ(older->failure, std::nullopt);
    // The older request completes without a failure and yet its preview is dropped, so the list
    // still holds a single name.
    EXPECT_EQ(shownNames_, std::vector<QString>{QStringLiteral("n.json")});
    // A request made after both is shown again.
    const auto latest = request(slow);
    // The ".go" file is still there, so this time the script goes on to the real builder without
    // waiting.
    QTRY_COMPARE(latest->calls, 1);
    EXPECT_EQ(shown(), QStringLiteral("wait.json"));
}

}  // namespace
}  // namespace tinkerdesk
