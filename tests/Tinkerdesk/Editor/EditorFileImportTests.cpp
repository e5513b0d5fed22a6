// The import checks through the file commands: what is refused or asked
// before anything is read, how files decode, and loading into an editor.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "../../EventLoopWaits.h"
#include "EditorFileTestPanels.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "TinkerdeskKit/Files/FileRouting.h"

namespace tinkerdesk {
namespace {

using testing::TestPanels;
using testing::writeFile;

constexpr int waitMs = 5000;

// A file of the size that reads as zeros, without writing them.
QString sparseFile(const QDir& dir, const QString& name, qint64 size) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.resize(size);
    return path;
}

struct ImportResult {
    bool finished = false;
    std::optional<Bytes> bytes;
};

ImportResult import(const QString& path, std::int64_t confirmAbove, std::int64_t limit) {
    ImportResult result;
    EditorFileCommands::importFile(path, confirmAbove, limit, [&result](std::optional<Bytes> bytes) {
        result.bytes = std::move(bytes);
        result.finished = true;
    });
    // A result that never comes shows as finished being false.
    (void)QTest::qWaitFor([&] { return result.finished; }, waitMs);
    return result;
}

std::optional<LoadedFile> read(const QString& path) {
    bool finished = false;
    std::optional<LoadedFile> loaded;
    EditorFileCommands::readFile(path, [&](std::optional<LoadedFile> file) {
        loaded = std::move(file);
        finished = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, waitMs));
    return loaded;
}

std::optional<EditorFileCommands::detail::EditorFile> readForEditor(const QString& path) {
    bool finished = false;
    std::optional<EditorFileCommands::detail::EditorFile> read;
    EditorFileCommands::detail::readEditorFile(path, [&](std::optional<EditorFileCommands::detail::EditorFile> file) {
        read = std::move(file);
        finished = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, waitMs));
    return read;
}

// The sizes around the threshold and the limit, scaled down so the files
// stay small: at most the threshold opens, above it asks, above the limit
// is refused without asking.
TEST(EditorFileImport, SizeVerdictsAtTheirBoundaries) {
    struct Case {
        qint64 size;
        bool asks;
        bool refused;
    };
    const Case cases[] = {{10, false, false}, {11, true, false}, {20, true, false}, {21, false, true}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        TestPanels panels;
        const QString path = writeFile(QDir(dir.path()), QStringLiteral("f%1.txt").arg(c.size), QByteArray(c.size, 'a'));
        const ImportResult result = import(path, 10, 20);
        ASSERT_TRUE(result.finished) << c.size;
        EXPECT_EQ(panels.questions.size(), c.asks ? 1u : 0u) << c.size;
        if (c.asks) {
            EXPECT_EQ(panels.questions[0].text, QStringLiteral("Open \u201Cf%1.txt\u201D?").arg(c.size));
            EXPECT_EQ(panels.questions[0].buttons, QStringList{QStringLiteral("Open")});
        }
        ASSERT_EQ(panels.alerts.size(), c.refused ? 1u : 0u) << c.size;
        if (c.refused) {
            EXPECT_EQ(panels.alerts[0].text, QStringLiteral("Can't open \u201Cf%1.txt\u201D").arg(c.size));
            EXPECT_FALSE(panels.alerts[0].informativeText.isEmpty());
        }
        EXPECT_EQ(result.bytes.has_value(), !c.refused) << c.size;
        if (result.bytes) {
            EXPECT_EQ(result.bytes->size(), static_cast<std::size_t>(c.size));
        }
    }
}

// The editor's own constants, on files that are never read: declining the
// question reads nothing, and a file past 256,000,000 bytes is refused at once.
TEST(EditorFileImport, EditorConstantsAskAndRefuseBeforeReading) {
    QTemporaryDir dir;
    {
        TestPanels panels;
        panels.confirms = false;
        const QString big = sparseFile(QDir(dir.path()), QStringLiteral("big.log"), EditorFileCommands::hardLimit);
        EXPECT_FALSE(read(big).has_value());
        ASSERT_EQ(panels.questions.size(), 1u);
        EXPECT_EQ(panels.questions[0].text, QStringLiteral("Open \u201Cbig.log\u201D?"));
        EXPECT_TRUE(panels.alerts.empty());
    }
    {
        TestPanels panels;
        const QString huge = sparseFile(QDir(dir.path()), QStringLiteral("huge.log"), EditorFileCommands::hardLimit + 1);
        EXPECT_FALSE(read(huge).has_value());
        EXPECT_TRUE(panels.questions.empty());
        ASSERT_EQ(panels.alerts.size(), 1u);
        EXPECT_EQ(panels.alerts[0].text, QStringLiteral("Can't open \u201Chuge.log\u201D"));
    }
}

// What is not a readable regular file is refused with its own message, and
// a named pipe without a writer never blocks the open.
TEST(EditorFileImport, RefusesFoldersPipesAndVanishedFiles) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("folder")), root.filePath(QStringLiteral("link"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);

    struct Case {
        QString name;
        QString text;
        QString informative;  // empty: the system's own sentence
    };
    const Case cases[] = {
        {QStringLiteral("folder"), QStringLiteral("\u201Cfolder\u201D is a folder"), QStringLiteral("Choose a file instead.")},
        {QStringLiteral("link"), QStringLiteral("\u201Clink\u201D is a folder"), QStringLiteral("Choose a file instead.")},
        {QStringLiteral("pipe"), QStringLiteral("Can't open \u201Cpipe\u201D"),
         QStringLiteral("It isn't a regular file (a pipe, socket or device).")},
        {QStringLiteral("gone.txt"), QStringLiteral("Can't open \u201Cgone.txt\u201D"), {}},
    };
    for (const Case& c : cases) {
        TestPanels panels;
        EXPECT_FALSE(read(root.filePath(c.name)).has_value()) << c.name.toStdString();
        ASSERT_EQ(panels.alerts.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(panels.alerts[0].text, c.text);
        if (c.informative.isEmpty()) {
            EXPECT_FALSE(panels.alerts[0].informativeText.isEmpty());
        } else {
            EXPECT_EQ(panels.alerts[0].informativeText, c.informative);
        }
        EXPECT_TRUE(panels.questions.empty());
    }
}

TEST(EditorFileImport, DecodesTextInItsEncodingAndRecognisesBinaryKinds) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    struct Case {
        QString name;
        QByteArray bytes;
        std::optional<FileImport::Encoding> encoding;  // nullopt: not text
        QString text;
        // What an editor is given, when it is not the text: a UTF-8 file
        // keeps its bytes, its mark too.
        std::optional<QString> editorText = std::nullopt;
    };
    const Case cases[] = {
        {QStringLiteral("plain.txt"), QByteArray("caf\xC3\xA9"), FileImport::Encoding::utf8, QStringLiteral("caf\u00E9")},
        {QStringLiteral("wide.txt"), QByteArray("\xFF\xFE" "h\0i\0", 6), FileImport::Encoding::utf16LittleEndian,
         QStringLiteral("hi")},
        {QStringLiteral("old.txt"), QByteArray("caf\xE9 \x93quoted\x94"), FileImport::Encoding::windows1252,
         QStringLiteral("caf\u00E9 \u201Cquoted\u201D")},
        {QStringLiteral("marked.json"), QByteArray("\xEF\xBB\xBF{}"), FileImport::Encoding::utf8, QStringLiteral("{}"),
         QStringLiteral("\uFEFF{}")},
        {QStringLiteral("marked twice.txt"), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"), FileImport::Encoding::utf8, QString(),
         QStringLiteral("\uFEFF\uFEFF")},
        {QStringLiteral("data.gz"), QByteArray("\x1F\x8B\x08\x00\x00\x00", 6), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        TestPanels panels;
        const std::optional<LoadedFile> loaded = read(writeFile(root, c.name, c.bytes));
        ASSERT_TRUE(loaded.has_value()) << c.name.toStdString();
        EXPECT_EQ(loaded->data.size(), static_cast<std::size_t>(c.bytes.size()));
        const auto* text = std::get_if<FileImport::TextContent>(&loaded->content);
        EXPECT_EQ(text != nullptr, c.encoding.has_value()) << c.name.toStdString();
        if (text && c.encoding) {
            EXPECT_EQ(text->encoding, *c.encoding) << c.name.toStdString();
            EXPECT_EQ(QString::fromStdString(text->text), c.text) << c.name.toStdString();
        }
        // Read for an editor, a text comes converted, and its file keeps
        // nothing of its size; data that is not text keeps its bytes.
        const auto forEditor = readForEditor(root.filePath(c.name));
        ASSERT_TRUE(forEditor.has_value()) << c.name.toStdString();
        EXPECT_EQ(forEditor->text, c.encoding ? std::optional<QString>(c.editorText.value_or(c.text)) : std::nullopt)
            << c.name.toStdString();
        EXPECT_EQ(forEditor->file.content.index(), loaded->content.index()) << c.name.toStdString();
        EXPECT_EQ(forEditor->file.data.size(), c.encoding ? 0u : static_cast<std::size_t>(c.bytes.size()));
        if (c.encoding) {
            EXPECT_EQ(forEditor->file.data.capacity(), 0u);
        }
        if (const auto* kept = std::get_if<FileImport::TextContent>(&forEditor->file.content)) {
            EXPECT_TRUE(kept->text.empty());
            EXPECT_EQ(kept->text.capacity(), std::string().capacity()) << "its storage is released, not kept";
            EXPECT_EQ(kept->encoding, *c.encoding);
        }
        EXPECT_TRUE(panels.alerts.empty());
    }
}

// Lets an open that is under way finish: the model shows its tool once
// more when the text has been put in.
void settle() { finishBackgroundWork(); }

class EditorFileLoading : public ::testing::Test {
protected:
    void SetUp() override {
        EditorSettings::resetSharedForTesting();
        EditorSettings::shared().clearRecentFiles();
        navigatorOf(sharedAppModel()).navigateHome();
    }
    QTemporaryDir dir;
    TestPanels panels;
};

TEST_F(EditorFileLoading, TextReplacesTheEditorsTextAndIsNotedAsRecent) {
    EditorTextView editor;
    editor.setPlainText(QStringLiteral("old text"));
    const QString path = writeFile(QDir(dir.path()), QStringLiteral("notes.txt"), "new\ntext");
    bool finished = false;
    EditorFileCommands::loadFile(
        path, [&editor](const QString& text) { editor.replaceAllText(text); }, std::nullopt, [&] { finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, waitMs));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("new\ntext"));
    EXPECT_EQ(editor.textCursor().position(), 0);
    // One step back gives the former text.
    editor.undo();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("old text"));
    ASSERT_FALSE(EditorSettings::shared().recentFiles().isEmpty());
    EXPECT_EQ(EditorSettings::shared().recentFiles().front(), QUrl::fromLocalFile(path));
}

