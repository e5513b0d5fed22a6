#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;

namespace {

std::string compact(std::string_view json) {
    auto parsed = JSONTool::parse(json);
    EXPECT_TRUE(parsed.has_value()) << json;
    return parsed ? JSONTool::serialize(*parsed, false) : std::string();
}

std::string forward(std::string_view xml, XMLJSONOptions options = {}) {
    const DataConversion result = XMLJSONConverter::convert(xml, DataDirection::forward, options);
    EXPECT_FALSE(result.error.has_value()) << xml << ": " << (result.error ? result.error->message : "");
    return compact(result.output);
}

std::string reverse(std::string_view json, XMLJSONOptions options = {}) {
    const DataConversion result = XMLJSONConverter::convert(json, DataDirection::reverse, options);
    EXPECT_FALSE(result.error.has_value()) << json << ": " << (result.error ? result.error->message : "");
    return result.output;
}

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

}  // namespace

TEST(DataXMLReader, Trees) {
    auto root = XMLJSONConverter::parseDocument("<a>x&lt;y</a>");
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0].text, "x<y");
    EXPECT_EQ(XMLJSONConverter::parseDocument("<a>&nbsp;</a>")->children[0].text, "&nbsp;");

    root = XMLJSONConverter::parseDocument("<a>  <b/>  </a>");
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0].element->name, "b");
    EXPECT_EQ(XMLJSONConverter::parseDocument("<a> x </a>")->children[0].text, " x ");

    root = XMLJSONConverter::parseDocument("<a>one<!-- c -->two</a>");
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[1].text, "two");

    root = XMLJSONConverter::parseDocument("<a><![CDATA[<&>]]><![CDATA[]]></a>");
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_TRUE(root->children[0].cdata);
    EXPECT_EQ(root->children[0].text, "<&>");
    EXPECT_EQ(root->children[1].text, "");

    root = XMLJSONConverter::parseDocument(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><!DOCTYPE a [ <!ENTITY x 'y'> ]><a>&x;</a>");
    EXPECT_EQ(root->name, "a");
    EXPECT_EQ(root->offset, 66);
    EXPECT_EQ(root->children[0].text, "&x;");

    root = XMLJSONConverter::parseDocument("<a x='1' y='2>3' z=\"it's\"/>");
    ASSERT_EQ(root->attributes.size(), 3u);
    EXPECT_EQ(root->attributes[1], (DataXMLAttribute{"y", "2>3"}));
    EXPECT_EQ(root->attributes[2].value, "it's");

    root = XMLJSONConverter::parseDocument("<ns:a xmlns:ns='u'><b/>t<c/></ns:a >");
    EXPECT_EQ(root->name, "ns:a");
    EXPECT_EQ(root->attributes[0].name, "xmlns:ns");
    ASSERT_EQ(root->elementChildren().size(), 2u);
    EXPECT_EQ(root->elementChildren()[1]->name, "c");
}

namespace {

struct ErrorCase {
    std::string xml, message;
    std::int64_t line, column;
};

const std::vector<ErrorCase>& errorCases() {
    static const std::vector<ErrorCase> cases = {
        {"<a x='1'y='2'/>", "Expected whitespace before attribute, found \u2018y\u2019", 1, 9},
        {"<a x/>", "Attribute \u2018x\u2019 needs a value (expected \u2018=\u2019)", 1, 5},
        {"<a x=1/>", "Attribute value must be quoted, found \u20181\u2019", 1, 6},
        {"<a x=", "Attribute value must be quoted, found end of input", 1, 6},
        {"<a x='1' x='2'/>", "Duplicate attribute \u2018x\u2019", 1, 10},
        {"<a></b>", "Expected </a> (opened on line 1) but found </b>", 1, 4},
        {"\n<a>\n</b>", "Expected </a> (opened on line 2) but found </b>", 3, 1},
        {"</a>", "Unexpected closing tag </a> (no element is open)", 1, 1},
        {"<a/><b/>", "A second root element (XML allows only one)", 1, 5},
        {"<a/>x", "Text after the root element", 1, 5},
        {" x<a/>", "Text before the root element (XML must start with \u2018<\u2019)", 1, 2},
        {"<a><b>", "Element <b> is never closed", 1, 4},
        {"", "No XML element found", 1, 1},
        {"<!-- only -->", "No XML element found", 1, 1},
        {"< a/>", "Expected element name, found \u2018 \u2019", 1, 2},
        {"<1/>", "Expected element name, found \u20181\u2019", 1, 2},
        {"<", "Expected element name, found end of input", 1, 2},
        {"<a></>", "Expected closing tag name, found \u2018>\u2019", 1, 6},
        {"<a></a x>", "Expected \u2018>\u2019 to close </a but found \u2018x\u2019", 1, 8},
        {"<a><!-- x", "Unterminated comment (missing \u2018-->\u2019)", 1, 4},
        {"<a><![CDATA[x", "Unterminated CDATA section (missing \u2018]]>\u2019)", 1, 4},
        {"<![CDATA[x]]><a/>", "CDATA outside the root element", 1, 1},
        {"<?xml ", "Unterminated processing instruction (missing \u2018?>\u2019)", 1, 1},
        {"<!", "Unterminated declaration (missing \u2018>\u2019)", 1, 1},
        {"<!DOCTYPE [ > <a/>", "Unterminated declaration (missing \u2018>\u2019)", 1, 1},
        {"<a", "Unterminated start tag <a", 1, 1},
        {"<a /x>", "Expected \u2018/>\u2019", 1, 4},
        {"<a \"x\"/>", "Expected attribute name, found \u2018\"\u2019", 1, 4},
        {"<a x='<'/>", "\u2018<\u2019 is not allowed in an attribute value", 1, 7},
        {"<a x='1/>", "Unterminated attribute value", 1, 6},
        {"<a>&amp;</a>&amp;", "Text after the root element", 1, 13},
    };
    return cases;
}

}  // namespace

