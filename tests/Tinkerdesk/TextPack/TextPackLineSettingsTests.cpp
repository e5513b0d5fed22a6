/*
 * Checks how the saved settings of five text tools are read back from a key-value store. A test
 * puts raw values into a throwaway Store, reads the groups back through their read functions, and
 * compares them with default-constructed settings or single fields. The table from keyCases serves
 * two tests: one takes just its keys to show that reading stores nothing, the other runs each key
 * through a good and then a bad value. The last two tests cover the formats packed into one
 * string, the whitespace checklist and the line prefix record.
 */
#include "Tinkerdesk/TextPack/TextPackLineSettings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Separates the names inside one stored checklist value. The names contain spaces themselves, as
// "Trim Lines" does, so a space could not do this job.
const QChar US(u'\u001F');

// Member order matters: folder must exist before the initializer of defaults asks it for a path.
// Destruction runs the other way, so the settings object is gone before its directory is removed.
struct Store {
    QTemporaryDir folder;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
};

// Everything the five screens read, so one comparison covers every key.
struct AllSettings {
    LinePrefixOptions linePrefix;
    SplitJoinSettings splitJoin;
    WhitespaceSettings whitespace;
    LineFilterSettings lineFilter;
    TextWrapSettings textWrap;

    // The initializers fill the members by position, so their order must follow the declarations
    // above. A group added to the struct but not here would keep its default value whatever the
    // store holds.
    static AllSettings read(const vantrell::VantrellDefaults& d) {
        return {readLinePrefixSettings(d), SplitJoinSettings::read(d), WhitespaceSettings::read(d),
                LineFilterSettings::read(d), TextWrapSettings::read(d)};
    }
    // The defaulted comparison covers each member, so a group added later takes part without a
    // change here.
    friend bool operator==(const AllSettings&, const AllSettings&) = default;
};

// One row per settings key. A good value has to change the settings that are read, because the
// test also requires the result to differ from the defaults; a bad one has to read exactly like a
// missing value.
struct KeyCase {
    QString key;
    QVariant good;                                 // a valid value other than the default
    std::function<bool(const AllSettings&)> took;  // whether the good value was read
    QVariant bad;                                  // another type or an unknown raw value
};

// Builds the table of keys, each with its accepted and its rejected value. A new settings key
// needs a row here, otherwise neither the fresh-store test nor the good-and-bad test notices it.
std::vector<KeyCase> keyCases() {
    using namespace TextPackKeys;
    // The rows also fix how strict the readers are about types. Booleans accept real booleans and
    // words such as "NO" or "true", but not the numbers 0, 1 or 1.0, nor "on" and "off". Integers
    // accept digits as text, so "8" gives tab width 8, but not a boolean. Text fields reject
    // numbers and booleans, and enum names must match exactly: "Join" is read, "join" is not.
    return {
        {splitJoinMode, QStringLiteral("Join"), [](auto& a) { return a.splitJoin.options.mode == SplitJoinMode::join; },
         QStringLiteral("join")},
        {splitJoinDelimiter, QStringLiteral("Semicolon"),
         [](auto& a) { return a.splitJoin.options.delimiter == SplitJoinDelimiter::semicolon; },
         QStringLiteral("Colon")},
        {splitJoinCustom, QStringLiteral("x"), [](auto& a) { return a.splitJoin.options.custom == "x"; }, 7},
        {splitJoinTrim, false, [](auto& a) { return !a.splitJoin.options.trimItems; }, QStringLiteral("maybe")},
        {splitJoinDropEmpty, QStringLiteral("NO"), [](auto& a) { return !a.splitJoin.options.dropEmpty; }, 0},
        {splitJoinQuote, QStringLiteral("'"), [](auto& a) { return a.splitJoin.options.quote == "'"; }, true},
        {splitJoinKeepParagraphs, false, [](auto& a) { return !a.splitJoin.options.keepParagraphs; }, 2.5},
        {splitJoinBreakPoint, QStringLiteral("Every N Words"),
         [](auto& a) { return a.splitJoin.options.breakPoint == SplitJoinBreakPoint::words; },
         QStringLiteral("After Words")},
        {splitJoinEveryWords, 3, [](auto& a) { return a.splitJoin.options.everyWords == 3; }, QStringLiteral("three")},
        {whitespaceFixes, QString(), [](auto& a) { return a.whitespace.fixes().empty(); }, 1},
        {whitespaceTabWidth, QStringLiteral("8"), [](auto& a) { return a.whitespace.tabWidth == 8; }, false},
        {whitespaceShowChecklist, false, [](auto& a) { return !a.whitespace.showChecklist; }, QStringLiteral("")},
        {lineFilterMode, QStringLiteral("Duplicate Words"),
         [](auto& a) { return a.lineFilter.mode == LineFilterToolMode::duplicates; }, QStringLiteral("Duplicates")},
        {lineFilterKeep, false, [](auto& a) { return !a.lineFilter.options.keep; }, 1},
        {lineFilterMatch, QStringLiteral("Matching Regex"),
         [](auto& a) { return a.lineFilter.options.match == LineFilterMatch::regex; }, QStringLiteral("Regex")},
        {lineFilterQuery, QStringLiteral("todo"), [](auto& a) { return a.lineFilter.options.query == "todo"; }, 4},
        {lineFilterCaseSensitive, true, [](auto& a) { return a.lineFilter.options.caseSensitive; }, 1.0},
        {lineFilterAnyOf, QStringLiteral("true"), [](auto& a) { return a.lineFilter.options.anyOf; },
         QStringLiteral("on")},
        {lineFilterDuplicateScope, QStringLiteral("Every Repeat"),
         [](auto& a) { return a.lineFilter.duplicateScope == DuplicateWordScope::all; }, QStringLiteral("all")},
        {textWrapMode, QStringLiteral("Unwrap"), [](auto& a) { return a.textWrap.options.mode == TextWrapMode::unwrap; },
         QStringLiteral("Unwrapped")},
        {textWrapWidth, 100, [](auto& a) { return a.textWrap.options.width == 100; }, QStringLiteral("wide")},
        {textWrapPrefix, QStringLiteral("> "), [](auto& a) { return a.textWrap.options.prefix == "> "; }, 1},
        {textWrapIndent, 4, [](auto& a) { return a.textWrap.options.indent == 4; }, true},
        {textWrapReflow, false, [](auto& a) { return !a.textWrap.options.reflow; }, 0},
        {textWrapBreakLongWords, true, [](auto& a) { return a.textWrap.options.breakLongWords; }, 3},
        {textWrapStripPrefix, false, [](auto& a) { return !a.textWrap.options.stripPrefix; }, QStringLiteral("off")},
        {TextPackOptions::linePrefixKey,
         TextPackOptions::withLinePrefixOption(QString(), &LinePrefixOptions::number, true),
         [](auto& a) { return a.linePrefix.number; }, QStringLiteral("{}")},
    };
}

