/*
 * Checks conversion between property lists and JSON in both directions: XML, Base64 of a binary
 * list and OpenStep text as input, XML or Base64 of a binary list as output. The forward and
 * reverse helpers call PlistJSONConverter::convert and return a DataConversion with output, error,
 * summary and detail, while the reader tests call parse or readXML and compare compact JSON or the
 * thrown SourceError. Two tests take their expectation from a second implementation: a walk over
 * the element tree for the streaming reader, and python3's plistlib for the writers. The tests
 * share constants and helpers but no mutable state, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"
#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"
#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/PropertyList.h"
#include "tests/TinkerdeskKit/DataPack/PythonOracle.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;
using test::repeated;

// Writer tests compare whole documents, so this must match the emitted prolog byte for byte,
// including the line break after the <plist> tag.
constexpr std::string_view header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Adds no line break after the body: a body compared with writer output has to end in its own
// "\n", while one that is only read can leave it out.
std::string plist(std::string_view body) { return std::string(header) + std::string(body) + "</plist>\n"; }

DataConversion forward(std::string_view input) {
    return PlistJSONConverter::convert(input, DataDirection::forward, PlistJSONOptions{});
}

// The defaults equal those of PlistJSONOptions, so a test names an argument only when it departs
// from them.
DataConversion reverse(std::string_view input, PlistOutputFormat output = PlistOutputFormat::xml, bool dates = true) {
    PlistJSONOptions options;
    options.output = output;
    options.detectDates = dates;
    return PlistJSONConverter::convert(input, DataDirection::reverse, options);
}

// The 50-byte binary property list of {"a":1}.
Bytes reverseBytes() {
    // The count of dropped nulls is required by the signature but of no interest here, as the
    // value has no null. The 50 bytes are 8 of header, 3 for the dict, 2 for the key, 2 for the
    // integer, 3 offsets and a 32-byte trailer.
    std::int64_t dropped = 0;
    return PlistBinaryWriter::encode(json(R"({"a":1})"), true, dropped);
}

// Comparing serialized text rather than values also pins key order and number spelling, such as
// 1.0 against 1.
std::string readJSON(std::string_view xml) { return compact(PlistJSONConverter::parse(xml).value); }

// The labels are matched exactly, case included, so "xml" finds nothing although "XML" does.
TEST(PlistOutputFormat, RawValues) {
    EXPECT_EQ(plistOutputFormat("XML"), PlistOutputFormat::xml);
    EXPECT_EQ(plistOutputFormat("Binary (Base64)"), PlistOutputFormat::binaryBase64);
    EXPECT_EQ(plistOutputFormat("xml"), std::nullopt);
    EXPECT_EQ(rawValue(PlistOutputFormat::binaryBase64), "Binary (Base64)");
    // The forward helper and the defaults of reverse rely on these values; a changed default would
    // alter the two-space output expected further down.
    EXPECT_EQ(PlistJSONOptions{}, (PlistJSONOptions{JSONIndent::twoSpaces, true, PlistOutputFormat::xml}));
}

// A repeated key keeps its first position but takes the last value, so b stays ahead of a and ends
// as "". Integers may have a plus sign, leading zeros or a hex prefix, up to 2^64-1. Hex reals
// work too: 0x1p3 is 1 * 2^3 = 8.0. JSON has no infinity, so inf and the overflowing 1e999 come
// back as strings with their original spelling. White space is trimmed around numbers and dates
// and removed inside data, but kept in strings and keys.
TEST(PlistXMLReader, ReadsValues) {
    const struct {
        std::string_view name;
        std::string xml;
        std::string json;
    } cases[] = {
        {"dict in order with a repeated key",
         "<plist><dict><key>b</key><true/><key>a</key><false/><key>b</key><string/></dict></plist>",
         R"({"b":true,"a":false,"b":""})"},
        {"bare array root", "<array><integer>1</integer><array/></array>", "[1,[]]"},
        {"text beside the value ignored", "<plist>x<string>s</string>y</plist>", "\"s\""},
        {"strings keep white space", "<dict><key> k</key><string> x </string></dict>", R"({" k":" x "})"},
        {"white space in CDATA", "<string><![CDATA[  ]]></string>", R"("  ")"},
        {"white space only", "<string>  </string>", R"("  ")"},
        {"a key of white space", "<dict>\n <key> </key>\n <true/>\n</dict>", R"({" ":true})"},
        {"integers", "<array><integer>+007</integer><integer> 42 </integer><integer>0x10</integer>"
                     "<integer>0X1F</integer><integer>0xFFFFFFFFFFFFFFFF</integer>"
                     "<integer>18446744073709551615</integer><integer>-0</integer></array>",
         "[7,42,16,31,18446744073709551615,18446744073709551615,0]"},
        {"reals", "<array><real>1.50</real><real>1</real><real>2</real><real>inf</real><real>1e999</real>"
                  "<real>0x1p3</real><real>1e-5</real></array>",
         R"([1.5,1.0,2.0,"inf","1e999",8.0,1e-05])"},
        {"dates untouched", "<array><date> not a date </date></array>", R"(["not a date"])"},
        {"data", "<array><data>\n   AAEC\n   AwQ=\n</data><data></data></array>", R"(["AAECAwQ=",""])"},
        {"entities and CDATA", "<string>a&lt;<![CDATA[&b]]></string>", "\"a<&b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(readJSON(c.xml), c.json) << c.name;
}

TEST(PlistXMLReader, FailuresPointAtTheElement) {
    const struct {
        std::string xml;
        SourceError error;
    } cases[] = {
        {"<plist/>", {"<plist> is empty", 1, 1}},
        {"<plist>\n  <dict/>\n  <array/>\n</plist>", {"<plist> must contain exactly one value", 1, 1}},
        {"<dict>\n<key>a</key><string>x</string>\n<string>y</string></dict>",
         {"Expected <key> in <dict>, found <string>", 3, 1}},
        {"<dict><key>a</key><true/>\n <key>b</key></dict>", {"<key>b</key> has no value", 2, 2}},
        {"<array><key>x</key></array>", {"Unknown plist element <key>", 1, 8}},
        {"<integer>4.0</integer>", {"Invalid <integer> \u20184.0\u2019", 1, 1}},
        {"<integer>+-1</integer>", {"Invalid <integer> \u2018+-1\u2019", 1, 1}},
        {"<real>abc</real>", {"Invalid <real> \u2018abc\u2019", 1, 1}},
        {"<data>?\?</data>", {"Invalid Base64 in <data>", 1, 1}},
        {"<data>AAE</data>", {"Invalid Base64 in <data>", 1, 1}},
        {"<plist><dict>", {"Element <dict> is never closed", 1, 8}},
    };
    // ADD_FAILURE records input that was wrongly accepted and lets the loop go on, so one run
    // reports all the bad cases.
    for (const auto& c : cases) {
        try {
            PlistJSONConverter::parse(c.xml);
            ADD_FAILURE() << c.xml;
        } catch (const SourceError& error) {
            EXPECT_EQ(error, c.error) << c.xml;
        }
    }
    // The XML reader keeps 200 elements open; an empty element inside them
    // is the first at depth 200.
    const std::string deep = repeated("<array>", 200) + "<array/>" + repeated("</array>", 200);
    // Each level prints one "[" and one "]", hence 2 * 199 characters.
    EXPECT_EQ(readJSON(repeated("<array>", 199) + repeated("</array>", 199)).size(), 2u * 199);
    try {
        PlistJSONConverter::parse(deep);
        ADD_FAILURE();
    } catch (const SourceError& error) {
        // Each <array> tag is 7 characters long, so the element after 200 of them starts at column
        // 1 + 7 * 200 = 1401.
        EXPECT_EQ(error, (SourceError{"Nesting is deeper than 200 levels", 1, 1 + 7 * 200}));
    }
}

// The reader maps the document as it is read; walking the element tree is
// the reference it must match, in values and in which fault comes first.
TEST(PlistXMLReader, ReadsAsTheTreeWalkDoes) {
    // Static storage lets the lambda below use the array without capturing it.
    static constexpr std::string_view textElements[] = {"string", "key"};
    // Returns either the compact value or "message @line:column", so a result and a fault can be
    // compared as plain strings with the streamed form.
    const auto walked = [](std::string_view xml) -> std::string {
        try {
            const auto root = XMLJSONConverter::parseDocument(xml, nullptr, textElements);
            // Points into the tree that root owns, so root has to outlive it.
            const DataXMLElement* value = root.get();
            // A bare root element is itself the value. Only the outermost <plist> is unwrapped
            // here; a nested one goes on to readXMLValue like other elements.
            if (root->name == "plist") {
                const auto children = root->elementChildren();
                const DataScanner scanner(xml);
                // The empty check has to come before front(), which is undefined on an empty
                // vector.
                if (children.empty()) throw scanner.error("<plist> is empty", root->offset);
                if (children.size() > 1) throw scanner.error("<plist> must contain exactly one value", root->offset);
                value = children.front();
            }
            return compact(PlistJSONConverter::readXMLValue(*value, 0, xml));
        } catch (const SourceError& e) {
            return e.message + " @" + std::to_string(e.line) + ":" + std::to_string(e.column);
        }
    };
    // Must format faults exactly as walked does, or equal faults would compare as different.
    const auto streamed = [](std::string_view xml) -> std::string {
        try {
            return compact(PlistJSONConverter::readXML(xml));
        } catch (const SourceError& e) {
            return e.message + " @" + std::to_string(e.line) + ":" + std::to_string(e.column);
        }
    };
    // No expected results are listed, since only agreement between the two readers is tested.
    // Several documents hold two faults, which shows whether both readers report the same one
    // first. A hex escape takes in all hex digits that follow it, so keep a character such as < or
    // > after \xFF when editing these strings.
    const std::vector<std::string> documents = {
        "<plist><dict><key>a</key><array><integer>1</integer><real>2.5</real><date> d </date></array>"
        "<key>b</key><dict/><key>c</key><data> AA== </data></dict></plist>",
        "<plist><integer>x</integer><array/></plist>",            // the second value comes first
        "<plist><array><real>x</real></array><dict><key>k</key></dict></plist>",
        "<dict><key>a</key><integer>x</integer><string>k</string></dict>",  // the value's fault first
        "<dict><dict><integer>x</integer></dict><true/></dict>",    // a key position: nothing inside is read
        "<string>a<b>x<c/></b>c<![CDATA[ d ]]></string>",          // element children of a value ignored
        "<dict><key>k<i>x</i> </key><true><foo/></true></dict>",
        "<array><integer> 1 <!-- c --> </integer><unknown><integer>x</integer></unknown></array>",
        "<dict><key>a</key><dict><key>b</key></dict><key>c</key></dict>",
        "<plist>  </plist>",
        "<plist><plist/></plist>",
        "<array\xFF/>",
        "<dict><key\xFF>a</key\xFF><true/></dict>",
        "<dict><key>\xFF</key><string>\xFE</string></dict>",
        "<array><string>a &amp; b</string><string/><true/><false/></array>",
        "<plist><dict>",
        "<array><integer>1</integer>",
        repeated("<array>", 199) + "<true/>" + repeated("</array>", 199),
        repeated("<array>", 200) + "<true/><false/>" + repeated("</array>", 200),
        // Over a megabyte: checked by the reader's first pass, then read.
        "<array><string>" + std::string(1 << 20, 'x') + "</string><integer>x</integer></array>",
        "<array><string>" + std::string(1 << 20, 'x') + "</string><integer>1</integer></array>",
    };
    // The label is cut to 200 bytes because some documents are over a megabyte long.
    for (const std::string& xml : documents)
        EXPECT_EQ(streamed(xml), walked(xml)) << xml.substr(0, 200);
}

// Checks layout, escaping and the choice of element for each JSON value.
TEST(PlistXMLWriter, WritesTheElements) {
    const DataConversion written = reverse(R"({"a":[1,2.5,true],"b":null})");
    EXPECT_EQ(written.output, plist("<dict>\n\t<key>a</key>\n\t<array>\n\t\t<integer>1</integer>\n\t\t<real>2.5</real>\n"
                                    "\t\t<true/>\n\t</array>\n</dict>\n"));
    // The count is taken from the JSON input: b is counted although its null never reaches the
    // output.
    EXPECT_EQ(written.summary, "XML plist \u00B7 2 keys");
    EXPECT_EQ(written.detail, "1 null dropped (plists have no null)");

    // A container emptied by dropping nulls keeps separate start and end tags, while one that was
    // empty from the start is self-closing. U+0001 is left out because XML 1.0 can't represent it.
    // A carriage return becomes &#13;, since parsers turn a raw one into a line feed, and CDATA
    // has to close around it because references aren't expanded inside. The +01:00 date moves back
    // one hour, from 10:30 to 09:30Z. An exponent makes a number real, so 1E3 is written as
    // 1000.0.
    const struct {
        std::string json;
        std::string body;
    } cases[] = {
        {R"({"a":null})", "<dict>\n</dict>\n"},
        {"{}", "<dict/>\n"},
        {"[]", "<array/>\n"},
        {"[null]", "<array>\n</array>\n"},
        {"\"a<&\\r\\u0001\\t\"", "<string>a&lt;&amp;&#13;\t</string>\n"},
        {"\"2024-01-15T10:30:00Z\"", "<date>2024-01-15T10:30:00Z</date>\n"},
        // Readers of property lists take dates in GMT only.
        {"\"2024-01-15T10:30:00+01:00\"", "<date>2024-01-15T09:30:00Z</date>\n"},
        {"\"2024-01-15 10:30:00Z\"", "<string>2024-01-15 10:30:00Z</string>\n"},
        {"18446744073709551615", "<integer>18446744073709551615</integer>\n"},
        // XML readers drop text of white space only; CDATA keeps it.
        {"\"  \"", "<string><![CDATA[  ]]></string>\n"},
        {"\" \\r\\n\"", "<string><![CDATA[ ]]>&#13;<![CDATA[\n]]></string>\n"},
        {"{\" \":1}", "<dict>\n\t<key><![CDATA[ ]]></key>\n\t<integer>1</integer>\n</dict>\n"},
        {"1E3", "<real>1000.0</real>\n"},
        {"1e999", "<real>inf</real>\n"},
        {"-1e999", "<real>-inf</real>\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(reverse(c.json).output, plist(c.body)) << c.json;
    // With detection off, the same text stays a string.
    EXPECT_EQ(reverse("\"2024-01-15T10:30:00Z\"", PlistOutputFormat::xml, false).output,
              plist("<string>2024-01-15T10:30:00Z</string>\n"));
}

// The rejected texts each break one rule: a space for the T, no separator, no zone, fractional
// seconds, a day February lacks, and a lowercase t.
TEST(PlistDates, DetectsOnlyStrictInternetDates) {
    EXPECT_TRUE(PlistJSONConverter::detectDate("2024-01-15T10:30:00Z"));
    EXPECT_TRUE(PlistJSONConverter::detectDate("2024-01-15T10:30:00-05:30"));
    for (const char* text : {"2024-01-15 10:30:00Z", "2024-01-1510:30:00Z", "2024-01-15T10:30:00",
                             "2024-01-15T10:30:00.5Z", "2024-02-30T10:30:00Z", "2024-01-15t10:30:00Z"})
        EXPECT_FALSE(PlistJSONConverter::detectDate(text)) << text;
    // Dates count seconds from the start of 2001 in GMT. Fractions round down rather than towards
    // zero, so -0.5 falls in the last second of 2000. A value too large for a calendar date gives
    // no text.
    EXPECT_EQ(PlistJSONConverter::dateText(0), "2001-01-01T00:00:00Z");
    EXPECT_EQ(PlistJSONConverter::dateText(-0.5), "2000-12-31T23:59:59Z");
    EXPECT_EQ(PlistJSONConverter::dateText(1e300), std::nullopt);
}

// Input of white space only is an empty result, not an error, in both directions.
TEST(PlistJSONConverter, Forward) {
    EXPECT_EQ(forward(" \n "), DataConversion::empty());
    EXPECT_EQ(reverse(" \n "), DataConversion::empty());
    const DataConversion xml = forward(plist("<dict><key>a</key><integer>1</integer></dict>"));
    EXPECT_EQ(xml, DataConversion("{\n  \"a\": 1\n}", std::nullopt, "XML plist \u00B7 1 key", std::nullopt));
    EXPECT_EQ(forward("<string>x</string>").summary, "XML plist \u00B7 1 value");

    // Base64 of the 50-byte list, broken over indented lines.
    const std::string base64 = Base64Tool::encode(ByteView(reverseBytes()));
    std::string indented;
    // 50 bytes encode to 68 characters, giving seven lines; substr stops at the end, so the last
    // holds 8. Both the line breaks and the indentation must be ignored when decoding.
    for (std::size_t k = 0; k < base64.size(); k += 10) indented += "    " + base64.substr(k, 10) + "\n";
    EXPECT_EQ(forward(indented), DataConversion("{\n  \"a\": 1\n}", std::nullopt, "Binary plist \u00B7 1 key",
                                                std::nullopt));

    const auto failsWith = [](std::string_view input, std::string_view message) {
        EXPECT_EQ(forward(input), DataConversion::failure(SourceError{std::string(message), 1, 1})) << input;
    };
    failsWith("bplist00\x01\x02", "Binary plist pasted as text can't be decoded \u2014 paste it as Base64 or open the file");
    // JSON objects and OpenStep dictionaries both open with a brace, so this input gets a hint
    // about direction instead of the general message below.
    failsWith("{\"a\": 1}", "This looks like JSON \u2014 switch to JSON \u2192 Plist");
    failsWith("{ a = ; }", "Not a property list: expected XML (<?xml \u2026 <plist>), Base64 of a binary plist "
                           "(YnBsaXN0\u2026) or an OpenStep plist");
    failsWith(Base64Tool::encode(std::string_view("bplist00 too short")), "Binary plist: missing bplist00 header");
}

// Unquoted and quoted scalars both become JSON strings, so 1 reads as "1". Hex data turns into
// Base64: the bytes 00 01 ff give AAH/. \U takes hex digits and a bare backslash octal ones, so
// \101 is 65, the letter A. A trailing comma is accepted, as are top-level pairs without braces.
// Composition affects only the sorting: the decomposed key is printed as it was written.
TEST(PlistJSONConverter, ReadsOpenStepText) {
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"{ b = 1; a = (x, \"y z\", <0001 ff>); }", R"({"a":["x","y z","AAH/"],"b":"1"})"},
        {"// comment\n( /* c */ 'q\\n', ( ), {} , )", R"(["q\n",[],{}])"},
        {"\"\\U00e9\\101\"", "\"\u00e9A\""},
        {"key = value;\nother = \"x\";", R"({"key":"value","other":"x"})"},
    };
    for (const auto& c : cases) {
        const auto parsed = PlistJSONConverter::parse(c.text);
        EXPECT_EQ(parsed.format, "OpenStep");
        EXPECT_EQ(compact(parsed.value), c.json) << c.text;
    }
    // Keys sorted by code point after canonical composition: "e\u0301"
    // composes to U+00E9 and sorts after "z"; a repeated key keeps its
    // last value.
    EXPECT_EQ(compact(PlistJSONConverter::parse("{ \"e\\U0301\" = 2; z = 3; e = 4; z = 5; }").value),
              "{\"e\":\"4\",\"z\":\"5\",\"e\u0301\":\"2\"}");
    EXPECT_EQ(forward("{ a = b; }").summary, "OpenStep plist \u00B7 1 key");
    // Here the depth error is reported at 1:1, unlike the XML reader, which points at the nested
    // element.
    const std::string deep = repeated("(", 201) + repeated(")", 201);
    EXPECT_EQ(forward(deep).error, (SourceError{"Nesting is deeper than 200 levels", 1, 1}));
}