TEST(DataXMLReader, Errors) {
    for (const ErrorCase& c : errorCases()) {
        try {
            XMLJSONConverter::parseDocument(c.xml);
            ADD_FAILURE() << c.xml << " was accepted";
        } catch (const SourceError& e) {
            EXPECT_EQ(e, (SourceError{c.message, c.line, c.column})) << c.xml << " gave " << e.message << " at "
                                                                     << e.line << ":" << e.column;
        }
    }
}

// Large documents are checked in a pass of their own before the tree is
// built; it must fail exactly as the tree-building pass does. A comment of
// over a megabyte on a line of its own puts every case past that size.
TEST(DataXMLReader, LargeDocumentsFailAlike) {
    const std::string prefix = "<!--" + std::string(1 << 20, 'x') + "-->\n";
    for (const ErrorCase& c : errorCases()) {
        std::string message = c.message;
        if (const std::size_t at = message.find("opened on line "); at != std::string::npos)
            message.replace(at + 15, 1, std::to_string(std::stoi(message.substr(at + 15, 1)) + 1));
        const bool located = c.message != "No XML element found";
        try {
            XMLJSONConverter::parseDocument(prefix + c.xml);
            ADD_FAILURE() << c.xml << " was accepted";
        } catch (const SourceError& e) {
            EXPECT_EQ(e, (SourceError{message, located ? c.line + 1 : 1, located ? c.column : 1}))
                << c.xml << " gave " << e.message << " at " << e.line << ":" << e.column;
        }
    }
    // Names compare as the tree holds them, invalid UTF-8 replaced.
    for (const std::string& head : {std::string(), prefix}) {
        const auto root = XMLJSONConverter::parseDocument(head + "<a\xFF x='1' y\xFE='&lt;'></a\xFE>");
        EXPECT_EQ(root->name, "a\uFFFD");
        EXPECT_EQ(root->attributes[1], (DataXMLAttribute{"y\uFFFD", "<"}));
        EXPECT_THROW(XMLJSONConverter::parseDocument(head + "<a x\xFF='1' x\xFE='2'/>"), SourceError);
    }
}

