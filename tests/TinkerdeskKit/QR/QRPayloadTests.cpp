#include <gtest/gtest.h>

#include "TinkerdeskKit/QR/QRCodeTool.h"
#include "TinkerdeskKit/QR/QRPayload.h"

using namespace tinkerdesk;
using K = QRPayloadKind;

TEST(QRCodeTool, PayloadScaleWiFiAndFileNames) {
    EXPECT_TRUE(QRCodeTool::payload(" ", QRCorrectionLevel::high));
    EXPECT_EQ(QRCodeTool::payload("", QRCorrectionLevel::high).error().errorDescription(), "Enter text or a URL to encode.");
    EXPECT_TRUE(QRCodeTool::payload(std::string(2953, 'a'), QRCorrectionLevel::low));
    const auto tooLong = QRCodeTool::payload(std::string(2954, 'a'), QRCorrectionLevel::low);
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(tooLong.error(), QRCodeError::tooLong(2954, 2953));
    EXPECT_EQ(tooLong.error().errorDescription(), "Text is 2954 bytes; a QR code at this correction level holds at most 2953.");
    EXPECT_TRUE(QRCodeTool::payload(std::string(1273, 'a'), QRCorrectionLevel::high));
    std::string twoByte;
    for (int i = 0; i < 1000; ++i) twoByte += "\xC3\xA9";
    EXPECT_FALSE(QRCodeTool::payload(twoByte, QRCorrectionLevel::high));
    EXPECT_EQ(qrCorrectionLevelFromRawValue("Q"), QRCorrectionLevel::quartile);
    EXPECT_FALSE(qrCorrectionLevelFromRawValue("q"));
    EXPECT_EQ(title(QRCorrectionLevel::medium), "Medium (15%)");

    EXPECT_EQ(QRCodeTool::scale(25, 512), 21);
    EXPECT_EQ(QRCodeTool::scale(600, 512), 1);
    EXPECT_EQ(QRCodeTool::scale(0, 512), 1);
    EXPECT_EQ(QRCodeTool::scale(-3, 512), 1);

    EXPECT_EQ(QRCodeTool::wifiPayload("Cafe", "", "WPA", false), "WIFI:T:nopass;S:Cafe;;");
    EXPECT_EQ(QRCodeTool::wifiPayload("My;Net", "p:w,\"d\\", "WPA", true), "WIFI:T:WPA;S:My\\;Net;P:p\\:w\\,\\\"d\\\\;H:true;;");
    EXPECT_EQ(QRCodeTool::escapeWiFiField("a\\b"), "a\\\\b");

    EXPECT_EQ(QRCodeTool::suggestedFileName(" https://www.example.com/path?q=1 "), "qr-www.example.com.png");
    EXPECT_EQ(QRCodeTool::suggestedFileName("Hello, World!"), "qr-Hello-World.png");
    EXPECT_EQ(QRCodeTool::suggestedFileName("?!;"), "qr-code.png");
    EXPECT_EQ(QRCodeTool::suggestedFileName(std::string(50, 'a')), "qr-" + std::string(40, 'a') + ".png");
    EXPECT_EQ(QRCodeTool::suggestedFileName(std::string(39, 'a') + " b"), "qr-" + std::string(39, 'a') + ".png");
    EXPECT_EQ(QRCodeTool::suggestedFileName("Gr\xC3\xBC\xC3\x9F" "e"), "qr-Gr\xC3\xBC\xC3\x9F" "e.png");
}

