#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"

namespace tinkerdesk {
namespace {

using Result = Expected<CSVPackTable, SourceError>;

std::string describe(const Result& result) {
    if (!result) return "error " + result.error().description();
    return std::to_string(result->rowCount()) + " rows × " + std::to_string(result->columnCount()) + ", ragged " +
           std::to_string(result->raggedRows);
}

void expectSame(const Result& pieces, const Result& one, std::string_view what) {
    ASSERT_EQ(pieces.has_value(), one.has_value()) << what << ": " << describe(pieces) << " vs " << describe(one);
    if (!one) {
        EXPECT_EQ(pieces.error(), one.error()) << what;
        return;
    }
    EXPECT_EQ(*pieces, *one) << what << ": " << describe(pieces) << " vs " << describe(one);
}

// Texts whose line breaks fall inside quoted fields, at record ends of other
// break styles, in trailing blank lines or around an open quote, so that the
// cuts of a few pieces land on each kind.
const std::string_view texts[] = {
    "a,b\n1,2\n3,4\n5,6\n7,8\n",
    "a,b\n\"x\ny\nz\",1\n2,\"p\nq\"\n3,4\n",
    // Quoted fields of nothing but line breaks: every cut but the first
    // starts inside a quote.
    "a\n\"\n\"\n\"\n\n\"\n\"\n\n\n\"\n",
    "a,b\r\n1,2\r\n\"c\r\nd\",3\r4,5\r\n6,7",
    "a\n1\n\n\n\n\n",
    "a,b\n\n1,2\n\n3\n",
    "a,b,c\n1\n1,2,3,4\n\n5,6\n",
    "a,b\nx\"y,2\n\"q\"r,3\n4,\"\"\"\"\n5,6\n",
    "\xEF\xBB\xBF\xEF\xBB\xBFid;name\n1;\"x;\ny\"\n2;z\n",
    "a\tb\n1\t\"2\n\"\n3\t4\n",
    "\"\"\n\"\"\n\n",
    // Open quotes: in a late piece, and in the first one running to the end.
    "a,b\n1,2\n3,4\n5,\"open\n6,7\n8,9\n",
    "a,\"b\n1\n2\n3\n",
    "a,b\n1,\"2\n\"\n3,\"\n4\n",
};

TEST(CSVPackParser, PiecesReadAsOneReader) {
    const CSVPackParseOptions options[] = {
        {CSVDelimiter::auto_, true},
        {CSVDelimiter::comma, false},
    };
    for (const std::string_view text : texts)
        for (const CSVPackParseOptions& option : options) {
            const Result one = CSVPackParser::detail::parseInPieces(text, option, 1);
            for (std::size_t pieces = 2; pieces <= 8; ++pieces)
                expectSame(CSVPackParser::detail::parseInPieces(text, option, pieces), one,
                           std::string(text) + " in " + std::to_string(pieces) + " pieces");
        }
}

// Without a header line the rows are the general CSV reader's records, padded.
TEST(CSVPackParser, RowsAreTheGeneralReadersRecords) {
    for (const std::string_view text : texts) {
        const Result table = CSVPackParser::detail::parseInPieces(text, {CSVDelimiter::comma, false}, 3);
        std::string_view body = text;
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        const auto records = CSVTool::parse(body, ',');
        ASSERT_EQ(table.has_value(), records.has_value()) << text;
        if (!records) {
            EXPECT_EQ(table.error(), records.error()) << text;
            continue;
        }
        std::vector<CSVRecord> expected = *records;
        std::size_t width = 0;
        for (const CSVRecord& record : expected) width = std::max(width, record.size());
        for (CSVRecord& record : expected) record.resize(width);
        EXPECT_EQ(table->rows, std::vector<CSVPackTable::Row>(expected.begin(), expected.end())) << text;
    }
}

TEST(CSVPackParser, PiecesFindTheOpenQuoteLine) {
    const std::pair<std::string_view, std::int64_t> cases[] = {
        {"a,b\n1,2\n3,4\n5,\"open\n6,7\n8,9\n", 4},
        {"a,\"b\n1\n2\n3\n", 1},
        {"a,b\r\n1,\"2\r\n\"\r3,\"\r\n4\n", 4},
    };
    for (const auto& [text, line] : cases)
        for (std::size_t pieces = 1; pieces <= 6; ++pieces) {
            const Result result = CSVPackParser::detail::parseInPieces(text, {}, pieces);
            ASSERT_FALSE(result.has_value()) << text;
            EXPECT_EQ(result.error(), (SourceError{"Unterminated quoted field", line, 1})) << text << pieces;
        }
}

// A text past the threshold goes to the threads through parse itself.
TEST(CSVPackParser, LargeTextOnThreadsIsTheOneReadersTable) {
    std::string text = "id,note,n\r\n";
    for (int k = 0; text.size() < CSVPackParser::parallelParseBytes + 4096; ++k) {
        text += std::to_string(k);
        text += k % 7 == 0 ? ",\"two\nlines, \"\"quoted\"\"\"" : ",plain";
        if (k % 11 != 0) text += "," + std::to_string(k * 3);
        text += k % 5 == 0 ? "\n" : "\r\n";
    }
    text += "\n\n";
    ASSERT_GE(CSVPackParser::piecesFor(text.size()), std::size_t{1});
    const Result one = CSVPackParser::detail::parseInPieces(text, {}, 1);
    ASSERT_TRUE(one.has_value());
    EXPECT_GT(one->raggedRows, 0);
    expectSame(CSVPackParser::parse(text, {}), one, "parse");
    expectSame(CSVPackParser::detail::parseInPieces(text, {}, 4), one, "four pieces");

    text += "x,\"open";
    const Result open = CSVPackParser::parse(text, {});
    ASSERT_FALSE(open.has_value());
    expectSame(open, CSVPackParser::detail::parseInPieces(text, {}, 1), "open quote");
}

}  // namespace
}  // namespace tinkerdesk
