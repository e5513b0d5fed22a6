/*
 * Checks how a JSON sample, a target language and the declaration options become Swift or
 * TypeScript source. Setters on JSONTypesState shape an Inputs snapshot, the static compute turns
 * such a snapshot into a TextOutcome, and most tests build the snapshot directly to skip the
 * state. An outcome is read as either output or an error message. The last test covers the words
 * and picker indexes that go with each language.
 */
#include "Tinkerdesk/JSONTypes/JSONTypesState.h"

#include <gtest/gtest.h>

#include <string>

namespace tinkerdesk {
namespace {

// Generated code is searched for telling fragments, so spacing or added lines elsewhere in the
// output don't break the tests.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The defaults match those of a new state: a root called Root, let properties and the interface
// style. A case therefore spells out just the option it is about.
JSONTypesState::Inputs inputs(const char* text, TypeLanguage language, const char* root = "Root", bool var = false,
                              TSDeclarationStyle style = TSDeclarationStyle::interface) {
    return {QString::fromUtf8(text), language, TypeGenOptions{root, var, style}};
}

TEST(JSONTypesState, ANewStateGeneratesSwiftWithARootNamedRoot) {
    JSONTypesState state;
    EXPECT_EQ(state.language(), TypeLanguage::swift);
    EXPECT_EQ(state.rootName(), QStringLiteral("Root"));
    EXPECT_FALSE(state.mutableProperties());
    EXPECT_EQ(state.tsStyle(), TSDeclarationStyle::interface);
    EXPECT_EQ(state.outcome(), TextOutcome::empty());
    state.setInput(QStringLiteral("{\"id\": 1}"));
    // Compute is called by hand on the snapshot, so the result comes back at once and needs no
    // event loop.
    const TextOutcome outcome = JSONTypesState::compute(state.inputs());
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(contains(outcome.output, "struct Root")) << outcome.output;
    EXPECT_TRUE(contains(outcome.output, "let id: Int")) << outcome.output;
}

TEST(JSONTypesState, OptionsCarryTheRootNameAsTypedAndBothDeclarationOptions) {
    JSONTypesState state;
    state.setRootName(QStringLiteral("Caf\u00E9"));
    state.setMutableProperties(true);
    state.setTSStyle(TSDeclarationStyle::typeAlias);
    // The one character U+00E9 must arrive as the two bytes C3 A9.
    EXPECT_EQ(state.options(), (TypeGenOptions{"Caf\xC3\xA9", true, TSDeclarationStyle::typeAlias}))
        << "the name reaches the engine in UTF-8";
    state.setRootName(QString());
    EXPECT_EQ(state.options().rootName, "") << "an empty name is passed on for the engine to name";
    // Either language's option is in the snapshot, so either one regenerates.
    const JSONTypesState::Inputs swift = state.inputs();
    // The language is still Swift here, where this option has no effect on the text. The snapshots
    // must differ all the same, because a new compute depends on the inputs being unequal.
    state.setTSStyle(TSDeclarationStyle::interface);
    EXPECT_NE(state.inputs(), swift);
}

// Each case changes one thing from the plain Swift or TypeScript case. The empty root name must
// come out as struct Root, which shows that the fallback is applied during generation and not in
// the state.
TEST(JSONTypesState, ComputeFollowsTheLanguageAndItsOption) {
    const char* sample = "{\"user_name\": \"ada\", \"tags\": [\"a\"]}";
    const struct {
        const char* name;
        JSONTypesState::Inputs inputs;
        std::vector<const char*> parts;
    } cases[] = {
        {"Swift with let", inputs(sample, TypeLanguage::swift), {"struct Root", "let tags: [String]"}},
        {"Swift with var", inputs(sample, TypeLanguage::swift, "Root", true), {"var tags: [String]"}},
        {"named root", inputs(sample, TypeLanguage::swift, "Account"), {"struct Account"}},
        {"empty root name", inputs(sample, TypeLanguage::swift, ""), {"struct Root"}},
        {"TypeScript interface", inputs(sample, TypeLanguage::typeScript), {"export interface Root {"}},
        {"TypeScript type", inputs(sample, TypeLanguage::typeScript, "Root", false, TSDeclarationStyle::typeAlias),
         {"export type Root = {"}},
    };
    for (const auto& c : cases) {
        const TextOutcome outcome = JSONTypesState::compute(c.inputs);
        EXPECT_FALSE(outcome.error) << c.name;
        for (const char* part : c.parts) EXPECT_TRUE(contains(outcome.output, part)) << c.name << ":\n" << outcome.output;
    }
}

TEST(JSONTypesState, BadSamplesGiveTheirMessageAndNoDeclarations) {
    EXPECT_EQ(JSONTypesState::compute(inputs(" \n\t", TypeLanguage::swift)), TextOutcome::empty());
    const TextOutcome broken = JSONTypesState::compute(inputs("{\n  \"a\": 1,\n}", TypeLanguage::typeScript));
    EXPECT_TRUE(broken.output.empty());
    ASSERT_TRUE(broken.error);
    // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
    // means the message begins with this prefix. The rest of the wording is left open.
    EXPECT_EQ(broken.error->rfind("Line 3, column 1: ", 0), 0u) << *broken.error;

    // The two brackets plus 1,999,999 digits make 2,000,001 bytes, one over the limit. Rounded to
    // one decimal that reads 2.0 MB, so the message names a size that looks equal to the limit.
    const QString large = QStringLiteral("[") + QString(2'000'001 - 2, QLatin1Char('1')) + QStringLiteral("]");
    // The size message must be the same for all languages, with nothing generated.
    for (TypeLanguage language : allTypeLanguages)
        EXPECT_EQ(JSONTypesState::compute({large, language, TypeGenOptions{"Root", false, TSDeclarationStyle::interface}}),
                  TextOutcome::failure("Input is 2.0 MB \u2014 the limit for live conversion is 2 MB."));
}

TEST(JSONTypesText, TitlesAndPickersFollowTheLanguage) {
    const struct {
        TypeLanguage language;
        const char* title;
        const char* outputLabel;
        const char* option;
        const char* help;
    } cases[] = {
        {TypeLanguage::swift, "Swift", "Generated Swift types", "Properties", "Declare properties with let or var"},
        {TypeLanguage::typeScript, "TypeScript", "Generated TypeScript types", "Declare as",
         "export interface X { \u2026 } or export type X = { \u2026 };"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSONTypesText::languageTitle(c.language), QString::fromUtf8(c.title));
        EXPECT_EQ(JSONTypesText::outputAccessibleLabel(c.language), QString::fromUtf8(c.outputLabel));
        EXPECT_EQ(JSONTypesText::optionTitle(c.language), QString::fromUtf8(c.option));
        EXPECT_EQ(JSONTypesText::optionHelp(c.language), QString::fromUtf8(c.help));
    }
    // These numbers are positions in the pickers: let is 0 and var is 1. If the order of the
    // choices changed without the index functions, a picker would show the wrong word for the
    // state, which is why the word at position 1 is checked as well.
    EXPECT_EQ(JSONTypesText::propertyIndex(false), 0);
    EXPECT_EQ(JSONTypesText::propertyIndex(true), 1);
    EXPECT_EQ(JSONTypesText::declarationIndex(TSDeclarationStyle::typeAlias), 1);
    EXPECT_EQ(JSONTypesText::declarationChoices[1].first, "type");
}

}  // namespace
}  // namespace tinkerdesk
