/*
 * Carries either a result or the reason it failed in a single return value. A function returns a
 * plain value for success or its error wrapped in Unexpected, and both convert implicitly to
 * Expected; the caller tests the bool conversion before it reads value() or error(). The primary
 * template tells its state from a variant's index, the void specialization from a flag. Reading
 * the side that is not held breaks a precondition, which is checked by assert and so not at all
 * under NDEBUG.
 */
#pragma once
// A value or an error, shaped like C++23's std::expected so that it can be
// swapped for the standard type once the compiler has it.

#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace tinkerdesk {

template <class E>
class Unexpected {
public:
    constexpr explicit Unexpected(const E& e) : error_(e) {}
    constexpr explicit Unexpected(E&& e) : error_(std::move(e)) {}
    constexpr const E& error() const& noexcept { return error_; }
    constexpr E& error() & noexcept { return error_; }
    constexpr E&& error() && noexcept { return std::move(error_); }
    friend constexpr bool operator==(const Unexpected&, const Unexpected&) = default;

private:
    E error_;
};

template <class E>
Unexpected(E) -> Unexpected<E>;

template <class T, class E>
class Expected {
public:
    using value_type = T;
    using error_type = E;

    constexpr Expected() requires std::is_default_constructible_v<T> : storage_(std::in_place_index<0>) {}
    // The constraints keep this greedy template away from another Expected, which belongs to the
    // copy and move constructors, and from Unexpected<E>, which must become an error even where T
    // could be built from it.
    template <class U = T>
        requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Expected> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Unexpected<E>>)
    constexpr Expected(U&& value) : storage_(std::in_place_index<0>, std::forward<U>(value)) {}
    template <class G>
    constexpr Expected(const Unexpected<G>& u) : storage_(std::in_place_index<1>, u.error()) {}
    template <class G>
    constexpr Expected(Unexpected<G>&& u) : storage_(std::in_place_index<1>, std::move(u).error()) {}

    constexpr bool has_value() const noexcept { return storage_.index() == 0; }
    constexpr explicit operator bool() const noexcept { return has_value(); }

    constexpr T& value() & { assert(has_value()); return *std::get_if<0>(&storage_); }
    constexpr const T& value() const& { assert(has_value()); return *std::get_if<0>(&storage_); }
    // Moves the value out but leaves the state alone: has_value() still answers true afterwards,
    // over a moved-from T.
    constexpr T&& value() && { assert(has_value()); return std::move(*std::get_if<0>(&storage_)); }
    constexpr E& error() & { assert(!has_value()); return *std::get_if<1>(&storage_); }
    constexpr const E& error() const& { assert(!has_value()); return *std::get_if<1>(&storage_); }
    constexpr E&& error() && { assert(!has_value()); return std::move(*std::get_if<1>(&storage_)); }

    constexpr T& operator*() & { return value(); }
    constexpr const T& operator*() const& { return value(); }
    constexpr T&& operator*() && { return std::move(*this).value(); }
    constexpr T* operator->() { return &value(); }
    constexpr const T* operator->() const { return &value(); }

    // Returns a copy of the value, and the caller's fallback expression is evaluated even when it
    // goes unused.
    template <class U>
    constexpr T value_or(U&& fallback) const& {
        return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
    }

    friend constexpr bool operator==(const Expected& a, const Expected& b) { return a.storage_ == b.storage_; }

private:
    // Index 0 is the value, index 1 the error. They are reached by position, not by type, so T and
    // E may be the same type.
    std::variant<T, E> storage_;
};

// Expected<void, E>: success carries nothing.
template <class E>
class Expected<void, E> {
public:
    using value_type = void;
    using error_type = E;

    constexpr Expected() = default;
    template <class G>
    constexpr Expected(const Unexpected<G>& u) : error_(u.error()), failed_(true) {}
    template <class G>
    constexpr Expected(Unexpected<G>&& u) : error_(std::move(u).error()), failed_(true) {}

    constexpr bool has_value() const noexcept { return !failed_; }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    constexpr void value() const { assert(has_value()); }
    constexpr const E& error() const& { assert(!has_value()); return error_; }
    constexpr E&& error() && { assert(!has_value()); return std::move(error_); }

private:
    // Exists on success too, so E must be default-constructible. The flag alone decides the state:
    // an error equal to E{} is still a failure.
    E error_{};
    bool failed_ = false;
};

}  // namespace tinkerdesk