TEST(TextPackLineSettings, AFreshStoreReadsEveryDefaultAndWritesNothing) {
    Store store;
    const AllSettings fresh = AllSettings::read(*store.defaults);
    // This comparison only shows that an empty store agrees with the struct defaults. The literal
    // checks after it pin the defaults themselves, so changing the wrap width from 72 in the
    // struct would pass here and fail below.
    EXPECT_EQ(fresh, AllSettings{});
    // The defaults the screens open with.
    EXPECT_EQ(fresh.textWrap.options.width, 72);
    EXPECT_EQ(fresh.textWrap.options.mode, TextWrapMode::wrap);
    EXPECT_EQ(fresh.splitJoin.options.delimiter, SplitJoinDelimiter::comma);
    EXPECT_EQ(fresh.splitJoin.options.everyWords, 10);
    EXPECT_EQ(fresh.whitespace.tabWidth, 4);
    EXPECT_EQ(fresh.whitespace.fixes(), WhitespaceFixes::defaults());
    EXPECT_EQ(fresh.lineFilter.options.match, LineFilterMatch::contains);
    EXPECT_EQ(fresh.lineFilter.duplicateScope, DuplicateWordScope::consecutive);
    EXPECT_EQ(fresh.linePrefix, LinePrefixOptions{});
    // Runs after the read, so it catches a reader that saves its defaults as a side effect.
    for (const KeyCase& c : keyCases()) EXPECT_FALSE(store.defaults->isStored(c.key)) << c.key.toStdString();
}

TEST(TextPackLineSettings, EveryKeyReadsItsValueAndABadValueReadsAsTheDefault) {
    for (const KeyCase& c : keyCases()) {
        SCOPED_TRACE(c.key.toStdString());
        // A new store per row keeps the previous key's value from leaking into the comparison with
        // the full defaults.
        Store store;
        store.defaults->setValue(c.key, c.good);
        const AllSettings good = AllSettings::read(*store.defaults);
        EXPECT_TRUE(c.took(good));
        // Shows that the good value really moved the settings away from the defaults; without
        // that, the fallback check below would prove little.
        EXPECT_NE(good, AllSettings{});

        // Overwrites the same key, so nothing of the good value may remain. For the wrap width,
        // 100 is read first, then "wide" brings back 72.
        store.defaults->setValue(c.key, c.bad);
        EXPECT_EQ(AllSettings::read(*store.defaults), AllSettings{});
        // The bad value is left for the next write to replace.
        EXPECT_EQ(store.defaults->value(c.key), c.bad);
    }
}

