// Files that are not what their names promise, as the user meets them: the
// previewer's window and controller with the real builder program, which
// reads each file under the sandbox. Whatever the file holds, the request
// ends (never a crash or a hang) in a preview that says what is wrong, or in
// the system's sentence when there is no file to read.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QByteArray>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../EventLoopWaits.h"
#include "PreviewExtension/Request/PreviewController.h"
#include "PreviewExtension/Views/CodeTextView.h"
#include "PreviewExtension/Views/PreviewViews.h"
#include "PreviewExtension/Views/PreviewWindow.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "VantrellUI/VantrellStartupReport.h"

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;
using Kind = QuickLookFileKind;

// A builder that waits for "FILE.go" before it runs the real one, so a test
// can change the file after its kind was taken and before it is read.
const char* const gatedBuilder = R"sh(#!/bin/sh
while [ ! -e "$1.go" ]; do sleep 0.01; done
exec "$REAL_BUILDER" "$@"
)sh";

// A file name of each kind.
const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::json: return "x.json";
        case Kind::jsonLines: return "x.jsonl";
        case Kind::geoJSON: return "x.geojson";
        case Kind::yaml: return "x.yaml";
        case Kind::certificate: return "x.pem";
        case Kind::jwt: return "x.jwt";
    }
    return "x";
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The previewer's window and controller, wired as the program wires them.
class PreviewBadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        controller_ = std::make_unique<PreviewController>(
            [this](const LoadedPreview& preview, const QString& file) { window_.showPreview(preview, file); });
        controller_->setBuilderProgram(TINKERDESK_PREVIEW_BUILDER);
        // What the builder makes of each file is the point here, not its
        // time limit: a sanitizer build parses 5 MB in well over the 10 s.
        controller_->setTimeLimit(std::chrono::minutes(3));
    }

    QString put(const std::string& name, std::string_view bytes) {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
        return QString::fromStdString((root_ / name).string());
    }

    struct Outcome {
        int calls = 0;
        std::optional<QString> failure;
    };
    // Asks for the file's preview, as the program does; a failure goes to
    // the window.
    std::shared_ptr<Outcome> request(const QString& file) {
        auto outcome = std::make_shared<Outcome>();
        controller_->preparePreview(file, [this, outcome, file](const std::optional<QString>& failure) {
            ++outcome->calls;
            outcome->failure = failure;
            if (failure) window_.showFailure(file, *failure);
        });
        return outcome;
    }

    QTemporaryDir dir_;
    fs::path root_;
    PreviewWindow window_{[] { return std::optional<QString>(); }};
    std::unique_ptr<PreviewController> controller_;
};

