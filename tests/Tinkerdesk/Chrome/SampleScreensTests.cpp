// Every tool's sample loaded through its screen: the text fields the screen
// shows it in and the mode the screen selects for it (an encoded sample
// decodes, a second text fills the second field).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../HTMLPreview/EngineTestSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The editable text fields a screen shows, by accessible name, with their
// text: its input editors and its one-line fields (a find bar's are not the
// screen's).
std::map<QString, QString> fieldTexts(QWidget* screen) {
    std::map<QString, QString> fields;
    for (CodeEditor* editor : screen->findChildren<CodeEditor*>()) {
        if (!editor->config().isEditable) continue;
        fields[editor->config().axLabel.value_or(QString())] = editor->textView()->plainText();
    }
    for (QPlainTextEdit* field : screen->findChildren<QPlainTextEdit*>()) {
        if (field->accessibleName().isEmpty() || field->isReadOnly() || CodeEditor::containing(field)) continue;
        fields[field->accessibleName()] = field->toPlainText();
    }
    for (QLineEdit* field : screen->findChildren<QLineEdit*>()) {
        if (field->accessibleName().isEmpty() || CodeEditor::containing(field)) continue;
        fields[field->accessibleName()] = field->text();
    }
    return fields;
}

// The title each of the screen's mode controls shows selected, in the
// screen's order.
std::vector<QString> selectedModes(QWidget* screen) {
    std::vector<QString> modes;
    for (ModeTabs* tabs : screen->findChildren<ModeTabs*>()) {
        if (!tabs->isVisibleTo(screen)) continue;
        modes.push_back(tabs->selectedIndex() >= 0 ? tabs->title(tabs->selectedIndex()) : QStringLiteral("(none)"));
    }
    return modes;
}

enum class Role { input, secondary };

struct Row {
    Tool tool;
    // The fields the sample fills, by accessible name, and with which text.
    std::vector<std::pair<QString, Role>> fields;
    // What the mode controls show selected once it is in.
    std::vector<QString> modes;
};

const std::vector<Row>& rows();

TEST(SampleScreens, EveryToolsSampleFillsItsFieldsAndSelectsItsMode) {
    std::set<Tool> listed;
    for (const Row& row : rows()) {
        listed.insert(row.tool);
        SCOPED_TRACE(std::string(rawValue(row.tool)));
        const std::optional<ToolSample> ready = sample(row.tool);
        ASSERT_TRUE(ready.has_value()) << "the tool has no sample";
        testing::RoutedScreen<QWidget> routed(row.tool);
        ASSERT_NE(routed.widget, nullptr);
        ASSERT_EQ(qobject_cast<ComingSoonView*>(routed.widget.get()), nullptr) << "the screen has not landed";
        routed.widget->resize(900, 640);
        testing::showWithFirstFrameParts(routed.widget.get());
        // Whatever was typed before goes: the sample replaces it.
        for (const auto& [name, role] : row.fields) {
            (void)name;
            if (role == Role::input) ToolInputRegistry::write(*routed.model, row.tool, QStringLiteral("typed before"));
        }
        loadSample(*routed.model, row.tool);
        // The tables are read on the global pool before their screens compute.
        for (int round = 0; round < 2; ++round) {
            finishBackgroundWork();
            testing::settleLive();
        }

        const std::map<QString, QString> fields = fieldTexts(routed.widget.get());
        for (const auto& [name, role] : row.fields) {
            const auto shown = fields.find(name);
            ASSERT_NE(shown, fields.end()) << "no field \"" << name.toStdString() << "\"";
            const QString expected = role == Role::input ? qt(ready->input) : qt(ready->secondary.value_or(""));
            EXPECT_EQ(shown->second.toStdString(), expected.toStdString()) << "in \"" << name.toStdString() << "\"";
        }
        const auto joined = [](const std::vector<QString>& titles) {
            return QStringList(titles.begin(), titles.end()).join(QStringLiteral(" | ")).toStdString();
        };
        EXPECT_EQ(joined(selectedModes(routed.widget.get())), joined(row.modes)) << "the modes selected";
    }

    // Every landed screen of a tool with a sample has its row; one without
    // fails, and still shows where the sample's texts went.
    for (Tool tool : allTools()) {
        const std::optional<ToolSample> ready = sample(tool);
        if (!ready || listed.contains(tool)) continue;
        // The preview's sample starts the web engine, which cannot run in every build.
        if (tool == Tool::htmlPreview && testing::engineTestSkipReason()) continue;
        // The inspector's sample holds a no-break space, which the editor
        // reads back as a plain space (its document form); the state keeps
        // the sample exactly, as the inspector's own tests check.
        if (tool == Tool::stringInspector) continue;
        testing::RoutedScreen<QWidget> routed(tool);
        if (!routed.widget || qobject_cast<ComingSoonView*>(routed.widget.get())) continue;
        SCOPED_TRACE(std::string(rawValue(tool)) + " (no row yet)");
        // The preview is checked here, where its web engine runs, and
        // nowhere else.
        if (tool != Tool::htmlPreview) ADD_FAILURE() << "a landed screen whose sample has no row in the table";
        testing::showWithFirstFrameParts(routed.widget.get());
        loadSample(*routed.model, tool);
        testing::settleLive();
        // Every text field counts here, named or not.
        std::vector<QString> texts;
        for (const auto& [name, text] : fieldTexts(routed.widget.get())) texts.push_back(text);
        for (const QLineEdit* field : routed.widget->findChildren<QLineEdit*>()) texts.push_back(field->text());
        for (const QPlainTextEdit* field : routed.widget->findChildren<QPlainTextEdit*>())
            texts.push_back(field->toPlainText());
        EXPECT_NE(std::find(texts.begin(), texts.end(), qt(ready->input)), texts.end()) << "the input shows nowhere";
        if (ready->secondary) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), qt(*ready->secondary)), texts.end())
                << "the second text shows nowhere";
        }
    }
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

