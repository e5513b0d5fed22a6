// SQL tool speed on 1 MB of generated, realistic SQL: a mix of reporting
// queries with joins, CASE and subqueries, inserts with value lists, table
// definitions, updates and comments. Goal: formatting ≤ 200 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Text/SQLFormatter.h"
#include "TinkerdeskKit/Text/SQLTokenizer.h"

namespace {

namespace RandomPick = tinkerdesk::RandomPick;
using tinkerdesk::SeededGenerator;

// Draws an index from g and copies that option out. The calls advance one shared generator, so
// adding, dropping or reordering them changes the text generated after them.
std::string pick(SeededGenerator& g, std::initializer_list<const char*> options) {
    return *(options.begin() + RandomPick::index(static_cast<std::int64_t>(options.size()), g));
}

// The index is below bound, as pick relies on too, so number(g, 9) gives "0" to "8" and never "9".
std::string number(SeededGenerator& g, std::int64_t bound) { return std::to_string(RandomPick::index(bound, g)); }

// Builds one statement that ends in a newline, so that results can be joined without a separator.
// The three names are drawn before the switch, also for the cases that leave some of them unused.
std::string statement(SeededGenerator& g) {
    const std::string table = pick(g, {"orders", "customers", "line_items", "products", "invoices", "\"Audit Log\""});
    const std::string other = pick(g, {"customers c", "products p", "regions r", "shipments s"});
    const std::string column = pick(g, {"id", "total", "created_at", "status", "name", "quantity"});
    switch (RandomPick::index(6, g)) {
        case 0:
            // The newline after the table name ends the -- comment; without it the select list up
            // to the next line break would belong to the comment.
            return "-- monthly totals for " + table + "\nselect o.id, o.customer_id, sum(li.quantity * li.price) as total,\n"
                   "  case when o.status = 'shipped' then 1 when o.status = 'open' then 2 else 3 end as rank_order,\n"
                   "  coalesce(c.name, 'unknown') as customer\nfrom " + table + " o\nleft join " + other +
                   " on c.id = o.customer_id\ninner join line_items li on li.order_id = o.id\n"
                   "where o.created_at between '2024-01-01' and '2024-12-31' and o.total > " + number(g, 1000) +
                   " or o.flag is not null\ngroup by o.id, o.customer_id, c.name\nhaving count(*) > " + number(g, 9) +
                   "\norder by total desc limit " + number(g, 500) + ";\n";
        case 1: {
            std::string s = "INSERT INTO " + table + " (id, name, status, total, created_at) VALUES\n";
            // 4 to 11 rows, as the index runs from 0 to 7.
            const int rows = 4 + static_cast<int>(RandomPick::index(8, g));
            for (int r = 0; r < rows; ++r) {
                // Draws of 1234 and 7 for the total give 1234.7. The doubled quote in it''s done
                // is an escape inside the literal, not its end. The last row closes the statement:
                // with 4 rows, r = 3 makes r + 1 < rows false and picks the semicolon.
                s += "  (" + number(g, 100000) + ", 'Name " + number(g, 999) + "', '" +
                     pick(g, {"open", "shipped", "it''s done"}) + "', " + number(g, 10000) + "." + number(g, 99) +
                     ", now())" + (r + 1 < rows ? ",\n" : ";\n");
            }
            return s;
        }
        case 2:
            return "CREATE TABLE IF NOT EXISTS " + table + "_" + number(g, 99) +
                   " (\n  id BIGINT PRIMARY KEY,\n  name VARCHAR(200) NOT NULL,\n  total NUMERIC(12, 2) DEFAULT 0,\n"
                   "  created_at TIMESTAMPTZ DEFAULT CURRENT_TIMESTAMP,\n  CHECK (total >= 0)\n);\n";
        case 3:
            return "UPDATE " + table + " SET " + column + " = " + column + " + 1, updated_at = now() WHERE id IN (SELECT id FROM " +
                   table + " WHERE " + column + " < :limit AND status <> 'closed') RETURNING id;\n";
        case 4:
            return "/* nightly cleanup */ DELETE FROM " + table + " WHERE created_at < now() - interval '30 days' AND " +
                   column + "::text LIKE 'tmp%';\n";
        default:
            return "WITH recent AS (SELECT customer_id, max(created_at) AS last_seen FROM orders GROUP BY customer_id)\n"
                   "SELECT c.*, r.last_seen FROM customers c JOIN recent r ON r.customer_id = c.id WHERE r.last_seen > $1"
                   " UNION ALL SELECT c.*, NULL FROM customers c WHERE NOT EXISTS (SELECT 1 FROM recent r WHERE r.customer_id = c.id);\n";
    }
}

const std::string& sample() {
    // Built once, on the first call; later calls return the same string, so the benchmarks share
    // one input. The fixed seed repeats the same statements from run to run, which keeps timings
    // comparable.
    static const std::string text = [] {
        SeededGenerator g(20240601);
        std::string s;
        while (s.size() < 1'000'000) s += statement(g);
        return s;
    }();
    return text;
}

// The same with accented names in the literals and Windows line endings,
// which take the tokenizer off its all-ASCII path.
const std::string& accentedSample() {
    static const std::string text = [] {
        std::string s;
        for (const char c : sample()) {
            // The statements hold no carriage return of their own, so this turns each line end
            // into exactly one CR LF pair.
            if (c == '\n') s += '\r';
            s += c;
        }
        std::string out;
        std::size_t from = 0;
        // 'Name is six bytes with its quote and the space after it, hence at + 6. The replacement
        // is six bytes too, as the ë takes two: 'Name 42' becomes 'Zoë 42' and the length stays
        // the same.
        for (std::size_t at; (at = s.find("'Name ", from)) != std::string::npos; from = at + 6) {
            out.append(s, from, at - from);
            // The space ends the hex escape; a hex digit right after \xAB would be read as part of
            // it.
            out += "'Zo\xC3\xAB ";
        }
        out.append(s, from);
        return out;
    }();
    return text;
}

void BM_SQLFormat1MB(benchmark::State& state) {
    // Fetched before the loop, so that building the sample on first use isn't timed.
    const std::string& sql = sample();
    for (auto _ : state) {
        auto outcome = tinkerdesk::SQLTool::format(sql, tinkerdesk::SQLFormatOptions{});
        // Counts as a use of the result, so the compiler can't drop the work that produced it.
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sql.size()));
}
BENCHMARK(BM_SQLFormat1MB)->Unit(benchmark::kMillisecond);

void BM_SQLFormat1MBAccentedCRLF(benchmark::State& state) {
    // Longer than the plain sample by one byte a line, so the two formatting runs compare better
    // by throughput than by time.
    const std::string& sql = accentedSample();
    for (auto _ : state) {
        auto outcome = tinkerdesk::SQLTool::format(sql, tinkerdesk::SQLFormatOptions{});
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sql.size()));
}
BENCHMARK(BM_SQLFormat1MBAccentedCRLF)->Unit(benchmark::kMillisecond);

void BM_SQLMinify1MB(benchmark::State& state) {
    const std::string& sql = sample();
    for (auto _ : state) {
        auto outcome = tinkerdesk::SQLTool::minify(sql);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sql.size()));
}
BENCHMARK(BM_SQLMinify1MB)->Unit(benchmark::kMillisecond);

void BM_SQLTokenize1MB(benchmark::State& state) {
    const std::string& sql = sample();
    for (auto _ : state) {
        // The text is static and outlives the tokens, so they may refer into it.
        auto tokens = tinkerdesk::SQLTool::tokenizeViews(sql);
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sql.size()));
}
BENCHMARK(BM_SQLTokenize1MB)->Unit(benchmark::kMillisecond);

}  // namespace
