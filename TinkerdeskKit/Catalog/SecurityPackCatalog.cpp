#include "TinkerdeskKit/Catalog/PackCatalogRows.h"

// The security pack's catalogue rows: password hashing, one-time passwords,
// keys and encryption, the Base-N and Punycode encoders and the network
// references. The key pair generator works from its options alone; every other
// tool reads a pasted text and has a sample that opens it in a useful state.

namespace tinkerdesk {

namespace {

using SecurityRow = PackRow;

ToolPackSpec securityRow(std::string title, std::string subtitle, std::string symbol, ToolCategory category,
                         std::vector<std::string> keywords, std::vector<std::string> phrases,
                         std::optional<ToolSample> sample = std::nullopt) {
    const bool hasInput = sample.has_value();
    return makePackSpec(std::move(title), std::move(subtitle), std::move(symbol), category, std::move(keywords),
                        std::move(phrases), std::move(sample), hasInput);
}

// A real bcrypt hash (scheme 2b, cost 10, the tool's default cost) of the
// password beside it, so verifying the sample succeeds.
constexpr const char* bcryptSampleHash = "$2b$10$SDyksW5ZlbkDRK3jSCkOHegav01n.O2jEa0ydiHYC.9W2950Bc5F2";
constexpr const char* bcryptSamplePassword = "correct horse battery staple";

// An OpenSSL enc envelope ("Salted__", an 8-byte salt, then AES-256-CBC with
// the key and IV from PBKDF2-HMAC-SHA256 over 10,000 iterations), in Base64 on
// one line, made with the passphrase beside it. It is the one envelope users
// bring from elsewhere, and the detector sends it to this tool.
constexpr const char* aesSampleEnvelope =
    "U2FsdGVkX1/jqFxZuxO9mU39RpzJubbgbhr//TG9IKk8TYIv7HqW0R73ZwhObdGnQoxwK6h/IjCh0gyopuZ3g72a80+3sKU83oMU2RVl5PSgm4k"
    "OvAmCqe86Uh2pXRTC6jrWJ++Pa9HuQ8r4gSaglw==";
constexpr const char* aesSamplePassphrase = "orange-river-42";

// A 160-bit secret, the size authenticator apps generate.
constexpr const char* totpSample =
    "otpauth://totp/Tinkerdesk:ada@example.com?secret=ORUW423FOJSGK43LFVZWC3LQNRSS2MBR&issuer=Tinkerdesk";

// One of each shape the converter reads: a bare domain, a URL and an e-mail address.
constexpr const char* punycodeSample = "bücher.example\nhttps://www.münchen.de/stadtplan\ninfo@日本語.jp";

// Several lines, so the parser shows its table: desktop and mobile browsers and a crawler.
constexpr const char* userAgentSample =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Safari/537.36\n"
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:125.0) Gecko/20100101 Firefox/125.0\n"
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 "
    "Mobile/15E148 Safari/604.1\n"
    "Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)";

// A file name, a bare extension, a MIME type and an extension without its dot.
constexpr const char* mimeSample = "report.pdf\n.webp\napplication/json\nwoff2";

const std::vector<SecurityRow>& securityRows() {
    static const std::vector<SecurityRow> rows = [] {
        std::vector<SecurityRow> table;
        table.push_back({Tool::bcrypt,
                         securityRow("Bcrypt", "Hash passwords with bcrypt and verify them against a hash",
                                     "lock.rotation", ToolCategory::security,
                                     {"bcrypt", "password hash", "verify", "cost", "salt", "blowfish", "$2b$"},
                                     {"hash a password", "verify a bcrypt hash", "check password against hash",
                                      "bcrypt generator", "password hashing cost"},
                                     ToolSample(bcryptSampleHash, bcryptSamplePassword))});
        table.push_back({Tool::totp,
                         securityRow("TOTP Codes", "Time and counter one-time codes from a secret or otpauth:// link",
                                     "clock.badge.checkmark", ToolCategory::security,
                                     {"totp", "hotp", "2fa", "mfa", "otp", "authenticator", "otpauth",
                                      "one-time password"},
                                     {"generate 2fa code", "authenticator code from secret", "test an otpauth link",
                                      "one time password generator", "authenticator qr code"},
                                     ToolSample(totpSample))});
        table.push_back({Tool::keyPair,
                         securityRow("Key Pair Generator", "Ed25519, ECDSA and RSA keys as PEM and OpenSSH", "key",
                                     ToolCategory::security,
                                     {"ssh key", "key pair", "ed25519", "rsa", "ecdsa", "pem", "openssh", "public key"},
                                     {"generate ssh key", "create key pair", "ed25519 key generator",
                                      "rsa public and private key", "ssh key for github"})});
        table.push_back({Tool::aes,
                         securityRow("AES Encrypt", "Encrypt and decrypt text with a passphrase or key, OpenSSL-compatible",
                                     "lock.doc", ToolCategory::security,
                                     {"aes", "encrypt", "decrypt", "aes-gcm", "cipher", "passphrase", "openssl enc",
                                      "pbkdf2"},
                                     {"encrypt text with a password", "decrypt aes", "aes 256 encryption",
                                      "decrypt openssl enc output", "encrypt a secret note"},
                                     ToolSample(aesSampleEnvelope, aesSamplePassphrase))});
        table.push_back({Tool::baseN,
                         securityRow("Base32 / 58 / 85", "Base32, Base58, Base58Check, Ascii85 and Z85 encoding",
                                     "number.square", ToolCategory::encode,
                                     {"base32", "base58", "base58check", "ascii85", "z85", "base85", "bitcoin address"},
                                     {"base32 encode", "decode base58", "ascii85 decoder", "encode to base85",
                                      "decode bitcoin address"},
                                     ToolSample("Hello, Tinkerdesk!"))});
        table.push_back({Tool::punycode,
                         securityRow("Punycode", "International domain names to xn-- form and back",
                                     "globe.europe.africa", ToolCategory::encode,
                                     {"punycode", "idn", "xn--", "international domain", "unicode domain",
                                      "homograph"},
                                     {"convert domain to punycode", "decode xn-- domain", "emoji domain to ascii",
                                      "international domain name converter", "idn to ascii"},
                                     ToolSample(punycodeSample))});
        table.push_back({Tool::cidr,
                         securityRow("CIDR Calculator", "Subnets, ranges, masks and host counts for IPv4 and IPv6",
                                     "point.3.filled.connected.trianglepath.dotted", ToolCategory::network,
                                     {"cidr", "subnet", "netmask", "ipv4", "ipv6", "ip range", "prefix",
                                      "wildcard mask"},
                                     {"subnet calculator", "how many hosts in a /24", "ip range of a cidr block",
                                      "is ip in subnet", "split a subnet", "netmask to cidr"},
                                     ToolSample("192.168.10.0/24"))});
        table.push_back({Tool::userAgent,
                         securityRow("User-Agent Parser", "Browser, engine, OS and device from User-Agent strings",
                                     "person.text.rectangle", ToolCategory::network,
                                     {"user agent", "user-agent", "browser", "ua string", "bot", "device", "crawler"},
                                     {"parse user agent", "what browser is this", "detect bot user agent",
                                      "user agent to device", "analyze user agents from logs"},
                                     ToolSample(userAgentSample))});
        table.push_back({Tool::httpStatus,
                         securityRow("HTTP Status Codes", "Status codes and headers with what they mean", "server.rack",
                                     ToolCategory::network,
                                     {"http status", "status code", "404", "500", "headers", "response codes",
                                      "rfc 9110"},
                                     {"what does 404 mean", "http status code list", "http header reference",
                                      "difference between 401 and 403", "redirect status codes"},
                                     ToolSample("404"))});
        table.push_back({Tool::mimeTypes,
                         securityRow("MIME Types", "Types for extensions and back, and what a file really is",
                                     "doc.text.magnifyingglass", ToolCategory::network,
                                     {"mime", "mime type", "content-type", "media type", "extension", "file type",
                                      "magic bytes"},
                                     {"mime type of a file extension", "what file type is this", "content type for json",
                                      "extension for a mime type", "detect file type from bytes"},
                                     ToolSample(mimeSample))});
        return table;
    }();
    return rows;
}

}  // namespace

std::optional<ToolPackSpec> ToolPacks::securitySpec(Tool tool) {
    return findPackSpec(securityRows(), tool);
}

}  // namespace tinkerdesk
