#pragma once
// The update feed ("appcast.xml"), an RSS 2.0 document of our own
// attributes, read with QXmlStreamReader. Qt Core only, so the fuzz build
// reads it too.
//
//   <rss version="2.0" xmlns:vantrell="https://vantrell.app/xmlns/updates">
//     <channel>
//       <title>Tinkerdesk</title>
//       <item>
//         <title>Tinkerdesk 1.2</title>
//         <vantrell:version>1.2.0</vantrell:version>           the version compared (required)
//         <vantrell:shortVersionString>1.2</vantrell:shortVersionString>
//                                                               shown to people (defaults to the version)
//         <description>Plain-text release notes.</description> shown as plain text, never as markup
//         <pubDate>Tue, 29 Dec 2026 09:00:00 +0000</pubDate>   RFC 2822, optional
//         <enclosure url="https://…/tinkerdesk_1.2.0_amd64.deb"  https only (required)
//                    length="123456"                            the package's exact byte count (required)
//                    type="application/vnd.debian.binary-package"
//                    vantrell:os="linux"                        the system the package is for (required)
//                    vantrell:arch="amd64"                      Debian architecture name (required)
//                    vantrell:edSignature="BASE64"/>            Ed25519 over the whole package (required)
//       </item>
//     </channel>
//   </rss>
//
// An item lacking a required field, or with an enclosure that is not https,
// is left out; a document over 4 MB, holding a DTD or not well-formed XML is
// refused whole. Elements and attributes of the namespace are matched by
// namespace URI, never by prefix.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace vantrell::updates {

inline constexpr qint64 maximumFeedBytes = 4 * 1024 * 1024;
inline const QString feedNamespace = QStringLiteral("https://vantrell.app/xmlns/updates");

struct FeedItem {
    QString title;
    QString version;         // compared with compareVersions
    QString displayVersion;  // shown; the version when the feed gives none
    QString releaseNotes;    // plain text
    std::optional<QDateTime> publishedAt;
    QUrl enclosureURL;
    qint64 length = 0;
    QString os;
    QString arch;
    QByteArray edSignature;  // the decoded 64 bytes
    friend bool operator==(const FeedItem&, const FeedItem&) = default;
};

struct FeedReadResult {
    std::vector<FeedItem> items;  // in document order
    QString error;                // empty when the document was read
    bool ok() const { return error.isEmpty(); }
};

FeedReadResult readFeed(const QByteArray& document);

// The newest item for os and arch that is newer than runningVersion and not
// the skipped version; none when there is no such item.
std::optional<FeedItem> newestApplicableItem(const std::vector<FeedItem>& items, const QString& os,
                                             const QString& arch, const QString& runningVersion,
                                             const QString& skippedVersion);

// The Debian architecture of this build ("amd64", "arm64", ...).
QString debianArchitecture();

}  // namespace vantrell::updates
