/*
 * Pins the rows that FakeDataGenerator::record yields against known seeds, value ranges and the
 * order of random draws. A record is a list of id and value pairs, which the helpers below look up
 * by id and turn into text. Some tests rebuild a row's starting state by hand: the seed times one
 * constant, plus the row index times the generator's step, plus the length of the dataset's name.
 * They then replay the draws on a JSONPackRandom of their own, so adding, dropping or moving one
 * draw in a dataset changes the values expected here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/FakeDataGenerator.h"
#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "GeneratorTestSupport.h"

namespace tinkerdesk {
namespace {

using test::isDateTimeText;
using test::shaped;
using Record = std::vector<std::pair<std::string_view, JSONValue>>;

// Returns the first entry whose key matches, as a reference into the record, so the record has to
// outlive it. A missing id records a failure without stopping the test and returns a static value,
// since a reference to a local one would dangle.
const JSONValue& field(const Record& record, std::string_view id) {
    for (const auto& [key, value] : record)
        if (key == id) return value;
    ADD_FAILURE() << "no field " << id;
    static const JSONValue none;
    return none;
}

// Copies the text out, so a call on a temporary record stays valid after that record is gone.
// Numbers give their written digits, which is how "200" can be compared as a string below.
std::string textOf(const Record& record, std::string_view id) { return std::string(field(record, id).text()); }

TEST(FakeDataRecords, LogLineRowZeroOfSeed42) {
    const Record row = FakeDataGenerator::record(FakeDataDataset::logs, 0, 42);
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"timestamp", "2026-10-30T02:28:27Z"},
        {"level", "INFO"},
        {"service", "notifications"},
        {"method", "DELETE"},
        {"path", "/"},
        {"status", "200"},
        {"latency_ms", "266"},
        {"request_id", "02adb4fe934e"},
        {"ip", "99.70.218.133"},
        {"message", "token refreshed"},
        {"line",
         "2026-10-30T02:28:27Z INFO  [notifications] DELETE / 200 266ms req=02adb4fe934e \u2014 token refreshed"},
    };
    for (const auto& [id, text] : expected) EXPECT_EQ(textOf(row, id), text) << id;
    EXPECT_TRUE(field(row, "status").isNumber());
    EXPECT_TRUE(field(row, "latency_ms").isNumber());
    EXPECT_EQ(textOf(FakeDataGenerator::record(FakeDataDataset::logs, 1, 42), "request_id"), "2adb4fe934e7");
}

TEST(FakeDataRecords, ProductRowZeroOfSeed42) {
    const Record row = FakeDataGenerator::record(FakeDataDataset::products, 0, 42);
    // Serializing shows the kind as well as the value: a string id would come out with quotes
    // around the 1.
    EXPECT_EQ(JSONTool::serialize(field(row, "id"), false), "1");
    EXPECT_EQ(textOf(row, "sku"), "SUE-01600");
    EXPECT_EQ(textOf(row, "name"), "Compact Wooden Desk");
    EXPECT_EQ(textOf(row, "category"), "Kitchen");
    EXPECT_EQ(JSONTool::serialize(field(row, "price"), false), "242.49");
    EXPECT_EQ(textOf(row, "currency"), "GBP");
    EXPECT_EQ(JSONTool::serialize(field(row, "stock"), false), "8");
    EXPECT_EQ(JSONTool::serialize(field(row, "rating"), false), "3.5");
    const std::string description = textOf(row, "description");
    EXPECT_TRUE(description.starts_with("Exercitation dolore ipsum ipsum sed ")) << description;
    EXPECT_EQ(std::count(description.begin(), description.end(), ' '), 15) << description;
    EXPECT_TRUE(description.ends_with("."));
    EXPECT_EQ(field(row, "active"), JSONValue::boolean(false));
}

TEST(FakeDataRecords, ConsecutiveRowsReadOneStreamShiftedByOneStep) {
    // Each sku is three letters and five digits, one draw apiece. From row 0 to row 1, SUE loses
    // its S, 01600 loses its leading 0, and the state that gave that 0 now gives the third letter,
    // S.
    const char* skus[] = {"SUE-01600", "UES-16005", "ESD-60058"};
    for (int index = 0; index < 3; ++index) {
        const Record row = FakeDataGenerator::record(FakeDataDataset::products, index, 42);
        EXPECT_EQ(textOf(row, "sku"), skus[index]);
        EXPECT_EQ(JSONTool::serialize(field(row, "id"), false), std::to_string(index + 1));
    }
}

TEST(FakeDataRecords, EveryDatasetFillsExactlyItsFieldsInFieldOrder) {
    for (const FakeDataDataset dataset : allFakeDataDatasets) {
        // Seed 0 leaves only the row index and the name length in the starting state, and the
        // largest seed makes the 64-bit multiplication wrap around.
        for (const std::uint64_t seed : {0ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
            const Record row = FakeDataGenerator::record(dataset, 7, seed);
            const auto offered = fields(dataset);
            ASSERT_EQ(row.size(), offered.size()) << rawValue(dataset);
            for (std::size_t k = 0; k < row.size(); ++k) EXPECT_EQ(row[k].first, offered[k].id);
            EXPECT_EQ(row, FakeDataGenerator::record(dataset, 7, seed)) << "the same row twice";
        }
    }
}

TEST(FakeDataRecords, RowsAndDatasetsAreIndependentDraws) {
    EXPECT_NE(FakeDataGenerator::record(FakeDataDataset::people, 0, 42),
              FakeDataGenerator::record(FakeDataDataset::people, 1, 42));
    // People and Orders share the length 6 and both start with two name
    // picks, so their names agree; Users (length 5) starts one state off.
    const Record person = FakeDataGenerator::record(FakeDataDataset::people, 0, 42);
    const Record order = FakeDataGenerator::record(FakeDataDataset::orders, 0, 42);
    EXPECT_EQ(textOf(person, "full_name"), textOf(order, "customer_name"));
    EXPECT_NE(textOf(person, "full_name"),
              textOf(FakeDataGenerator::record(FakeDataDataset::users, 0, 42), "display_name"));
}

// With seed 0 row 0 of "People" starts from state 6: the first draws pick
// the first name and the last name from that state.
TEST(FakeDataRecords, SeedZeroPeopleRowStartsFromTheDatasetLength) {
    JSONPackRandom rng(6);
    const std::string first(rng.pick(FakeValues::firstNames));
    const std::string last(rng.pick(FakeValues::lastNames));
    const Record row = FakeDataGenerator::record(FakeDataDataset::people, 0, 0);
    EXPECT_EQ(textOf(row, "first_name"), first);
    EXPECT_EQ(textOf(row, "last_name"), last);
    EXPECT_EQ(textOf(row, "full_name"), first + " " + last);
}

TEST(FakeDataRecords, PeopleAgeFollowsTheBirthYear) {
    for (int index = 0; index < 50; ++index) {
        const Record row = FakeDataGenerator::record(FakeDataDataset::people, index, 9);
        const std::string birth = textOf(row, "birth_date");
        ASSERT_EQ(birth.size(), 10u);
        const std::int64_t year = *Numbers::parseInteger(birth.substr(0, 4));
        EXPECT_GE(year, 1950);
        EXPECT_LE(year, 2006);
        // Age is counted from the year alone, without looking at month or day, so birth years from
        // 1950 to 2006 give ages from 76 down to 20.
        EXPECT_EQ(textOf(row, "age"), std::to_string(2026 - year));
        EXPECT_TRUE(shaped(textOf(row, "phone"), "+1-555-###-####"));
    }
}

TEST(FakeDataRecords, ValueShapes) {
    // Two decimals, as money is written.
    const auto cents = [](const std::string& text) {
        // The first dot must sit three places before the end: "12.50" has size 5 and its dot at 2.
        const std::size_t dot = text.find('.');
        return dot != std::string::npos && dot + 3 == text.size() && Numbers::parseDouble(text).has_value();
    };
    for (int index = 0; index < 200; ++index) {
        const Record user = FakeDataGenerator::record(FakeDataDataset::users, index, 5);
        EXPECT_EQ(textOf(user, "password_hash").size(), 60u);
        EXPECT_TRUE(textOf(user, "password_hash").starts_with("$2b$12$"));
        EXPECT_EQ(textOf(user, "avatar_url"),
                  std::string(FakeValues::imageServiceBase) + "/seed/" + textOf(user, "username") + "/200");
        EXPECT_TRUE(isDateTimeText(textOf(user, "created_at")));

        const Record address = FakeDataGenerator::record(FakeDataDataset::addresses, index, 5);
        const std::string latitude = textOf(address, "latitude");
        // The dot and everything after it make six characters, so there are five decimals:
        // "52.37000" has size 8 and its dot at 2.
        EXPECT_EQ(latitude.size() - latitude.find('.'), 6u) << latitude;
        bool fromAPlace = false;
        for (const FakePlace& place : FakeValues::places) {
            if (place.city != textOf(address, "city")) continue;
            fromAPlace = true;
            // Coordinates may lie up to 0.08 degrees from the city's own. The extra 1e-9 keeps a
            // value at the very edge from failing over binary rounding.
            EXPECT_LE(std::abs(*field(address, "latitude").doubleValue() - place.latitude), 0.08 + 1e-9);
            EXPECT_LE(std::abs(*field(address, "longitude").doubleValue() - place.longitude), 0.08 + 1e-9);
            EXPECT_EQ(textOf(address, "postal_code").size(), place.postalPattern.size());
            EXPECT_EQ(textOf(address, "country_code"), place.countryCode);
        }
        // Without this flag a city absent from the table would skip the checks in the loop and go
        // unnoticed.
        EXPECT_TRUE(fromAPlace);

        const Record company = FakeDataGenerator::record(FakeDataDataset::companies, index, 5);
        EXPECT_TRUE(textOf(company, "domain").ends_with(".example"));
        EXPECT_EQ(textOf(company, "email"), "hello@" + textOf(company, "domain"));
        const double founded = *field(company, "founded").doubleValue();
        EXPECT_TRUE(founded >= 1950 && founded <= 2024);

        const Record order = FakeDataGenerator::record(FakeDataDataset::orders, index, 5);
        const double subtotal = *field(order, "subtotal").doubleValue();
        const double tax = *field(order, "tax").doubleValue();
        EXPECT_TRUE(cents(textOf(order, "total")));
        // The sum is rounded to two decimals before comparing, since adding doubles leaves noise:
        // 0.1 + 0.2 gives 0.30000000000000004, which is written as 0.30.
        EXPECT_EQ(textOf(order, "total"), Numbers::fixed(subtotal + tax, 2));
        EXPECT_TRUE(textOf(order, "order_number").starts_with("ORD-"));
        const std::string status = textOf(order, "status");
        // Comparing the two booleans checks both directions: a shipped or delivered order has a
        // shipping time, and an order with another status has null.
        EXPECT_EQ(field(order, "shipped_at").isNull(), status != "shipped" && status != "delivered") << status;

        const Record transaction = FakeDataGenerator::record(FakeDataDataset::transactions, index, 5);
        EXPECT_TRUE(shaped(textOf(transaction, "iban"), "GB##TEST##############"));
        EXPECT_TRUE(cents(textOf(transaction, "amount")));
        const bool credit = textOf(transaction, "type") == "credit";
        EXPECT_EQ(textOf(transaction, "amount").starts_with("-"), !credit);
        if (credit) {
            EXPECT_EQ(textOf(transaction, "merchant"), "Payroll");
            EXPECT_EQ(textOf(transaction, "category"), "salary");
        }

        const Record log = FakeDataGenerator::record(FakeDataDataset::logs, index, 5);
        const double latency = *field(log, "latency_ms").doubleValue();
        if (textOf(log, "level") == "ERROR") {
            EXPECT_TRUE(latency >= 800 && latency <= 9000);
        } else {
            EXPECT_TRUE(latency >= 2 && latency <= 400);
        }
        EXPECT_TRUE(textOf(log, "line").starts_with(textOf(log, "timestamp") + " " + textOf(log, "level")));
    }
}

// A pending order skips the shipping draw, so its order number takes the
// state a shipped order spends on its shipping time; a credit skips the
// merchant and category draws in the same way.
TEST(FakeDataRecords, ConditionalDrawsShiftTheRest) {
    bool sawPending = false;
    bool sawCredit = false;
    for (int index = 0; index < 100 && !(sawPending && sawCredit); ++index) {
        // This is the starting state without the dataset's share, which is added below: 6 for
        // "Orders" and 12 for "Transactions". The index is cast to 64-bit unsigned so that the
        // product wraps modulo 2^64.
        const std::uint64_t state =
            5 * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull;
        const Record order = FakeDataGenerator::record(FakeDataDataset::orders, index, 5);
        if (textOf(order, "status") == "pending" && !sawPending) {
            sawPending = true;
            JSONPackRandom rng(state + 6);
            for (int k = 0; k < 6; ++k) rng.next();  // names, items, unit price, created, status
            EXPECT_EQ(textOf(order, "order_number"), "ORD-" + rng.digits(6));
        }
        const Record transaction = FakeDataGenerator::record(FakeDataDataset::transactions, index, 5);
        if (textOf(transaction, "type") == "credit" && !sawCredit) {
            sawCredit = true;
            JSONPackRandom rng(state + 12);
            // 2 + 16 + 8 + 1 makes 27 steps, so the status is the 28th draw. The list repeats
            // "completed" to give it three chances in five, and it needs the same entries in the
            // same order as the generator's to land on the same one.
            for (int k = 0; k < 2 + 16 + 8 + 1; ++k) rng.next();  // kind, amount, ids, currency
            EXPECT_EQ(textOf(transaction, "status"), std::string(rng.pick(std::array<std::string_view, 5>{
                                                         "completed", "completed", "completed", "pending", "failed"})));
        }
    }
    // Fails if the rows held no pending order or no credit, in which case the matching check above
    // never ran.
    EXPECT_TRUE(sawPending && sawCredit);
}

TEST(FakeDataRecords, DateTimesNeverPassTheReferenceInstant) {
    const std::pair<FakeDataDataset, std::string_view> stamped[] = {
        {FakeDataDataset::users, "created_at"}, {FakeDataDataset::users, "last_login_at"},
        {FakeDataDataset::orders, "created_at"}, {FakeDataDataset::transactions, "timestamp"},
        {FakeDataDataset::events, "timestamp"}, {FakeDataDataset::logs, "timestamp"}};
    for (const auto& [dataset, id] : stamped) {
        for (int index = 0; index < 100; ++index) {
            const std::string when = textOf(FakeDataGenerator::record(dataset, index, 77), id);
            // Plain string comparison orders these times correctly because the fields have fixed
            // widths with leading zeros and run from year to second. "2026-10-30T02:28:27Z" sorts
            // before the limit at the month, 10 against 11.
            EXPECT_LE(when, "2026-11-01T00:00:00Z");
            EXPECT_GE(when, "2023-11-01T00:00:00Z");
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
