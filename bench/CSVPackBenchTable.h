#pragma once
// The CSV pack benchmarks' shared table: 1,000,000 rows of id, customer_id,
// region, quarter, revenue, name, note, score, about 64 MB. Names come from a
// pool of 40,000 in three case and spacing forms, so a trimmed, case-folded
// key finds many duplicates; notes are quoted, hold commas and now and then
// a doubled quote. With faults, every 997th name gets a stray quote and
// every 50th row loses its last field (for the validator).

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tinkerdesk::CSVPackBench {

inline constexpr std::size_t rowTarget = 1'000'000;

inline std::string generateTable(bool withFaults = false) {
    static const char* const regions[] = {"North", "South", "East", "West", "Central"};
    static const char* const first[] = {"Ann", "Bob", "Cleo", "Dev", "Eve", "Finn", "Gus", "Hana", "Ivo", "Jun"};
    static const char* const words[] = {"late", "paid", "open", "net 30", "rush", "gift", "promo", "retry"};
    std::string out = "id,customer_id,region,quarter,revenue,name,note,score\n";
    out.reserve(64'000'000);
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (std::size_t k = 1; k <= rowTarget; ++k) {
        out += std::to_string(k);
        out += ",C";
        out += std::to_string(10000 + next() % 20000);
        out += ',';
        out += regions[next() % 5];
        out += ",Q";
        out += static_cast<char>('1' + next() % 4);
        out += ',';
        out += std::to_string(next() % 10000);
        out += '.';
        const unsigned cents = next() % 100;
        out += static_cast<char>('0' + cents / 10);
        out += static_cast<char>('0' + cents % 10);
        out += ',';
        const unsigned person = next() % 40000;
        std::string name = std::string(first[person % 10]) + " " + std::to_string(person / 10);
        switch (next() % 3) {
            case 0: break;
            case 1: std::transform(name.begin(), name.end(), name.begin(), ::toupper); break;
            default: name = " " + name + " "; out += '"'; out += name; out += '"'; name.clear(); break;
        }
        if (withFaults && k % 997 == 0 && !name.empty()) name.insert(1, "\"");
        out += name;
        out += ",\"";
        out += words[next() % 8];
        out += ", ";
        out += words[next() % 8];
        if (next() % 8 != 0) {
            out += ' ';
            out += words[next() % 8];
        }
        if (next() % 16 == 0) out += " \"\"ok\"\"";
        out += '"';
        const unsigned score = next() % 100;
        if (!(withFaults && k % 50 == 0)) {
            out += ',';
            out += std::to_string(score);
        }
        out += '\n';
    }
    return out;
}

}  // namespace tinkerdesk::CSVPackBench