// The bytes of a file that is none of the kinds: a binary header with bytes
// that are no UTF-8, a brace and a bracket. Each bad byte is a sequence of
// its own, so it decodes to one replacement character.
constexpr char garbageBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe{[\"\x01: -\n";
const std::string garbage(garbageBytes, sizeof garbageBytes - 1);

TEST_F(PreviewBadInputTest, GarbageAndEmptyFilesOfEveryKindSayWhatIsWrong) {
    // What the window shows: code under the error strip, code alone (a YAML
    // file that does not parse is simply shown; JSON Lines without records
    // is an empty list of them), or the builder's failure text.
    enum class Shows { strip, code, failure };
    const struct {
        Kind kind;
        Shows garbage;
        Shows empty;
        std::string emptyChip;
    } cases[] = {
        {Kind::json, Shows::strip, Shows::strip, "JSON · 0 bytes"},
        {Kind::jsonLines, Shows::strip, Shows::code, "JSON Lines · 0 bytes · 0 records · 0 nodes"},
        {Kind::geoJSON, Shows::strip, Shows::strip, "GeoJSON · 0 bytes"},
        {Kind::yaml, Shows::code, Shows::code, "YAML · 0 bytes · 1 node"},  // an empty document is null
        {Kind::certificate, Shows::failure, Shows::failure, "Certificate · 0 bytes"},
        {Kind::jwt, Shows::failure, Shows::failure, "JWT · 0 bytes"},
    };
    for (const auto& c : cases) {
        for (const bool empty : {false, true}) {
            const std::string bytes = empty ? std::string() : garbage;
            const Shows shows = empty ? c.empty : c.garbage;
            SCOPED_TRACE(std::string(rawValue(c.kind)) + (empty ? " empty" : " garbage"));
            const QString file = put(nameOf(c.kind), bytes);
            const auto outcome = request(file);
            QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, 15000);
            // Content that is not what its kind promises is no failed request.
            EXPECT_EQ(outcome->failure, std::nullopt);
            QuickLookRootView* root = window_.rootView();
            ASSERT_TRUE(root);
            EXPECT_EQ(window_.windowTitle(), QString::fromUtf8(nameOf(c.kind)));
            // Only what was asked for, nothing cut, and nothing counted.
            const std::string chip = root->header()->chip()->chip().toStdString();
            const std::string sizeChip = std::string(label(c.kind)) + " · " + QuickLookPreview::byteCount(bytes.size());
            if (empty) {
                EXPECT_EQ(chip, c.emptyChip);
            } else if (c.kind != Kind::yaml) {  // a YAML parser may take the bytes as one text
                EXPECT_EQ(chip, sizeChip);
            }
            EXPECT_EQ(root->header()->truncatedNote(), nullptr);

            EXPECT_EQ(root->errorStrip() != nullptr, shows == Shows::strip);
            EXPECT_EQ(root->codeView() != nullptr, shows != Shows::failure);
            EXPECT_EQ(root->emptyPreview() != nullptr, shows == Shows::failure);
            if (root->errorStrip()) {
                // The located error: where the parser stopped, then why.
                const QString message = root->errorStrip()->messageLabel()->toolTip();
                EXPECT_TRUE(message.startsWith(QStringLiteral("Ln 1, Col "))) << message.toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral(" · "))) << message.toStdString();
            }
            if (root->codeView()) {  // the text as it is, bad bytes replaced
                EXPECT_EQ(root->codeView()->textView()->text(), QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
            }
            if (root->emptyPreview()) {
                // The engine's own words, the same as without the sandbox.
                const auto here = QuickLookPreview::build(bytesOf(bytes), std::int64_t(bytes.size()), c.kind,
                                                          std::chrono::system_clock::now());
                const auto* failure = std::get_if<QuickLookPreviewResult::Failure>(&here.body);
                ASSERT_TRUE(failure);
                EXPECT_FALSE(failure->text.empty());
                EXPECT_EQ(root->emptyPreview()->messageLabel()->text().toStdString(), failure->text);
            }
        }
    }
}

TEST_F(PreviewBadInputTest, TokensSayWhyTheyAreNone) {
    // The token engine's description is what the user reads.
    const struct {
        std::string content;
        std::string text;
    } cases[] = {
        {"", "A JWT has 3 dot-separated parts; found 1."},
        {garbage, "A JWT has 3 dot-separated parts; found 1."},
        {"a.b", "A JWT has 3 dot-separated parts; found 2."},
        {"!!.e30.", "The header is not valid Base64URL."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const auto outcome = request(put("t.jwt", c.content));
        QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, 15000);
        ASSERT_TRUE(window_.rootView() && window_.rootView()->emptyPreview());
        EXPECT_EQ(window_.rootView()->emptyPreview()->messageLabel()->text().toStdString(), c.text);
    }
}

