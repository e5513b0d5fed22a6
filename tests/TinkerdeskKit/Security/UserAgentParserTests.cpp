/*
 * Tests a parser that reads a User-Agent header and reports browser, engine, system and device,
 * and whether a bot or a program sent it. A table of headers goes through the single-header call,
 * and each result is compared through the text forms that join a name with its version. Smaller
 * tests then pin down the rules the table only touches: where a library name counts, how comments
 * nest, and how empty parts are joined. The last ones cover the batch call, with its trimming, row
 * limit and cancellation, and the table text made from its rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TinkerdeskKit/Security/UserAgentParser.h"

using namespace tinkerdesk;

namespace {

// One header with the texts expected from it. An empty string means the parser must report nothing
// for that part, which is checked as strictly as a value, so a guess where the header is silent
// fails the row.
struct Case {
    // The parser must hand this text back unchanged, and it is also printed with a failed check to
    // show which row broke.
    const char* ua;
    const char* browser;
    // Blink takes its version from the Chrome token, not from "AppleWebKit/537.36". The browser's
    // name alone does not settle the engine: Chrome on an iPhone is WebKit, and so is Chrome 18
    // with "AppleWebKit/535.19", while "Edge/15.15063" is EdgeHTML although a Chrome token
    // precedes it. A version the header does not give is left out, so MSIE 6.0 has plain
    // "Trident", and Firefox without an "rv:" part has plain "Gecko".
    const char* engine;
    // Windows NT numbers are turned into product names: 10.0 is Windows 10, 6.1 is Windows 7 and
    // 5.1 is Windows XP. Underscores become dots, so 10_15_7 reads 10.15.7. When a header names
    // two systems the narrower one wins: Ubuntu over Linux, and Windows Phone over the Android
    // 6.0.1 written beside it.
    const char* os;
    // What the sender is comes before what it runs on: a crawler whose header describes an Android
    // phone is a Bot, and PowerShell on Windows is an HTTP Client. For Android browsers the word
    // "Mobile" matters: the SM-X700 row lacks it and is a Tablet. Consoles and headsets are told
    // apart from the desktop systems their headers also mention.
    const char* deviceType;
    // Left empty for bots and HTTP clients, even when the header names a phone, as the Googlebot
    // row with "Nexus 5X" and the Dalvik row with "Pixel 5" do. A model of just "K" gives no
    // device. A vendor can stand without a model, as in the Tizen row.
    const char* device;  // vendor and model
    // Rows that leave this out expect no bot, so most browser rows need no seventh value. The name
    // is the product, without its version. A header with only a contact address has nothing to use
    // as a name and stays Unknown, and "CUBOT" in a phone model must not be taken for a bot.
    const char* botName = "";
};

// Headers as real clients send them; each row is what the line claims.
const Case cases[] = {
    // Desktop browsers
    {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 "
     "Safari/537.36",
     "Chrome 124.0.0.0", "Blink 124.0.0.0", "Windows 10", "Desktop", ""},
    {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 "
     "Safari/537.36 Edg/124.0.2478.51",
     "Edge 124.0.2478.51", "Blink 124.0.0.0", "Windows 10", "Desktop", ""},
    {"Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:125.0) Gecko/20100101 Firefox/125.0", "Firefox 125.0",
     "Gecko 125.0", "Windows 10", "Desktop", ""},
    {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4.1 "
     "Safari/605.1.15",
     "Safari 17.4.1", "WebKit 605.1.15", "macOS 10.15.7", "Desktop", "Apple Macintosh"},
    {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Safari/537.36",
     "Chrome 124.0.0.0", "Blink 124.0.0.0", "Linux", "Desktop", ""},
    {"Mozilla/5.0 (X11; Ubuntu; Linux x86_64; rv:124.0) Gecko/20100101 Firefox/124.0", "Firefox 124.0",
     "Gecko 124.0", "Ubuntu", "Desktop", ""},
    {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/123.0.0.0 "
     "Safari/537.36 OPR/109.0.0.0",
     "Opera 109.0.0.0", "Blink 123.0.0.0", "Windows 10", "Desktop", ""},
    {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/122.0.0.0 "
     "YaBrowser/24.4.0.0 Safari/537.36",
     "Yandex Browser 24.4.0.0", "Blink 122.0.0.0", "Windows 10", "Desktop", ""},
    {"Mozilla/5.0 (X11; CrOS x86_64 14541.0.0) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 "
     "Safari/537.36",
     "Chrome 124.0.0.0", "Blink 124.0.0.0", "ChromeOS 14541.0.0", "Desktop", ""},
    {"Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0) like Gecko", "Internet Explorer 11.0",
     "Trident 7.0", "Windows 7", "Desktop", ""},
    {"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)", "Internet Explorer 6.0", "Trident", "Windows XP",
     "Desktop", ""},
    {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/52.0.2743.116 "
     "Safari/537.36 Edge/15.15063",
     "Edge 15.15063", "EdgeHTML 15.15063", "Windows 10", "Desktop", ""},
    {"Opera/9.80 (Windows NT 6.1; WOW64) Presto/2.12.388 Version/12.18", "Opera 12.18", "Presto 2.12.388",
     "Windows 7", "Desktop", ""},
    {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) "
     "HeadlessChrome/120.0.6099.109 Safari/537.36",
     "Headless Chrome 120.0.6099.109", "Blink 120.0.6099.109", "macOS 10.15.7", "Desktop", "Apple Macintosh"},
    // Phones and tablets
    {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
     "Version/17.4 Mobile/15E148 Safari/604.1",
     "Mobile Safari 17.4", "WebKit 605.1.15", "iOS 17.4", "Mobile", "Apple iPhone"},
    {"Mozilla/5.0 (iPad; CPU OS 16_6 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.6 "
     "Mobile/15E148 Safari/604.1",
     "Mobile Safari 16.6", "WebKit 605.1.15", "iPadOS 16.6", "Tablet", "Apple iPad"},
    {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
     "CriOS/124.0.6367.88 Mobile/15E148 Safari/604.1",
     "Chrome 124.0.6367.88", "WebKit 605.1.15", "iOS 17.4", "Mobile", "Apple iPhone"},
    {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_4_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
     "Mobile/15E148 [FBAN/FBIOS;FBAV/458.0.0.36.107;FBBV/577064498;FBDV/iPhone15,2;FBMD/iPhone;FBSN/iOS;"
     "FBSV/17.4.1;FBSS/3;FBID/phone;FBLC/en_US;FBOP/5]",
     "Facebook 458.0.0.36.107", "WebKit 605.1.15", "iOS 17.4.1", "Mobile", "Apple iPhone"},
    {"Mozilla/5.0 (Linux; Android 14; SM-S918B) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.6367.82 "
     "Mobile Safari/537.36",
     "Chrome 124.0.6367.82", "Blink 124.0.6367.82", "Android 14", "Mobile", "Samsung SM-S918B"},
    {"Mozilla/5.0 (Linux; Android 13; SAMSUNG SM-X700) AppleWebKit/537.36 (KHTML, like Gecko) "
     "SamsungBrowser/24.0 Chrome/117.0.0.0 Safari/537.36",
     "Samsung Internet 24.0", "Blink 117.0.0.0", "Android 13", "Tablet", "Samsung SM-X700"},
    {"Mozilla/5.0 (Linux; Android 14; Pixel 8 Pro Build/AP1A.240405.002; wv) AppleWebKit/537.36 (KHTML, like "
     "Gecko) Version/4.0 Chrome/124.0.6367.54 Mobile Safari/537.36",
     "Chrome WebView 124.0.6367.54", "Blink 124.0.6367.54", "Android 14", "Mobile", "Google Pixel 8 Pro"},
    {"Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Mobile "
     "Safari/537.36",
     "Chrome 124.0.0.0", "Blink 124.0.0.0", "Android 10", "Mobile", ""},
    {"Mozilla/5.0 (Android 14; Mobile; rv:125.0) Gecko/125.0 Firefox/125.0", "Firefox 125.0", "Gecko 125.0",
     "Android 14", "Mobile", ""},
    {"Mozilla/5.0 (Linux; U; Android 4.0.3; ko-kr; LG-L160L Build/IML74K) AppleWebkit/534.30 (KHTML, like Gecko) "
     "Version/4.0 Mobile Safari/534.30",
     "Android Browser 4.0", "WebKit 534.30", "Android 4.0.3", "Mobile", "LG LG-L160L"},
    {"Mozilla/5.0 (Linux; Android 12; 2201116SG) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/112.0.5615.136 "
     "Mobile Safari/537.36 EdgA/112.0.1722.59",
     "Edge 112.0.1722.59", "Blink 112.0.5615.136", "Android 12", "Mobile", "Xiaomi 2201116SG"},
    {"Mozilla/5.0 (Windows Phone 10.0; Android 6.0.1; Microsoft; Lumia 950) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/52.0.2743.116 Mobile Safari/537.36 Edge/15.15063",
     "Edge 15.15063", "EdgeHTML 15.15063", "Windows Phone 10.0", "Mobile", "Microsoft Lumia 950"},
    // TVs, consoles and headsets
    {"Mozilla/5.0 (SMART-TV; Linux; Tizen 6.0) AppleWebKit/537.36 (KHTML, like Gecko) SamsungBrowser/4.0 "
     "Chrome/76.0.3809.146 TV Safari/537.36",
     "Samsung Internet 4.0", "Blink 76.0.3809.146", "Tizen 6.0", "TV", "Samsung"},
    {"Mozilla/5.0 (PlayStation; PlayStation 5/2.26) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/13.0 "
     "Safari/605.1.15",
     "Safari 13.0", "WebKit 605.1.15", "PlayStation", "Console", "Sony PlayStation 5"},
    {"Mozilla/5.0 (Windows NT 10.0; Win64; x64; Xbox; Xbox One) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/48.0.2564.82 Safari/537.36 Edge/20.02",
     "Edge 20.02", "EdgeHTML 20.02", "Windows 10", "Console", "Microsoft Xbox One"},
    {"Mozilla/5.0 (X11; Linux x86_64; Quest 3) AppleWebKit/537.36 (KHTML, like Gecko) OculusBrowser/31.4.0.6.51 "
     "SamsungBrowser/4.0 Chrome/120.0.6099.283 VR Safari/537.36",
     "Meta Quest Browser 31.4.0.6.51", "Blink 120.0.6099.283", "Linux", "XR", "Meta Quest"},
    // Bots and monitors
    {"Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)", "Googlebot 2.1", "", "", "Bot", "",
     "Googlebot"},
    {"Mozilla/5.0 (Linux; Android 6.0.1; Nexus 5X Build/MMB29P) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/124.0.6367.91 Mobile Safari/537.36 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)",
     "Googlebot 2.1", "Blink 124.0.6367.91", "Android 6.0.1", "Bot", "", "Googlebot"},
    {"Mozilla/5.0 AppleWebKit/537.36 (KHTML, like Gecko; compatible; bingbot/2.0; +http://www.bing.com/bingbot.htm) "
     "Chrome/116.0.1938.76 Safari/537.36",
     "bingbot 2.0", "Blink 116.0.1938.76", "", "Bot", "", "bingbot"},
    {"Mozilla/5.0 (compatible; Yahoo! Slurp; http://help.yahoo.com/help/us/ysearch/slurp)", "Yahoo! Slurp", "", "",
     "Bot", "", "Yahoo! Slurp"},
    {"facebookexternalhit/1.1 (+http://www.facebook.com/externalhit_uatext.php)", "facebookexternalhit 1.1", "", "",
     "Bot", "", "facebookexternalhit"},
    {"Mozilla/5.0 AppleWebKit/537.36 (KHTML, like Gecko; compatible; GPTBot/1.2; +https://openai.com/gptbot)",
     "GPTBot 1.2", "WebKit 537.36", "", "Bot", "", "GPTBot"},
    {"Mozilla/5.0 (compatible; UptimeRobot/2.0; http://www.uptimerobot.com/)", "UptimeRobot 2.0", "", "", "Bot", "",
     "UptimeRobot"},
    {"Mozilla/5.0 (compatible; AcmeCrawler/3.1; +https://acme.example/crawler)", "AcmeCrawler 3.1", "", "", "Bot",
     "", "AcmeCrawler"},
    {"Mozilla/5.0 (compatible; Lookout/1.0; +https://lookout.example/about)", "Lookout 1.0", "", "", "Bot", "",
     "Lookout"},
    // Command-line and library clients
    {"curl/8.4.0", "curl 8.4.0", "", "", "HTTP Client", "", "curl"},
    {"Wget/1.21.3", "Wget 1.21.3", "", "", "HTTP Client", "", "Wget"},
    {"python-requests/2.31.0", "python-requests 2.31.0", "", "", "HTTP Client", "", "python-requests"},
    {"Python/3.11 aiohttp/3.9.3", "aiohttp 3.9.3", "", "", "HTTP Client", "", "aiohttp"},
    {"Go-http-client/2.0", "Go-http-client 2.0", "", "", "HTTP Client", "", "Go-http-client"},
    {"okhttp/4.12.0", "okhttp 4.12.0", "", "", "HTTP Client", "", "okhttp"},
    {"PostmanRuntime/7.37.3", "PostmanRuntime 7.37.3", "", "", "HTTP Client", "", "PostmanRuntime"},
    {"axios/1.6.8", "axios 1.6.8", "", "", "HTTP Client", "", "axios"},
    {"Mozilla/5.0 (Windows NT 10.0; Microsoft Windows 10.0.22631; en-US) PowerShell/7.4.2", "PowerShell 7.4.2", "",
     "Windows 10", "HTTP Client", "", "PowerShell"},
    {"Dalvik/2.1.0 (Linux; U; Android 11; Pixel 5 Build/RQ3A.210805.001.A1)", "Dalvik 2.1.0", "", "Android 11",
     "HTTP Client", "", "Dalvik"},
    {"Ruby", "Ruby", "", "", "HTTP Client", "", "Ruby"},
    {"Java/1.8.0_392", "Java 1.8.0_392", "", "", "HTTP Client", "", "Java"},
    {"Java/17.0.8", "Java 17.0.8", "", "", "HTTP Client", "", "Java"},
    {"rest-client/2.1.0 (linux-gnu x86_64) ruby/3.2.2p53", "rest-client 2.1.0", "", "", "HTTP Client", "",
     "rest-client"},
    {"Apache-HttpClient/4.5.14 (Java/17.0.8)", "Apache-HttpClient 4.5.14", "", "", "HTTP Client", "",
     "Apache-HttpClient"},
    {"Apache-HttpClient/UNAVAILABLE (java 1.4)", "Apache-HttpClient", "", "", "HTTP Client", "", "Apache-HttpClient"},
    // Phones whose headers hold an HTTP library's name: a model in the
    // browser's comment, a feature phone's Java ME profile
    {"Mozilla/5.0 (Linux; Android 4.0.4; HTC Ruby Build/IMM76D) AppleWebKit/535.19 (KHTML, like Gecko) "
     "Chrome/18.0.1025.166 Mobile Safari/535.19",
     "Chrome 18.0.1025.166", "WebKit 535.19", "Android 4.0.4", "Mobile", "HTC Ruby"},
    {"LG-GT505/v10a Browser/Teleca-Q7.1 MMS/LG-MMS-V1.0/1.2 MediaPlayer/LGPlayer/1.0 Java/ASVM/1.1 "
     "Profile/MIDP-2.1 Configuration/CLDC-1.1",
     "", "", "", "Mobile", ""},
    {"Mozilla/5.0 (LG-T500 AppleWebkit/531 Browser/Phantom/V2.0 Widget/LGMW/3.0 MMS/LG-MMS-V1.0/1.2 Java/ASVM/1.1 "
     "Profile/MIDP-2.1 Configuration/CLDC-1.1)",
     "", "WebKit 531", "", "Mobile", ""},
    // Ruby's HTTP libraries, whose headers name Ruby only in a comment or
    // give the version after a "v"
    {"HTTPClient/1.0 (2.8.3, ruby 2.5.5 (2019-03-15))", "HTTPClient 1.0", "", "", "HTTP Client", "", "HTTPClient"},
    {"Faraday v2.9.0", "Faraday 2.9.0", "", "", "HTTP Client", "", "Faraday"},
    {"Faraday v0.17.3", "Faraday 0.17.3", "", "", "HTTP Client", "", "Faraday"},
    // A bot named after its platform in the comment, then with a contact address
    {"Mozilla/5.0 (compatible; Linux x86_64; Name/1.0; +https://name.example/bot.html)", "Name 1.0", "", "Linux",
     "Bot", "", "Name"},
    {"Mozilla/5.0 (compatible; Linux x86_64; Name/1.0; +https://name.example/about)", "Name 1.0", "", "Linux", "Bot",
     "", "Name"},
    {"Mozilla/5.0 (compatible; Name/2.0; +http://www.name.example/robots)", "Name 2.0", "", "", "Bot", "", "Name"},
    // Crawlers that give only their product and a contact address: the
    // address marks a bot, the product names it; an e-mail address is no name
    {"Aboundex/0.2 (http://www.aboundex.com/crawler/)", "Aboundex 0.2", "", "", "Bot", "", "Aboundex"},
    {"ichiro/5.0 (http://help.goo.ne.jp/door/crawler.html)", "ichiro 5.0", "", "", "Bot", "", "ichiro"},
    {"Mozilla/5.0 (compatible; Steeler/3.5; http://www.tkl.iis.u-tokyo.ac.jp/~crawler/)", "Steeler 3.5", "", "",
     "Bot", "", "Steeler"},
    {"Flamingo_SearchEngine (+http://www.flamingosearch.com/bot)", "Flamingo_SearchEngine", "", "", "Bot", "",
     "Flamingo_SearchEngine"},
    {"Iltrovatore-Setaccio/2.0 (+http://www.iltrovatore.it/aiuto/; bot@iltrovatore.it)",
     "Iltrovatore-Setaccio 2.0", "", "", "Bot", "", "Iltrovatore-Setaccio"},
    {"mozDex/0.05-dev (mozDex; http://www.mozdex.com/bot.html; spider@mozdex.com)", "mozDex 0.05-dev", "", "",
     "Bot", "", "mozDex"},
    {"Seeker/1.0 (seeker-spider@seeker.example)", "Seeker 1.0", "", "", "Bot", "", "Seeker"},
    {"Mozilla/5.0 (compatible; Feeder/2.1; www.feeder.example/about)", "Feeder 2.1", "", "", "Bot", "", "Feeder"},
    {"Mozilla/5.0 (compatible; +http://www.nameless.example/bot.html)", "", "", "", "Unknown", ""},
    // A browser whose comment holds a crawler's address is still the browser
    {"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.1.4322; http://www.pregnancycrawler.com)",
     "Internet Explorer 6.0", "Trident", "Windows XP", "Desktop", ""},
    {"Mozilla/5.0 (compatible; Konqueror/4.0; Linux; http://www.kde.org/) KHTML/4.0.3 (like Gecko)",
     "Konqueror 4.0", "KHTML 4.0.3", "Linux", "Desktop", ""},
    {"Mozilla/5.0 (X11; Linux x86_64; http://www.example.org/crawler) Gecko/20100101 Firefox/124.0",
     "Firefox 124.0", "Gecko", "Linux", "Desktop", ""},
    // Nothing to recognise
    {"NotARealClient", "", "", "", "Unknown", ""},
    {"Mozilla/5.0 (Linux; Android 13; CUBOT KingKong Power) AppleWebKit/537.36 (KHTML, like Gecko) "
     "Chrome/120.0.6099.43 Mobile Safari/537.36",
     "Chrome 120.0.6099.43", "Blink 120.0.6099.43", "Android 13", "Mobile", "CUBOT KingKong Power"},
};

}  // namespace

TEST(UserAgentParser, RealWorldHeaders) {
    // The checks in the loop are EXPECTs, so one wrong field does not hide the others, and later
    // rows still run.
    for (const Case& c : cases) {
        const UserAgentInfo info = UserAgentParser::parse(c.ua);
        EXPECT_EQ(info.raw, c.ua);
        EXPECT_EQ(info.browserText(), c.browser) << c.ua;
        EXPECT_EQ(info.engineText(), c.engine) << c.ua;
        EXPECT_EQ(info.osText(), c.os) << c.ua;
        EXPECT_EQ(info.deviceType, c.deviceType) << c.ua;
        EXPECT_EQ(info.deviceText(), c.device) << c.ua;
        // One column serves two checks: isBot must be true exactly when the row has a bot name.
        // HTTP libraries have one too, so curl counts as a bot here although its device type is
        // "HTTP Client".
        EXPECT_EQ(info.isBot, *c.botName != '\0') << c.ua;
        EXPECT_EQ(info.botName, c.botName) << c.ua;
    }
}

// A library's name counts only outside every comment, however comments
// nest or fail to close, and only when no browser token follows it.
TEST(UserAgentParser, HTTPClientOnlyOutsideCommentsAndBeforeNoBrowser) {
    struct Row {
        const char* ua;
        const char* deviceType;
        const char* browser;
    };
    // Counting brackets explains the rows. In "(a (b) Ruby)" the depth goes 1, 2, 1, so Ruby is
    // still inside and does not count; in "(a (b)) Ruby" it is back at 0. A closing bracket with
    // no opening one must not push the depth below 0, or "x) Ruby" would be lost. A comment that
    // never closes runs to the end of the header. In the last rows order decides: "Ruby
    // Chrome/18.0" is the browser, "Chrome/18.0 Ruby" is the library.
    const Row rows[] = {
        {"Ruby (x)", "HTTP Client", "Ruby"},
        {"(x) Ruby", "HTTP Client", "Ruby"},
        {"(x) Ruby (y)", "HTTP Client", "Ruby"},
        {"(a (b) Ruby)", "Unknown", ""},
        {"(a (b)) Ruby", "HTTP Client", "Ruby"},
        {"x) Ruby", "HTTP Client", "Ruby"},
        {"(x Ruby", "Unknown", ""},
        {"(Java/1.8.0_392)", "Unknown", ""},
        {"Foo/1 (Linux) Java/17.0.8", "HTTP Client", "Java 17.0.8"},
        {"Ruby Chrome/18.0", "Unknown", "Chrome 18.0"},
        {"Chrome/18.0 Ruby", "HTTP Client", "Ruby"},
        {"Java/1.8.0_392 (Linux) Firefox/12.0", "Desktop", "Firefox 12.0"},
    };
    for (const Row& row : rows) {
        const UserAgentInfo info = UserAgentParser::parse(row.ua);
        // "Ruby Chrome/18.0" names a browser but no system, so its type stays "Unknown". With
        // "(Linux)" in the header, as in the Firefox row, it becomes "Desktop".
        EXPECT_EQ(info.deviceType, row.deviceType) << row.ua;
        EXPECT_EQ(info.browserText(), row.browser) << row.ua;
    }
}

TEST(UserAgentParser, TextFormsLeaveOutEmptyParts) {
    // A fresh value already has the type "Unknown", while its texts are empty.
    UserAgentInfo info;
    EXPECT_EQ(info.deviceType, "Unknown");
    EXPECT_EQ(info.browserText(), "");
    info.browser = "Chrome";
    // A version with no name, and below it a model with no vendor, must come out alone, without
    // the space that would join the two parts.
    info.osVersion = "14";
    info.model = "Pixel 8";
    EXPECT_EQ(info.browserText(), "Chrome");
    EXPECT_EQ(info.osText(), "14");
    EXPECT_EQ(info.deviceText(), "Pixel 8");
    info.vendor = "Google";
    EXPECT_EQ(info.deviceText(), "Google Pixel 8");
}

TEST(UserAgentParser, BatchTrimsSkipsBlankLinesAndGivesFreshIds) {
    // Holds one case of each kind: an empty line, a header with spaces before it and a tab and
    // carriage return after it, a line of white space only, and a last line with no newline.
    // Trimming the "\r" is what keeps text with Windows line ends from leaving it in raw.
    const std::vector<UserAgentInfo> rows = UserAgentParser::parseBatch("\n  curl/8.4.0\t\r\n\n \t \nWget/1.21.3");
    // The checks below index both rows, so the test has to stop here if the count is wrong.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].raw, "curl/8.4.0");
    EXPECT_EQ(rows[1].raw, "Wget/1.21.3");
    EXPECT_NE(rows[0].id, rows[1].id);
    // The same header parsed twice gives two ids, so an id cannot be used to find equal headers.
    EXPECT_NE(UserAgentParser::parse("curl/8.4.0").id, UserAgentParser::parse("curl/8.4.0").id);
    EXPECT_TRUE(UserAgentParser::parseBatch("").empty());
    EXPECT_TRUE(UserAgentParser::parseBatch(" \n\t\n").empty());
}

TEST(UserAgentParser, BatchStopsAtTenThousandRows) {
    // The first count is exactly the limit and the second is one over it, so an error by one in
    // either direction shows.
    for (const std::size_t lines : {std::size_t(10000), std::size_t(10001)}) {
        std::string text;
        // The blank line after each header shows that only rows count towards the limit. If blank
        // lines counted too, the batch would stop after 5000 headers.
        for (std::size_t i = 0; i < lines; ++i) text += "curl/" + std::to_string(i) + "\n\n";
        const std::vector<UserAgentInfo> rows = UserAgentParser::parseBatch(text);
        ASSERT_EQ(rows.size(), UserAgentParser::maxRows) << lines;
        // Numbering starts at 0, so "curl/9999" is the ten-thousandth header. It is last for both
        // counts: the batch keeps the first rows and drops what follows.
        EXPECT_EQ(rows.back().raw, "curl/9999");
    }
}

TEST(UserAgentParser, CancelledBatchReturnsWhatItHas) {
    // The token is optional and goes in as a pointer. One that has not been cancelled changes
    // nothing, so the first call gives both rows.
    CancellationToken token;
    EXPECT_EQ(UserAgentParser::parseBatch("curl/1\ncurl/2", &token).size(), 2u);
    token.cancel();
    // The token is cancelled before the call starts, and not even the first row comes back. A
    // cancelled batch is a shorter list and not an error, so a caller who needs to know must ask
    // the token.
    EXPECT_TRUE(UserAgentParser::parseBatch("curl/1\ncurl/2", &token).empty());
}

TEST(UserAgentParser, TableTextHasAHeaderAndOneLinePerRow) {
    std::vector<UserAgentInfo> rows = UserAgentParser::parseBatch(
        "curl/8.4.0\nMozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
        "Version/17.4 Mobile/15E148 Safari/604.1");
    // The model is set by hand to get a tab into a cell. It must come out as a space, since a real
    // tab would push the cells after it one column to the right.
    rows[0].model = "a\tb";
    // Every line has seven tabs, also where cells are empty, as with the engine, system and vendor
    // of the curl row. Lines are joined by newlines, with none after the last one.
    EXPECT_EQ(UserAgentParser::tsv(rows),
              "Browser\tEngine\tOS\tDevice Type\tVendor\tModel\tBot\tUser-Agent\n"
              "curl 8.4.0\t\t\tHTTP Client\t\ta b\tyes\tcurl/8.4.0\n"
              "Mobile Safari 17.4\tWebKit 605.1.15\tiOS 17.4\tMobile\tApple\tiPhone\tno\t"
              "Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
              "Version/17.4 Mobile/15E148 Safari/604.1");
    // No rows still give the header line, so pasted text keeps its column names.
    EXPECT_EQ(UserAgentParser::tsv({}), "Browser\tEngine\tOS\tDevice Type\tVendor\tModel\tBot\tUser-Agent");
}
