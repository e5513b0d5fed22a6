#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppModelTestSupport.h"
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

std::optional<Tool> packToolWithoutInput() {
    for (const Tool tool : ToolPacks::tools())
        if (!packSpec(tool)->hasInput) return tool;
    return std::nullopt;
}

TEST(ToolInputRegistry, APackToolsInputIsItsTextStateMadeOnFirstRead) {
    ModelEnvironment env;
    auto model = env.makeModel();
    EXPECT_EQ(model->packs().existingState(Tool::slugify), nullptr);
    const std::optional<QString> before = model->input(Tool::slugify);
    ASSERT_TRUE(before.has_value()) << "a never-opened pack tool reads as empty, not as having no input";
    EXPECT_TRUE(before->isEmpty());
    ASSERT_NE(model->packs().existingState(Tool::slugify), nullptr);

    QSignalSpy changes(&model->packs().state(Tool::slugify), &PackToolState::changed);
    model->setInput(QStringLiteral("Hello World"), Tool::slugify);
    EXPECT_EQ(changes.count(), 1) << "the write goes through the state's setter";
    EXPECT_EQ(model->packs().state(Tool::slugify).input(), QStringLiteral("Hello World"));
    EXPECT_TRUE(model->packs().state(Tool::slugify).secondary().isEmpty());
}

TEST(ToolInputRegistry, TheJSONToolsInputIsItsStatesInput) {
    ModelEnvironment env;
    auto model = env.makeModel();
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::json));
    EXPECT_EQ(model->input(Tool::json), QString());

    QSignalSpy changes(&model->json(), &JSONState::changed);
    model->setInput(QStringLiteral("{\"a\": 1}"), Tool::json);
    EXPECT_EQ(changes.count(), 1) << "the write goes through the state's setter";
    EXPECT_EQ(model->json().input(), QStringLiteral("{\"a\": 1}"));
    EXPECT_EQ(model->json().inputSize(), 8u);

    model->json().setInput(QStringLiteral("typed"));
    EXPECT_EQ(model->input(Tool::json), QStringLiteral("typed"));
}

TEST(ToolInputRegistry, TheCompareToolsInputIsItsDocument) {
    ModelEnvironment env;
    auto model = env.makeModel();
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::jsonPatch));
    model->setInput(QStringLiteral("{\"a\": 1}"), Tool::jsonPatch);
    EXPECT_EQ(model->jsonPatch().left(), QStringLiteral("{\"a\": 1}"));
    EXPECT_TRUE(model->jsonPatch().right().isEmpty());
    EXPECT_TRUE(model->jsonPatch().patch().isEmpty());
    model->jsonPatch().setLeft(QStringLiteral("[]"));
    EXPECT_EQ(model->input(Tool::jsonPatch), QStringLiteral("[]"));
}