// Exactly size bytes of the kind, valid all through, with count values
// (records, features or entries) written into countOut. Spaces fill the end.
std::string filled(Kind kind, std::size_t size, const std::string& certificate, std::int64_t& countOut) {
    std::string text;
    const auto finish = [&](std::string_view closer) {
        text += closer;
        EXPECT_LE(text.size(), size);
        text.resize(size, kind == Kind::jwt ? '\n' : ' ');
        return text;
    };
    std::int64_t count = 0;
    const std::size_t room = size - 64;
    switch (kind) {
        case Kind::json:
            text = "[1";
            for (count = 1; text.size() < room; ++count) text += ",1";
            countOut = count;
            return finish("]");
        case Kind::jsonLines:
            for (; text.size() < room; ++count) text += "1\n";
            countOut = count;
            return finish("");
        case Kind::geoJSON:
            text = R"({"type":"FeatureCollection","features":[{})";
            for (count = 1; text.size() < room; ++count) text += ",{}";
            countOut = count;
            return finish("]}");
        case Kind::yaml:
            for (; text.size() < room; ++count) text += "- 1\n";
            countOut = count;
            return finish("");
        case Kind::certificate:
            // Lines that are no certificate, then one: a head holds none.
            while (text.size() + certificate.size() < size - 64) text += "not a certificate\n";
            countOut = 1;
            return finish(certificate);
        case Kind::jwt: {
            // A token whose payload fills the file: its head has one dot.
            const std::string header = QByteArray(R"({"alg":"none"})").toBase64(QByteArray::Base64UrlEncoding |
                                                                               QByteArray::OmitTrailingEquals).toStdString();
            std::string payload = R"({"sub":"1","pad":")";
            const std::size_t payloadBytes = (size - header.size() - 16) / 4 * 3;
            payload.resize(payloadBytes - 2, 'x');
            payload += "\"}";
            text = header + "." +
                   QByteArray::fromStdString(payload)
                       .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                       .toStdString() +
                   ".";
            countOut = 1;
            return finish("");
        }
    }
    return text;
}

TEST_F(PreviewBadInputTest, FilesUpToTheLimitAreReadWholeAndLargerOnesByTheirHead) {
    const std::string certificate = readAll(TINKERDESK_PREVIEW_SOURCES "/../tests/fixtures/certificates/rsa.pem");
    ASSERT_FALSE(certificate.empty());
    const auto count = [](std::int64_t n, const char* noun) {
        return QuickLookPreview::groupedCount(n) + " " + noun + (n == 1 ? "" : "s");
    };
    for (const Kind kind : allQuickLookFileKinds()) {
        for (const std::size_t size : {std::size_t(5'000'000), std::size_t(5'000'001)}) {
            const bool whole = size == 5'000'000;
            SCOPED_TRACE(std::string(rawValue(kind)) + " of " + std::to_string(size) + " bytes");
            std::int64_t n = 0;
            const std::string bytes = filled(kind, size, certificate, n);
            ASSERT_EQ(bytes.size(), size);
            const auto outcome = request(put(nameOf(kind), bytes));
            // A 5 MB preview takes over half a minute under the sanitizers on a busy machine.
            QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, 120000);
            ASSERT_EQ(outcome->failure, std::nullopt);
            QuickLookRootView* root = window_.rootView();
            ASSERT_TRUE(root);
            const std::string chip = root->header()->chip()->chip().toStdString();
            const std::string start = std::string(label(kind)) + " · 5 MB";
            // The head is shown, never parsed, and says so.
            const std::string head = start + " · first 262 KB";
            switch (kind) {
                case Kind::json: EXPECT_EQ(chip, whole ? start + " · " + count(n + 1, "node") : head); break;
                case Kind::jsonLines:
                    EXPECT_EQ(chip, whole ? start + " · " + count(n, "record") + " · " + count(n, "node") : head);
                    break;
                case Kind::geoJSON:
                    EXPECT_EQ(chip, whole ? start + " · " + count(n, "feature") + " · " + count(n + 3, "node") : head);
                    break;
                case Kind::yaml: EXPECT_EQ(chip, whole ? start + " · " + count(n + 1, "node") : head); break;
                case Kind::certificate:
                    // The certificate at the end is found only in the whole file.
                    EXPECT_EQ(chip, start);
                    EXPECT_EQ(root->emptyPreview() == nullptr, whole);
                    break;
                case Kind::jwt:
                    // The token's head is no token.
                    EXPECT_EQ(chip, whole ? start + " · none" : start);
                    ASSERT_EQ(root->emptyPreview() == nullptr, whole);
                    if (!whole) {
                        EXPECT_EQ(root->emptyPreview()->messageLabel()->text(),
                                  QStringLiteral("A JWT has 3 dot-separated parts; found 2."));
                    } else {
                        // A payload of megabytes scrolls in a code view; the
                        // header stays a block.
                        const auto views = root->content()->findChildren<CodeTextView*>();
                        ASSERT_EQ(views.size(), 1);
                        EXPECT_EQ(views[0]->textView()->accessibleName(), QStringLiteral("JWT payload"));
                        const auto blocks = root->content()->findChildren<CodeBlock*>();
                        ASSERT_EQ(blocks.size(), 1);
                        EXPECT_EQ(blocks[0]->accessibleName(), QStringLiteral("JWT header"));
                    }
                    break;
            }
            if (root->codeView()) {
                EXPECT_EQ(root->errorStrip(), nullptr);
                // Every code preview of such a file is cut for the screen or
                // is a head, so the header offers the whole file.
                EXPECT_NE(root->header()->truncatedNote(), nullptr);
                const qsizetype shown = root->codeView()->textView()->text().size();
                if (whole) {
                    EXPECT_GT(shown, QuickLookPreview::maxDisplayLength - 100);
                } else {  // a head reindented is at most a few times longer
                    EXPECT_LT(shown, 4 * QuickLookPreview::truncatedHeadBytes);
                }
            }
            // Its frame draws.
            EXPECT_FALSE(window_.grab().isNull());
            std::filesystem::remove(root_ / nameOf(kind));
        }
    }
}

