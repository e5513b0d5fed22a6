// The editor's own context-menu items and their states, and files dropped
// on editors.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "EditorFileTestPanels.h"
#include "Tinkerdesk/Editor/EditorMenuTarget.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk {
namespace {

using testing::TestPanels;
using testing::writeFile;

// A copy of what a test checks of a menu entry; the QAction itself is gone once items() returns.
struct MenuItem {
    QString title;
    bool enabled;
    bool checked;
};

// Builds the menu afresh and returns a snapshot, so a test that changes the view has to call this
// again to see the new states. Separators are listed as "-", which lets the order and the grouping
// be compared as plain titles.
std::vector<MenuItem> items(EditorTextView& view) {
    EditorMenuTarget target(&view);
    QMenu menu;
    // Stands for the entries a menu already has when the target adds its own, so the tests can see
    // on which side of them the new ones go.
    menu.addAction(QStringLiteral("Inherited"));
    target.addItems(&menu);
    std::vector<MenuItem> found;
    for (QAction* action : menu.actions())
        found.push_back({action->isSeparator() ? QStringLiteral("-") : action->text(), action->isEnabled(),
                         action->isChecked()});
    return found;
}

QStringList titles(const std::vector<MenuItem>& found) {
    QStringList list;
    for (const MenuItem& item : found) list << item.title;
    return list;
}

// Returns a pointer into `found`, which must outlive its use, or null when no entry has the title.
// The titles are compared whole, including the ellipsis character.
const MenuItem* item(const std::vector<MenuItem>& found, const QString& title) {
    for (const MenuItem& each : found)
        if (each.title == title) return &each;
    return nullptr;
}

class EditorContextMenu : public ::testing::Test {
protected:
    // The toggles write to settings shared by the process, so each test starts from a reset.
    void SetUp() override { EditorSettings::resetSharedForTesting(); }
    // Records what the target asks of the file panels; the tests read the suggested name and the
    // number of file choices from it.
    TestPanels panels;
};

TEST_F(EditorContextMenu, ItemsComeFirstAndOpenFileOnlyForEditableViews) {
    EditorTextView input;
    EXPECT_EQ(titles(items(input)),
              (QStringList{QStringLiteral("Open File\u2026"), QStringLiteral("Save As\u2026"),
                           QStringLiteral("Open in Default App"), QStringLiteral("-"), QStringLiteral("Wrap Lines"),
                           QStringLiteral("Show Line Numbers"), QStringLiteral("-"), QStringLiteral("Inherited")}));
    EditorTextView output;
    output.setReadOnly(true);
    // A null item means the entry is left out for a read-only view, not merely disabled.
    EXPECT_EQ(item(items(output), QStringLiteral("Open File\u2026")), nullptr);
}

TEST_F(EditorContextMenu, SavingNeedsTextAndTheSwitchesShowTheViewsState) {
    EditorTextView view;
    // The two switches are set to opposite values, so a mix-up of one with the other would show.
    view.setWrapsLines(false);
    view.setShowsLineNumbers(true);
    auto found = items(view);
    EXPECT_FALSE(item(found, QStringLiteral("Save As\u2026"))->enabled);
    EXPECT_FALSE(item(found, QStringLiteral("Open in Default App"))->enabled);
    EXPECT_FALSE(item(found, QStringLiteral("Wrap Lines"))->checked);
    EXPECT_TRUE(item(found, QStringLiteral("Show Line Numbers"))->checked);
    view.setPlainText(QStringLiteral("text"));
    found = items(view);
    EXPECT_TRUE(item(found, QStringLiteral("Save As\u2026"))->enabled);
    EXPECT_TRUE(item(found, QStringLiteral("Open in Default App"))->enabled);
}

TEST_F(EditorContextMenu, SwitchesActOnThisPaneAndAreStoredAsItsOverride) {
    EditorTextView view;
    view.setPaneKey(QStringLiteral("json/JSON input"));
    // Each switch starts at the opposite of what is expected below, so a toggle that did nothing
    // would fail.
    view.setWrapsLines(true);
    view.setShowsLineNumbers(false);
    EditorMenuTarget target(&view);
    target.toggleWrap();
    target.toggleLineNumbers();
    EXPECT_FALSE(view.wrapsLines());
    EXPECT_TRUE(view.showsLineNumbers());
    const EditorSettings& settings = EditorSettings::shared();
    EXPECT_EQ(settings.wrapOverrides().at(QStringLiteral("json/JSON input")), false);
    EXPECT_EQ(settings.lineNumberOverrides().at(QStringLiteral("json/JSON input")), true);
}

TEST_F(EditorContextMenu, SaveAsOffersTheSuggestedName) {
    EditorTextView view;
    // The language is what the expected name's extension reflects: json gives "input.json".
    view.setLanguage(SyntaxLanguage::json);
    view.setPlainText(QStringLiteral("{}"));
    EditorMenuTarget target(&view);
    target.saveAs();
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("input.json"));
}

