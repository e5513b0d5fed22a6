#pragma once
// What the text decoded from a QR code is (a link, a Wi-Fi network, a
// contact, an e-mail, a text message, a phone number, a place, an event or
// plain text), the few fields that matter for each kind, and the detection
// shown when the clipboard holds an image with QR codes.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Catalog/QuickDetail.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Web/URL.h"

namespace tinkerdesk {

struct QRPayloadKind {
    struct URLLink {
        URL url;
        friend bool operator==(const URLLink&, const URLLink&) = default;
    };
    struct WiFi {
        std::string ssid;
        std::optional<std::string> security;
        std::optional<std::string> password;
        bool hidden = false;
        friend bool operator==(const WiFi&, const WiFi&) = default;
    };
    struct Contact {
        std::optional<std::string> name;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct Email {
        std::string address;
        std::optional<std::string> subject;
        friend bool operator==(const Email&, const Email&) = default;
    };
    struct SMS {
        std::string number;
        std::optional<std::string> body;
        friend bool operator==(const SMS&, const SMS&) = default;
    };
    struct Phone {
        std::string number;
        friend bool operator==(const Phone&, const Phone&) = default;
    };
    struct Geo {
        double latitude = 0;
        double longitude = 0;
        friend bool operator==(const Geo&, const Geo&) = default;
    };
    struct Event {
        std::optional<std::string> summary;
        friend bool operator==(const Event&, const Event&) = default;
    };
    struct Text {
        friend bool operator==(const Text&, const Text&) = default;
    };

    std::variant<URLLink, WiFi, Contact, Email, SMS, Phone, Geo, Event, Text> value = Text{};

    std::string_view label() const noexcept;
    std::string_view symbol() const noexcept;
    // A Wi-Fi network with a password.
    bool isSensitive() const noexcept;

    friend bool operator==(const QRPayloadKind&, const QRPayloadKind&) = default;
};

namespace QRPayload {

QRPayloadKind classify(std::string_view text);
std::optional<QRPayloadKind> parseWiFi(std::string_view text);
std::vector<QuickDetail> details(const QRPayloadKind& kind);
// The codes found in one image, in the order found.
std::optional<Detection> detection(const std::vector<std::string>& texts);

// Fields of Wi-Fi and MECARD texts: "KEY:value;" with backslash escapes; the
// first value of a key stays.
std::map<std::string, std::string> parseFields(std::string_view text);
std::optional<std::string> lineProperty(std::string_view text, std::string_view name);
std::optional<std::string> vCardName(std::string_view text);
std::optional<std::string> meCardField(std::string_view text, std::string_view key);

}  // namespace QRPayload

}  // namespace tinkerdesk
