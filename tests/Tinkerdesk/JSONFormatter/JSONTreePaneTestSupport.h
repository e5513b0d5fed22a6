#pragma once
// What the tree browser's tests share: a tree model searching on its own pool
// (without a typing delay unless one is asked for), settings in a temporary
// file, a driver that records what the model asks of the outline, an outline
// shown in a window of its own with helpers that read its rows by index path,
// and two small documents.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tinkerdesk/JSONFormatter/JSONOutlineView.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::treetests {

inline JSONValue parsedJSON(std::string_view text) {
    auto result = JSONTool::parse(text);
    EXPECT_TRUE(result.has_value()) << text;
    return result.has_value() ? *result : JSONValue();
}

inline constexpr const char* bookstore =
    R"({"store":{"book":[{"title":"Sayings of the Century","price":8.95},)"
    R"({"title":"Sword of Honour","price":12.99}],"open":true},"first name":"Ada","tags":["x","y"]})";

// A mixed document: nested objects, arrays of scalars and containers, every
// scalar kind.
inline constexpr const char* mixedDocument =
    R"({"name":"Tinkerdesk","version":3,"stable":true,"notes":null,)"
    R"("authors":[{"name":"Ada","languages":["en","fr"]},{"name":"Álvaro","languages":[]}],)"
    R"("build":{"flags":["-O2","-g"],"targets":{"linux":"amd64"}}})";

// Records what the model asks of the outline.
class RecordingDriver final : public QObject, public JSONOutlineDriver {
public:
    void reload() override { calls.push_back("reload"); }
    void refreshVisibleRows() override { calls.push_back("refresh"); }
    void reveal(const JSONIndexPath& path) override {
        calls.push_back("reveal");
        revealed.push_back(path);
    }
    void expandAll() override { calls.push_back("expandAll"); }
    void collapseAll() override { calls.push_back("collapseAll"); }
    void focusOutline() override { calls.push_back("focus"); }

    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    void clear() {
        calls.clear();
        revealed.clear();
    }

    std::vector<std::string> calls;
    std::vector<JSONIndexPath> revealed;
};

struct TreeFixture {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    LiveComputePool pool;
    JSONTreeModel tree;

    // typingDelay: how long a search started by typing in a large document
    // waits.
    explicit TreeFixture(std::chrono::milliseconds typingDelay = std::chrono::milliseconds(0))
        : tree(pool, typingDelay) {}
    TreeFixture(const TreeFixture&) = delete;
    TreeFixture& operator=(const TreeFixture&) = delete;
    ~TreeFixture() {
        tree.setDriver(nullptr);
        pool.waitForDone();
    }

    // Feeds a document (counting its nodes unless a count is given) and waits
    // for the search it starts.
    void feed(std::string_view text, std::optional<std::int64_t> nodeCount = std::nullopt) {
        const JSONValue value = parsedJSON(text);
        tree.update(value, nodeCount.value_or(static_cast<std::int64_t>(value.nodeCount())), false);
        settle();
    }
    void settle() { QTRY_VERIFY(!tree.searching()); }
};

// An outline over the fixture's model, in a window of its own.
struct OutlineFixture : TreeFixture {
    // Made after the tree model, so it goes first.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    JSONOutlineView* view = nullptr;

    explicit OutlineFixture(bool shown = true) {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new JSONOutlineView(tree, *defaults, window.get());
        layout->addWidget(view);
        window->resize(820, 420);
        if (shown) {
            window->show();
            window->activateWindow();
            view->setFocus();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
    }
    ~OutlineFixture() { window.reset(); }

    JSONOutlineItemModel& items() const { return *view->itemModel(); }
    QModelIndex row(const JSONIndexPath& path) const { return items().index(path); }
    bool expanded(const JSONIndexPath& path) const { return view->isExpanded(row(path)); }

    // The rows on screen, top to bottom, as their key labels indented by two
    // spaces per level.
    QStringList rows() const {
        QStringList labels;
        for (QModelIndex index = items().index(0, 0); index.isValid(); index = view->indexBelow(index)) {
            labels << QString(2 * items().level(index), QLatin1Char(' ')) + index.data().toString();
        }
        return labels;
    }

    std::optional<JSONIndexPath> selectedPath() const { return items().path(view->selectedRow()); }

    // Selects a row as a click would: through the view's selection model.
    void click(const JSONIndexPath& path) {
        view->selectionModel()->setCurrentIndex(row(path),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

}  // namespace tinkerdesk::treetests
