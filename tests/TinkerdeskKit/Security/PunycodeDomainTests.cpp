/*
 * Tests a codec and the converter built around the same encoding. The codec turns a row of code
 * points into bare Punycode text and back, with no "xn--" prefix. The converter takes text of one
 * or more lines, finds the domain in a bare name, a mail address or a link, and rewrites its
 * labels in the direction the flag asks for. One conversion fills an output text, an error,
 * warnings and a list of labels, and the tests check how these go together: an error empties the
 * output, while a warning leaves it in place.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Security/PunycodeDomain.h"

using namespace tinkerdesk;

// RFC 3492 section 7.1. The code points are those listed there; the encoded
// forms are the listed ones, whose uppercase letters only carry the optional
// case annotations, which our encoder does not write (it writes digits in
// lower case) and our decoder reads in either case.
TEST(Punycode, RFC3492Samples) {
    // The points are UTF-32, one element for each code point, because the algorithm counts and
    // sorts code points and not bytes.
    struct Sample {
        const char* name;
        std::u32string points;
        const char* encoded;
    };
    const Sample samples[] = {
        {"A Arabic (Egyptian)",
         U"\u0644\u064A\u0647\u0645\u0627\u0628\u062A\u0643\u0644\u0645\u0648\u0634\u0639\u0631\u0628\u064A\u061F",
         "egbpdaj6bu4bxfgehfvwxn"},
        {"B Chinese (simplified)", U"\u4ED6\u4EEC\u4E3A\u4EC0\u4E48\u4E0D\u8BF4\u4E2D\u6587", "ihqwcrb4cv8a8dqg056pqjye"},
        {"C Chinese (traditional)", U"\u4ED6\u5011\u7232\u4EC0\u9EBD\u4E0D\u8AAA\u4E2D\u6587",
         "ihqwctvzc91f659drss3x8bo0yb"},
        {"D Czech",
         U"\u0050\u0072\u006F\u010D\u0070\u0072\u006F\u0073\u0074\u011B\u006E\u0065\u006D\u006C\u0075\u0076\u00ED"
         U"\u010D\u0065\u0073\u006B\u0079",
         "Proprostnemluvesky-uyb24dma41a"},
        {"E Hebrew",
         U"\u05DC\u05DE\u05D4\u05D4\u05DD\u05E4\u05E9\u05D5\u05D8\u05DC\u05D0\u05DE\u05D3\u05D1\u05E8\u05D9\u05DD"
         U"\u05E2\u05D1\u05E8\u05D9\u05EA",
         "4dbcagdahymbxekheh6e0a7fei0b"},
        {"F Hindi (Devanagari)",
         U"\u092F\u0939\u0932\u094B\u0917\u0939\u093F\u0928\u094D\u0926\u0940\u0915\u094D\u092F\u094B\u0902\u0928"
         U"\u0939\u0940\u0902\u092C\u094B\u0932\u0938\u0915\u0924\u0947\u0939\u0948\u0902",
         "i1baa7eci9glrd9b2ae1bj0hfcgg6iyaf8o0a1dig0cd"},
        {"G Japanese (kanji and hiragana)",
         U"\u306A\u305C\u307F\u3093\u306A\u65E5\u672C\u8A9E\u3092\u8A71\u3057\u3066\u304F\u308C\u306A\u3044\u306E"
         U"\u304B",
         "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
        {"H Korean (Hangul syllables)",
         U"\uC138\uACC4\uC758\uBAA8\uB4E0\uC0AC\uB78C\uB4E4\uC774\uD55C\uAD6D\uC5B4\uB97C\uC774\uD574\uD55C\uB2E4"
         U"\uBA74\uC5BC\uB9C8\uB098\uC88B\uC744\uAE4C",
         "989aomsvi5e83db1d2a355cv1e0vak1dwrv93d5xbh15a0dt30a5jpsd879ccm6fea98c"},
        {"I Russian (Cyrillic)",
         U"\u043F\u043E\u0447\u0435\u043C\u0443\u0436\u0435\u043E\u043D\u0438\u043D\u0435\u0433\u043E\u0432\u043E"
         U"\u0440\u044F\u0442\u043F\u043E\u0440\u0443\u0441\u0441\u043A\u0438",
         "b1abfaaepdrnnbgefbaDotcwatmq2g4l"},
        {"J Spanish",
         U"\u0050\u006F\u0072\u0071\u0075\u00E9\u006E\u006F\u0070\u0075\u0065\u0064\u0065\u006E\u0073\u0069\u006D"
         U"\u0070\u006C\u0065\u006D\u0065\u006E\u0074\u0065\u0068\u0061\u0062\u006C\u0061\u0072\u0065\u006E\u0045"
         U"\u0073\u0070\u0061\u00F1\u006F\u006C",
         "PorqunopuedensimplementehablarenEspaol-fmd56a"},
        {"K Vietnamese",
         U"\u0054\u1EA1\u0069\u0073\u0061\u006F\u0068\u1ECD\u006B\u0068\u00F4\u006E\u0067\u0074\u0068\u1EC3\u0063"
         U"\u0068\u1EC9\u006E\u00F3\u0069\u0074\u0069\u1EBF\u006E\u0067\u0056\u0069\u1EC7\u0074",
         "TisaohkhngthchnitingVit-kjcr8268qyxafd2f1b9g"},
        {"L 3<nen>B<gumi><kinpachi><sensei>", U"\u0033\u5E74\u0042\u7D44\u91D1\u516B\u5148\u751F",
         "3B-ww4c5e180e575a65lsy2b"},
        {"M <amuro><namie>-with-SUPER-MONKEYS",
         U"\u5B89\u5BA4\u5948\u7F8E\u6075\u002D\u0077\u0069\u0074\u0068\u002D\u0053\u0055\u0050\u0045\u0052\u002D"
         U"\u004D\u004F\u004E\u004B\u0045\u0059\u0053",
         "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
        {"N Hello-Another-Way-<sorezore><no><basho>",
         U"\u0048\u0065\u006C\u006C\u006F\u002D\u0041\u006E\u006F\u0074\u0068\u0065\u0072\u002D\u0057\u0061\u0079"
         U"\u002D\u305D\u308C\u305E\u308C\u306E\u5834\u6240",
         "Hello-Another-Way--fc4qua05auwb3674vfr0b"},
        {"O <hitotsu><yane><no><shita>2", U"\u3072\u3068\u3064\u5C4B\u6839\u306E\u4E0B\u0032", "2-u9tlzr9756bt3uc0v"},
        {"P Maji<de>Koi<suru>5<byou><mae>",
         U"\u004D\u0061\u006A\u0069\u3067\u004B\u006F\u0069\u3059\u308B\u0035\u79D2\u524D",
         "MajiKoi5-783gue6qz075azm5e"},
        {"Q <pafii>de<runba>", U"\u30D1\u30D5\u30A3\u30FC\u0064\u0065\u30EB\u30F3\u30D0", "de-jg4avhby1noc0d"},
        {"R <sono><supiido><de>", U"\u305D\u306E\u30B9\u30D4\u30FC\u30C9\u3067", "d9juau41awczczp"},
        {"S -> $1.00 <-", U"\u002D\u003E\u0020\u0024\u0031\u002E\u0030\u0030\u0020\u003C\u002D", "-> $1.00 <--"},
    };
    // Each sample is checked three ways: encoding gives the lower-case form, and both the listed
    // form and the lower-case form decode to the same points. The two decoded strings differ only
    // for sample I, the one with a capital among its digits.
    for (const Sample& s : samples) {
        // Our encoder writes the digits in lower case; the basic code points keep theirs.
        std::string expected = s.encoded;
        // The last hyphen ends the basic code points, so the search has to run from the back:
        // sample M starts with a hyphen and has more of them inside its basic part. Without a
        // hyphen, as in sample A, there are no basic code points and the whole string is digits.
        const std::size_t delimiter = expected.rfind('-');
        // Starting after the delimiter keeps capitals such as those in "MajiKoi5" as they are. In
        // sample S the delimiter is the last character, so the loop starts at size() and changes
        // nothing.
        for (std::size_t i = delimiter == std::string::npos ? 0 : delimiter + 1; i < expected.size(); ++i)
            expected[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(expected[i])));
        EXPECT_EQ(Punycode::encode(s.points), expected) << s.name;
        EXPECT_EQ(Punycode::decode(s.encoded), s.points) << s.name;
        EXPECT_EQ(Punycode::decode(expected), s.points) << s.name;
    }
}

TEST(Punycode, RefusesWhatIsNotPunycode) {
    // Each string fails in its own way. In "bcher-kva" the digits k=10, v=21, a=0 make 10 + 21*35
    // = 745, and 745 / 6 = 124 remainder 1 puts U+00FC (128 + 124) at index 1. Without the "a" the
    // number never ends, as v is not below its threshold. The digit 9 stands for 35 and thresholds
    // stop at 26, so a row of nines cannot end a number either. "ü" and "+" are not digits at all.
    for (const char* bad : {"bcher-kv", "zzzzzzzzzzzzzzzzzzzz", "abc-ü", "a-b+c", "99999999999"}) {
        EXPECT_FALSE(Punycode::decode(bad)) << bad;
    }
}

// Only the host part changes. The name before "@" keeps its capital N, the port, path, query and
// fragment keep their "ü" unencoded, and a bracketed IPv6 host passes through with no change. A
// dot at the end of a domain is kept and is not taken for an empty label.
TEST(PunycodeDomain, ConvertsDomainsAddressesAndLinks) {
    struct Case {
        const char* unicode;
        const char* ascii;
    };
    const Case cases[] = {
        {"bücher.example", "xn--bcher-kva.example"},
        {"münchen.de.", "xn--mnchen-3ya.de."},
        {"user.Name@bücher.de", "user.Name@xn--bcher-kva.de"},
        {"https://ütf.bücher.de:8443/Pfad?q=Ü#Ä", "https://xn--tf-wka.xn--bcher-kva.de:8443/Pfad?q=Ü#Ä"},
        {"ftp://me@bücher.de", "ftp://me@xn--bcher-kva.de"},
        {"http://[::1]/ü", "http://[::1]/ü"},
        {"他们为什么不说中文.cn", "xn--ihqwcrb4cv8a8dqg056pqjye.cn"},
    };
    // Every row runs in both directions, so a row must be an exact pair. Input that gets
    // lower-cased on the way cannot stand in this table and is checked after the loop.
    for (const Case& c : cases) {
        EXPECT_EQ(PunycodeDomain::convert(c.unicode, true).output, c.ascii) << c.unicode;
        EXPECT_EQ(PunycodeDomain::convert(c.ascii, false).output, c.unicode) << c.ascii;
    }
    // Labels are lower-cased both ways.
    EXPECT_EQ(PunycodeDomain::convert("BÜCHER.Example", true).output, "xn--bcher-kva.example");
    // The prefix is recognised in capitals too. If it were compared by exact case, this label
    // would come back still encoded.
    EXPECT_EQ(PunycodeDomain::convert("XN--BCHER-KVA.Example", false).output, "bücher.example");

    // Covers line handling in one call: spaces around a line go, while blank lines and the final
    // newline stay, so output lines match input lines by number. The last domain is already
    // encoded and comes through unchanged although the call asks for encoding.
    const PunycodeResult result = PunycodeDomain::convert("\n  Bücher.de \n\nxn--mnchen-3ya.de\n", true);
    EXPECT_EQ(result.output, "\nxn--bcher-kva.de\n\nxn--mnchen-3ya.de\n");
    EXPECT_FALSE(result.error);
    EXPECT_TRUE(result.warnings.empty());
    // The labels are those of the first line that has text, not of the blank line before it. The
    // fourth value is true where the two forms differ, as for "bücher", and false for "de".
    const std::vector<PunycodeLabel> labels{{0, "bücher", "xn--bcher-kva", true, std::nullopt},
                                            {1, "de", "de", false, std::nullopt}};
    EXPECT_EQ(result.labels, labels);
    // Empty input is no error: it gives the same value as a result nobody has filled.
    EXPECT_EQ(PunycodeDomain::convert("", true), PunycodeResult{});
}

// A capital sigma is "σ" wherever it stands in a label, as the IDNA mapping
// has it; lower-casing alone would make a final one "ς", another domain. A
// "ς" typed as such is kept.
TEST(PunycodeDomain, CapitalSigmaIsSmallSigmaAtAnyPlace) {
    struct Case {
        const char* typed;
        const char* ascii;
        const char* firstLabel;
    };
    // The rows put the capital at the start, in the middle, at the end and before a hyphen. The
    // last two type "ς" itself, once among capitals, and so get xn--nxasmm1c instead of
    // xn--nxasmq6b. In "xn----ylbdeg2g" the third hyphen is the one from the label and the fourth
    // is the delimiter. The "Σ" in the link's path is outside the host and stays a capital.
    const Case cases[] = {
        {"ΒΌΛΟΣ.COM", "xn--nxasmq6b.com", "βόλοσ"},
        {"ΑΣ.gr", "xn--mxa0b.gr", "ασ"},
        {"ΣΊΣΥΦΟΣ.gr", "xn--kxa6akbbkh.gr", "σίσυφοσ"},
        {"ΑΒΓΣ-Δ.gr", "xn----ylbdeg2g.gr", "αβγσ-δ"},
        {"https://ΒΌΛΟΣ.COM/Σ", "https://xn--nxasmq6b.com/Σ", "βόλοσ"},
        {"βόλοσ.com", "xn--nxasmq6b.com", "βόλοσ"},
        {"βόλος.com", "xn--nxasmm1c.com", "βόλος"},
        {"ΒΌΛΟς.com", "xn--nxasmm1c.com", "βόλος"},
    };
    for (const Case& c : cases) {
        const PunycodeResult result = PunycodeDomain::convert(c.typed, true);
        EXPECT_EQ(result.output, c.ascii) << c.typed;
        // This has to be an ASSERT, because the next check reads labels[0].
        ASSERT_FALSE(result.labels.empty()) << c.typed;
        EXPECT_EQ(result.labels[0].unicode, c.firstLabel) << c.typed;
    }
}

TEST(PunycodeDomain, LimitsAndErrors) {
    const std::string label64(64, 'a'), label63(63, 'b');
    // Two long labels, one warning; the 253 limit applies to bare domains only.
    std::string domain = label64 + "." + label64 + "." + label63 + "." + label63 + ".com";
    // The domain has 64 + 1 + 64 + 1 + 63 + 1 + 63 + 1 + 3 = 261 characters, so both limits are
    // passed. The expected order is the label warning first, then the domain warning.
    PunycodeResult result = PunycodeDomain::convert(domain, true);
    EXPECT_EQ(result.warnings, (std::vector<std::string>{"Labels longer than 63 characters are not valid in DNS.",
                                                         "Domains longer than 253 characters are not valid in DNS."}));
    // The text of the warning appears once, but each label that is too long carries its own mark.
    // A label of exactly 63 is still within the limit.
    EXPECT_TRUE(result.labels[0].warning && result.labels[1].warning);
    EXPECT_FALSE(result.labels[2].warning);
    // Three times 63 + 1 is 192, and 61 more make 253, the longest domain that gets no warning.
    EXPECT_EQ(PunycodeDomain::convert(label63 + "." + label63 + "." + label63 + "." + std::string(61, 'c'), true).warnings,
              std::vector<std::string>{});
    // With 62 at the end the length is 254, one past the limit. No single label is over 63, so the
    // one warning can only be about the domain.
    std::string long253 = label63 + "." + label63 + "." + label63 + "." + std::string(62, 'c');
    EXPECT_EQ(PunycodeDomain::convert(long253, true).warnings.size(), 1u);
    EXPECT_EQ(PunycodeDomain::convert("me@" + long253, true).warnings.size(), 0u);
    EXPECT_EQ(PunycodeDomain::convert("https://" + long253, true).warnings.size(), 0u);

    struct Bad {
        std::string text;
        bool toASCII;
        std::string error;
    };
    const Bad bad[] = {
        {"bücher.de\n\nxn--bcher-kv.de", false, "Line 3: “xn--bcher-kv” is not valid Punycode"},
        {"ok.de\nXN--bcher-kv.de", true, "Line 2: “XN--bcher-kv” is not valid Punycode"},
        {"a..b", true, "Line 1: the domain has an empty label"},
        {"me@", true, "Line 1: the domain has an empty label"},
        // A label the message names is quoted as a short excerpt, its control characters escaped
        // (sixty characters shown, the escape counting as the six it writes).
        {"xn--\x1b[2J" + std::string(80, '!') + ".com", false,
         "Line 1: “xn--U+001B[2J" + std::string(47, '!') + "…” is not valid Punycode"},
        {std::string(40'000, 'a') + "\U0001F600.com", true,
         "Line 1: “" + std::string(60, 'a') + "…” is too long to encode as Punycode"},
    };
    for (const Bad& b : bad) {
        result = PunycodeDomain::convert(b.text, b.toASCII);
        EXPECT_EQ(result.error, b.error) << b.text;
        // One bad line empties the whole output, also when a line before it, such as "ok.de", was
        // fine.
        EXPECT_EQ(result.output, "");
    }
}

TEST(PunycodeDomain, LabelsComeFromTheFirstLineAndWarningsFromEveryLine) {
    const std::string label64(64, 'a');
    // Later lines list no labels, but their warnings still count, once.
    PunycodeResult result = PunycodeDomain::convert("\nbücher.de\n" + label64 + ".de\n" + label64 + ".com", true);
    ASSERT_EQ(result.labels.size(), 2u);
    EXPECT_EQ(result.labels[0].unicode, "bücher");
    EXPECT_EQ(result.labels[0].ascii, "xn--bcher-kva");
    EXPECT_EQ(result.labels[1].id, 1);
    EXPECT_EQ(result.output, "\nxn--bcher-kva.de\n" + label64 + ".de\n" + label64 + ".com");
    EXPECT_EQ(result.warnings, std::vector<std::string>{"Labels longer than 63 characters are not valid in DNS."});

    // A failing later line keeps the first line's labels; a failing first line lists none.
    result = PunycodeDomain::convert("bücher.de\nbad..de", true);
    EXPECT_EQ(result.labels.size(), 2u);
    EXPECT_EQ(result.output, "");
    result = PunycodeDomain::convert("bücher..de", true);
    EXPECT_TRUE(result.labels.empty());
    EXPECT_EQ(result.error, "Line 1: the domain has an empty label");

    // Long encoded labels grow the output past its first reserve without harm.
    const std::string wide = std::string(40, 'x') + "ü" + std::string(40, 'y');
    result = PunycodeDomain::convert(wide + "." + wide, true);
    EXPECT_EQ(PunycodeDomain::convert(result.output, false).output, wide + "." + wide);
}

// The prefix counts in either case. The second domain has it too, but its "é" is not ASCII, so the
// text is not taken as encoded; the third has no prefix.
TEST(PunycodeDomain, LooksEncoded) {
    EXPECT_TRUE(PunycodeDomain::looksEncoded("XN--bcher-kva.de"));
    EXPECT_FALSE(PunycodeDomain::looksEncoded("xn--bcher-kva.dé"));
    EXPECT_FALSE(PunycodeDomain::looksEncoded("bcher.de"));
}
