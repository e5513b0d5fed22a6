/*
 * Answers catalogue lookups for the converter tools from a table that is built in memory on first
 * use. ToolPacks::dataSpec passes that table and the requested tool to findPackSpec and returns
 * what it finds. Each row pairs a Tool value with a spec from dataRow, which gives all of these
 * rows the convert category and an input sample. The sample texts are compile-time views, copied
 * into strings while the rows are built. Once built, the table is const and shared by later calls.
 */
#include "TinkerdeskKit/Catalog/PackCatalogRows.h"

// The data pack's catalogue rows: the two-way converters between JSON and the
// other data formats. Each sample is the forward direction's input and is made
// to show the converter's harder cases at once (attributes, namespaces, CDATA,
// inline and array tables, byte-counted lengths, quoted cells), with neutral
// example values.

namespace tinkerdesk {

namespace {

using DataRow = PackRow;

// Title, subtitle and symbol are three strings in a row, and keywords and phrases are two vectors
// of the same type, so swapping neighbours still compiles and only shows up as wrong catalogue
// text. The arguments are taken by value so that the temporaries made from the literals can be
// moved onwards.
ToolPackSpec dataRow(std::string title, std::string subtitle, std::string symbol, std::vector<std::string> keywords,
                     std::vector<std::string> phrases, std::string_view sample) {
    // The view is turned into a std::string explicitly because that conversion is not implicit.
    // The closing true fills the place where the other packs pass whether a sample exists; here
    // the sample parameter is mandatory, so the flag can be a constant.
    return makePackSpec(std::move(title), std::move(subtitle), std::move(symbol), ToolCategory::convert, std::move(keywords),
                        std::move(phrases), ToolSample(std::string(sample)), true);
}

// Repeated records (one with a boolean-looking attribute), a price with a
// currency attribute, a list of repeated tags, a CDATA title with markup
// characters and a self-closing element in the declared namespace.
constexpr std::string_view xmlSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<catalog xmlns:media="https://example.com/ns/media" updated="2026-05-01">
  <book id="bk101" available="true">
    <title>Offline Tools Handbook</title>
    <author>Sam Rivera</author>
    <price currency="USD">29.99</price>
    <tags>
      <tag>tools</tag>
      <tag>offline</tag>
    </tags>
    <media:cover href="covers/bk101.png"/>
  </book>
  <book id="bk102">
    <title><![CDATA[Fish & Chips <Deluxe> Edition]]></title>
    <author>Kim Lee</author>
    <price currency="EUR">14.50</price>
    <tags>
      <tag>cooking</tag>
      <tag>travel</tag>
    </tags>
  </book>
</catalog>)";

// Covers the TOML forms that need more than a plain key copy. The two [[bin]] headers append two
// entries to one array, [profile.release] nests a table inside profile, and 1_250_000 is the
// integer 1250000 with digit separators. The [metadata] header also ends the second bin entry;
// without it the last three keys would belong to that entry.
constexpr std::string_view tomlSample = R"(# Package manifest
[package]
name = "tinkerdesk-sample"
version = "1.4.2"
authors = ["Sam Rivera", "Kim Lee"]

[dependencies]
serde = { version = "1.0", features = ["derive"] }
regex = "1.10"

[profile.release]
lto = true
opt-level = 3

[[bin]]
name = "tinkerdesk"
path = "src/main.rs"

[[bin]]
name = "td-cli"
path = "src/cli.rs"

[metadata]
released = 2026-05-01T09:30:00+02:00
downloads = 1_250_000
rating = 4.8)";

// Tab-indented, as property-list writers lay them out; the data element is
// the eight-byte PNG signature.
constexpr std::string_view plistSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key>
	<string>com.example.tinkerdesk</string>
	<key>CFBundleShortVersionString</key>
	<string>1.4.2</string>
	<key>CFBundleVersion</key>
	<integer>142</integer>
	<key>LSUIElement</key>
	<false/>
	<key>NSHumanReadableCopyright</key>
	<string>© 2026 Example Ltd.</string>
	<key>CFBundleURLTypes</key>
	<array>
		<dict>
			<key>CFBundleURLSchemes</key>
			<array>
				<string>tinkerdesk</string>
				<string>td</string>
			</array>
		</dict>
	</array>
	<key>BuildDate</key>
	<date>2026-05-01T09:30:00Z</date>
	<key>IconData</key>
	<data>iVBORw0KGgo=</data>
</dict>
</plist>)";

// The two keys before [server] belong to no section, and the semicolon appears both as a
// whole-line comment and after a value. The database URL is quoted and holds colons and slashes,
// while the repeated replicas[] key stands for a list of two. INI has no value types, so 8080 and
// false are plain text in the file.
constexpr std::string_view iniSample = R"(; Application settings
name = Tinkerdesk
debug = false

[server]
host = localhost
port = 8080
secure = true ; serve over TLS

