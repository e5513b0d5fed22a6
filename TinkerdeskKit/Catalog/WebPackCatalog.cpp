/*
 * Describes the web pack's tools in one table that is built on first use and then only read. The
 * pack registry calls webSpec while it makes its single pass over the catalogue, and an answer
 * from here becomes the tool's stored spec. Each row pairs a tool with the spec that webRow
 * assembles, so the settings common to the pack are written in one place. Most samples are
 * literals, but two are produced by the pack's own generators while the table is being built.
 */
#include "TinkerdeskKit/Catalog/PackCatalogRows.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

// The web pack's catalogue rows: the CSS design generators and the web
// document tools. Every row takes a pasted stylesheet or document as input, so
// each one has a sample that shows its screen at work.

namespace tinkerdesk {

namespace {

using WebRow = PackRow;

// Fixes what the rows share, the web category and the final true passed to makePackSpec, and moves
// the rest through. Title, subtitle and symbol have the same type, as do keywords and phrases, so
// arguments given in the wrong order still compile.
ToolPackSpec webRow(std::string title, std::string subtitle, std::string symbol, std::vector<std::string> keywords,
                    std::vector<std::string> phrases, std::optional<ToolSample> sample) {
    return makePackSpec(std::move(title), std::move(subtitle), std::move(symbol), ToolCategory::web, std::move(keywords),
                        std::move(phrases), std::move(sample), true);
}

// The three items contrast in how they size: the first starts at 160px and does not grow, the
// second starts at zero and takes the space left over, and the third keeps the width of its
// content and aligns itself to the end.
constexpr const char* flexboxSample =
    ".container {\n"
    "  display: flex;\n"
    "  flex-wrap: wrap;\n"
    "  justify-content: space-between;\n"
    "  align-items: center;\n"
    "  gap: 12px;\n"
    "}\n"
    ".item-1 { flex: 0 1 160px; }\n"
    ".item-2 { flex: 1 1 0%; }\n"
    ".item-3 { flex: 0 1 auto; align-self: flex-end; }";

// The middle area row lines its columns up with the rows above and below.
constexpr const char* cssGridSample =
    ".grid {\n"
    "  display: grid;\n"
    "  grid-template-columns: 200px 1fr 1fr;\n"
    "  grid-template-rows: auto 1fr auto;\n"
    "  gap: 16px;\n"
    "  grid-template-areas:\n"
    "    \"header header header\"\n"
    "    \"sidebar main   main\"\n"
    "    \"footer footer footer\";\n"
    "}";

// Mixes single lengths, a pair in one declaration, and values that are not lengths, such as the
// border colour. With a 16px root, 24px is 1.5rem, 32px is 2rem and 18px is 1.125rem.
constexpr const char* cssUnitsSample =
    ".card {\n"
    "  padding: 24px 32px;\n"
    "  margin-bottom: 16px;\n"
    "  font-size: 18px;\n"
    "  border: 1px solid #E5E7EB;\n"
    "  border-radius: 12px;\n"
    "}";

// Minified on purpose, with SCSS-only constructs (module use, maps, mixins,
// nesting, interpolation), so that beautifying it shows at once what the tool does.
constexpr const char* scssSample =
    "@use \"sass:math\";\n"
    "$brand:#3B82F6;$radius:8px;\n"
    "$breakpoints:(sm:640px,md:768px,lg:1024px);\n"
    "// Card component\n"
    "@mixin card($pad:16px){padding:$pad;border-radius:$radius;}\n"
    ".card{@include card(24px);color:darken($brand,10%);\n"
    "&:hover{box-shadow:0 4px 12px rgba(0,0,0,.1);}\n"
    ".title{font-size:math.div(18px,16px)*1rem;/* heading */}\n"
    "@each $name,$bp in $breakpoints{@media (min-width:$bp){&--#{$name}{padding:$bp*.02;}}}}";

// Building the table inside the function delays it to the first call, so the rows can use the
// generators without depending on the order in which source files initialise their globals.
// Concurrent first calls still build it only once, and the returned reference stays valid because
// the vector is static and const.
const std::vector<WebRow>& webRows() {
    static const std::vector<WebRow> rows = [] {
        std::vector<WebRow> table;
        // The sample is a whole declaration, with property name and semicolon, and its three stops
        // sit at 0%, 50% and 100%.
        table.push_back({Tool::cssGradient,
                         webRow("CSS Gradients", "Linear, radial and conic gradients with live preview", "drop.halffull",
                                {"gradient", "linear-gradient", "radial", "conic", "color stops"},
                                {"css gradient generator", "make a background gradient", "linear gradient builder",
                                 "radial gradient css", "gradient to tailwind"},
                                ToolSample("background: linear-gradient(135deg, #F97316 0%, #EC4899 50%, #8B5CF6 100%);"))});
        // The sample has two layers separated by a comma, and the rgba() colours contain commas
        // too, so splitting the value has to respect parentheses. The second layer has a negative
        // spread of -4px.
        table.push_back({Tool::boxShadow,
                         webRow("Box Shadow", "Layered box-shadow builder with preview", "square.on.square.dashed",
                                {"box-shadow", "elevation", "drop shadow", "inset"},
                                {"css shadow generator", "box shadow builder", "material elevation shadow",
                                 "card drop shadow css", "inner shadow"},
                                // The builder's default shadow, so loading the sample round-trips to the start state.
                                ToolSample("box-shadow: 0 1px 3px rgba(0, 0, 0, 0.1), 0 8px 24px -4px rgba(0, 0, 0, 0.12);"))});
        table.push_back({Tool::flexbox,
                         webRow("Flexbox Playground", "Build flex layouts visually and copy the CSS",
                                "rectangle.split.3x1.fill",
                                {"flexbox", "flex-direction", "justify-content", "align-items"},
                                {"flexbox generator", "center a div with flexbox", "flex layout builder", "learn flexbox",
                                 "space between items css"},
                                ToolSample(flexboxSample))});
        table.push_back({Tool::cssGrid,
                         webRow("CSS Grid", "Grid template builder with named areas", "square.grid.3x3",
                                {"css grid", "grid-template", "template areas", "minmax", "fr units"},
                                {"css grid generator", "grid template areas builder", "holy grail layout",
                                 "responsive grid css", "grid columns and rows"},
                                ToolSample(cssGridSample))});
        // The second control point's height is 1, but the first one's is 1.56, so the curve runs
        // past its end value and settles back. CSS allows that for the y values, while both x
        // values, here 0.34 and 0.64, must lie between 0 and 1.
        table.push_back({Tool::cubicBezier,
                         webRow("Easing Editor", "Cubic-bezier timing curves with a live preview",
                                "point.bottomleft.forward.to.point.topright.scurvepath",
                                {"easing", "cubic-bezier", "timing function", "timingcurve", "camediatimingfunction"},
                                {"cubic bezier generator", "animation easing curve", "css transition timing",
                                 "swiftui timing curve", "ease in out curve"},
                                ToolSample("cubic-bezier(0.34, 1.56, 0.64, 1)"))});
        // This sample is a full rule and not a single length, so one load shows several
        // conversions.
        table.push_back({Tool::cssUnits,
                         webRow("CSS Units", "px, rem, em, pt, vw and % conversions", "ruler",
                                {"px to rem", "rem to px", "viewport units", "css units", "vmin"},
                                {"convert px to rem", "rem to px", "pixels to em", "points to pixels",
                                 "vw to px calculator"},
                                ToolSample(cssUnitsSample))});
        // The meta-tag and schema-markup samples are the writers' output for
        // their example models, computed so that they never drift from them.
        table.push_back({Tool::metaTags,
                         webRow("Meta Tags", "Open Graph, Twitter Card and SEO tags with previews", "tag",
                                {"meta tags", "opengraph", "og:image", "twitter card", "canonical"},
                                {"open graph generator", "social share preview", "seo meta tags", "twitter card tags",
                                 "og image tags"},
                                ToolSample(MetaTagsGenerator::html(MetaTagsModel::sample())))});
        // The generator runs while this static table, and usually the pack registry above it, is
        // still being initialised. It must not lead back to webRows or packSpec, because entering
        // a static's initialiser again from within itself is undefined behaviour.
        table.push_back({Tool::jsonLD,
                         webRow("Schema Markup", "Generate and validate JSON-LD structured data", "list.bullet.clipboard",
                                {"jsonld", "json-ld", "structured data", "schema.org", "rich results"},
                                {"schema markup generator", "validate structured data", "faq schema",
                                 "product schema json", "breadcrumb schema"},
                                ToolSample(JSONLDSchema::generate(JSONLDSchema::sampleForm(JSONLDType::product),
                                                                  false)))});
        // The line breaks in this sample are not all optional: its // comment ends only at the
        // newline, so joining that line to the next would comment out the mixin.
        table.push_back({Tool::scssFormat,
                         webRow("SCSS / LESS", "Beautify and minify SCSS and LESS stylesheets", "paintbrush",
                                {"scss", "sass", "less", "mixin", "preprocessor"},
                                {"format scss", "beautify sass", "minify less", "prettify scss", "sass formatter"},
                                ToolSample(scssSample))});
        // The scale range in the subtitle is written with an en dash, the keyword with a hyphen.
        table.push_back({Tool::colorShades,
                         webRow("Color Shades", "Tints, shades and 50–950 scales from one colour", "swatchpalette",
                                {"shades", "tints", "tailwind palette", "50-950", "harmony"},
                                {"generate color palette", "tailwind color scale", "lighter and darker shades",
                                 "complementary colors", "brand color scale"},
                                ToolSample("#3B82F6"))});
        return table;
    }();
    return rows;
}

}  // namespace

// Gives an empty result for a tool that has no row here, which sends the registry on to the next
// catalogue. This one is asked fifth, so a row takes effect only if none of the four before it has
// answered for the same tool. Later lookups go through packSpec, which reads the registry's stored
// copy and does not come back here.
std::optional<ToolPackSpec> ToolPacks::webSpec(Tool tool) {
    return findPackSpec(webRows(), tool);
}

}  // namespace tinkerdesk