TEST(PlistJSONConverter, Reverse) {
    // The 68 characters fit on one line, so the output equals the plain encoding without breaks.
    EXPECT_EQ(reverse(R"({"a":1})", PlistOutputFormat::binaryBase64),
              DataConversion(Base64Tool::encode(ByteView(reverseBytes())), std::nullopt, "Binary plist \u00B7 50 bytes",
                             "bplist00, Base64-encoded"));
    for (const auto output : allPlistOutputFormats)
        EXPECT_EQ(reverse("null", output), DataConversion::failure(SourceError{"A plist can't be just null", 1, 1}));
    // Nulls are counted through all levels: one under a and one inside the array make 2. The
    // notice takes the place of the usual binary detail text.
    const DataConversion dropped = reverse(R"({"a":null,"b":[null,1]})", PlistOutputFormat::binaryBase64);
    EXPECT_EQ(dropped.detail, "2 nulls dropped (plists have no null)");
    EXPECT_EQ(reverse("[null]").detail, "1 null dropped (plists have no null)");
    EXPECT_EQ(reverse("[null]").summary, "XML plist \u00B7 1 item");
    EXPECT_EQ(reverse("1", PlistOutputFormat::binaryBase64).error, std::nullopt);
    EXPECT_EQ(reverse("1").summary, "XML plist \u00B7 1 value");
    // rfind with position 0 tests for a prefix, leaving the rest of the parser's message open.
    EXPECT_EQ(reverse("{").error->message.rfind("Invalid JSON: ", 0), 0u);

    // Base64 of larger lists in lines of 76 characters.
    const DataConversion big = reverse("[\"" + std::string(100, 'x') + "\"]", PlistOutputFormat::binaryBase64);
    // The list takes 147 bytes, which is 196 characters of Base64, enough to need a break. The
    // next check reads the broken lines back.
    EXPECT_EQ(big.output.find('\n'), 76u);
    EXPECT_EQ(forward(big.output).output, "[\n  \"" + std::string(100, 'x') + "\"\n]");
}

