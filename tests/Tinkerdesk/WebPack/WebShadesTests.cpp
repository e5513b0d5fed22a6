// The colour shades screen: the reading of the base colour (a pasted text of
// megabytes included), the swatch lists and their base marks, the status
// line, the tile texts and their colour at the luminance threshold, the
// export texts, the settings read back with bad stored values, the screen's
// controls, copying from a tile, the router's screen, and snapshots in both
// themes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebShadesText.h"
#include "Tinkerdesk/WebPack/WebShadesView.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using Kind = WebShades::ParsedBase::Kind;
using WebShades::ShadeSet;

// Expected for input of more than 200 characters. The parse table and the paste test share it, so
// both ask for the same words.
const QString tooLong = QStringLiteral("Enter a single colour (hex, rgb(), hsl(), oklch() or a CSS name).");

// Takes channels as 0 to 255 and scales them to 0 to 1, while alpha is already a fraction: rgb(59,
// 130, 246, 0.5) gives about 0.231, 0.510, 0.965 and 0.5.
RGBAColor rgb(int r, int g, int b, double a = 1) { return RGBAColor(r / 255.0, g / 255.0, b / 255.0, a); }

// --- Words and derivations ---------------------------------------------------

TEST(WebShadesText, ReadsTheBaseColourOrSaysWhyNot) {
    struct Case {
        QString input;
        Kind kind;
        // Its meaning depends on kind: the expected hex for a colour, the expected message for a
        // failure. Left empty on a colour row, it skips the hex check, so the oklch() row asks
        // just that the text parses.
        QString hexOrMessage;
    };
    // Twenty-six letters and then a to s make 45 characters. A failure message quotes at most 40
    // of them, up to the second n, and then adds an ellipsis.
    const QString fortyFive = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs");
    // The rows pin both sides of the length limit. 200 letters are still tried as a colour and
    // come back quoted and cut, while 201 are refused with the general message, which quotes
    // nothing. Text of nothing but white space counts as no input, not as a failure.
    const std::vector<Case> cases{
        {QString(), Kind::none, QString()},
        {QStringLiteral(" \n\t\r\n "), Kind::none, QString()},
        {QStringLiteral("#3B82F6"), Kind::colour, QStringLiteral("#3B82F6")},
        {QStringLiteral("  tomato\n"), Kind::colour, QStringLiteral("#FF6347")},
        {QStringLiteral("oklch(70% 0.15 150)"), Kind::colour, QString()},
        {QStringLiteral("banana"), Kind::failure, QStringLiteral("\u201C" "banana\u201D isn't a recognised colour.")},
        {fortyFive, Kind::failure,
         QStringLiteral("\u201C") + fortyFive.left(40) + QStringLiteral("\u2026\u201D isn't a recognised colour.")},
        {QString(201, QLatin1Char('a')), Kind::failure, tooLong},
        {QString(200, QLatin1Char('a')), Kind::failure,
         QStringLiteral("\u201C") + QString(40, QLatin1Char('a')) + QStringLiteral("\u2026\u201D isn't a recognised colour.")},
        // Past the prefix that is read first.
        {QString(WebShades::prefixUnits * 3, QLatin1Char('x')), Kind::failure, tooLong},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters, because the longest input is three times prefixUnits and would
        // flood the trace of a failed case.
        SCOPED_TRACE(c.input.left(60).toStdString());
        const WebShades::ParsedBase parsed = WebShades::parseBase(c.input);
        EXPECT_EQ(parsed.kind, c.kind);
        if (c.kind == Kind::colour && !c.hexOrMessage.isEmpty())
            EXPECT_EQ(WebShades::hexText(parsed.colour), c.hexOrMessage);
        if (c.kind == Kind::failure) EXPECT_EQ(parsed.message, c.hexOrMessage);
        // base() must agree with kind: it holds a value for a colour and is empty for both no
        // input and a failure, so callers can pass it on without looking at kind.
        EXPECT_EQ(parsed.base().has_value(), c.kind == Kind::colour);
    }
}

TEST(WebShadesText, ALongTextOfFewCharactersIsJudgedWhole) {
    // One character of thousands of combining marks: its prefix is not over
    // 200 characters, so the whole text is read and is simply not a colour.
    QString text = QStringLiteral("a");
    // U+0301 joins the letter before it, so the text is a single user-perceived character although
    // size() is prefixUnits + 501. Counting UTF-16 units against the 200 limit would give the
    // wrong message here.
    text += QString(WebShades::prefixUnits + 500, QChar(0x0301));
    const WebShades::ParsedBase parsed = WebShades::parseBase(text);
    ASSERT_EQ(parsed.kind, Kind::failure);
    // Checking the ending is enough to tell this message from the too-long one, and it leaves open
    // how the marks are quoted.
    EXPECT_TRUE(parsed.message.endsWith(QStringLiteral(" isn't a recognised colour."))) << parsed.message.toStdString();
}