// XML → JSON maps the document in one pass, without the tree; it must give
// what mapping the tree gives, for every combination of options.
TEST(DataXMLReader, OnePassMatchesTree) {
    std::string manyGroups = "<r>";
    for (int k = 0; k < 12; ++k) manyGroups += "<g" + std::to_string(k % 10) + ">" + std::to_string(k) + "</g" + std::to_string(k % 10) + ">";
    manyGroups += "</r>";
    std::string deep;
    for (int k = 0; k < 150; ++k) deep += "<d k='" + std::to_string(k) + "'>t";
    for (int k = 0; k < 150; ++k) deep += "</d>";
    const std::vector<std::string> documents = {
        "<a/>",
        "<a></a>",
        "<a>  </a>",
        "<a> 1.5 </a>",
        "<a x='true' y='007' z='&lt;&#65;'/>",
        "<a>one<!-- c -->two<![CDATA[ three ]]><b/>four</a>",
        "<a><b>1</b><c>2</c><b>3</b><d/><c><e>x</e></c><b/></a>",
        "<ns:a xmlns:ns='u' xmlns='v' ns:x='1' y:x='2'><ns:b>t</ns:b><b>u</b><ns:b/></ns:a>",
        "<a><_attributes>1</_attributes><b x='a long attribute value, longer than a short text'>also a long text here</b></a>",
        "<a\xFF x\xFE='1'><b\xFF>\xC3</b\xFF><b\xFE/></a\xFF>",
        "<a>&amp;&unknown;&#x1F600;\xE2\x80\x83</a>",
        "<a><![CDATA[]]></a>",
        "\xEF\xBB\xBF<?xml version='1.0'?><!DOCTYPE a><a> <b> </b> </a>",
        manyGroups,
        deep,
    };
    for (int flags = 0; flags < 8; ++flags) {
        XMLJSONOptions options;
        options.attributeStyle = (flags & 1) ? XMLJSONAttributeStyle::grouped : XMLJSONAttributeStyle::prefixed;
        options.stripNamespaces = flags & 2;
        options.inferTypes = flags & 4;
        for (const std::string& xml : documents) {
            std::int64_t treeCount = 0;
            const auto root = XMLJSONConverter::parseDocument(xml);
            const JSONValue fromTree = XMLJSONConverter::jsonValue(*root, options, 0, treeCount);
            std::int64_t count = 0;
            std::string rootName;
            const JSONValue onePass = XMLJSONConverter::documentValue(xml, options, nullptr, count, rootName);
            EXPECT_EQ(JSONTool::serialize(onePass, false), JSONTool::serialize(fromTree, false)) << xml << " flags " << flags;
            EXPECT_EQ(count, treeCount) << xml;
            EXPECT_EQ(rootName, root->name) << xml;
        }
    }
}

// The converter fails where the reader does, at the same place.
TEST(XMLJSONConverter, ForwardErrorsAsTheReader) {
    for (const ErrorCase& c : errorCases()) {
        if (c.xml.empty()) continue;  // blank input is an empty result, not an error
        const DataConversion result = XMLJSONConverter::convert(c.xml, DataDirection::forward, {});
        EXPECT_EQ(result.error, (SourceError{c.message, c.line, c.column})) << c.xml;
    }
}

TEST(DataXMLReader, NestingLimit) {
    std::string ok;
    for (int k = 0; k < 200; ++k) ok += "<a>";
    ok += "<b/>";
    for (int k = 0; k < 200; ++k) ok += "</a>";
    EXPECT_NO_THROW(XMLJSONConverter::parseDocument(ok));
    std::string deep;
    for (int k = 0; k < 201; ++k) deep += "<a>";
    try {
        XMLJSONConverter::parseDocument(deep);
        FAIL();
    } catch (const SourceError& e) {
        EXPECT_EQ(e, (SourceError{"Elements are nested deeper than 200 levels", 1, 601}));
    }
    // Converting that innermost empty element to JSON is one level too many.
    const DataConversion result = XMLJSONConverter::convert(ok, DataDirection::forward, {});
    EXPECT_EQ(result.error, (SourceError{"Nesting is deeper than 200 levels", 1, 1}));
}

TEST(DataXMLReader, Cancellation) {
    std::string many = "<a>";
    for (int k = 0; k < 5000; ++k) many += "<b/>";
    many += "</a>";
    CancellationToken token;
    token.cancel();
    EXPECT_THROW(XMLJSONConverter::parseDocument(many, &token), DataPackCancelled);
    EXPECT_NO_THROW(XMLJSONConverter::parseDocument("<a><b/></a>", &token));  // fewer than 4096 steps
    const DataConversion result = XMLJSONConverter::convert(many, DataDirection::forward, {}, &token);
    EXPECT_EQ(result.error, (SourceError{"DataPackCancelled()", 1, 1}));
}

