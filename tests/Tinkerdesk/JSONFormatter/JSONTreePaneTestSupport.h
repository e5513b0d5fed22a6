#pragma once
// What the tree pane and bar tests share: a tree model searching on its own
// pool without a typing delay, settings in a temporary file, and a small
// bookstore document.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <string_view>

#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "Tinkerdesk/ToolStates/LiveCompute.h"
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

struct TreeFixture {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    LiveComputePool pool;
    JSONTreeModel tree{pool, std::chrono::milliseconds(0)};

    ~TreeFixture() {
        tree.setDriver(nullptr);
        pool.waitForDone();
    }

    void feed(std::string_view text) {
        const JSONValue value = parsedJSON(text);
        tree.update(value, static_cast<std::int64_t>(value.nodeCount()), false);
        settle();
    }
    void settle() { QTRY_VERIFY(!tree.searching()); }
};

}  // namespace tinkerdesk::treetests