TEST(WebShadesText, SwatchListsOfEachKind) {
    const RGBAColor blue = rgb(59, 130, 246);
    struct Case {
        WebShades::PaletteOptions options;
        std::size_t count;
        // A prefix of the first swatch's name, not the whole of it, since tints carry a percentage
        // as in "Tint 10%".
        std::string first;
    };
    // The step count matters to tints, shades and tones alone: the scale row has steps set to 9
    // and still gives 11 swatches, and the triadic row gives 3. The last two rows show the clamp
    // at both ends, 500 becoming 20 and -4 becoming 1.
    const std::vector<Case> cases{
        {{ShadeSet::scale, 9, ColorShadesHarmony::complementary, false}, 11, "50"},
        {{ShadeSet::tints, 9, ColorShadesHarmony::complementary, false}, 9, "Tint"},
        {{ShadeSet::shades, 5, ColorShadesHarmony::complementary, false}, 5, "Shade"},
        {{ShadeSet::tones, 3, ColorShadesHarmony::complementary, false}, 3, "Tone"},
        {{ShadeSet::harmony, 9, ColorShadesHarmony::triadic, false}, 3, "Base"},
        // Stored steps out of range reach the engine, which clamps them.
        {{ShadeSet::tints, 500, ColorShadesHarmony::complementary, false}, 20, "Tint"},
        {{ShadeSet::tints, -4, ColorShadesHarmony::complementary, false}, 1, "Tint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WebShades::rawValue(c.options.set));
        const auto list = WebShades::swatches(blue, c.options);
        // This has to be an ASSERT: the next line calls front(), which is undefined on an empty
        // list.
        ASSERT_EQ(list.size(), c.count);
        // rfind with position 0 can match at the very start only, so this is a starts-with test.
        EXPECT_EQ(list.front().name.rfind(c.first, 0), 0u) << list.front().name;
    }
    EXPECT_TRUE(WebShades::swatches(std::nullopt, {}).empty());
}

TEST(WebShadesText, StatusLines) {
    const WebShades::ParsedBase none{};
    // The message is passed through as it stands: "nope" must come out unchanged as the error
    // text.
    const WebShades::ParsedBase failure{Kind::failure, {}, QStringLiteral("nope")};
    const WebShades::ParsedBase blue{Kind::colour, rgb(59, 130, 246), {}};
    const QString sits = QStringLiteral("input sits at 500 \u00B7 OKLCH lightness curve");
    struct Case {
        WebShades::ParsedBase parsed;
        std::size_t count;
        WebShades::PaletteOptions options;
        StatusLineValues expected;
    };
    // The expected values are positional: the first slot is the ok text, the third the error text
    // and the fourth the trailing hint. Success fills the first and last, a failure the third
    // alone, and no input the last alone. The swatch count is handed in and printed, not worked
    // out from the options.
    const std::vector<Case> cases{
        {none, 0, {}, {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("OKLCH-based 50\u2013950 scales, like Tailwind v4")}},
        {failure, 0, {}, {std::nullopt, std::nullopt, QStringLiteral("nope"), std::nullopt}},
        {blue, 11, {}, {QStringLiteral("#3B82F6 \u00B7 11 swatches"), std::nullopt, std::nullopt, sits}},
        {blue, 11, {ShadeSet::scale, 9, ColorShadesHarmony::complementary, true},
         {QStringLiteral("#3B82F6 \u00B7 11 swatches"), std::nullopt, std::nullopt, QStringLiteral("input pinned at 500")}},
        // Any other kind says how to copy, pinned or not.
        {blue, 9, {ShadeSet::tints, 9, ColorShadesHarmony::complementary, true},
         {QStringLiteral("#3B82F6 \u00B7 9 swatches"), std::nullopt, std::nullopt, QStringLiteral("click a swatch to copy")}},
        {blue, 2, {ShadeSet::harmony, 9, ColorShadesHarmony::complementary, false},
         {QStringLiteral("#3B82F6 \u00B7 2 swatches"), std::nullopt, std::nullopt, QStringLiteral("click a swatch to copy")}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(WebShades::status(cases[i].parsed, cases[i].count, cases[i].options), cases[i].expected);
    }
    // A dark base sits low on the scale.
    const WebShades::ParsedBase navy{Kind::colour, rgb(10, 20, 60), {}};
    // value_or turns a missing hint into an empty string, so the check below fails with a message
    // instead of throwing.
    const QString trailing = WebShades::status(navy, 11, {}).trailing.value_or(QString());
    // The prefix accepts both 900 and 950, so small changes to the lightness curve do not break
    // the test.
    EXPECT_TRUE(trailing.startsWith(QStringLiteral("input sits at 9"))) << trailing.toStdString();
}

// Returns the names of the marked swatches in list order. It is a list because several swatches
// can equal the base, and it is empty when there is no base.
std::vector<std::string> marked(const std::vector<ColorShadesSwatch>& list, const std::optional<RGBAColor>& base) {
    std::vector<std::string> names;
    for (const auto& swatch : list)
        if (WebShades::isBase(swatch, base)) names.push_back(swatch.name);
    return names;
}

TEST(WebShadesText, TheBaseMarks) {
    const RGBAColor blue = rgb(59, 130, 246);
    const RGBAColor navy = rgb(10, 20, 60);
    const WebShades::PaletteOptions pinned{ShadeSet::scale, 9, ColorShadesHarmony::complementary, true};
    EXPECT_EQ(marked(WebShades::swatches(blue, pinned), blue), std::vector<std::string>{"500"});
    // Dark steps can round to the same 8-bit channels: each such tile is marked.
    const auto navyMarks = marked(WebShades::swatches(navy, pinned), navy);
    // Looks for "500" among the marks instead of comparing the whole list, because neighbouring
    // dark steps may be marked as well.
    EXPECT_NE(std::find(navyMarks.begin(), navyMarks.end(), "500"), navyMarks.end());
    // Unpinned, the base is the swatch at its nearest step, the one the status names.
    const auto unpinned = WebShades::swatches(navy, {});
    // anchorIndex gives a position in scaleSteps, not a step number, so it has to be looked up
    // before it can be compared with a swatch name. Index 5, for example, is step 500.
    const int step = ColorShadesPalette::scaleSteps[std::size_t(ColorShadesPalette::anchorIndex(navy))];
    const auto unpinnedMarks = marked(unpinned, navy);
    EXPECT_NE(std::find(unpinnedMarks.begin(), unpinnedMarks.end(), std::to_string(step)), unpinnedMarks.end());
    // Guards the check above: if navy's nearest step were 500, the unpinned list could not be told
    // from the pinned one by its mark.
    EXPECT_NE(step, 500);
    // A translucent base carries alpha digits no opaque swatch has.
    const RGBAColor translucent = rgb(59, 130, 246, 0.5);
    // The list is made from the opaque blue and only the base it is compared with is translucent,
    // so equal red, green and blue must not be enough for a mark.
    EXPECT_TRUE(marked(WebShades::swatches(blue, pinned), translucent).empty());
    EXPECT_EQ(marked(WebShades::swatches(blue, {ShadeSet::harmony, 9, ColorShadesHarmony::tetradic, false}), blue),
              std::vector<std::string>{"Base"});
    const RGBAColor white = rgb(255, 255, 255);
    const auto tints = WebShades::swatches(white, {ShadeSet::tints, 4, ColorShadesHarmony::complementary, false});
    // Tinting white gives white again, so all four tiles equal the base and are marked. Code that
    // expects a single marked tile would be wrong here.
    EXPECT_EQ(marked(tints, white).size(), tints.size());
    EXPECT_TRUE(marked(tints, std::nullopt).empty());
}

TEST(WebShadesText, TileTextTurnsDarkOnlyAboveTheThreshold) {
    // The second value says whether the text is dark. The comparison is strict: exactly 0.4 still
    // gets white text, and 0.40001 gets dark text.
    const std::vector<std::pair<double, bool>> cases{{0.0, false}, {0.399, false}, {0.4, false},
                                                     {0.40001, true}, {1.0, true}};
    for (const auto& [luminance, dark] : cases) EXPECT_EQ(WebShades::tileTextIsDark(luminance), dark) << luminance;
    const std::vector<std::pair<RGBAColor, bool>> colours{
        {rgb(255, 255, 255), true}, {rgb(0, 0, 0), false}, {rgb(59, 130, 246), false}, {rgb(255, 255, 0), true}};
    for (const auto& [colour, dark] : colours) {
        // The tile has no parent and is not shown: the text colour must follow from setSwatch
        // alone, without a paint.
        WebSwatchTile tile;
        tile.setSwatch({"x", colour}, false);
        // Dark text is black at alpha 204 of 255, which is 80 per cent. Together with the next
        // check, this asks that the text be one of the two colours and never something between
        // them.
        EXPECT_EQ(tile.textColor() == QColor(0, 0, 0, 204), dark) << WebShades::hexText(colour).toStdString();
        EXPECT_EQ(tile.textColor() == QColor(Qt::white), !dark);
    }
}

TEST(WebShadesText, TileAndControlWords) {
    EXPECT_EQ(WebShades::tileAccessibleName(QStringLiteral("500"), QStringLiteral("#3B82F6"), true),
              QStringLiteral("500, #3B82F6, base colour. Copy"));
    EXPECT_EQ(WebShades::tileAccessibleName(QStringLiteral("Tint 10%"), QStringLiteral("#FFFFFF"), false),
              QStringLiteral("Tint 10%, #FFFFFF. Copy"));
    EXPECT_EQ(WebShades::tileHelp(QStringLiteral("#3B82F6")), QStringLiteral("Copy #3B82F6"));
    // A hash sign and eight digits: a translucent colour gets two more digits for its alpha, where
    // an opaque one has seven characters in all.
    EXPECT_EQ(WebShades::hexText(rgb(59, 130, 246, 0.5)).size(), 9);
    // A picked colour is written opaque, in upper-case hex.
    EXPECT_EQ(WebShades::pickedText(rgb(255, 99, 71, 0.25)), QStringLiteral("#FF6347"));
    // Zero gives no detail at all instead of "0", so the header of an empty screen carries no
    // count.
    EXPECT_EQ(WebShades::swatchesDetail(0), std::nullopt);
    EXPECT_EQ(WebShades::swatchesDetail(11), QStringLiteral("11"));
    // True stands for text that was entered but could not be read, false for no text. The view
    // tests reach the same two titles with "banana" and with white space.
    EXPECT_EQ(WebShades::emptyTitle(true), QStringLiteral("Not a colour"));
    EXPECT_EQ(WebShades::emptyTitle(false), QStringLiteral("Enter or pick a base colour"));
}

TEST(WebShadesText, Exports) {
    const RGBAColor blue = rgb(59, 130, 246);
    // Pinned, so that step 500 is the input itself and the table can name #3b82f6 in its expected
    // lines.
    const auto scale = WebShades::swatches(blue, {ShadeSet::scale, 9, ColorShadesHarmony::complementary, true});
    EXPECT_TRUE(WebShades::exportText({}, QStringLiteral("brand"), ColorShadesExport::css).isEmpty());
    struct Case {
        QString name;
        ColorShadesExport format;
        QString contains;
    };
    // Names are turned into what the format allows: "Brand Blue!" becomes brand-blue in CSS, and
    // "my brand" becomes myBrand in Swift. An empty name, or one like "!!" with nothing usable in
    // it, falls back to brand. Hex values are written in lower case here, unlike the upper case
    // shown on tiles.
    const std::vector<Case> cases{
        {QStringLiteral("brand"), ColorShadesExport::css, QStringLiteral("  --brand-500: #3b82f6;")},
        {QStringLiteral("Brand Blue!"), ColorShadesExport::css, QStringLiteral("  --brand-blue-500: #3b82f6;")},
        {QString(), ColorShadesExport::css, QStringLiteral("  --brand-500: #3b82f6;")},
        {QStringLiteral("!!"), ColorShadesExport::tailwind4, QStringLiteral("  --color-brand-500: oklch(")},
        {QStringLiteral("brand"), ColorShadesExport::tailwind3, QStringLiteral("500: '#3b82f6'")},
        {QStringLiteral("brand"), ColorShadesExport::json, QStringLiteral("\"500\": \"#3b82f6\"")},
        {QStringLiteral("my brand"), ColorShadesExport::swift, QStringLiteral("static let myBrand500 = Color(red: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contains.toStdString());
        const QString text = WebShades::exportText(scale, c.name, c.format);
        EXPECT_TRUE(text.contains(c.contains)) << text.toStdString();
    }
    // The tailwind v3 keys of other kinds are quoted slugs.
    const auto tints = WebShades::swatches(blue, {ShadeSet::tints, 3, ColorShadesHarmony::complementary, false});
    EXPECT_TRUE(WebShades::exportText(tints, QStringLiteral("brand"), ColorShadesExport::tailwind3).contains(QStringLiteral("'tint-")));
    // The analogous harmony's −30 and +30 stay two entries.
    const auto analogous = WebShades::swatches(blue, {ShadeSet::harmony, 9, ColorShadesHarmony::analogous, false});
    const QString css = WebShades::exportText(analogous, QStringLiteral("brand"), ColorShadesExport::css);
    // The sign has to survive as a word. If it were dropped, both swatches would be called
    // --brand-30, and in CSS the later declaration would silently replace the earlier one.
    EXPECT_TRUE(css.contains(QStringLiteral("--brand-minus-30:"))) << css.toStdString();
    EXPECT_TRUE(css.contains(QStringLiteral("--brand-30:"))) << css.toStdString();

    struct Format {
        ColorShadesExport format;
        QString title;
        SyntaxLanguage language;
    };
    const std::vector<Format> formats{{ColorShadesExport::css, QStringLiteral("CSS Variables"), SyntaxLanguage::css},
                                      {ColorShadesExport::tailwind3, QStringLiteral("Tailwind v3 Config"), SyntaxLanguage::javascript},
                                      {ColorShadesExport::tailwind4, QStringLiteral("Tailwind v4 @theme"), SyntaxLanguage::css},
                                      {ColorShadesExport::swift, QStringLiteral("Swift Color"), SyntaxLanguage::swift},
                                      {ColorShadesExport::json, QStringLiteral("JSON"), SyntaxLanguage::json}};
    for (const Format& f : formats) {
        EXPECT_EQ(WebShades::exportTitle(f.format), f.title);
        // The accessible name is built from the title, so "JSON" is announced as "JSON export" and
        // a renamed title carries over to it.
        EXPECT_EQ(WebShades::exportAccessibleName(f.format), f.title + QStringLiteral(" export"));
        EXPECT_EQ(WebShades::exportLanguage(f.format), f.language);
    }
}

TEST(WebSwatchGrid, ColumnsOfAtLeast88) {
    // The widths fit tiles of 88 with gaps of 8. Two columns need 88 + 8 + 88 = 184, so 183 still
    // gives one, and three need 280. At 560 there are five, since six would need 568. A width of 0
    // still gives one column, so a division by the result cannot fail.
    const std::vector<std::pair<int, int>> cases{{0, 1}, {88, 1}, {183, 1}, {184, 2}, {280, 3}, {560, 5}};
    for (const auto& [width, columns] : cases) EXPECT_EQ(WebSwatchGrid::columns(width), columns) << width;
}

// --- The screen --------------------------------------------------------------

struct Screen {
    // The order of the members matters. The settings file lies in this folder, and the view works
    // on both pack and defaults, so the view is declared last and destroyed first, and the folder
    // goes last. A folder for each Screen also keeps stored values from passing between tests.
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    PackToolState pack;
    // Null until open() is called, so status() and visibleTiles() may be used only after it.
    std::unique_ptr<WebShadesView> view;

    // Kept apart from construction so that a test can fill pack and defaults first and see what
    // the view reads as it is built. Values set after open() test that the view follows changes
    // instead.
    void open(QSize size = {900, 600}) {
        view = std::make_unique<WebShadesView>(pack, defaults);
        view->resize(size);
        testing::showWithFirstFrameParts(view.get());
    }
    const StatusLineValues& status() const { return view->status()->values(); }
    // Counts the tiles that are not hidden within the grid. Asking relative to the grid leaves out
    // the state of its parents, and tiles the grid keeps but hides are not counted.
    int visibleTiles() const {
        int n = 0;
        for (WebSwatchTile* tile : view->grid()->tiles()) n += tile->isVisibleTo(view->grid());
        return n;
    }
};

TEST(WebShadesView, AFreshScreenInvitesABaseColour) {
    Screen s;
    s.open();
    // Nothing has been stored yet, so this value and the two below are the defaults for missing
    // settings.
    EXPECT_EQ(s.view->set(), ShadeSet::scale);
    EXPECT_EQ(s.view->steps(), 9);
    EXPECT_EQ(s.view->tokenName(), QStringLiteral("brand"));
    EXPECT_TRUE(s.view->emptyBox()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->swatchScroll()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("Enter or pick a base colour"));
    EXPECT_EQ(s.view->swatchesHeader()->detail(), std::nullopt);
    EXPECT_EQ(s.status().trailing, WebShades::idleHint());
    // Both are optionals, so this asks that neither is set: a screen without input shows neither
    // success nor an error.
    EXPECT_FALSE(s.status().ok || s.status().errorText);
    EXPECT_EQ(s.view->exportPane()->title(), QStringLiteral("CSS Variables"));
    EXPECT_TRUE(s.view->exportPane()->text().isEmpty());
    EXPECT_TRUE(s.view->pinToggle()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->stepsStepper()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->harmonyPicker()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->baseField()->placeholderText(), QStringLiteral("#3B82F6, rgb(), hsl(), oklch() or a CSS name"));
}

TEST(WebShadesView, SamplesTypingAndFailures) {
    Screen s;
    s.open();
    const auto links = s.view->emptyState()->findChildren<SampleLink*>();
    // Must stop the test on a mismatch, because back() on an empty list is undefined. The last of
    // the three samples is the one that enters "tomato".
    ASSERT_EQ(links.size(), 3);
    links.back()->click();
    EXPECT_EQ(s.pack.input(), QStringLiteral("tomato"));
    EXPECT_EQ(s.view->baseField()->text(), QStringLiteral("tomato"));
    EXPECT_EQ(s.visibleTiles(), 11);
    EXPECT_EQ(s.view->swatchesHeader()->detail(), QStringLiteral("11"));
    EXPECT_TRUE(s.view->exportPane()->text().startsWith(QStringLiteral(":root {")));
    EXPECT_EQ(s.status().ok, QStringLiteral("#FF6347 \u00B7 11 swatches"));

    // Selecting first makes the typing replace "tomato" instead of adding to it. The keys arrive
    // one by one, so the view also passes through "b", "ba" and so on before the state that is
    // checked.
    s.view->baseField()->selectAll();
    QTest::keyClicks(s.view->baseField(), QStringLiteral("banana"));
    EXPECT_EQ(s.pack.input(), QStringLiteral("banana"));
    EXPECT_EQ(s.status().errorText, QStringLiteral("\u201C" "banana\u201D isn't a recognised colour."));
    EXPECT_FALSE(s.status().ok || s.status().trailing);
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("Not a colour"));
    EXPECT_TRUE(s.view->exportPane()->text().isEmpty());
    EXPECT_EQ(s.view->exportPane()->title(), QStringLiteral("CSS Variables"));
    // Bad input must not lock the controls, so the kind and the format can still be changed while
    // the colour is being corrected.
    EXPECT_TRUE(s.view->exportPicker()->isEnabled() && s.view->setTabs()->isEnabled());

    // Written to the state and not typed, so this also shows that the view follows changes made
    // outside its own field.
    s.pack.setInput(QStringLiteral("\n \t"));
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("Enter or pick a base colour"));
    EXPECT_EQ(s.status().trailing, WebShades::idleHint());
}

TEST(WebShadesView, PickingWritesUpperCaseHexOverANamedColour) {
    Screen s;
    s.pack.setInput(QStringLiteral("tomato"));
    s.open();
    // The picked colour has an alpha of 128, which is dropped, and the result replaces the name
    // "tomato" in the state.
    s.view->colourWell()->pick(QColor(0x12, 0xab, 0xef, 128));
    EXPECT_EQ(s.pack.input(), QStringLiteral("#12ABEF"));
    s.pack.setInput(QString());
    // Without a base the well shows the default blue.
    EXPECT_EQ(s.view->colourWell()->well()->color().name(), QStringLiteral("#3b82f6"));
}

TEST(WebShadesView, PasteTakesTheWholeClipboardTextTrimmed) {
    Screen s;
    s.open();
    QGuiApplication::clipboard()->setText(QStringLiteral("  #00ff00 \n"));
    s.view->pasteButton()->click();
    EXPECT_EQ(s.pack.input(), QStringLiteral("#00ff00"));
    QGuiApplication::clipboard()->clear();
    // Pasting from an empty clipboard must leave the earlier input alone instead of clearing it.
    s.view->pasteColour();
    EXPECT_EQ(s.pack.input(), QStringLiteral("#00ff00"));

    // Longer than the field holds: the state keeps all of it.
    const QString big = QString(100000, QLatin1Char('z'));
    QGuiApplication::clipboard()->setText(big + QStringLiteral("\n"));
    s.view->pasteColour();
    EXPECT_EQ(s.pack.input().size(), big.size());
    // The field shows only as much as its maxLength allows, while the state holds all 100000
    // characters. The error is therefore judged from the state, not from the visible text.
    EXPECT_EQ(s.view->baseField()->text().size(), s.view->baseField()->maxLength());
    EXPECT_EQ(s.status().errorText, tooLong);
    // A refresh puts the state into the field, which cuts it. Were that cut text taken for an edit
    // and written back, the state would shrink, and the size check below would fail.
    s.view->refresh();
    EXPECT_EQ(s.pack.input().size(), big.size());
}

TEST(WebShadesView, TheKindsAndTheirControls) {
    Screen s;
    s.pack.setInput(QStringLiteral("#3B82F6"));
    s.open();
    EXPECT_EQ(s.status().trailing, QStringLiteral("input sits at 500 \u00B7 OKLCH lightness curve"));
    s.view->pinToggle()->click();
    EXPECT_TRUE(s.view->pin500());
    EXPECT_EQ(s.status().trailing, QStringLiteral("input pinned at 500"));
    // The scale runs 50, 100, 200, 300, 400, 500, so step 500 is the sixth tile, index 5.
    EXPECT_TRUE(s.view->grid()->tile(5)->isBase());
    EXPECT_EQ(s.view->grid()->tile(5)->swatch().name, "500");

    struct Case {
        int tab;
        ShadeSet set;
        int tiles;
        bool pin, stepper, harmony;
    };
    // Scale comes last so that every row really changes the kind, and the grid has to grow again
    // from 2 tiles to 11. The pin clicked above stays on throughout, but its toggle is shown for
    // the scale alone.
    const std::vector<Case> cases{{1, ShadeSet::tints, 9, false, true, false},
                                  {2, ShadeSet::shades, 9, false, true, false},
                                  {3, ShadeSet::tones, 9, false, true, false},
                                  {4, ShadeSet::harmony, 2, false, false, true},
                                  {0, ShadeSet::scale, 11, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Writes the setting instead of clicking a tab, so the tabs, the grid and the controls
        // must all follow a change that comes from the store.
        s.defaults.setValue(WebShadesSettings::set, QString::fromUtf8(WebShades::rawValue(c.set)));
        EXPECT_EQ(s.view->setTabs()->selectedIndex(), c.tab);
        EXPECT_EQ(s.visibleTiles(), c.tiles);
        EXPECT_EQ(s.view->pinToggle()->isVisibleTo(s.view.get()), c.pin);
        EXPECT_EQ(s.view->stepsStepper()->isVisibleTo(s.view.get()), c.stepper);
        EXPECT_EQ(s.view->harmonyPicker()->isVisibleTo(s.view.get()), c.harmony);
    }
    s.defaults.setValue(WebShadesSettings::set, QStringLiteral("Tints"));
    s.view->stepsStepper()->setValue(12);
    EXPECT_EQ(s.view->steps(), 12);
    EXPECT_EQ(s.visibleTiles(), 12);
    EXPECT_EQ(s.view->stepsStepper()->text(), QStringLiteral("12 Steps"));
    s.defaults.setValue(WebShadesSettings::set, QStringLiteral("Harmony"));
    s.view->harmonyPicker()->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only when a user makes a choice, so
    // the test sends it by hand. Index 2 is the triadic harmony, hence the 3 tiles below.
    emit s.view->harmonyPicker()->activated(2);
    EXPECT_EQ(s.view->harmony(), ColorShadesHarmony::triadic);
    EXPECT_EQ(s.visibleTiles(), 3);
}

TEST(WebShadesView, StoredValuesThatMatchNoCaseReadAsDefaults) {
    Screen s;
    // The stored word is "Tints" with a capital, so this shows that matching is case-sensitive and
    // that a near miss falls back to the scale.
    s.defaults.setValue(WebShadesSettings::set, QStringLiteral("tints"));
    s.defaults.setValue(WebShadesSettings::harmony, QStringLiteral("Clashing"));
    s.defaults.setValue(WebShadesSettings::exportFormat, QStringLiteral("YAML"));
    // A plain QVariant::toBool would read this as true, as it does any string other than an empty
    // one, "0" or "false". The setting must read as false instead.
    s.defaults.setValue(WebShadesSettings::pin500, QStringLiteral("perhaps"));
    s.pack.setInput(QStringLiteral("#3B82F6"));
    s.open();
    EXPECT_EQ(s.view->set(), ShadeSet::scale);
    EXPECT_EQ(s.view->harmony(), ColorShadesHarmony::complementary);
    EXPECT_EQ(s.view->exportFormat(), ColorShadesExport::css);
    EXPECT_FALSE(s.view->pin500());
    EXPECT_EQ(s.visibleTiles(), 11);
    // Steps out of range are passed on: the engine makes at most 20.
    s.defaults.setValue(WebShadesSettings::steps, 99);
    s.defaults.setValue(WebShadesSettings::set, QStringLiteral("Shades"));
    EXPECT_EQ(s.view->steps(), 99);
    EXPECT_EQ(s.visibleTiles(), 20);
    EXPECT_EQ(s.view->stepsStepper()->value(), 20);
    // Asked again after the stepper has shown 20: showing a clamped value must not write it back
    // over the stored 99.
    EXPECT_EQ(s.view->steps(), 99);
    EXPECT_LE(s.view->grid()->tiles().size(), std::size_t(WebSwatchGrid::maxTiles));
}

TEST(WebShadesView, TheExportFollowsFormatAndName) {
    Screen s;
    s.pack.setInput(QStringLiteral("#3B82F6"));
    // The pin makes step 500 equal the input, so the export lines below can be checked against a
    // known hex.
    s.defaults.setValue(WebShadesSettings::pin500, true);
    s.open();
    EXPECT_TRUE(s.view->exportPane()->text().contains(QStringLiteral("  --brand-500: #3b82f6;")));
    s.view->nameField()->selectAll();
    QTest::keyClicks(s.view->nameField(), QStringLiteral("Brand Blue!"));
    EXPECT_EQ(s.view->tokenName(), QStringLiteral("Brand Blue!"));
    EXPECT_TRUE(s.view->exportPane()->text().contains(QStringLiteral("  --brand-blue-500: #3b82f6;")));
    // The picker's order is part of what is tested: index 4 must be JSON. As with the harmony
    // picker, activated has to be sent by hand.
    s.view->exportPicker()->setCurrentIndex(4);
    emit s.view->exportPicker()->activated(4);
    EXPECT_EQ(s.view->exportFormat(), ColorShadesExport::json);
    EXPECT_EQ(s.view->exportPane()->title(), QStringLiteral("JSON"));
    EXPECT_EQ(s.view->exportPane()->name(), QStringLiteral("JSON export"));
    EXPECT_TRUE(s.view->exportPane()->text().contains(QStringLiteral("\"brand-blue\"")));
    // The view's own text and the pane's must be the same, so whatever uses one agrees with what
    // is on screen.
    EXPECT_EQ(s.view->exportText(), s.view->exportPane()->text());
}

TEST(WebShadesView, DerivesOnChangesNotOnPaint) {
    Screen s;
    s.pack.setInput(QStringLiteral("#3B82F6"));
    s.open();
    const int before = s.view->derivations();
    // grab() and repaint() both paint at once, and processEvents() delivers what is still queued.
    // None of the three may raise the count of derivations.
    s.view->grab();
    s.view->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.view->derivations(), before);
    s.pack.setInput(QStringLiteral("#3B82F7"));
    // Exactly one more: a single edit must not derive once for the field and again for the state.
    EXPECT_EQ(s.view->derivations(), before + 1);
}

TEST(WebShadesView, ATileCopiesItsHexAndSaysSoForASecond) {
    Screen s;
    s.pack.setInput(QStringLiteral("#3B82F6"));
    s.defaults.setValue(WebShadesSettings::pin500, true);
    s.open();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    WebSwatchTile* tile = s.view->grid()->tile(5);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("500, #3B82F6, base colour. Copy"));
    EXPECT_GE(tile->width(), WebSwatchTile::minimumWidth);
    tile->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#3B82F6"));
    EXPECT_EQ(tile->shownValue(), QStringLiteral("Copied"));
    // Editing within the kind keeps the tile's state; the reset still comes.
    s.pack.setInput(QStringLiteral("#3B82F5"));
    EXPECT_TRUE(tile->isCopied());
    // Polls and goes on as soon as the reset happens. The ten seconds are only an upper bound for
    // slow machines, not the time the word stays.
    QTRY_VERIFY_WITH_TIMEOUT(!tile->isCopied(), 10000);
    EXPECT_EQ(tile->shownValue(), tile->hex());

    // Another kind renames the tiles and starts them fresh.
    tile->click();
    EXPECT_TRUE(tile->isCopied());
    s.defaults.setValue(WebShadesSettings::set, QStringLiteral("Tones"));
    // Tones have 9 steps by default, so index 5 still exists. The tile is looked up again instead
    // of through the old pointer, so the check holds whether the grid reuses its tiles or makes
    // new ones.
    EXPECT_FALSE(s.view->grid()->tile(5)->isCopied());
}

TEST(WebShadesView, TheRouterBuildsTheScreenOverTheToolsState) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    // Set before the screen is built, so the 11 swatches below show that the screen starts from
    // the tool's existing state.
    packStates(*model).state(Tool::colorShades).setInput(QStringLiteral("tomato"));
    ToolScreenContext context;
    context.states = model.get();
    // Declared after the model, so the screen is destroyed first and does not outlive the state it
    // refers to.
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::colorShades, context));
    auto* view = qobject_cast<WebShadesView*>(screen.get());
    ASSERT_NE(view, nullptr);
    testing::showWithFirstFrameParts(screen.get());
    EXPECT_EQ(view->swatches().size(), 11u);
    // Compares addresses, not contents: the screen must work on the model's own state, so that
    // edits are kept there and not in a copy.
    EXPECT_EQ(&view->pack(), &packStates(*model).state(Tool::colorShades));
}