TEST(XMLJSONConverter, Forward) {
    XMLJSONOptions inferring;
    inferring.inferTypes = true;
    XMLJSONOptions grouped;
    grouped.attributeStyle = XMLJSONAttributeStyle::grouped;
    XMLJSONOptions stripping;
    stripping.stripNamespaces = true;
    struct Case {
        std::string xml;
        XMLJSONOptions options;
        std::string json;
    };
    const Case cases[] = {
        {"<a>1</a>", {}, R"({"a":"1"})"},
        {"<a>1.50</a>", inferring, R"({"a":1.50})"},
        {"<a x='true' y='null' z=' 1'>-0</a>", inferring, R"({"a":{"@x":true,"@y":"null","@z":" 1","#text":-0}})"},
        {"<a/>", {}, R"({"a":null})"},
        {"<a>  </a>", {}, R"({"a":null})"},
        {"<a x='1'/>", {}, R"({"a":{"@x":"1"}})"},
        {"<a x='1'/>", grouped, R"({"a":{"_attributes":{"x":"1"}}})"},
        {"<a x='1'>t</a>", {}, R"({"a":{"@x":"1","#text":"t"}})"},
        {"<a><b>1</b><c/><b>2</b></a>", {}, R"({"a":{"b":["1","2"],"c":null}})"},
        {"<a>one<b/>two</a>", {}, R"({"a":{"#text":"onetwo","b":null}})"},
        {"<a> one <![CDATA[ x ]]></a>", {}, R"({"a":"one x "})"},
        {"<a><![CDATA[ x ]]></a>", {}, R"({"a":" x "})"},
        {"<ns:a xmlns:ns='u' ns:id='5' xml:lang='en'><ns:b/></ns:a>", stripping,
         R"({"a":{"@id":"5","@lang":"en","b":null}})"},
        {"<a><_attributes/></a>", grouped, R"({"a":{"_attributes":null}})"},
    };
    for (const Case& c : cases) EXPECT_EQ(forward(c.xml, c.options), compact(c.json)) << c.xml;

    // Many distinct child names keep first-seen order.
    std::string wide = "<r>";
    for (int k = 0; k < 20; ++k) wide += "<c" + std::to_string(k) + "/>";
    wide += "<c3>x</c3></r>";
    const std::string json = forward(wide);
    EXPECT_NE(json.find(R"("c3":[null,"x"],"c4")"), std::string::npos) << json;
}

TEST(XMLJSONConverter, ForwardSummaryAndFormat) {
    DataConversion r = XMLJSONConverter::convert("<a><b>1</b><c/><b>2</b></a>", DataDirection::forward, {});
    EXPECT_EQ(r.summary, "4 elements \u00B7 root <a>");
    XMLJSONOptions stripping;
    stripping.stripNamespaces = true;
    r = XMLJSONConverter::convert("<ns:a xmlns:ns='u' ns:id='5'><ns:b/></ns:a>", DataDirection::forward, stripping);
    EXPECT_EQ(r.summary, "2 elements \u00B7 root <ns:a>");
    XMLJSONOptions tabs;
    tabs.indent = JSONIndent::tab;
    tabs.pretty = false;  // forward output is indented anyway
    r = XMLJSONConverter::convert("<a>1</a>", DataDirection::forward, tabs);
    EXPECT_EQ(r.output, "{\n\t\"a\": \"1\"\n}");
    EXPECT_EQ(XMLJSONConverter::convert(" \n ", DataDirection::forward, {}), DataConversion::empty());
    EXPECT_EQ(XMLJSONConverter::convert("<a>", DataDirection::forward, {}).error,
              (SourceError{"Element <a> is never closed", 1, 1}));
}

TEST(XMLJSONConverter, Reverse) {
    XMLJSONOptions compactXML;
    compactXML.pretty = false;
    XMLJSONOptions tabs;
    tabs.indent = JSONIndent::tab;
    XMLJSONOptions named;
    named.rootName = "my root";
    XMLJSONOptions blankRoot;
    blankRoot.rootName = "   ";
    struct Case {
        std::string json;
        XMLJSONOptions options;
        std::string xml;  // after the declaration
    };
    const Case cases[] = {
        {R"({"a": 1})", {}, "\n<a>1</a>\n"},
        {"[1, 2]", {}, "\n<root>\n  <item>1</item>\n  <item>2</item>\n</root>\n"},
        {R"({"a": [1, 2]})", {}, "\n<root>\n  <a>1</a>\n  <a>2</a>\n</root>\n"},
        {R"({"a": []})", {}, "\n<root>\n</root>\n"},
        {R"({"@id": 5, "name": "x"})", {}, "\n<root id=\"5\">\n  <name>x</name>\n</root>\n"},
        {R"({"item": {"@id": "7", "#text": "x"}})", {}, "\n<item id=\"7\">x</item>\n"},
        {R"({"#text": ""})", {}, "\n<root></root>\n"},
        {"{}", {}, "\n<root/>\n"},
        {"null", {}, "\n<root/>\n"},
        {R"("a<b")", {}, "\n<root>a&lt;b</root>\n"},
        {"[1]", compactXML, "<root><item>1</item></root>"},
        {R"({"a": {"b": {"c": 1e3}}})", tabs, "\n<a>\n\t<b>\n\t\t<c>1e3</c>\n\t</b>\n</a>\n"},
        {"[true]", named, "\n<my_root>\n  <item>true</item>\n</my_root>\n"},
        {"[]", blankRoot, "\n<root/>\n"},
        {R"({"2nd": 1, "a b": 2})", {}, "\n<root>\n  <_2nd>1</_2nd>\n  <a_b>2</a_b>\n</root>\n"},
        {R"({"x": {"_attributes": {"k": [1, "q\"t"], "n": null}, "$t": {"z": 1}, "y": 2}})", {},
         "\n<x k=\"[1,&quot;q\\&quot;t&quot;]\" n=\"null\">\n  {\"z\":1}\n  <y>2</y>\n</x>\n"},
        {R"({"x": {"@": 1, "@o": {"a": 1}, "_attributes": 3}})", {},
         "\n<x>\n  <_>1</_>\n  <_o>\n    <a>1</a>\n  </_o>\n  <_attributes>3</_attributes>\n</x>\n"},
        {R"({"t": {"@a": "x\ty\n", "#text": null}})", {}, "\n<t a=\"x&#9;y&#10;\">null</t>\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(reverse(c.json, c.options), declaration + c.xml) << c.json;

    const DataConversion r = XMLJSONConverter::convert("[1, 2]", DataDirection::reverse, {});
    EXPECT_EQ(r.summary, "3 elements");
    EXPECT_EQ(XMLJSONConverter::convert(R"({"a": 1})", DataDirection::reverse, {}).summary, "1 element");
    const DataConversion bad = XMLJSONConverter::convert("[1,", DataDirection::reverse, {});
    ASSERT_TRUE(bad.error.has_value());
    EXPECT_EQ(bad.error->message.rfind("Invalid JSON: ", 0), 0u);
    EXPECT_TRUE(bad.output.empty());
}

TEST(XMLJSONConverter, ReverseRefusesAnAttributeWrittenTwice) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"e": {"@a b": 1, "@a_b": 2}})", "a_b"},
        {R"({"e": {"@a": 1, "_attributes": {"a": 2}}})", "a"},
        {R"({"e": {"@a": 1, "@a": 2}})", "a"},
    };
    for (const auto& [json, name] : cases) {
        const DataConversion r = XMLJSONConverter::convert(json, DataDirection::reverse, {});
        ASSERT_TRUE(r.error.has_value()) << json;
        EXPECT_NE(r.error->message.find(std::string("\u2018") + name + "\u2019"), std::string::npos) << r.error->message;
        EXPECT_NE(r.error->message.find("<e>"), std::string::npos) << r.error->message;
        EXPECT_TRUE(r.output.empty());
    }
    // Long names are quoted as excerpts.
    const std::string a(100, 'a'), e(100, 'e');
    const DataConversion r = XMLJSONConverter::convert("{\"" + e + "\": {\"@" + a + "\": 1, \"@" + a + "\": 2}}",
                                                       DataDirection::reverse, {});
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->message, "Attribute \u2018" + a.substr(0, 60) + "\u2026\u2019 would be written twice on <" +
                                    e.substr(0, 60) + "\u2026>; rename one of the keys that give it");
}

TEST(XMLJSONConverter, XMLNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a"}, {"", "_"}, {"1st", "_1st"}, {"-x", "_-x"}, {"xml", "_xml"}, {"XmL", "_XmL"},
        {"xmlns", "xmlns"}, {"a b", "a_b"}, {"ns:a", "ns:a"}, {"\u00E9t\u00E9", "\u00E9t\u00E9"},
        {"\u4E2D\u6587", "\u4E2D\u6587"}, {"a\U0001F600", "a_"}, {" x", "_x"}, {"_x", "_x"}, {".", "_."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(XMLJSONConverter::xmlName(in), out) << in;
}

TEST(XMLJSONConverter, RoundTripsThroughOwnReader) {
    const std::string json =
        R"({"catalog": {"@date": "2024-01-01", "book": [{"@id": "1", "title": "A & B <c>", "tags": {"tag": ["x", "y"]}}, {"@id": "2", "title": "Q\"t"}]}})";
    const std::string xml = reverse(json);
    EXPECT_EQ(forward(xml), compact(json));
}
