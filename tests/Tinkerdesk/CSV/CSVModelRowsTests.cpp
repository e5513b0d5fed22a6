// How the rest of the application puts text into the CSV tool: detections,
// opening it with a text, and its sample, each choosing the direction first.

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "../AppModelTestSupport.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/CSV/CSVState.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// The directions the state went through while its text was not empty: a
// text read the wrong way first would show here.
std::vector<CSVDirection> directionsWithText(AppModel& model, std::function<void()> action) {
    std::vector<CSVDirection> seen;
    const auto connection = QObject::connect(&model.csv(), &CSVState::changed, [&] {
        if (!model.csv().input().isEmpty() && (seen.empty() || seen.back() != model.csv().direction()))
            seen.push_back(model.csv().direction());
    });
    action();
    QObject::disconnect(connection);
    return seen;
}

TEST(CSVModelRows, ADetectionSetsTheDirectionByItsKindBeforeTheText) {
    const struct {
        DetectionKind kind;
        const char* text;
        CSVDirection direction;
    } cases[] = {
        {DetectionKind::csv, "a,b\n1,2\n", CSVDirection::csvToJSON},
        {DetectionKind::json, "[{\"a\":1}]", CSVDirection::jsonToCSV},
        // Any other kind that names the tool reads JSON too.
        {DetectionKind::jsonString, "\"[1]\"", CSVDirection::jsonToCSV},
    };
    for (const auto& c : cases) {
        for (const CSVDirection before : allCSVDirections) {
            ModelEnvironment env;
            auto model = env.makeModel();
            model->csv().setDirection(before);
            const auto seen = directionsWithText(*model, [&] {
                model->apply(Detection(c.kind, Tool::csv, 0.9, "because", c.text));
            });
            EXPECT_EQ(seen, std::vector<CSVDirection>{c.direction}) << c.text;
            EXPECT_EQ(model->csv().input(), QString::fromUtf8(c.text));
            EXPECT_EQ(model->selection(), Tool::csv);
        }
    }
}

TEST(CSVModelRows, OpeningReadsJSONWhenTheTextOpensLikeJSON) {
    const struct {
        const char* text;
        CSVDirection direction;
    } cases[] = {
        {"a,b\n1,2\n", CSVDirection::csvToJSON},
        {"  \n\t[1, 2]", CSVDirection::jsonToCSV},
        // Not valid JSON, but it opens like JSON.
        {"{\"a\": ", CSVDirection::jsonToCSV},
        {"", CSVDirection::csvToJSON},
    };
    for (const auto& c : cases) {
        ModelEnvironment env;
        auto model = env.makeModel();
        model->csv().setInput(QStringLiteral("before"));
        model->csv().setDirection(c.direction == CSVDirection::csvToJSON ? CSVDirection::jsonToCSV
                                                                         : CSVDirection::csvToJSON);
        model->open(Tool::csv, QString::fromUtf8(c.text), false);
        EXPECT_EQ(model->selection(), Tool::csv);
        QTRY_COMPARE(model->csv().input(), QString::fromUtf8(c.text));
        EXPECT_EQ(model->csv().direction(), c.direction) << c.text;
    }
}

TEST(CSVModelRows, TheSampleIsReadAsCSV) {
    ModelEnvironment env;
    auto model = env.makeModel();
    model->csv().setDirection(CSVDirection::jsonToCSV);
    model->csv().setDelimiter(CSVDelimiter::pipe);
    const std::optional<ToolSample> ready = sample(Tool::csv);
    ASSERT_TRUE(ready);
    const auto seen = directionsWithText(*model, [&] { loadSample(*model, Tool::csv); });
    EXPECT_EQ(seen, std::vector<CSVDirection>{CSVDirection::csvToJSON});
    EXPECT_EQ(model->csv().input().toStdString(), ready->input);
    EXPECT_EQ(model->csv().delimiter(), CSVDelimiter::pipe) << "other options keep their values";
    EXPECT_EQ(model->input(Tool::csv), model->csv().input());
}

}  // namespace
}  // namespace tinkerdesk
