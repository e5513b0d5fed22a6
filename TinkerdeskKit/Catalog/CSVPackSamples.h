#pragma once
// The sample tables of the CSV pack tools: each a header line and a few
// records separated by line feeds, with no line feed after the last record.
// The rows are made to show off their tool; the comments say what each table
// must keep holding when it is edited.

#include <string_view>

namespace tinkerdesk {

namespace CSVPackSamples {

// Five people with ids 1 to 5, names, an address, a team and a sign-up date.
std::string_view people();
// Four people in six rows: the third row is the first again in other case and
// with a trailing space after the address; the fifth repeats the second exactly.
std::string_view contacts();
// Orders 1001 to 1005; customer C01 orders twice and C04 is not a customer.
std::string_view orders();
// Customers C01, C02, C03 and C05 (C05 has no orders); joins orders on customer_id.
std::string_view customers();
// Ten rows over four regions, three products and quarters Q1 to Q3; the East
// Q3 row has neither units nor revenue.
std::string_view sales();
// Four products: a name quoted for its doubled inch mark, a name with an
// apostrophe and an empty last release date.
std::string_view products();
// A repeated age header, a word in a number column, a short row and a stray
// quote inside an unquoted name.
std::string_view broken();

}  // namespace CSVPackSamples

}  // namespace tinkerdesk