TEST(TextPackLineSettings, ValuesSurviveTheSettingsFileAsText) {
    Store store;
    const QString path = store.folder.filePath(QStringLiteral("settings.ini"));
    // Stored as a 64-bit integer, while the table stores a plain int for the same key; both must
    // read as 100.
    store.defaults->setValue(TextPackKeys::textWrapWidth, qlonglong(100));
    store.defaults->setValue(TextPackKeys::textWrapReflow, false);
    store.defaults->setValue(TextPackKeys::splitJoinDelimiter, QStringLiteral("Comma + Space"));
    store.defaults->sync();
    // A second settings object on the same path has to see what the first one saved. The first
    // store stays alive meanwhile, because its folder holds the file.
    vantrell::VantrellDefaults reopened(std::make_unique<QSettings>(path, QSettings::IniFormat));
    const AllSettings read = AllSettings::read(reopened);
    EXPECT_EQ(read.textWrap.options.width, 100);
    EXPECT_FALSE(read.textWrap.options.reflow);
    EXPECT_EQ(read.splitJoin.options.delimiter, SplitJoinDelimiter::commaSpace);
}

// Reading checks the type of a number but not its range: width 3, tab width 40 and even -2 words
// come back unchanged. Code that uses these options therefore has to cope with such values, and a
// clamp added to the readers would fail here.
TEST(TextPackLineSettings, NumbersOutsideAControlsRangeAreUsedAsStored) {
    Store store;
    store.defaults->setValue(TextPackKeys::textWrapWidth, 3);
    store.defaults->setValue(TextPackKeys::whitespaceTabWidth, 40);
    store.defaults->setValue(TextPackKeys::splitJoinEveryWords, -2);
    const AllSettings read = AllSettings::read(*store.defaults);
    EXPECT_EQ(read.textWrap.options.width, 3);
    EXPECT_EQ(read.whitespace.tabWidth, 40);
    EXPECT_EQ(read.splitJoin.options.everyWords, -2);
}

TEST(TextPackLineSettings, WhitespaceChecklistTexts) {
    // A lone "-" stands for the default set, while an empty text means that no fix is ticked. In
    // the last case the unknown name is skipped and its two neighbours still count.
    const struct {
        QString stored;
        WhitespaceFixSet fixes;
    } cases[] = {
        {QStringLiteral("-"), WhitespaceFixes::defaults()},
        {QString(), {}},
        {QStringLiteral("Trim Lines") + US + QStringLiteral("Nonsense") + US + QStringLiteral("Tabs \u2192 Spaces"),
         {WhitespaceFix::trimLines, WhitespaceFix::tabsToSpaces}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        Store store;
        store.defaults->setValue(TextPackKeys::whitespaceFixes, c.stored);
        EXPECT_EQ(WhitespaceSettings::read(*store.defaults).fixes(), c.fixes);
    }
}

TEST(TextPackLineSettings, ADamagedLinePrefixRecordReadsWholeAsDefaultsAndOneToggleMakesItComplete) {
    // The expected state after one toggle: the defaults with number switched on and nothing else
    // changed.
    LinePrefixOptions numbered;
    numbered.number = true;
    // The inputs fail in different ways: two are valid or invalid JSON without usable fields, one
    // has a single good field, and one is empty.
    for (const QString& damaged : {QStringLiteral("{}"), QStringLiteral("not json"),
                                   QStringLiteral("{\"prefix\":\"- \"}"), QString()}) {
        SCOPED_TRACE(damaged.toStdString());
        Store store;
        store.defaults->setValue(TextPackOptions::linePrefixKey, damaged);
        // A partly valid record is not merged field by field.
        EXPECT_EQ(readLinePrefixSettings(*store.defaults), LinePrefixOptions{});

        // The toggle starts from the same defaults the reader falls back to, so for the record
        // holding just a prefix, "- " is dropped rather than carried into the new record.
        const QString toggled = TextPackOptions::withLinePrefixOption(damaged, &LinePrefixOptions::number, true);
        store.defaults->setValue(TextPackOptions::linePrefixKey, toggled);
        EXPECT_EQ(readLinePrefixSettings(*store.defaults), numbered);
        // The view passed to the parser points into this array, so it has to be a named variable
        // that outlives the call.
        const QByteArray utf8 = toggled.toUtf8();
        const auto json = JSONTool::parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        // Must stop the test on failure, since the next line takes the value out of the result.
        ASSERT_TRUE(json.has_value());
        // Converting directly avoids the reader's fallback to defaults, so an incomplete record
        // cannot slip through as a valid one.
        EXPECT_TRUE(LinePrefixOptions::fromJSON(json.value()).has_value());
    }
}

}  // namespace
}  // namespace tinkerdesk
