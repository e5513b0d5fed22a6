#pragma once
// The tokens of a text as a formatter walks them, front to back: lexed a
// batch ahead of where it reads and let go of behind it, so a long text
// never holds all its tokens at once (a token is about as large as 40 bytes
// of the text). A reference into it lasts until the next has or release.
//
// The lexer resumes where it stopped: produce(tokens, upTo) appends until
// tokens holds upTo of them or the text ends, and says whether more remain,
// or gives the lexical error that ended the tokens early.

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

template <class Lexer, class Token>
class BatchedTokenStream {
public:
    explicit BatchedTokenStream(std::string_view source) : lexer_(source) {}

    // Whether token k exists, lexing on as far as it.
    bool has(std::size_t k) {
        while (k >= base_ + buffer_.size() && more_) {
            Expected<bool, SourceError> lexed = lexer_.produce(buffer_, buffer_.size() + batch);
            if (!lexed) {
                error_ = std::move(lexed).error();
                more_ = false;
            } else {
                more_ = *lexed;
            }
        }
        return k < base_ + buffer_.size();
    }
    const Token& operator[](std::size_t k) const { return buffer_[k - base_]; }
    // Tokens before k are not asked for again.
    void release(std::size_t k) {
        const std::size_t behind = k - base_;
        if (behind < batch || behind < buffer_.size() / 2) return;
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(behind));
        base_ = k;
    }
    // The lexical error that ended the tokens early, if one did.
    const std::optional<SourceError>& error() const noexcept { return error_; }

private:
    static constexpr std::size_t batch = 4096;
    Lexer lexer_;
    std::vector<Token> buffer_;
    std::size_t base_ = 0;  // the index of buffer_'s first token
    bool more_ = true;
    std::optional<SourceError> error_;
};

}  // namespace tinkerdesk