[database]
url = "postgres://db.local:5432/tinkerdesk"
pool = 10
replicas[] = replica-1.local
replicas[] = replica-2.local)";

// Mixes both array spellings, both quote styles, trailing commas, null and a trailing comment, so
// a reader that knows only the short form fails on the database entry. When editing, never let a
// closing parenthesis be followed directly by a double quote: that pair ends the raw string
// literal.
constexpr std::string_view phpSample = R"(<?php

return [
    'name' => 'Tinkerdesk',
    'debug' => false,
    'version' => 1.4,
    'database' => array(
        'host' => "db.local",
        'port' => 5432,
        'options' => ['timeout' => 30, 'ssl' => true],
    ),
    'locales' => ['en', 'de', 'fr'],
    'cache' => null, // off until the store is ready
];)";

// Every declared string length counts UTF-8 bytes: "Café menu €4" is twelve
// characters but fifteen bytes, so the sample unserializes without repairs.
constexpr std::string_view phpSerializedSample =
    R"(a:5:{s:4:"name";s:10:"Tinkerdesk";s:6:"rating";d:4.5;s:7:"enabled";b:1;)"
    R"(s:7:"tagline";s:15:"Café menu €4";s:4:"tags";a:2:{i:0;s:4:"json";i:1;s:4:"yaml";}})";

// The releases share their four fields, so TOON writes them as one table.
constexpr std::string_view toonSample = R"({
  "project": "tinkerdesk",
  "tags": ["json", "yaml", "csv"],
  "releases": [
    {"id": 1, "version": "1.0.0", "channel": "stable", "latest": false},
    {"id": 2, "version": "1.1.0", "channel": "stable", "latest": false},
    {"id": 3, "version": "1.2.0-beta", "channel": "beta", "latest": true}
  ],
  "owner": {"name": "Sam Rivera", "email": "sam@example.com"}
})";

// The quoted first field of the last row holds a comma and a vertical bar,
// which the Markdown table has to escape.
constexpr std::string_view markdownTableSample = R"(name,version,released,status
Tinkerdesk,1.4.2,2026-05-01,stable
Tinkerdesk CLI,1.4.0,2026-04-12,stable
"Plugins, beta | preview",0.9.0,2026-03-20,beta)";

// The script element is dropped by the conversion.
constexpr std::string_view htmlSample = R"(<article>
  <h1>Release Notes</h1>
  <p>Version <strong>1.4</strong> brings <em>faster</em> conversions. See the <a href="https://example.com/changelog" title="Full changelog">changelog</a> for details.</p>
  <ul>
    <li>Formatters
      <ul>
        <li>JSON</li>
        <li>YAML</li>
      </ul>
    </li>
    <li>Run <code>tinkerdesk --help</code> for the options</li>
  </ul>
  <pre><code class="language-swift">let tool = Tool.json
print(tool.title)</code></pre>
  <blockquote>Everything runs offline.</blockquote>
  <table>
    <thead>
      <tr><th>Tool</th><th align="right">Speed</th></tr>
    </thead>
    <tbody>
      <tr><td>JSON</td><td align="right">120 MB/s</td></tr>
      <tr><td>YAML</td><td align="right">45 MB/s</td></tr>
    </tbody>
  </table>
  <script>console.log("dropped");</script>
</article>)";

// Holds the values a flat list of text pairs cannot express directly: a nested object, an array, a
// number and a boolean. The space in "offline tools" also has to be encoded. Going back, page=2
// carries no sign of whether 2 was a number or a string.
constexpr std::string_view querySample = R"({
  "q": "offline tools",
  "page": 2,
  "filter": {"lang": "en", "sort": "stars"},
  "tags": ["json", "csv"],
  "exact": true
})";