TEST(WebShadesView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(1000, 640);
    {
        // Each snapshot has a Screen in a scope of its own, so settings from one cannot show up in
        // the next, and the first view is gone before another opens.
        Screen s;
        s.pack.setInput(QStringLiteral("#3B82F6"));
        s.defaults.setValue(WebShadesSettings::pin500, true);
        s.open(size);
        // Fixes the size after showing, so that layout or the window system cannot change it
        // before both themes are rendered.
        s.view->setFixedSize(size);
        testing::renderBothChecked(s.view.get(), size, QStringLiteral("web-shades-scale-pinned"), folder);
    }
    {
        Screen s;
        s.pack.setInput(QStringLiteral("tomato"));
        // These settings are stored as their full words, set before open(), so the picture also
        // depends on the words being recognised: an unknown one would fall back to a default and
        // give a different image.
        s.defaults.setValue(WebShadesSettings::set, QStringLiteral("Harmony"));
        s.defaults.setValue(WebShadesSettings::harmony, QStringLiteral("Tetradic"));
        s.defaults.setValue(WebShadesSettings::exportFormat, QStringLiteral("Tailwind v4 @theme"));
        s.open(size);
        s.view->setFixedSize(size);
        testing::renderBothChecked(s.view.get(), size, QStringLiteral("web-shades-harmony"), folder);
    }
    {
        Screen s;
        // Opened with no input and no stored settings, so this picture shows the invitation to
        // enter a colour in place of the swatches.
        s.open(size);
        s.view->setFixedSize(size);
        testing::renderBothChecked(s.view.get(), size, QStringLiteral("web-shades-empty"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