TEST(QRPayload, Classify) {
    const std::pair<const char*, K> cases[] = {
        {"  MAILTO:Someone%40x.org?Subject=Hi%20there&body=x  ", K{K::Email{"Someone@x.org", "Hi there"}}},
        {"mailto:a@b", K{K::Email{"a@b", std::nullopt}}},
        {"WIFI:S:;T:WPA;;", K{K::Text{}}},
        {"WIFI:T:nopass;S:Home;;", K{K::WiFi{"Home", std::nullopt, std::nullopt, false}}},
        {"WIFI:T:WPA;S:My\\;Net;H:true;;", K{K::WiFi{"My;Net", "WPA", std::nullopt, true}}},
        {"WIFI:S:My;Net;P:x;;", K{K::WiFi{"My", std::nullopt, "x", false}}},
        {"geo:91,10", K{K::Text{}}},
        {"geo:37.5,-122.25?z=19", K{K::Geo{37.5, -122.25}}},
        {"geo:1,2,3", K{K::Geo{1, 2}}},
        {"smsto:+1555:Hi", K{K::SMS{"+1555", "Hi"}}},
        {"sms:+1555?body=Hi", K{K::SMS{"+1555", "Hi"}}},
        // The colon split comes first, so a body holding a colon is cut there.
        {"sms:+1555?body=Query:Colon", K{K::SMS{"+1555", "Query"}}},
        {"smsto:+1555?body=Q:Hi", K{K::SMS{"+1555", "Q"}}},
        {"tel:", K{K::Phone{""}}},
        {"TEL:+1 555", K{K::Phone{"+1 555"}}},
        {"BEGIN:VCARD\nFN:\nN:Family;Given;;;\nEND:VCARD", K{K::Contact{"Given Family"}}},
        {"BEGIN:VCARD\nN:Family\nEND:VCARD", K{K::Contact{"Family"}}},
        {"BEGIN:VCARD\r\nFN: Ada Lovelace \r\nEND:VCARD", K{K::Contact{"Ada Lovelace"}}},
        {"MECARD:N:Family,Given;TEL:1;;", K{K::Contact{"Given Family"}}},
        {"BEGIN:VEVENT\nSUMMARY;LANG=en:Launch\nEND:VEVENT", K{K::Event{"Launch"}}},
        {"BEGIN:VCALENDAR\nEND:VCALENDAR", K{K::Event{std::nullopt}}},
        {"MATMSG:TO:a@b;SUB:Hi;BODY:x;;", K{K::Email{"a@b", "Hi"}}},
        {"ftp://host/x", K{K::Text{}}},
        {"https://", K{K::Text{}}},
        {"hello world", K{K::Text{}}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(QRPayload::classify(text), expected) << text;
    const K link = QRPayload::classify("https://intranet/x");
    ASSERT_TRUE(std::holds_alternative<K::URLLink>(link.value));
    EXPECT_EQ(link.label(), "URL");
    EXPECT_EQ(link.symbol(), "link");
}

TEST(QRPayload, DetailsSensitivityAndDetection) {
    const K open = QRPayload::classify("WIFI:T:nopass;S:Home;;");
    EXPECT_FALSE(open.isSensitive());
    EXPECT_EQ(QRPayload::details(open), (std::vector<QuickDetail>{{"Network", "Home"}, {"Security", "None"}}));
    const K secured = QRPayload::classify("WIFI:T:WPA;S:Home;P:pw;H:TRUE;;");
    EXPECT_TRUE(secured.isSensitive());
    EXPECT_EQ(QRPayload::details(secured), (std::vector<QuickDetail>{
                                               {"Network", "Home"}, {"Security", "WPA"}, {"Password", "pw"}, {"Hidden", "Yes"}}));
    EXPECT_EQ(QRPayload::details(QRPayload::classify("geo:10,20")), (std::vector<QuickDetail>{{"Coordinates", "10.0, 20.0"}}));
    EXPECT_EQ(QRPayload::details(QRPayload::classify("https://a.b/c")), (std::vector<QuickDetail>{{"Host", "a.b"}}));
    EXPECT_TRUE(QRPayload::details(QRPayload::classify("plain words")).empty());

    const auto two = QRPayload::detection({"", "tel:123"});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->reason, "Image with 2 codes \u2014 first is a phone number");
    EXPECT_EQ(two->text, "tel:123");
    EXPECT_EQ(two->kind, DetectionKind::qrImage);
    EXPECT_EQ(two->tool, Tool::qrCode);
    EXPECT_EQ(two->confidence, 0.97);
    EXPECT_EQ(QRPayload::detection({"https://a.b/c"})->reason, "Image with a QR code \u2014 a link to a.b");
    EXPECT_EQ(QRPayload::detection({"WIFI:S:Home;;"})->reason, "Image with a QR code \u2014 Wi-Fi \u201CHome\u201D");
    EXPECT_FALSE(QRPayload::detection({}));
    EXPECT_FALSE(QRPayload::detection({"", ""}));
}