TEST(PlistJSONConverter, ByteSizesAndFileInput) {
    // The unit changes at 1024 and stays KB for larger sizes, with one decimal; "bytes" is used
    // even for 1.
    EXPECT_EQ(PlistJSONConverter::byteSizeText(1), "1 bytes");
    EXPECT_EQ(PlistJSONConverter::byteSizeText(1023), "1023 bytes");
    EXPECT_EQ(PlistJSONConverter::byteSizeText(1024), "1.0 KB");
    EXPECT_EQ(PlistJSONConverter::byteSizeText(2 * 1024 * 1024), "2048.0 KB");

    // The original 50 bytes would encode to less than one 76-character line, so padding is needed
    // to see a break.
    Bytes binary = reverseBytes();
    binary.resize(120, 0);  // long enough for two lines; only the start matters to the test
    const std::string text = PlistJSONConverter::inputText(binary);
    EXPECT_EQ(text.find('\n'), 76u);
    // A byte that is invalid in UTF-8 becomes U+FFFD instead of making the file unreadable.
    EXPECT_EQ(PlistJSONConverter::inputText(toBytes("<plist>\xFF</plist>")), "<plist>\uFFFD</plist>");
    EXPECT_EQ(forward(PlistJSONConverter::inputText(reverseBytes())).summary, "Binary plist \u00B7 1 key");
}

