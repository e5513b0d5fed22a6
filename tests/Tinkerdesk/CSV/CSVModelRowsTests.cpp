// How the rest of the application puts text into the CSV tool: detections,
// opening it with a text, and its sample, each choosing the direction first.

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "../AppModelTestSupport.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/CSV/CSVState.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// The directions the state went through while its text was not empty: a
// text read the wrong way first would show here.
std::vector<CSVDirection> directionsWithText(AppModel& model, std::function<void()> action) {
    std::vector<CSVDirection> seen;
    CSVState& csv = stateOf<CSVState>(model, Tool::csv);
    // The lambda runs on every changed signal and skips those where the text is still empty. A
    // direction is added only when it differs from the last one noted, so several signals under
    // one direction leave a single entry.
    const auto connection = QObject::connect(&csv, &CSVState::changed, [&] {
        if (!csv.input().isEmpty() && (seen.empty() || seen.back() != csv.direction()))
            seen.push_back(csv.direction());
    });
    action();
    // The lambda holds references to this function's locals while the state lives on in the model,
    // so the connection has to end before the return.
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
        // Starting from each direction covers both paths: the direction has to flip, or it is
        // already right and only the text changes.
        for (const CSVDirection before : allCSVDirections) {
            ModelEnvironment env;
            auto model = env.makeModel();
            CSVState& csv = stateOf<CSVState>(*model, Tool::csv);
            csv.setDirection(before);
            const auto seen = directionsWithText(*model, [&] {
                model->apply(Detection(c.kind, Tool::csv, 0.9, "because", c.text));
            });
            // A single entry proves the order. Had the CSV text arrived while the state still read
            // JSON, the list would be jsonToCSV, then csvToJSON.
            EXPECT_EQ(seen, std::vector<CSVDirection>{c.direction}) << c.text;
            EXPECT_EQ(csv.input(), QString::fromUtf8(c.text));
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
        CSVState& csv = stateOf<CSVState>(*model, Tool::csv);
        // Open starts from another text and the opposite direction, so neither check below can
        // pass on a value left as it was. The empty case must also replace "before".
        csv.setInput(QStringLiteral("before"));
        csv.setDirection(c.direction == CSVDirection::csvToJSON ? CSVDirection::jsonToCSV : CSVDirection::csvToJSON);
        model->open(Tool::csv, QString::fromUtf8(c.text), false);
        EXPECT_EQ(model->selection(), Tool::csv);
        // The text may arrive after open returns, so this polls while events run, and the
        // direction is checked only once the text is there.
        QTRY_COMPARE(csv.input(), QString::fromUtf8(c.text));
        EXPECT_EQ(csv.direction(), c.direction) << c.text;
    }
}

TEST(CSVModelRows, TheSampleIsReadAsCSV) {
    ModelEnvironment env;
    auto model = env.makeModel();
    CSVState& csv = stateOf<CSVState>(*model, Tool::csv);
    csv.setDirection(CSVDirection::jsonToCSV);
    csv.setDelimiter(CSVDelimiter::pipe);
    const std::optional<ToolSample> ready = sample(Tool::csv);
    // Stops the test when there is no sample, since ready is dereferenced below.
    ASSERT_TRUE(ready);
    const auto seen = directionsWithText(*model, [&] { loadSample(*model, Tool::csv); });
    EXPECT_EQ(seen, std::vector<CSVDirection>{CSVDirection::csvToJSON});
    EXPECT_EQ(csv.input().toStdString(), ready->input);
    EXPECT_EQ(csv.delimiter(), CSVDelimiter::pipe) << "other options keep their values";
    EXPECT_EQ(model->input(Tool::csv), csv.input());
}

}  // namespace
}  // namespace tinkerdesk
