// The feed reader's refusals and the choice of the newest applicable item,
// and the version order it relies on.

#include <gtest/gtest.h>

#include "VantrellUpdates/UpdateFeed.h"
#include "VantrellUpdates/UpdateVersion.h"

namespace vantrell::updates {
namespace {

// The base64 form of 64 equal bytes. readFeed is handed no key, so what counts for these tests is
// that the text decodes to 64 bytes. It is a named constant because the refusal cases find it in
// the enclosure and replace it.
const QByteArray signature64 = QByteArray(64, '\x2a').toBase64();

// Builds an enclosure the reader accepts. Other tests edit the result by searching for exact text
// such as length="10". If that spelling changes here, their replacement matches nothing, the item
// stays valid and they fail on finding two items.
QByteArray enclosure(const QByteArray& url = "https://dl.example/t_2.0_amd64.deb", const QByteArray& extra = {}) {
    return "<enclosure url=\"" + url + "\" length=\"10\" type=\"application/vnd.debian.binary-package\" "
           "vantrell:os=\"linux\" vantrell:arch=\"amd64\" vantrell:edSignature=\"" + signature64 + "\"" + extra + "/>";
}

// The XML declaration and its newline take exactly 39 bytes, and the DTD cases cut them off with
// mid(39). Any change to that first line has to be carried over there.
QByteArray feedOf(const QByteArray& items) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:vantrell=\"https://vantrell.app/xmlns/updates\"><channel><title>T</title>" +
           items + "</channel></rss>";
}

QByteArray itemOf(const QByteArray& version, const QByteArray& enclosureXML = enclosure()) {
    return "<item><title>T " + version + "</title><vantrell:version>" + version + "</vantrell:version>" +
           enclosureXML + "</item>";
}

// Each pair is compared in both directions, so an ordering that is right one way but not
// antisymmetric is caught too.
TEST(UpdateVersionTest, Order) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Parts compare as numbers from left to right, so 1.10 is above 1.9, and a missing part counts
    // as 0, so 1.2 equals 1.2.0. A tag ranks below the same version without one, and rc1 ranks
    // above b9. The very long pair exceeds 64 bits and differs only in its last digit, so
    // converting to a fixed-size integer or a double would lose the order.
    const Case cases[] = {
        {"1.0", "1.0", 0},
        {"1.2", "1.2.0", 0},
        {"1.9", "1.10", -1},
        {"2", "1.99.99", 1},
        {"01.2", "1.2", 0},
        {"2.0b1", "2.0", -1},
        {"2.0b1", "2.0b2", -1},
        {"2.0rc1", "2.0b9", 1},
        {"1.0.1", "1.0", 1},
        {" 1.0 ", "1.0", 0},
        {"99999999999999999999999", "99999999999999999999998", 1},
        {"1.a", "1.0", -1},  // a tag alone is a pre-release of 0
        {"", "0", 0},
    };
    for (const Case& c : cases) {
        const int forward = compareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        const int backward = compareVersions(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        // Only the sign of the result is relied on: the subtraction turns any negative, zero or
        // positive value into -1, 0 or 1.
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(UpdateFeedTest, ReadsAnItemsFields) {
    const QByteArray document = feedOf(
        "<item><title>Tinkerdesk 2.0</title><vantrell:version>2.0.0</vantrell:version>"
        "<vantrell:shortVersionString>2.0</vantrell:shortVersionString>"
        "<description>Faster &lt;b&gt;feeds&lt;/b&gt;.</description>"
        "<pubDate>Tue, 29 Dec 2026 09:00:00 +0100</pubDate>" +
        enclosure() + "</item>");
    const FeedReadResult result = readFeed(document);
    // These are ASSERTs because the code below indexes the first item, which must exist by then.
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.items.size(), 1u);
    const FeedItem& item = result.items[0];
    EXPECT_EQ(item.title, QStringLiteral("Tinkerdesk 2.0"));
    EXPECT_EQ(item.version, QStringLiteral("2.0.0"));
    EXPECT_EQ(item.displayVersion, QStringLiteral("2.0"));
    // Notes stay text: markup in them is never interpreted.
    EXPECT_EQ(item.releaseNotes, QStringLiteral("Faster <b>feeds</b>."));
    ASSERT_TRUE(item.publishedAt());
    // 09:00 at +0100 is 08:00 UTC, so the offset in the feed has to be applied and not dropped.
    EXPECT_EQ(*item.publishedAt(), QDateTime(QDate(2026, 12, 29), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(item.enclosureURL, QUrl(QStringLiteral("https://dl.example/t_2.0_amd64.deb")));
    EXPECT_EQ(item.length, 10);
    EXPECT_EQ(item.os, QStringLiteral("linux"));
    EXPECT_EQ(item.arch, QStringLiteral("amd64"));
    EXPECT_EQ(item.edSignature, QByteArray(64, '\x2a'));
}

TEST(UpdateFeedTest, RefusesWholeDocuments) {
    // Each document fails as a whole. Chopping 10 bytes cuts into the closing channel tag, "not
    // RSS" is well-formed XML with the wrong root, and the first DTD declares an entity that
    // nothing refers to. The oversized one is padded inside an XML comment, leaving its length as
    // the only ground for refusal.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"not XML", "this is not a feed"},
        {"empty", ""},
        {"not RSS", "<feed><item/></feed>"},
        {"unclosed", feedOf(itemOf("2.0")).chopped(10)},
        {"DTD", "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x \"boom\">]>" + feedOf(itemOf("2.0")).mid(39)},
        {"DTD without entities", "<!DOCTYPE rss SYSTEM \"http://evil.example/rss.dtd\">" + feedOf(itemOf("2.0")).mid(39)},
        {"over 4 MB", feedOf(itemOf("2.0") + "<!--" + QByteArray(maximumFeedBytes, ' ') + "-->")},
    };
    for (const auto& [name, document] : cases) {
        const FeedReadResult result = readFeed(document);
        EXPECT_FALSE(result.ok()) << name;
        EXPECT_TRUE(result.items.empty()) << name;
    }
}

// Unlike a refused document, an unusable item is dropped alone: reading still succeeds and the
// other items survive.
TEST(UpdateFeedTest, LeavesOutIncompleteOrUnsafeItems) {
    const QByteArray noSignature = "<enclosure url=\"https://dl.example/a.deb\" length=\"10\" "
                                   "vantrell:os=\"linux\" vantrell:arch=\"amd64\"/>";
    // Each entry spoils one requirement of an item. The short signature is valid base64 but
    // decodes to 63 bytes, and the last entry has an unprefixed version element, which lies in no
    // namespace.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"no version", "<item><title>x</title>" + enclosure() + "</item>"},
        {"blank version", itemOf("  ")},
        {"no enclosure", "<item><vantrell:version>2.0</vantrell:version></item>"},
        {"no signature", itemOf("2.0", noSignature)},
        {"short signature", itemOf("2.0", QByteArray(enclosure()).replace(signature64, QByteArray(63, 'a').toBase64()))},
        {"signature not base64", itemOf("2.0", QByteArray(enclosure()).replace(signature64, "%%%"))},
        {"http enclosure", itemOf("2.0", enclosure("http://dl.example/a.deb"))},
        {"enclosure without host", itemOf("2.0", enclosure("https:///a.deb"))},
        {"no length", itemOf("2.0", QByteArray(enclosure()).replace("length=\"10\"", ""))},
        {"negative length", itemOf("2.0", QByteArray(enclosure()).replace("length=\"10\"", "length=\"-1\""))},
        {"version from another namespace", "<item><version>2.0</version>" + enclosure() + "</item>"},
    };
    for (const auto& [name, item] : cases) {
        // The good 1.5 item comes after the bad one, so the reader must also recover its place and
        // carry nothing over from the item it dropped.
        const FeedReadResult result = readFeed(feedOf(item + itemOf("1.5")));
        ASSERT_TRUE(result.ok()) << name << ": " << result.error.toStdString();
        ASSERT_EQ(result.items.size(), 1u) << name;
        EXPECT_EQ(result.items[0].version, QStringLiteral("1.5")) << name;
    }
}

TEST(UpdateFeedTest, NamespaceIsMatchedByURINotPrefix) {
    QByteArray document = feedOf(itemOf("2.0"));
    // The first replacement needs the colon, so it renames elements and attributes but leaves both
    // the declaration and the URI alone. The second renames the prefix in the declaration, and the
    // URI stays the same throughout.
    document.replace("vantrell:", "u:").replace("xmlns:vantrell=", "xmlns:u=");
    const FeedReadResult result = readFeed(document);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.items.size(), 1u);
}

TEST(UpdateFeedTest, NewestApplicableItem) {
    // Sets only the version and the platform; the other fields keep their defaults.
    auto item = [](const char* version, const char* os = "linux", const char* arch = "amd64") {
        FeedItem i;
        i.version = QString::fromUtf8(version);
        i.os = QString::fromUtf8(os);
        i.arch = QString::fromUtf8(arch);
        return i;
    };
    // The list is deliberately unsorted, with 1.10 neither first nor last. The two highest
    // versions are for another architecture or system, so a choice that ignored either would pick
    // 3.0 or 4.0.
    const std::vector<FeedItem> items = {item("1.1"), item("1.10"), item("1.9"), item("3.0", "linux", "arm64"),
                                         item("4.0", "windows"), item("1.2")};
    struct Case {
        const char* running;
        const char* skipped;
        std::optional<QString> expected;
    };
    // Skipping 1.10 falls back to 1.9 and doesn't end the search. Running 1.10 yields nothing, as
    // an equal version is no update. From 1.9.5, 1.9 is already older while 1.10 is still newer.
    const Case cases[] = {
        {"1.0", "", QStringLiteral("1.10")},
        {"1.0", "1.10", QStringLiteral("1.9")},
        {"1.10", "", std::nullopt},
        {"2.0", "", std::nullopt},
        {"1.9.5", "", QStringLiteral("1.10")},
    };
    for (const Case& c : cases) {
        const auto chosen = newestApplicableItem(items, QStringLiteral("linux"), QStringLiteral("amd64"),
                                                 QString::fromUtf8(c.running), QString::fromUtf8(c.skipped));
        // The choice is reduced to its version so that "nothing chosen" and a wrong choice go
        // through the same comparison.
        EXPECT_EQ(chosen ? std::optional(chosen->version) : std::nullopt, c.expected) << c.running << " " << c.skipped;
    }
}

}  // namespace
}  // namespace vantrell::updates
