/*
 * Checks that a tool's text can be read and written knowing only the tool, and that it lands in
 * the very state object the tool's own getters show. Most tests make a ModelEnvironment, take an
 * owned model from it, write through the registry and compare with the state or with a read back.
 * The environment is declared before its models, so it is destroyed after them. The remaining
 * tests cover tools that take no text, the choice of a detection's target, which needs no model,
 * and the object that announces a change of input.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Base64Image/Base64ImageState.h"
#include "Tinkerdesk/CSV/CSVState.h"
#include "Tinkerdesk/Certificate/CertificateState.h"
#include "Tinkerdesk/Color/ColorState.h"
#include "Tinkerdesk/Cron/CronState.h"
#include "Tinkerdesk/Curl/CurlState.h"
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewState.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/JSONPack/JSONPatchState.h"
#include "Tinkerdesk/JSONTable/JSONTableState.h"
#include "Tinkerdesk/Lines/LinesState.h"
#include "Tinkerdesk/MarkupCode/MarkupCodeState.h"
#include "Tinkerdesk/Permissions/PermissionsState.h"
#include "Tinkerdesk/QR/QRState.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/TextCase/TextCaseState.h"
#include "Tinkerdesk/URL/URLState.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;
using ToolInputRegistry::DetectionTarget;

// Finds the tool by its spec instead of naming one, so the test that uses it follows the packs as
// they change. The result is nullopt when every pack tool takes an input, and the caller then
// tests only the tools it names itself.
std::optional<Tool> packToolWithoutInput() {
    for (const Tool tool : ToolPacks::tools())
        if (!packSpec(tool)->hasInput) return tool;
    return std::nullopt;
}

TEST(ToolInputRegistry, APackToolsInputIsItsTextStateMadeOnFirstRead) {
    ModelEnvironment env;
    auto model = env.makeOwnedModel();
    // existingState looks a state up without making it, so this check has to stand before the
    // read, which makes the state.
    EXPECT_EQ(packStates(*model).existingState(Tool::slugify), nullptr);
    const std::optional<QString> before = ToolInputRegistry::read(*model, Tool::slugify);
    // Stops the test here on nullopt, because the next line dereferences the optional.
    ASSERT_TRUE(before.has_value()) << "a never-opened pack tool reads as empty, not as having no input";
    EXPECT_TRUE(before->isEmpty());
    ASSERT_NE(packStates(*model).existingState(Tool::slugify), nullptr);

    // The spy is attached after the first read and before the write, so its count covers the write
    // alone and not the making of the state.
    QSignalSpy changes(&packStates(*model).state(Tool::slugify), &PackToolState::changed);
    ToolInputRegistry::write(*model, Tool::slugify, QStringLiteral("Hello World"));
    EXPECT_EQ(changes.count(), 1) << "the write goes through the state's setter";
    EXPECT_EQ(packStates(*model).state(Tool::slugify).input(), QStringLiteral("Hello World"));
    // A pack tool also has a secondary text, and a write of the input must leave it as it was.
    EXPECT_TRUE(packStates(*model).state(Tool::slugify).secondary().isEmpty());
}

TEST(ToolInputRegistry, TheJSONToolsInputIsItsStatesInput) {
    ModelEnvironment env;
    auto model = env.makeOwnedModel();
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::json));
    // An optional without a value never equals a QString, so this one comparison checks both that
    // the tool has an input and that the input is empty.
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::json), QString());

    QSignalSpy changes(&stateOf<JSONState>(*model, Tool::json), &JSONState::changed);
    ToolInputRegistry::write(*model, Tool::json, QStringLiteral("{\"a\": 1}"));
    EXPECT_EQ(changes.count(), 1) << "the write goes through the state's setter";
    EXPECT_EQ(stateOf<JSONState>(*model, Tool::json).input(), QStringLiteral("{\"a\": 1}"));
    // Two braces, two quotes, the letter, the colon, the space and the digit make 8 bytes.
    EXPECT_EQ(stateOf<JSONState>(*model, Tool::json).inputSize(), 8u);

    // Goes the other way round: the state is changed directly and the registry must see it. A
    // registry that kept a copy of the last write would still answer with the JSON text above.
    stateOf<JSONState>(*model, Tool::json).setInput(QStringLiteral("typed"));
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::json), QStringLiteral("typed"));
}

TEST(ToolInputRegistry, TheCompareToolsInputIsItsDocument) {
    ModelEnvironment env;
    auto model = env.makeOwnedModel();
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::jsonPatch));
    // The tool holds three texts. The write must fill the left one and leave the right one and the
    // patch empty, which the lines below check one by one.
    ToolInputRegistry::write(*model, Tool::jsonPatch, QStringLiteral("{\"a\": 1}"));
    EXPECT_EQ(stateOf<JSONPatchState>(*model, Tool::jsonPatch).left(), QStringLiteral("{\"a\": 1}"));
    EXPECT_TRUE(stateOf<JSONPatchState>(*model, Tool::jsonPatch).right().isEmpty());
    EXPECT_TRUE(stateOf<JSONPatchState>(*model, Tool::jsonPatch).patch().isEmpty());
    stateOf<JSONPatchState>(*model, Tool::jsonPatch).setLeft(QStringLiteral("[]"));
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::jsonPatch), QStringLiteral("[]"));
}

TEST(ToolInputRegistry, TheTextToolsInputsAreTheirMainTexts) {
    using Read = std::function<QString(AppModel&)>;
    // Each row reads the text straight from the tool's state, without the registry, so a write and
    // a read that went wrong in the same way could not agree with each other and pass. Two rows
    // differ from the plain input(): regex is held in its subject and diff in its left text.
    const struct {
        Tool tool;
        Read held;
    } cases[] = {
        {Tool::base64, [](AppModel& m) { return stateOf<Base64State>(m, Tool::base64).input(); }},
        {Tool::url, [](AppModel& m) { return stateOf<URLState>(m, Tool::url).input(); }},
        {Tool::regex, [](AppModel& m) { return stateOf<RegexState>(m, Tool::regex).subject(); }},
        {Tool::diff, [](AppModel& m) { return stateOf<DiffState>(m, Tool::diff).left(); }},
        {Tool::html, [](AppModel& m) { return stateOf<HTMLState>(m, Tool::html).input(); }},
        {Tool::textCase, [](AppModel& m) { return stateOf<TextCaseState>(m, Tool::textCase).input(); }},
        {Tool::lines, [](AppModel& m) { return stateOf<LinesState>(m, Tool::lines).input(); }},
        {Tool::color, [](AppModel& m) { return stateOf<ColorState>(m, Tool::color).input(); }},
        {Tool::cron, [](AppModel& m) { return stateOf<CronState>(m, Tool::cron).input(); }},
        {Tool::escape, [](AppModel& m) { return stateOf<EscapeState>(m, Tool::escape).input(); }},
        {Tool::gzip, [](AppModel& m) { return stateOf<GzipState>(m, Tool::gzip).input(); }},
        {Tool::jsonTable, [](AppModel& m) { return stateOf<JSONTableState>(m, Tool::jsonTable).input(); }},
        {Tool::hex, [](AppModel& m) { return stateOf<HexState>(m, Tool::hex).input(); }},
        {Tool::base64Image, [](AppModel& m) { return stateOf<Base64ImageState>(m, Tool::base64Image).input(); }},
        {Tool::markupToCode, [](AppModel& m) { return stateOf<MarkupCodeState>(m, Tool::markupToCode).input(); }},
        {Tool::curl, [](AppModel& m) { return stateOf<CurlState>(m, Tool::curl).input(); }},
        {Tool::htmlPreview, [](AppModel& m) { return stateOf<HTMLPreviewState>(m, Tool::htmlPreview).input(); }},
        {Tool::csv, [](AppModel& m) { return stateOf<CSVState>(m, Tool::csv).input(); }},
        {Tool::qrCode, [](AppModel& m) { return stateOf<QRState>(m, Tool::qrCode).input(); }},
        {Tool::certificate, [](AppModel& m) { return stateOf<CertificateState>(m, Tool::certificate).input(); }},
        {Tool::permissions, [](AppModel& m) { return stateOf<PermissionsState>(m, Tool::permissions).input(); }},
    };
    for (const auto& c : cases) {
        // Every row writes the same word, so each gets a model of its own. With a shared model, a
        // write that reached the wrong tool's state could make a later row pass.
        ModelEnvironment env;
        auto model = env.makeOwnedModel();
        EXPECT_TRUE(ToolInputRegistry::hasInput(c.tool)) << rawValue(c.tool);
        ToolInputRegistry::write(*model, c.tool, QStringLiteral("written"));
        EXPECT_EQ(c.held(*model), QStringLiteral("written")) << rawValue(c.tool);
        EXPECT_EQ(ToolInputRegistry::read(*model, c.tool), QStringLiteral("written")) << rawValue(c.tool);
    }
    // The tools with more than one text need a second look: the write must not have spilled into
    // the other one. The regex pattern stays at its sample and the right side of the diff stays
    // empty.
    ModelEnvironment env;
    auto model = env.makeOwnedModel();
    ToolInputRegistry::write(*model, Tool::regex, QStringLiteral("subject"));
    EXPECT_EQ(stateOf<RegexState>(*model, Tool::regex).pattern(), RegexState::samplePattern) << "the pattern is not the input";
    ToolInputRegistry::write(*model, Tool::diff, QStringLiteral("left"));
    EXPECT_TRUE(stateOf<DiffState>(*model, Tool::diff).right().isEmpty());
}

TEST(ToolInputRegistry, ACertificateWriteStartsAgainAtTheFirstCertificate) {
    ModelEnvironment env;
    auto model = env.makeOwnedModel();
    // Asks for a selection other than 0 before the write. On a new model the check below could
    // otherwise pass without any reset.
    stateOf<CertificateState>(*model, Tool::certificate).setSelected(2);
    ToolInputRegistry::write(*model, Tool::certificate, QStringLiteral("-----BEGIN CERTIFICATE-----"));
    EXPECT_EQ(stateOf<CertificateState>(*model, Tool::certificate).selected(), 0);
}

TEST(ToolInputRegistry, ToolsWithoutAnInputReadNothingAndIgnoreWrites) {
    ModelEnvironment env;
    auto model = env.makeOwnedModel();
    // These two are named outright; a pack tool is added when one without an input exists, so that
    // both kinds of tool are covered.
    std::vector<Tool> tools = {Tool::lorem, Tool::password};
    if (const auto generator = packToolWithoutInput()) tools.push_back(*generator);
    for (const Tool tool : tools) {
        // The write comes first, so the read that follows shows that the text was dropped and not
        // merely that nothing had been there.
        ToolInputRegistry::write(*model, tool, QStringLiteral("ignored"));
        EXPECT_EQ(ToolInputRegistry::read(*model, tool), std::nullopt) << rawValue(tool);
        EXPECT_FALSE(ToolInputRegistry::hasInput(tool)) << rawValue(tool);
        if (isPackTool(tool)) {
            // Even after a write and a read no state has been made, unlike slugify above, where
            // the first read makes one.
            EXPECT_EQ(packStates(*model).existingState(tool), nullptr) << rawValue(tool);
        }
    }
}

TEST(ToolInputRegistry, InputsAreTheModelsOwn) {
    ModelEnvironment env;
    auto shared = env.makeOwnedModel();
    // Both models come from the same environment, so the separation checked here is that of the
    // models and not of their surroundings.
    auto window = env.makeOwnedModel();
    ToolInputRegistry::write(*window, Tool::morse, QStringLiteral("window text"));
    EXPECT_EQ(ToolInputRegistry::read(*shared, Tool::morse), QString());
    EXPECT_EQ(ToolInputRegistry::read(*window, Tool::morse), QStringLiteral("window text"));
}

TEST(ToolInputRegistry, DetectionTargetsFollowTheKindBeforeTheTool) {
    // The kind decides in most rows, whatever the tool: a hexNumber found for csv still goes to
    // numberBaseHex. The tool matters where one kind has several uses. A gzip detection goes to
    // gzipDecode for the gzip tool but to jsonToCSV for csv, and json goes to jsonToCSV for csv
    // but to toolInput for the json tool. Pairs with no special target, such as morse, end at
    // toolInput.
    const struct {
        DetectionKind kind;
        Tool tool;
        DetectionTarget expected;
    } cases[] = {
        {DetectionKind::hexNumber, Tool::csv, DetectionTarget::numberBaseHex},
        {DetectionKind::binaryNumber, Tool::numberBase, DetectionTarget::numberBaseBinary},
        {DetectionKind::plainNumber, Tool::timestamp, DetectionTarget::numberBaseDecimal},
        {DetectionKind::percentEncoded, Tool::url, DetectionTarget::urlDecode},
        {DetectionKind::url, Tool::csv, DetectionTarget::urlDecode},
        {DetectionKind::htmlEntities, Tool::html, DetectionTarget::htmlDecode},
        {DetectionKind::base64, Tool::base64, DetectionTarget::base64Decode},
        {DetectionKind::yaml, Tool::csv, DetectionTarget::yamlToJSON},
        {DetectionKind::csv, Tool::csv, DetectionTarget::csvToJSON},
        {DetectionKind::json, Tool::csv, DetectionTarget::jsonToCSV},
        {DetectionKind::gzip, Tool::csv, DetectionTarget::jsonToCSV},
        {DetectionKind::gzip, Tool::gzip, DetectionTarget::gzipDecode},
        {DetectionKind::htmlDocument, Tool::web, DetectionTarget::webHTML},
        {DetectionKind::css, Tool::web, DetectionTarget::webCSS},
        {DetectionKind::javascript, Tool::web, DetectionTarget::webJavaScript},
        {DetectionKind::hexText, Tool::hex, DetectionTarget::hexDecode},
        {DetectionKind::escaped, Tool::escape, DetectionTarget::escapeDecode},
        {DetectionKind::qrImage, Tool::qrCode, DetectionTarget::qrReader},
        {DetectionKind::jsonString, Tool::jsonStringify, DetectionTarget::jsonStringifyParse},
        {DetectionKind::jsonString, Tool::json, DetectionTarget::toolInput},
        {DetectionKind::json, Tool::json, DetectionTarget::toolInput},
        {DetectionKind::morse, Tool::morse, DetectionTarget::toolInput},
    };
    for (const auto& c : cases) {
        // The last three arguments are the same in every row, so only the kind and the tool can
        // account for different targets.
        const Detection detection(c.kind, c.tool, 0.9, "", "text");
        EXPECT_EQ(ToolInputRegistry::detectionTarget(detection), c.expected)
            << rawValue(c.kind) << " for " << rawValue(c.tool);
    }
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// The history watches each tool through the object the registry names: a
// write of the tool's input must be announced by exactly that object.
TEST(ToolInputRegistry, EveryToolsTextIsAnnouncedByItsSource) {
    testing::ModelEnvironment env;
    auto model = env.makeOwnedModel();
    for (const Tool tool : allTools()) {
        QObject* source = ToolInputRegistry::source(*model, tool);
        // uuid is set apart by name: its source must be null whatever hasInput says of it, so a
        // caller has to be ready for a null source and cannot rely on hasInput alone.
        if (!ToolInputRegistry::hasInput(tool) || tool == Tool::uuid) {
            EXPECT_EQ(source, nullptr) << rawValue(tool);
            continue;
        }
        ASSERT_NE(source, nullptr) << rawValue(tool);
        // The source is known only as a QObject, so the signal has to be given by name and is
        // looked up at run time. A class without changed() yields an invalid spy, which the next
        // line reports instead of a puzzling count of 0.
        QSignalSpy changes(source, SIGNAL(changed()));
        ASSERT_TRUE(changes.isValid()) << rawValue(tool);
        // One model serves the whole loop, and the tool's number makes each text different: the
        // tool with value 3 is given "written 3".
        ToolInputRegistry::write(*model, tool, QStringLiteral("written %1").arg(static_cast<int>(tool)));
        // At least one announcement is required, not exactly one as in the slugify and JSON tests.
        EXPECT_GE(changes.count(), 1) << rawValue(tool);
    }
}

}  // namespace
}  // namespace tinkerdesk