TEST_F(PreviewBadInputTest, AFileGoneBeforeItsReadIsTheSystemsSentence) {
    const fs::path gate = root_ / "gated-builder";
    std::ofstream(gate) << gatedBuilder;
    ::chmod(gate.c_str(), 0700);
    ::setenv("REAL_BUILDER", TINKERDESK_PREVIEW_BUILDER, 1);
    controller_->setBuilderProgram(gate);

    const struct {
        const char* name;
        // What happens to the file after its kind was taken.
        void (*change)(const fs::path& file);
        std::string sentence;
    } cases[] = {
        {"deleted.json", [](const fs::path& file) { fs::remove(file); }, FileAccess::errorText(ENOENT)},
        {"folder.yaml",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "Only regular files can be previewed."},
        {"fifo.pem",
         [](const fs::path& file) {
             fs::remove(file);
             ::mkfifo(file.c_str(), 0600);
         },
         "Only regular files can be previewed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = put(c.name, "{}");
        const auto outcome = request(file);
        c.change(root_ / c.name);
        std::ofstream(root_ / (std::string(c.name) + ".go")) << "";
        QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, 15000);
        ASSERT_TRUE(outcome->failure);
        EXPECT_EQ(outcome->failure->toStdString(), c.sentence);
        // With nothing shown yet, the window shows the name over the sentence.
        ASSERT_TRUE(window_.failureView());
        EXPECT_EQ(window_.failureView()->nameLabel()->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(window_.failureView()->sentenceLabel()->text().toStdString(), c.sentence);
        EXPECT_EQ(window_.rootView(), nullptr);
    }
}

TEST_F(PreviewBadInputTest, AOneLineYAMLOfFiveMegabytesScrollsSideways) {
    std::string yaml = "key: ";
    yaml.resize(5'000'000, 'v');
    const auto outcome = request(put("line.yaml", yaml));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, 15000);
    ASSERT_EQ(outcome->failure, std::nullopt);
    ASSERT_TRUE(window_.rootView() && window_.rootView()->codeView());
    CodeRunsView* view = window_.rootView()->codeView()->textView();
    // The one line is shown up to the screen's cut, unwrapped.
    EXPECT_EQ(view->text().size(), QuickLookPreview::maxDisplayLength);
    EXPECT_FALSE(view->text().contains(QLatin1Char('\n')));

    bool drawn = false;
    vantrell::whenFirstFrameDrawn(&window_, [&drawn] { drawn = true; });
    window_.show();
    QTRY_VERIFY_WITH_TIMEOUT(drawn, 15000);
    QScrollBar* sideways = view->horizontalScrollBar();
    EXPECT_GT(sideways->maximum(), view->viewport()->width());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    // Its far end draws too.
    sideways->setValue(sideways->maximum());
    EXPECT_EQ(sideways->value(), sideways->maximum());
    const QImage end = view->viewport()->grab().toImage();
    EXPECT_FALSE(end.isNull());
}

}  // namespace
}  // namespace tinkerdesk
