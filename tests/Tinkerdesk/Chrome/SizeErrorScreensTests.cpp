// The size refusal names no place in the input: the screens that show it
// show no "Ln" chip over the input, no mark on its first line and no
// location in the status line, while a located error keeps all three.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ErrorPlace.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/DataPack/DataPackConverter.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"
#include "TinkerdeskKit/XML/XMLTool.h"
#include "TinkerdeskKit/JSON/JSONFormatter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

const QString sizeMessage = QStringLiteral("Input is 66 MB \u2014 the limit for live conversion is 64 MB.");

TEST(ErrorPlace, TheSizeRefusalHasNoPlaceAndOtherErrorsKeepTheirs) {
    struct Case {
        std::string message;
        bool located;
    };
    const std::vector<Case> cases = {
        {*ToolLimits::tooLargeMessage(std::string(2'000'001, 'x'), ToolLimits::liveInputBytes), false},
        {sizeMessage.toStdString(), false},
        // With the hash tool's advice after it.
        {sizeMessage.toStdString() + " Switch to File to hash large data.", false},
        {"Unexpected character \u201C}\u201D.", true},
        {"Input is not valid JSON.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const SourceError error{c.message, 1, 1};
        EXPECT_EQ(pointsAtPlace(error), c.located);
        const StatusLineContent content =
            statusLineContent(StatusLineValues{.ok = {}, .error = error, .errorText = {}, .trailing = {}});
        EXPECT_EQ(content.kind, c.located ? StatusLineContent::Kind::locatedError : StatusLineContent::Kind::error);
        EXPECT_EQ(content.location, c.located ? QStringLiteral("Ln 1, Col 1") : QString());
        EXPECT_EQ(content.text, QString::fromStdString(c.message));
        EXPECT_EQ(content.accessibleLabel,
                  (c.located ? QStringLiteral("Error at line 1, column 1: ") : QStringLiteral("Error: ")) +
                      QString::fromStdString(c.message));
    }
}

// A text of about `bytes` UTF-8 bytes made of `chunk` repeated.
QString repeatedTo(const QString& chunk, std::int64_t bytes) {
    return chunk.repeated(qsizetype(bytes / chunk.size() + 1));
}

TEST(SizeErrorScreens, ShowTheLimitMessageWithoutAPlace) {
    struct Case {
        Tool tool;
        QString chunk;
        std::int64_t limit;
        // The oversized text goes into the screen's second input (CSV
        // Merge's Table B), the first holding a table that parses.
        bool second = false;
        // The other input's text, where the screen reads nothing without it
        // (JSON Schema Validator's schema).
        QString other = {};
    };
    const QString csv = QStringLiteral("id,name,stars\n1,\"Ada\",5\n");
    const QString json = QStringLiteral("{\"a\": [1, 2, 3]}\n");
    std::vector<Case> cases = {
        {Tool::json, json, JSONFormatter::maxInputBytes},
        {Tool::jsonPatch, json, ToolLimits::liveInputBytes},
        {Tool::jsonTable, QStringLiteral("[{\"a\": 1, \"b\": \"two\"}]\n"), ToolLimits::liveInputBytes},
    };
    // The JSON pack's screens, a data pack converter, the text pack and the
    // core formatters that refuse a text by its size.
    for (Tool tool : {Tool::jsonFlatten, Tool::jsonMerge, Tool::jsonSchema, Tool::jsonStringify, Tool::jsonLines})
        cases.push_back({tool, json, JSONPackJSON::inputLimit});
    cases.push_back({Tool::jsonSchemaValidate, json, JSONPackJSON::inputLimit, false, QStringLiteral("{}")});
    cases.push_back({Tool::jsonToon, json, DataPackConverter::inputLimit});
    cases.push_back({Tool::linePrefix, QStringLiteral("a few words\n"), TextPackLimits::maxBytes});
    cases.push_back({Tool::yaml, QStringLiteral("key: value\n"), ToolLimits::liveInputBytes});
    cases.push_back({Tool::xml, QStringLiteral("<a>1</a>\n"), XMLTool::formatLimitBytes});
    cases.push_back({Tool::jsonTypes, json, ToolLimits::liveInputBytes});
    for (Tool tool : {Tool::csvColumns, Tool::csvDedupe, Tool::csvMerge, Tool::csvPivot, Tool::csvSplit, Tool::csvStats,
                      Tool::csvToSQL, Tool::csvValidate, Tool::csvSortFilter})
        cases.push_back({tool, csv, CSVPackParser::maxInputBytes});
    cases.push_back({Tool::csvMerge, csv, CSVPackParser::maxInputBytes, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.tool)) + (c.second ? " (second input)" : ""));
        testing::RoutedScreen<QWidget> routed(c.tool);
        ASSERT_NE(routed.widget, nullptr);
        routed.widget->resize(900, 600);
        testing::showWithFirstFrameParts(routed.widget.get());
        if (c.second) {
            ToolInputRegistry::write(*routed.model, c.tool, csv);
            packStates(*routed.model).state(c.tool).setSecondary(repeatedTo(c.chunk, c.limit + 1'000'000));
        } else {
            if (!c.other.isEmpty()) packStates(*routed.model).state(c.tool).setSecondary(c.other);
            ToolInputRegistry::write(*routed.model, c.tool, repeatedTo(c.chunk, c.limit + 1'000'000));
        }
        // A text this long waits for the typing to pause before it is read.
        const QString limitText = QStringLiteral(" \u2014 the limit for live conversion is ");
        // Where the screen shows the message: its status line, or a list of
        // issues; each as it reads.
        const auto shownAt = [&] {
            std::vector<QString> texts;
            for (const StatusLine* status : routed.widget->findChildren<StatusLine*>())
                if (status->content().text.contains(limitText))
                    texts.push_back(status->content().location + QLatin1Char(' ') + status->content().text);
            for (const OutputPane* pane : routed.widget->findChildren<OutputPane*>())
                if (pane->error() && pane->error()->contains(limitText)) texts.push_back(*pane->error());
            for (const QAbstractItemView* list : routed.widget->findChildren<QAbstractItemView*>()) {
                const QAbstractItemModel* model = list->model();
                for (int row = 0; model && row < model->rowCount(); ++row) {
                    const QString text = model->index(row, 0).data().toString();
                    if (text.contains(limitText)) texts.push_back(text);
                }
            }
            return texts;
        };
        QElapsedTimer waited;
        waited.start();
        while (shownAt().empty() && waited.elapsed() < 30000) {
            finishBackgroundWork();
            testing::settleLive();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        const std::vector<QString> shown = shownAt();
        ASSERT_FALSE(shown.empty()) << "the screen never shows the limit message";
        for (const QString& text : shown)
            EXPECT_FALSE(text.contains(QStringLiteral("Ln "))) << "it points at a place: " << text.toStdString();
        for (const StatusLine* status : routed.widget->findChildren<StatusLine*>())
            EXPECT_NE(status->content().kind, StatusLineContent::Kind::locatedError)
                << status->content().text.toStdString();
        for (const ErrorBadge* badge : routed.widget->findChildren<ErrorBadge*>())
            EXPECT_FALSE(badge->isVisibleTo(routed.widget.get())) << "a chip shows " << badge->text().toStdString();
        for (const CodeEditor* editor : routed.widget->findChildren<CodeEditor*>())
            EXPECT_FALSE(editor->config().errorLocation.has_value()) << "an editor marks line 1";
        // The screen lets the text go before the next case makes another.
        ToolInputRegistry::write(*routed.model, c.tool, QString());
        if (c.second || !c.other.isEmpty()) packStates(*routed.model).state(c.tool).setSecondary(QString());
        testing::settleLive();
    }
}

}  // namespace
}  // namespace tinkerdesk
