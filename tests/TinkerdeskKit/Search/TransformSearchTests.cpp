/*
 * Checks the ranked search over text transforms. Each query goes to ToolSearch::transforms with a
 * list of offered transforms, and the result is compared by its first hit, its whole order or its
 * emptiness. The offered list limits what may come back, while the catalogue order settles ties.
 * The last test reads the search index directly, because its order and its entry texts are what
 * the rankings rest on.
 */
#include "TinkerdeskKit/Search/ToolSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tinkerdesk {
namespace {

using Transforms = std::vector<TransformID>;

Transforms everyTransform() { return Transforms(allTransforms().begin(), allTransforms().end()); }

TEST(TransformSearchTests, TypicalQueriesFindTheirTransformFirst) {
    const std::pair<const char*, TransformID> cases[] = {
        {"format json", TransformID::jsonPretty},   {"minify css", TransformID::cssMinify},
        {"snake case", TransformID::snake},         {"url decode", TransformID::urlDecode},
        {"md5", TransformID::md5},                  {"gunzip", TransformID::gunzipBase64},
        {"prettify xml", TransformID::xmlFormat},   {"sort lines", TransformID::sortLines},
        {"yaml", TransformID::yamlToJSON},          {"camel", TransformID::camel},
        {"  Base64 \n", TransformID::base64Encode}, {"fromat json", TransformID::jsonPretty},
    };
    for (const auto& [query, expected] : cases) {
        const Transforms found = ToolSearch::transforms(query, everyTransform());
        ASSERT_FALSE(found.empty()) << query;
        EXPECT_EQ(found.front(), expected) << query << " found " << rawValue(found.front());
    }
}

TEST(TransformSearchTests, OnlyOfferedTransformsInCatalogueOrderOfTies) {
    // A blank query gives no transforms, whereas ToolSearch::tools answers a blank query with the
    // caller's list unchanged.
    EXPECT_TRUE(ToolSearch::transforms("", everyTransform()).empty());
    EXPECT_TRUE(ToolSearch::transforms(" \n ", everyTransform()).empty());

    // Over the whole catalogue "format json" puts jsonPretty first. It is not offered here, so
    // jsonMinify has to lead although xmlFormat stands before it in the list.
    const Transforms offered{TransformID::xmlFormat, TransformID::jsonMinify};
    const Transforms found = ToolSearch::transforms("format json", offered);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), TransformID::jsonMinify);
    EXPECT_EQ(std::find(found.begin(), found.end(), TransformID::jsonPretty), found.end());

    // The three hashes tie on "sha": catalogue order, whatever the offered order,
    // and a transform offered twice comes back once.
    const Transforms hashes{TransformID::sha512, TransformID::sha1, TransformID::sha256, TransformID::sha1};
    EXPECT_EQ(ToolSearch::transforms("sha", hashes),
              (Transforms{TransformID::sha1, TransformID::sha256, TransformID::sha512}));

    // Identifier texts are not searched.
    EXPECT_TRUE(ToolSearch::transforms("jsonPretty", everyTransform()).empty());
    EXPECT_TRUE(ToolSearch::transforms("json", {}).empty());
}

TEST(TransformSearchTests, TheIndexDescribesEachTransform) {
    const auto& index = ToolSearch::transformIndex();
    // The size must be asserted first: std::equal below gets no end for its second range and would
    // read past allTransforms() if the index were longer.
    ASSERT_EQ(index.ids().size(), transformCount);
    EXPECT_TRUE(std::equal(index.ids().begin(), index.ids().end(), allTransforms().begin()));
    const SearchIndexEntry& first = index.entries()[0];
    EXPECT_EQ(first.title.text, title(TransformID::jsonPretty));
    EXPECT_TRUE(first.keywords.empty());
    EXPECT_TRUE(first.detail.text.starts_with(std::string(group(TransformID::jsonPretty)) + " " +
                                              std::string(title(tool(TransformID::jsonPretty))) + " "));
}

}  // namespace
}  // namespace tinkerdesk
