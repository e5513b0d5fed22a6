// The CSV pack's cell rules on fuzzed cells: never crash; the type of a
// value agrees with the other rules (numbers read, Booleans read, blanks are
// empty); a column's type accepts the type of each of its values; the
// comparison is a consistent three-way order; formatted numbers read back
// within their six decimals; canonically equal texts hash alike.
//
// Input: cells separated by line feeds.

#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackValue.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t maxInput = 4096;
constexpr std::size_t maxCells = 48;

void check(bool condition) {
    if (!condition) std::abort();
}

std::weak_ordering reversed(std::weak_ordering order) {
    if (order < 0) return std::weak_ordering::greater;
    if (order > 0) return std::weak_ordering::less;
    return std::weak_ordering::equivalent;
}

void checkCell(std::string_view cell) {
    using T = CSVPackColumnType;
    const T type = CSVPackValue::typeOf(cell);
    const std::string_view trimmed = CSVPackValue::trimmed(cell);
    check(trimmed.size() <= cell.size());
    check((type == T::empty) == trimmed.empty());
    if (CSVPackValue::isBlank(cell)) check(type == T::empty);
    const std::optional<double> number = CSVPackValue::number(cell);
    if (isNumeric(type)) check(number.has_value() || trimmed.size() > 40);
    if (type == T::boolean) check(CSVPackValue::boolValue(cell).has_value());
    if (isTemporal(type)) check(trimmed.size() >= 10);
    check(CSVPackValue::compare(cell, cell) == std::weak_ordering::equivalent);

    if (number) {
        const std::string text = CSVPackValue::format(*number);
        if (std::isfinite(*number) && std::fabs(*number) < 1e15) {
            const std::optional<double> back = CSVPackValue::number(text);
            check(back.has_value());
            check(std::fabs(*back - *number) <= 5e-7 + std::fabs(*number) * 1e-15);
        }
    }
    const std::string canonical = CSVPackText::canonical(cell);
    check(CSVPackText::equal(cell, canonical));
    check(CSVPackText::hash(cell) == CSVPackText::hash(canonical));
    (void)Unicode::lowercased(cell);
    (void)CSVPackText::isBlankName(cell);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> cells;
    for (std::size_t start = 0; start <= text.size() && cells.size() < maxCells;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        cells.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string_view cell : cells) checkCell(cell);

    const CSVPackColumnType column = CSVPackValue::columnTypeOf(cells);
    for (const std::string_view cell : cells) check(accepts(column, CSVPackValue::typeOf(cell)));

    for (std::size_t a = 0; a + 1 < cells.size(); ++a) {
        const std::string_view x = cells[a];
        const std::string_view y = cells[a + 1];
        check(CSVPackValue::compare(x, y) == reversed(CSVPackValue::compare(y, x)));
        if (CSVPackText::equal(x, y)) check(CSVPackText::hash(x) == CSVPackText::hash(y));
        const CSVPackColumnType tx = CSVPackValue::typeOf(x);
        const CSVPackColumnType ty = CSVPackValue::typeOf(y);
        check(merged(tx, ty) == merged(ty, tx));
    }
    return 0;
}