TEST_F(EditorFileLoading, BinaryDataGoesToTheReceivingToolOrIsOfferedLeavingTheEditorAlone) {
    // A DER certificate: the certificate tool's own editor opens it there,
    // any other editor asks which tool should take it.
    QByteArray der("\x30\x82\x01\x0A", 4);
    der.append(QByteArray(266, '\x01'));
    const QString path = writeFile(QDir(dir.path()), QStringLiteral("site.der"), der);
    for (const std::optional<Tool> receiver : {std::optional<Tool>(Tool::certificate), std::optional<Tool>(Tool::json)}) {
        panels.questions.clear();
        settle();
        navigatorOf(sharedAppModel()).navigateHome();
        QString received = QStringLiteral("unchanged");
        bool finished = false;
        EditorFileCommands::loadFile(
            path, [&received](const QString& text) { received = text; }, receiver, [&] { finished = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, waitMs));
        EXPECT_EQ(received, QStringLiteral("unchanged"));
        if (receiver == Tool::certificate) {
            EXPECT_TRUE(panels.questions.empty());
            EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::certificate);
        } else {
            ASSERT_EQ(panels.questions.size(), 1u);
            EXPECT_EQ(panels.questions[0].text, QStringLiteral("\u201Csite.der\u201D isn't a text file"));
            EXPECT_EQ(panels.questions[0].buttons.size(), 2);
            EXPECT_EQ(sessionOf(sharedAppModel()).selection(), std::nullopt);
        }
    }
    // Bytes that are not text are not recent files of an editor.
    EXPECT_TRUE(EditorSettings::shared().recentFiles().isEmpty());
}

TEST_F(EditorFileLoading, ChosenFileLoadsIntoTheEditorAndCancellingDoesNothing) {
    EditorTextView editor;
    editor.setPlainText(QStringLiteral("before"));
    EditorFileCommands::loadIntoEditor(&editor);  // cancelled: no file chosen
    EXPECT_EQ(panels.chooseFileCount, 1);
    settle();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("before"));

    panels.chosenFile = writeFile(QDir(dir.path()), QStringLiteral("chosen.json"), "{\"a\": 1}");
    EditorFileCommands::loadIntoEditor(&editor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.toPlainText() == QStringLiteral("{\"a\": 1}"); }, waitMs));
    EXPECT_TRUE(panels.alerts.empty());
}

TEST_F(EditorFileLoading, AnEditorGoneBeforeItsFileArrivesReceivesNothing) {
    auto* editor = new EditorTextView;
    panels.chosenFile = writeFile(QDir(dir.path()), QStringLiteral("late.txt"), "late");
    EditorFileCommands::loadIntoEditor(editor);
    delete editor;
    // The read still finishes and is noted; nothing touches the deleted editor.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !EditorSettings::shared().recentFiles().isEmpty(); }, waitMs));
}

}  // namespace
}  // namespace tinkerdesk