// Gives access to the one shared table. The reference stays valid between calls because the vector
// is a static that is never changed after it is built.
const std::vector<DataRow>& dataRows() {
    // The lambda runs once, on the first call, and the language makes that initialisation
    // thread-safe. Later calls skip it and reuse the finished vector.
    static const std::vector<DataRow> rows = [] {
        // Filling a local vector lets each temporary row be moved in; an initializer list would
        // have to copy its rows, strings and all.
        std::vector<DataRow> table;
        // The price elements are the awkward case here: they have both an attribute and text, so a
        // bare 29.99 in the JSON would lose the currency. The second book lacks the available
        // attribute and the cover, so the two records do not share one shape.
        table.push_back({Tool::xmlJson,
                         dataRow("XML ↔ JSON", "Convert XML to JSON and back, attributes included",
                                 "arrow.left.arrow.right.square",
                                 {"xml2json", "json2xml", "xmltodict", "soap", "attributes"},
                                 {"xml to json", "json to xml", "convert xml", "parse xml feed", "rss to json"},
                                 xmlSample)});
        // The file names cargo.toml and pyproject.toml are search phrases here, and the sample
        // follows the layout of such a package manifest.
        table.push_back({Tool::tomlJson,
                         dataRow("TOML ↔ JSON", "Convert TOML config files to JSON and back", "gearshape.2",
                                 {"toml", "cargo", "pyproject"},
                                 {"toml to json", "json to toml", "cargo.toml", "pyproject.toml", "read toml config"},
                                 tomlSample)});
        // Property lists have date and data types and JSON has neither, so the sample carries one
        // of each to show how they are represented. The binary form is named in the subtitle and
        // keywords, but the sample is the XML form because a sample is text.
        table.push_back({Tool::plistJson,
                         dataRow("Plist ↔ JSON", "Property lists (XML or binary) to JSON and back",
                                 "list.bullet.rectangle", {"plist", "property list", "info.plist", "bplist"},
                                 {"plist to json", "json to plist", "binary plist", "read info.plist",
                                  "property list converter"},
                                 plistSample)});
        // One row serves three related formats. The sample is the INI form, since sections such as
        // [server] have no counterpart in a .env file.
        table.push_back({Tool::iniJson,
                         dataRow("INI / .env ↔ JSON", "INI, .env and .properties files to JSON and back",
                                 "slider.horizontal.3", {"ini", "dotenv", ".env", "java properties"},
                                 {"ini to json", "env to json", "dotenv file", "environment variables to json",
                                  "properties to json"},
                                 iniSample)});
        // This row is about PHP source code, the next one about the output of serialize(). Their
        // keywords are kept apart, with laravel and var_export here and wordpress and wp_options
        // there, so a search can tell the two tools apart.
        table.push_back({Tool::phpJson,
                         dataRow("PHP ↔ JSON", "PHP array literals to JSON and back", "p.square",
                                 {"php array", "laravel", "var_export"},
                                 {"php array to json", "json to php array", "laravel config", "convert php array"},
                                 phpSample)});
        // Editing this sample means updating its counts as well. The leading a:5 counts key and
        // value pairs (name, rating, enabled, tagline, tags), and each s: number must match the
        // bytes of its string, so renaming "rating" to "score" turns s:6 into s:5.
        table.push_back({Tool::phpSerialize,
                         dataRow("PHP Serializer", "Unserialize PHP data to JSON and serialize it back", "p.circle",
                                 {"serialize", "unserialize", "wordpress", "wp_options"},
                                 {"php unserialize", "php serialize", "wordpress option value",
                                  "serialized string to json", "fix serialized lengths"},
                                 phpSerializedSample)});
        // The sample is JSON, the input of the forward direction named first in the title. The
        // releases array is the part that shrinks, as its field names need not be repeated for
        // each record.
        table.push_back({Tool::jsonToon,
                         dataRow("JSON ↔ TOON", "Token-Oriented Object Notation for compact LLM prompts",
                                 "rectangle.compress.vertical", {"toon", "llm", "prompt", "gpt"},
                                 {"json to toon", "toon to json", "smaller llm prompt", "save prompt size",
                                  "chatgpt input format"},
                                 toonSample)});
        // The sample is CSV, one of the three inputs the subtitle lists: a header of four names
        // and three records of four cells each.
        table.push_back({Tool::markdownTable,
                         dataRow("Markdown Table", "CSV, TSV or JSON to a Markdown table and back",
                                 "rectangle.split.3x3", {"md table", "gfm", "pipe table", "readme table"},
                                 {"csv to markdown", "markdown table generator", "json to markdown table",
                                  "markdown table to csv", "github table"},
                                 markdownTableSample)});
        // The sample pairs a nested list with a table whose second column is right-aligned, which
        // a Markdown table expresses as ---: in its delimiter row.
        table.push_back({Tool::htmlMarkdown,
                         dataRow("HTML ↔ Markdown", "Convert HTML to Markdown and Markdown to HTML", "arrow.down.doc",
                                 {"html2md", "markdownify", "turndown"},
                                 {"html to markdown", "convert web page to markdown", "html to md", "md to html",
                                  "rich text to markdown"},
                                 htmlSample)});
        // The phrases cover query strings as well as form bodies, because x-www-form-urlencoded
        // data uses the same key=value&key=value layout.
        table.push_back({Tool::jsonQuery,
                         dataRow("JSON ↔ Query String", "JSON to URL query or form parameters and back",
                                 "link.circle", {"query string", "form data", "urlencoded", "search params"},
                                 {"json to query string", "query string to json", "form body to json",
                                  "build url parameters", "x-www-form-urlencoded"},
                                 querySample)});
        return table;
    }();
    return rows;
}

}  // namespace

// The first call also pays for building the table; later calls only search it. The result is an
// optional, so callers have to check it before using the spec.
std::optional<ToolPackSpec> ToolPacks::dataSpec(Tool tool) {
    return findPackSpec(dataRows(), tool);
}

}  // namespace tinkerdesk