TEST_F(EditorContextMenu, ATargetWhoseViewIsGoneDoesNothing) {
    auto* view = new EditorTextView;
    view->setPlainText(QStringLiteral("text"));
    EditorMenuTarget target(view);
    // A QObject deletes its children, and this target lives on the stack. Detaching it first keeps
    // the view's deletion from taking the target along.
    target.setParent(nullptr);
    delete view;
    EXPECT_FALSE(target.isEnabled(EditorMenuTarget::Item::saveAs));
    EXPECT_FALSE(target.isEnabled(EditorMenuTarget::Item::toggleWrap));
    target.saveAs();
    target.toggleWrap();
    target.openFile();
    // The calls must end before a panel is reached: no name was suggested and no file was asked
    // for.
    EXPECT_TRUE(panels.saveSuggestedName.isEmpty());
    EXPECT_EQ(panels.chooseFileCount, 0);
}

// Drag events as the window system delivers them, to the view's viewport.
class EditorFileDrop : public EditorContextMenu {
protected:
    // The caller owns the data and must keep it until its last event is sent, as the events hold
    // just a pointer to it.
    std::unique_ptr<QMimeData> fileData(const QString& path) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(path)});
        return data;
    }

    // Returns whether the view took the drag. A test sends this before drop(), in the order of a
    // real drag.
    bool enter(EditorTextView& view, const QMimeData* data) {
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        return event.isAccepted();
    }

    bool drop(EditorTextView& view, const QMimeData* data) {
        QDropEvent event(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        return event.isAccepted();
    }

    // One directory per test, removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(EditorFileDrop, FileDroppedOnAnEditableEditorReplacesItsText) {
    EditorTextView view;
    view.setPlainText(QStringLiteral("before"));
    view.resize(300, 200);
    const auto data = fileData(writeFile(QDir(dir.path()), QStringLiteral("dropped.txt"), "dropped text"));
    EXPECT_TRUE(enter(view, data.get()));
    EXPECT_TRUE(view.dropHighlighted());
    EXPECT_TRUE(drop(view, data.get()));
    EXPECT_FALSE(view.dropHighlighted());
    // The file's text may arrive after the drop has returned, so the test runs the event loop
    // until it shows, for five seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.toPlainText() == QStringLiteral("dropped text"); }, 5000));
    EXPECT_EQ(view.textCursor().position(), 0);
    // A single undo must bring the old text back, so the replacement has to be one step in the
    // view's history.
    view.undo();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("before"));
}

TEST_F(EditorFileDrop, ReadOnlyEditorRefusesAFileWithoutAFrame) {
    EditorTextView view;
    view.setReadOnly(true);
    view.setPlainText(QStringLiteral("output"));
    view.resize(300, 200);
    const auto data = fileData(writeFile(QDir(dir.path()), QStringLiteral("dropped.txt"), "dropped text"));
    EXPECT_FALSE(enter(view, data.get()));
    EXPECT_FALSE(view.dropHighlighted());
    // The drop is sent although the enter was refused, to check that the view turns it down on its
    // own account too.
    EXPECT_FALSE(drop(view, data.get()));
    // Lets a load that was started by mistake run to its end, so that it would be seen in the text
    // checked next.
    finishBackgroundWork();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("output"));
}

TEST_F(EditorFileDrop, LeavingClearsTheFrame) {
    EditorTextView view;
    view.resize(300, 200);
    const auto data = fileData(writeFile(QDir(dir.path()), QStringLiteral("a.txt"), "a"));
    enter(view, data.get());
    // Without a frame to begin with, the last check would pass even if leaving did nothing.
    ASSERT_TRUE(view.dropHighlighted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(view.viewport(), &leave);
    EXPECT_FALSE(view.dropHighlighted());
}

}  // namespace
}  // namespace tinkerdesk