// read is given only bytes and has to recognize the form itself, so the returned format is checked
// along with the value.
TEST(PropertyListPlatform, ReadsAndWritesEveryForm) {
    const JSONValue value = json(R"({"a":[1,"x"],"d":"2024-01-15T10:30:00Z"})");
    const Bytes binary = PropertyList::binaryData(value).value();
    const auto fromBinary = PropertyList::read(binary).value();
    EXPECT_EQ(fromBinary.second, PropertyList::Format::binary);
    EXPECT_EQ(fromBinary.first, value);
    const std::string xml = PropertyList::xmlText(value).value();
    const auto fromXML = PropertyList::read(bytesOf(xml)).value();
    EXPECT_EQ(fromXML.second, PropertyList::Format::xml);
    EXPECT_EQ(fromXML.first, value);
    EXPECT_EQ(PropertyList::read(bytesOf("(a)")).value().second, PropertyList::Format::openStep);
    EXPECT_EQ(PropertyList::binaryData(JSONValue()).error(), (SourceError{"A plist can't be just null", 1, 1}));
    // OpenStep requires a semicolon after each pair, including the last.
    EXPECT_FALSE(PropertyList::readOpenStep("{ a = 1 }"));
}

// python3's plistlib reads what both writers write to the same values.
TEST(PlistJSONConverter, PlistlibReadsOurPropertyLists) {
    if (!test::pythonHas("plistlib")) GTEST_SKIP() << "python3 is not installed";
    // The integers sit at the edges of the binary format's 1, 2, 4 and 8-byte sizes, and the last
    // two exceed a signed 64-bit value. 5e-324 is the smallest positive double. The 300-character
    // string has a length that doesn't fit in one byte.
    const std::string document =
        R"({"title":"a <b> & \"c\"","n":[0,1,255,256,65536,4294967296,-1,-9223372036854775808,9223372036854775807,)"
        R"(9223372036854775808,18446744073709551615],"r":[1.5,-0.25,1e+300,5e-324,2.0],"b":[true,false],)"
        R"("d":"2024-01-15T10:30:00Z","u":"h\u00e9llo \ud83d\ude00 \u4e2d","e":{},"f":[],)"
        R"("deep":{"x":[[{"y":"z"}]]},"long":")" + std::string(300, 'q') + R"("})";
    for (const auto output : allPlistOutputFormats) {
        const DataConversion written = reverse(document, output);
        // An assertion rather than an expectation, because the steps below need the output. The
        // message is evaluated only on failure, so error is not dereferenced when it is absent.
        ASSERT_FALSE(written.error) << written.error->message;
        std::string bytes = written.output;
        if (output == PlistOutputFormat::binaryBase64) {
            std::string flat;
            // Line breaks are taken out so that decodeData gets one unbroken run.
            for (char c : written.output)
                if (c != '\n') flat += c;
            bytes = toText(Base64Tool::decodeData(flat).value());
        }
        // A result other than "same" is printed by the failed comparison, next to the name of the
        // output format.
        EXPECT_EQ(test::pythonReads("plist", bytes, document), "same") << rawValue(output);
    }
}

}  // namespace
}  // namespace tinkerdesk
