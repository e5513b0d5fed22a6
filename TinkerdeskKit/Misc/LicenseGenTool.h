#pragma once
// The licence generator: the full text of ten common open-source licences
// with holder and year filled in, a short header for the top of a source
// file behind the caller's comment marker, and a fixed comparison table.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

enum class LicenseKind : std::uint8_t { mit, apache2, gpl3, lgpl3, mpl2, bsd2, bsd3, isc, unlicense, cc0 };

inline constexpr std::array<LicenseKind, 10> allLicenseKinds = {
    LicenseKind::mit,  LicenseKind::apache2, LicenseKind::gpl3, LicenseKind::lgpl3,     LicenseKind::mpl2,
    LicenseKind::bsd2, LicenseKind::bsd3,    LicenseKind::isc,  LicenseKind::unlicense, LicenseKind::cc0};

// The short identifier ("Apache-2.0"): the kind's id and what the screen stores.
std::string_view rawValue(LicenseKind kind) noexcept;
std::string_view spdx(LicenseKind kind) noexcept;
std::string_view title(LicenseKind kind) noexcept;
bool usesHolder(LicenseKind kind) noexcept;
// Exact, case-sensitive.
std::optional<LicenseKind> licenseKind(std::string_view rawValue) noexcept;

struct LicenseComparisonRow {
    enum class Copyleft : std::uint8_t { none, file, library, strong };

    LicenseKind kind = LicenseKind::mit;
    Copyleft copyleft = Copyleft::none;
    bool patentGrant = false;
    bool noticeRequired = false;
    bool stateChanges = false;
    std::string_view summary;
    std::string_view id() const noexcept { return rawValue(kind); }
    friend bool operator==(const LicenseComparisonRow&, const LicenseComparisonRow&) = default;
};

std::string_view rawValue(LicenseComparisonRow::Copyleft copyleft) noexcept;  // "None", "File", …

namespace LicenseGenTool {

// Holder, year and project are trimmed of spaces and tabs; empty ones read
// "[fullname]", "[year]" and (in headers) "This program".
std::string render(LicenseKind kind, std::string_view holder, std::string_view year, std::string_view project);
std::string header(LicenseKind kind, std::string_view holder, std::string_view year, std::string_view project,
                   std::string_view comment);
const std::vector<LicenseComparisonRow>& comparison();

}  // namespace LicenseGenTool

}  // namespace tinkerdesk