TEST(ToolInputRegistry, TheTextToolsInputsAreTheirMainTexts) {
    using Read = std::function<QString(AppModel&)>;
    const struct {
        Tool tool;
        Read held;
    } cases[] = {
        {Tool::base64, [](AppModel& m) { return m.base64().input(); }},
        {Tool::url, [](AppModel& m) { return m.url().input(); }},
        {Tool::regex, [](AppModel& m) { return m.regex().subject(); }},
        {Tool::diff, [](AppModel& m) { return m.diff().left(); }},
        {Tool::html, [](AppModel& m) { return m.html().input(); }},
        {Tool::textCase, [](AppModel& m) { return m.textCase().input(); }},
        {Tool::lines, [](AppModel& m) { return m.lines().input(); }},
        {Tool::color, [](AppModel& m) { return m.color().input(); }},
        {Tool::cron, [](AppModel& m) { return m.cron().input(); }},
        {Tool::escape, [](AppModel& m) { return m.escape().input(); }},
        {Tool::gzip, [](AppModel& m) { return m.gzip().input(); }},
        {Tool::jsonTable, [](AppModel& m) { return m.jsonTable().input(); }},
        {Tool::hex, [](AppModel& m) { return m.hex().input(); }},
        {Tool::base64Image, [](AppModel& m) { return m.base64Image().input(); }},
        {Tool::markupToCode, [](AppModel& m) { return m.markupCode().input(); }},
        {Tool::curl, [](AppModel& m) { return m.curl().input(); }},
        {Tool::htmlPreview, [](AppModel& m) { return m.htmlPreview().input(); }},
        {Tool::csv, [](AppModel& m) { return m.csv().input(); }},
        {Tool::qrCode, [](AppModel& m) { return m.qr().input(); }},
        {Tool::certificate, [](AppModel& m) { return m.certificate().input(); }},
        {Tool::permissions, [](AppModel& m) { return m.permissions().input(); }},
    };
    for (const auto& c : cases) {
        ModelEnvironment env;
        auto model = env.makeModel();
        EXPECT_TRUE(ToolInputRegistry::hasInput(c.tool)) << rawValue(c.tool);
        model->setInput(QStringLiteral("written"), c.tool);
        EXPECT_EQ(c.held(*model), QStringLiteral("written")) << rawValue(c.tool);
        EXPECT_EQ(model->input(c.tool), QStringLiteral("written")) << rawValue(c.tool);
    }
    ModelEnvironment env;
    auto model = env.makeModel();
    model->setInput(QStringLiteral("subject"), Tool::regex);
    EXPECT_EQ(model->regex().pattern(), RegexState::samplePattern) << "the pattern is not the input";
    model->setInput(QStringLiteral("left"), Tool::diff);
    EXPECT_TRUE(model->diff().right().isEmpty());
}

TEST(ToolInputRegistry, ACertificateWriteStartsAgainAtTheFirstCertificate) {
    ModelEnvironment env;
    auto model = env.makeModel();
    model->certificate().setSelected(2);
    model->setInput(QStringLiteral("-----BEGIN CERTIFICATE-----"), Tool::certificate);
    EXPECT_EQ(model->certificate().selected(), 0);
}

TEST(ToolInputRegistry, ToolsWithoutAnInputReadNothingAndIgnoreWrites) {
    ModelEnvironment env;
    auto model = env.makeModel();
    std::vector<Tool> tools = {Tool::lorem, Tool::password};
    if (const auto generator = packToolWithoutInput()) tools.push_back(*generator);
    for (const Tool tool : tools) {
        model->setInput(QStringLiteral("ignored"), tool);
        EXPECT_EQ(model->input(tool), std::nullopt) << rawValue(tool);
        EXPECT_FALSE(ToolInputRegistry::hasInput(tool)) << rawValue(tool);
        if (isPackTool(tool)) {
            EXPECT_EQ(model->packs().existingState(tool), nullptr) << rawValue(tool);
        }
    }
}

TEST(ToolInputRegistry, InputsAreTheModelsOwn) {
    ModelEnvironment env;
    auto shared = env.makeModel();
    auto window = env.makeModel();
    window->setInput(QStringLiteral("window text"), Tool::morse);
    EXPECT_EQ(shared->input(Tool::morse), QString());
    EXPECT_EQ(window->input(Tool::morse), QStringLiteral("window text"));
}

TEST(ToolInputRegistry, DetectionTargetsFollowTheKindBeforeTheTool) {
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
    auto model = env.makeModel();
    for (const Tool tool : allTools()) {
        QObject* source = ToolInputRegistry::source(*model, tool);
        if (!ToolInputRegistry::hasInput(tool) || tool == Tool::uuid) {
            EXPECT_EQ(source, nullptr) << rawValue(tool);
            continue;
        }
        ASSERT_NE(source, nullptr) << rawValue(tool);
        QSignalSpy changes(source, SIGNAL(changed()));
        ASSERT_TRUE(changes.isValid()) << rawValue(tool);
        model->setInput(QStringLiteral("written %1").arg(static_cast<int>(tool)), tool);
        EXPECT_GE(changes.count(), 1) << rawValue(tool);
    }
}

}  // namespace
}  // namespace tinkerdesk
