// The model's rows for the YAML and JSON-to-types tools: their inputs in
// the registry, the YAML detection, opening YAML with a text and the YAML
// sample.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "../AppModelTestSupport.h"
#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/JSONTypes/JSONTypesState.h"
#include "Tinkerdesk/YAML/YAMLState.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Catalog/ToolSamples.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

TEST(YAMLModelRows, TheRegistryReadsAndWritesBothToolsMainText) {
    ModelEnvironment env;
    auto model = env.makeModel();
    JSONTypesState& jsonTypes = stateOf<JSONTypesState>(*model, Tool::jsonTypes);
    YAMLState& yaml = stateOf<YAMLState>(*model, Tool::yaml);
    for (Tool tool : {Tool::yaml, Tool::jsonTypes}) {
        EXPECT_TRUE(ToolInputRegistry::hasInput(tool)) << rawValue(tool);
        EXPECT_EQ(model->input(tool), QString()) << rawValue(tool);
    }
    // Made after the first reads, so it counts only the write below. A single signal shows that
    // the text was set once and not also announced by the model.
    QSignalSpy yamlChanges(&yaml, &YAMLState::changed);
    model->setInput(QStringLiteral("a: 1"), Tool::yaml);
    EXPECT_EQ(yaml.input(), QStringLiteral("a: 1"));
    EXPECT_EQ(yamlChanges.count(), 1) << "through the state's setter";
    model->setInput(QStringLiteral("{\"id\": 1}"), Tool::jsonTypes);
    EXPECT_EQ(jsonTypes.input(), QStringLiteral("{\"id\": 1}"));
    // The types tool has a second text, the root name, which must not come back as the tool's
    // input.
    jsonTypes.setRootName(QStringLiteral("User"));
    EXPECT_EQ(model->input(Tool::jsonTypes), QStringLiteral("{\"id\": 1}")) << "the sample, not the root name";
}

TEST(YAMLModelRows, AYAMLDetectionConvertsToJSONWhateverTheDirectionWas) {
    ModelEnvironment env;
    auto model = env.makeModel();
    YAMLState& yaml = stateOf<YAMLState>(*model, Tool::yaml);
    // Starts from the opposite direction, so the detection has to change it.
    yaml.setDirection(YAMLDirection::jsonToYAML);
    std::vector<YAMLDirection> directionWhenTextChanged;
    // Notes the direction each time the state reports a change with text in it; a signal for the
    // direction alone comes while the input is still empty and is skipped. Were the text written
    // first, the first entry would be jsonToYAML and listeners would convert the YAML the wrong
    // way.
    QObject::connect(&yaml, &YAMLState::changed, [&] {
        if (!yaml.input().isEmpty()) directionWhenTextChanged.push_back(yaml.direction());
    });
    model->apply(Detection(DetectionKind::yaml, Tool::yaml, 0.9, "because", "name: demo\nport: 80"));
    EXPECT_EQ(yaml.direction(), YAMLDirection::yamlToJSON);
    EXPECT_EQ(yaml.input(), QStringLiteral("name: demo\nport: 80"));
    ASSERT_EQ(directionWhenTextChanged.size(), 1u);
    EXPECT_EQ(directionWhenTextChanged.front(), YAMLDirection::yamlToJSON) << "the direction is set before the text";
    EXPECT_EQ(model->selection(), Tool::yaml);
}

TEST(YAMLModelRows, OpeningYAMLWithATextChoosesTheDirectionFromTheJSONTest) {
    // In each case the direction before is the opposite of the one expected, so leaving it alone
    // can't pass. The last text is 2,000,001 characters and not JSON, yet counts as JSON: past the
    // size limit the opening bracket decides without a parse.
    const struct {
        const char* name;
        QString text;
        YAMLDirection before;
        YAMLDirection expected;
    } cases[] = {
        {"valid JSON after blanks", QStringLiteral("  [1, 2]"), YAMLDirection::yamlToJSON, YAMLDirection::jsonToYAML},
        {"a bracket that is not JSON", QStringLiteral("  [1, 2"), YAMLDirection::jsonToYAML,
         YAMLDirection::yamlToJSON},
        {"YAML", QStringLiteral("a: [1, 2]"), YAMLDirection::jsonToYAML, YAMLDirection::yamlToJSON},
        {"too large to check", QStringLiteral("[") + QString(2'000'000, QLatin1Char('x')), YAMLDirection::yamlToJSON,
         YAMLDirection::jsonToYAML},
    };
    for (const auto& c : cases) {
        // A new model for each case, so no text or direction carries over.
        ModelEnvironment env;
        auto model = env.makeModel();
        YAMLState& yaml = stateOf<YAMLState>(*model, Tool::yaml);
        yaml.setDirection(c.before);
        model->open(Tool::yaml, c.text, false);
        // Waits for the length, so the test holds whether open() writes the text at once or later
        // from the event loop.
        QTRY_COMPARE(yaml.input().size(), c.text.size());
        EXPECT_EQ(yaml.input(), c.text) << c.name << ": the text is written unchanged";
        EXPECT_EQ(yaml.direction(), c.expected) << c.name;
        EXPECT_EQ(model->selection(), Tool::yaml) << c.name;
    }
}

TEST(YAMLModelRows, TheYAMLSampleConvertsToJSONAndKeepsTheIndents) {
    ModelEnvironment env;
    auto model = env.makeModel();
    YAMLState& yaml = stateOf<YAMLState>(*model, Tool::yaml);
    // The sample must turn the direction round, since its text is YAML, but the two indents are
    // the user's choice and have to survive loading.
    yaml.setDirection(YAMLDirection::jsonToYAML);
    yaml.setYAMLIndent(4);
    yaml.setJSONIndent(JSONIndent::tab);
    loadSample(*model, Tool::yaml);
    EXPECT_EQ(yaml.direction(), YAMLDirection::yamlToJSON);
    // The sample is built from its bytes and their length, so it needn't end in a null.
    EXPECT_EQ(yaml.input(), QString::fromUtf8(ToolSamples::yaml().data(), qsizetype(ToolSamples::yaml().size())));
    EXPECT_EQ(yaml.yamlIndent(), 4);
    EXPECT_EQ(yaml.jsonIndent(), JSONIndent::tab);

    loadSample(*model, Tool::jsonTypes);
    EXPECT_TRUE(stateOf<JSONTypesState>(*model, Tool::jsonTypes).input().startsWith(QStringLiteral("{\"id\":42")));
}

}  // namespace
}  // namespace tinkerdesk
