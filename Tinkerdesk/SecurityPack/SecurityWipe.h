#pragma once
// A secret (a passphrase, a password, a key typed as hex) as UTF-8 for one
// engine call, overwritten when the call is done.

#include <QString>

#include <string>

#include "TinkerdeskKit/Platform/SecureWipe.h"

namespace tinkerdesk {

class WipedUTF8 final {
public:
    explicit WipedUTF8(const QString& text) {
        QByteArray bytes = text.toUtf8();
        text_.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (!bytes.isEmpty()) secureWipe(static_cast<void*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
    }
    WipedUTF8(const WipedUTF8&) = delete;
    WipedUTF8& operator=(const WipedUTF8&) = delete;
    ~WipedUTF8() { secureWipe(text_); }

    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

}  // namespace tinkerdesk
