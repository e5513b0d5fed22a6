#pragma once
// Unix file modes: the 12 permission bits, their octal, rwx and plain-English
// forms, and the calculator's readers (octal numbers, listing columns, chmod
// commands and symbolic expressions) and umask defaults.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct UnixPermissions {
    enum class Who : std::uint8_t { user = 0, group = 1, other = 2 };
    enum class Access : std::uint8_t { read = 0, write = 1, execute = 2 };

    static constexpr std::array<Who, 3> allWho = {Who::user, Who::group, Who::other};
    static constexpr std::array<Access, 3> allAccess = {Access::read, Access::write, Access::execute};
    // Raw values 0, 1 and 2; anything else is no case.
    static constexpr std::optional<Who> who(int rawValue) noexcept {
        if (rawValue < 0 || rawValue > 2) return std::nullopt;
        return static_cast<Who>(rawValue);
    }
    static constexpr std::optional<Access> access(int rawValue) noexcept {
        if (rawValue < 0 || rawValue > 2) return std::nullopt;
        return static_cast<Access>(rawValue);
    }

    static constexpr std::uint16_t setuidBit = 04000;
    static constexpr std::uint16_t setgidBit = 02000;
    static constexpr std::uint16_t stickyBit = 01000;

    // The bit of one class and access: user read is 0o400, other execute 0o001.
    static constexpr std::uint16_t bit(Who who, Access access) noexcept {
        return static_cast<std::uint16_t>(1u << (8 - 3 * static_cast<unsigned>(who) - static_cast<unsigned>(access)));
    }

    // Assigning mode directly keeps all 16 bits; the constructor keeps the low 12.
    std::uint16_t mode = 0;

    constexpr UnixPermissions() noexcept = default;
    constexpr explicit UnixPermissions(std::uint16_t bits) noexcept : mode(bits & 07777) {}

    constexpr bool has(Who who, Access access) const noexcept { return (mode & bit(who, access)) != 0; }
    constexpr void set(Who who, Access access, bool on) noexcept { setBits(bit(who, access), on); }

    constexpr bool setuid() const noexcept { return (mode & setuidBit) != 0; }
    constexpr bool setgid() const noexcept { return (mode & setgidBit) != 0; }
    constexpr bool sticky() const noexcept { return (mode & stickyBit) != 0; }
    constexpr void setSetuid(bool on) noexcept { setBits(setuidBit, on); }
    constexpr void setSetgid(bool on) noexcept { setBits(setgidBit, on); }
    constexpr void setSticky(bool on) noexcept { setBits(stickyBit, on); }

    // "644", "007"; with a special bit all four digits ("4755", "1000").
    std::string octal() const;
    // "rwxr-xr-x"; special bits show as s/S (user, group) and t/T (other).
    std::string symbolic() const;
    // "Owner: read, write and execute; group: read and execute; others: no access."
    std::string explanation() const;
    // The granted accesses of a class in words: "no access", "read",
    // "read and execute", "read, write and execute".
    std::string accessWords(Who who) const;

    friend constexpr bool operator==(const UnixPermissions&, const UnixPermissions&) = default;

private:
    constexpr void setBits(std::uint16_t bits, bool on) noexcept {
        mode = static_cast<std::uint16_t>(on ? (mode | bits) : (mode & ~bits));
    }
};

struct PermissionsError {
    std::string message;
    friend bool operator==(const PermissionsError&, const PermissionsError&) = default;
};

struct UmaskDefaults {
    UnixPermissions file;
    UnixPermissions directory;
    friend bool operator==(const UmaskDefaults&, const UmaskDefaults&) = default;
};

namespace PermissionsTool {

// What a pasted text describes: an octal mode ("755", "0o755", "chmod
// 4755"), a listing's mode column ("-rwxr-xr-x", "drwxr-xr-x@") or nine rwx
// characters, or else a symbolic chmod expression applied to base.
Expected<UnixPermissions, PermissionsError> parse(std::string_view text, UnixPermissions base);

// Clauses such as "u+x,go-w" or "a=rX" applied in order; a failing clause
// leaves no result.
Expected<UnixPermissions, PermissionsError> applyChmod(std::string_view expression, UnixPermissions permissions);

// The default file and directory modes under a umask ("022", "umask 0077").
Expected<UmaskDefaults, PermissionsError> umaskDefaults(std::string_view text);

// "d" or "-" and the rwx form: "drwxr-xr-x".
std::string lsLine(UnixPermissions permissions, bool directory);

// Whether a text reads as permissions: a listing column, nine rwx
// characters or a chmod command that parses. A bare octal number does not.
bool looksLikePermissions(std::string_view text);

}  // namespace PermissionsTool

}  // namespace tinkerdesk