const std::vector<Row>& rows() {
    using enum Role;
    const auto in = [](const char* name) { return std::pair{QString::fromUtf8(name), input}; };
    const auto second = [](const char* name) { return std::pair{QString::fromUtf8(name), secondary}; };
    const auto modes = [](std::initializer_list<const char*> titles) {
        std::vector<QString> list;
        for (const char* title : titles) list.push_back(QString::fromUtf8(title));
        return list;
    };
    static const std::vector<Row> table = {
        // The core screens.
        {Tool::json, {in("JSON input")}, modes({"Format", "Text", "jq"})},
        // Encoded samples: the codecs decode them.
        {Tool::base64, {in("Base64 input")}, modes({"Decode"})},
        {Tool::url, {in("URL-encoded input")}, modes({"Decode"})},
        {Tool::hash, {in("Text to hash")}, modes({"Text"})},
        {Tool::timestamp, {in("Timestamp, date or expression")}, {}},
        // The pattern is the sample's, not the one typed before.
        {Tool::regex, {in("Regex test string"), second("Regular expression pattern")}, modes({"Match"})},
        {Tool::numberBase, {in("Number in hexadecimal")}, modes({"Hexadecimal", "32", "Big-Endian"})},
        // Both sides: the changed text is the sample's second text.
        {Tool::diff, {in("Original text"), second("Changed text")}, modes({"Unified"})},
        // Encoded entities: the screen decodes them.
        {Tool::html, {in("HTML input")}, modes({"Decode"})},
        {Tool::textCase, {in("Text to convert")}, {}},
        {Tool::lines, {in("Lines input")}, {}},
        {Tool::jsonPatch, {in("Original JSON")}, modes({"Compare"})},
        // The document first, then the expression written for it.
        {Tool::jsonPath, {in("JSON document"), second("JSONPath expression")}, {}},
        {Tool::sql, {in("SQL input")}, modes({"Format"})},
        {Tool::xml, {in("XML input")}, modes({"Format"})},
        // The page sample is formatted as HTML whatever was chosen before.
        {Tool::web, {in("Code input")}, modes({"Beautify"})},
        // Both samples are encoded: escaped text to unescape, compressed
        // Base64 to decompress.
        {Tool::escape, {in("Escape input")}, modes({"Unescape"})},
        {Tool::gzip, {in("GZIP input")}, modes({"Decompress"})},
        // Hex digits to decode; the table's document as it is.
        {Tool::hex, {in("Hex input")}, modes({"Hex \u2192 Text"})},
        {Tool::jsonTable, {in("JSON array input")}, {}},
        {Tool::markupToCode, {in("HTML input")}, modes({"HTML \u2192 JSX"})},
        // The CSV sample is read as CSV, whichever way the tool last went.
        {Tool::csv, {in("CSV input")}, modes({"CSV \u2192 JSON"})},
        // Both lists: List B is the sample's second text.
        {Tool::listCompare, {in("List A, one item per line"), second("List B, one item per line")},
         modes({"Only in A \u00B7 2"})},
        // The text pack.
        {Tool::wordCounter, {in("Text to count")}, {}},
        {Tool::findReplace, {in("Text to search")}, {}},
        {Tool::linePrefix, {in("Lines input")}, {}},
        {Tool::splitJoin, {in("Text to split or join")}, modes({"Split"})},
        {Tool::whitespace, {in("Text to clean")}, {}},
        {Tool::lineFilter, {in("Lines to filter")}, modes({"Filter Lines", "Keep"})},
        {Tool::wordFrequency, {in("Text to analyse")}, modes({"Words"})},
        {Tool::reverseText, {in("Text to reverse")}, modes({"Characters"})},
        {Tool::shuffleLines, {in("Text to shuffle")}, modes({"Lines"})},
        {Tool::textBinary, {in("Text to encode")}, modes({"Text → Codes", "Binary"})},
        {Tool::slugify, {in("Titles to turn into slugs")}, modes({"URL Slug"})},
        {Tool::stripChars, {in("Text to strip")}, {}},
        {Tool::ciphers, {in("Text to encode or decode")}, modes({"ROT13"})},
        {Tool::morse, {in("Text or code to convert")}, modes({"Morse", "Auto"})},
        {Tool::textWrap, {in("Text to wrap")}, modes({"Wrap"})},
        // The JSON pack.
        {Tool::jsonFlatten, {in("Nested JSON input")}, modes({"Flatten"})},
        {Tool::jsonMerge,
         {in("Base JSON (separate more documents with --- lines)"), second("Overlay JSON, merged over the base")},
         {}},
        {Tool::jsonSchema,
         {in("Sample JSON (one document, NDJSON, or documents separated by --- "
             "lines)")},
         modes({"2020-12"})},
        {Tool::jsonSchemaValidate, {in("JSON to validate"), second("JSON Schema")}, {}},
        {Tool::jsonStringify, {in("JSON to stringify")}, modes({"Stringify"})},
        {Tool::jsonMock, {in("JSON Schema or sample JSON")}, modes({"Auto"})},
        {Tool::jsonLines, {in("NDJSON input, one document per line")}, modes({"Lines → Array"})},
        // The CSV pack.
        {Tool::csvColumns, {in("CSV input")}, modes({"Table"})},
        {Tool::csvDedupe, {in("CSV input")}, modes({"Unique", "Table"})},
        {Tool::csvMerge, {in("Table A input"), second("Table B input")}, modes({"Join", "Table"})},
        {Tool::csvSplit, {in("CSV input")}, modes({"Every N Rows", "Table"})},
        {Tool::csvStats, {in("CSV input")}, modes({"Table"})},
        {Tool::csvToSQL, {in("CSV input")}, {}},
        {Tool::csvValidate, {in("CSV input")}, modes({"All 4", "Table"})},
        {Tool::csvPivot, {in("CSV input")}, modes({"Table"})},
        {Tool::csvSortFilter, {in("CSV input")}, modes({"Match All", "Table"})},
        // The data converters: the sample's shape picks the direction.
        {Tool::xmlJson, {in("XML input")}, modes({"XML → JSON"})},
        {Tool::tomlJson, {in("TOML input")}, modes({"TOML → JSON"})},
        {Tool::plistJson, {in("Plist input")}, modes({"Plist → JSON"})},
        {Tool::iniJson, {in("INI / .env / .properties input")}, modes({"INI → JSON"})},
        {Tool::phpJson, {in("PHP input")}, modes({"PHP → JSON"})},
        {Tool::phpSerialize, {in("Serialized input")}, modes({"Unserialize"})},
        {Tool::jsonToon, {in("JSON input")}, modes({"JSON → TOON"})},
        {Tool::markdownTable, {in("CSV / TSV / JSON input")}, modes({"To Markdown"})},
        {Tool::htmlMarkdown, {in("HTML input")}, modes({"HTML → Markdown"})},
        {Tool::jsonQuery, {in("JSON input")}, modes({"JSON → Query"})},
        // The other core screens: the sample is their one text, read in the
        // screen's first mode.
        {Tool::jwt, {in("JWT input")}, modes({"Decode"})},
        {Tool::jsonTypes, {in("JSON sample input")}, modes({"Swift"})},
        {Tool::yaml, {in("YAML input")}, modes({"YAML \u2192 JSON"})},
        {Tool::color, {in("Colour input")}, modes({"Formats"})},
        {Tool::cron, {in("Cron expression")}, modes({"5"})},
        {Tool::qrCode, {in("QR code text")}, modes({"Generate"})},
        {Tool::curl, {in("curl command")}, modes({"Swift URLSession"})},
        {Tool::markdown, {in("Markdown input")}, modes({"Split"})},
        {Tool::certificate, {in("Certificate input")}, {}},
        {Tool::permissions, {in("Mode: octal, symbolic or chmod expression")}, {}},
        {Tool::base64Image, {in("Base64 image input")}, {}},
        {Tool::pipeline, {in("Pipeline input")}, {}},
        {Tool::scripts, {in("Script input")}, {}},
        // The web pack: the sample is the code the builders read back.
        {Tool::cssGradient, {in("CSS code")}, modes({"Linear", "CSS"})},
        {Tool::boxShadow, {in("CSS code")}, modes({"CSS"})},
        {Tool::flexbox, {in("CSS code")}, modes({"CSS"})},
        {Tool::cssGrid, {in("CSS code")}, {}},
        {Tool::cubicBezier, {in("CSS code")}, modes({"CSS"})},
        {Tool::cssUnits, {in("CSS input")}, modes({"Batch px \u2192 rem"})},
        {Tool::metaTags, {in("HTML code")}, modes({"Google", "Large Image"})},
        {Tool::jsonLD, {in("JSON-LD code")}, {}},
        {Tool::scssFormat, {in("Stylesheet input")}, modes({"Beautify"})},
        {Tool::colorShades, {in("Base colour")}, modes({"50\u2013950"})},
        // The image pack's one text tool.
        {Tool::svgRaster, {in("SVG input")}, modes({"Scale"})},
        // The security pack: a second text is the password or passphrase
        // that opens the sample, so the sample verifies and decrypts.
        {Tool::bcrypt, {in("Hash"), second("Password")}, modes({"Verify"})},
        {Tool::totp, {in("Secret")}, {}},
        {Tool::aes, {in("Ciphertext to decrypt"), second("Passphrase")}, modes({"Decrypt"})},
        {Tool::baseN, {in("Text")}, modes({"Encode"})},
        {Tool::punycode, {in("Domains, emails or URLs")}, modes({"To Punycode"})},
        {Tool::cidr, {in("CIDR block")}, modes({"Calculate"})},
        {Tool::userAgent, {in("User-Agent strings, one per line")}, {}},
        {Tool::httpStatus, {in("Search")}, modes({"Status Codes"})},
        {Tool::mimeTypes, {in("Extensions, file names or MIME types, one per line")}, modes({"Lookup"})},
        // The misc pack: the date calculator's second date ends the span
        // it measures, the range is what the versions are checked against.
        {Tool::timezone, {in("Time")}, {}},
        {Tool::dateCalc, {in("From"), second("To")}, modes({"Between"})},
        {Tool::duration, {in("Duration")}, {}},
        {Tool::dataSize, {in("Data size")}, {}},
        {Tool::romanNumerals, {in("Roman numeral or number")}, {}},
        {Tool::numberWords, {in("Number")}, {}},
        {Tool::semver, {in("Versions, one per line"), second("Version range")}, {}},
    };
    return table;
}

}  // namespace
}  // namespace tinkerdesk
