/*
 * Reads the feed in one forward pass and picks the item to offer. readFeed gathers the raw fields
 * of the item it is inside, and finished turns them into a FeedItem or rejects them, so a bad item
 * drops out without failing the document. newestApplicableItem then filters the accepted items,
 * leaving version order to compareVersions.
 */
#include "VantrellUpdates/UpdateFeed.h"

#include <QXmlStreamReader>

#include "VantrellUpdates/UpdateVersion.h"

namespace vantrell::updates {

namespace {

// Holds an item while its children are being read. Length and signature stay as text until the
// item's end tag, when finished converts both.
struct ItemFields {
    FeedItem item;
    bool hasEnclosure = false;
    QString signatureText;
    QString lengthText;
};

std::optional<FeedItem> finished(ItemFields fields) {
    FeedItem& item = fields.item;
    item.version = item.version.trimmed();
    item.displayVersion = item.displayVersion.trimmed();
    if (item.displayVersion.isEmpty()) item.displayVersion = item.version;
    if (item.version.isEmpty() || !fields.hasEnclosure) return std::nullopt;
    // QUrl lowercases the scheme when parsing, so an address written with HTTPS passes as well.
    if (item.enclosureURL.scheme() != QLatin1String("https") || item.enclosureURL.host().isEmpty())
        return std::nullopt;
    bool ok = false;
    item.length = fields.lengthText.trimmed().toLongLong(&ok);
    // Empty, non-numeric or overflowing text clears ok; "0" converts but is refused by the second
    // test.
    if (!ok || item.length <= 0) return std::nullopt;
    // Decoding fails on a character outside the base64 alphabet instead of skipping it, so only
    // surrounding whitespace is tolerated. A 64-byte signature is 88 characters long with its
    // padding.
    const auto signature = QByteArray::fromBase64Encoding(fields.signatureText.trimmed().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || signature.decoded.size() != 64) return std::nullopt;
    item.edSignature = signature.decoded;
    if (item.os.isEmpty() || item.arch.isEmpty()) return std::nullopt;
    return std::move(fields.item);
}

}  // namespace

FeedReadResult readFeed(const QByteArray& document) {
    FeedReadResult result;
    if (document.size() > maximumFeedBytes) {
        result.error = QStringLiteral("the feed is larger than 4 MB");
        return result;
    }
    QXmlStreamReader reader(document);
    std::optional<ItemFields> current;
    // depth counts the open elements. In the usual layout rss is 1, channel 2 and item 3, so
    // itemDepth is 3 and the fields of an item sit at 4.
    int depth = 0;
    int itemDepth = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            result.error = QStringLiteral("the feed holds a document type declaration");
            result.items.clear();
            return result;
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                sawRoot = true;
                if (reader.name() != QLatin1String("rss")) {
                    result.error = QStringLiteral("the document is not an RSS feed");
                    return result;
                }
                continue;
            }
            const bool ours = reader.namespaceUri() == feedNamespace;
            const QStringView name = reader.name();
            // Outside an item everything but an item start is ignored, such as the channel's own
            // title. An item nested in another starts no new one, because current is already set.
            if (!current) {
                if (name == QLatin1String("item") && reader.namespaceUri().isEmpty()) {
                    current.emplace();
                    itemDepth = depth;
                }
                continue;
            }
            // Only direct children count: a title at depth 5 inside some other child of the item
            // is passed over.
            if (depth != itemDepth + 1) continue;
            if (ours && name == QLatin1String("version")) {
                current->item.version = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText consumes the matching end tag, so the loop does not see it and
                // the level is taken back here. Without this, depth would still be 4 at the item's
                // end tag, would not equal itemDepth, and the item would not be finished.
                --depth;
            } else if (ours && name == QLatin1String("shortVersionString")) {
                current->item.displayVersion = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            } else if (!ours && reader.namespaceUri().isEmpty() && name == QLatin1String("title")) {
                current->item.title = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --depth;
            } else if (!ours && reader.namespaceUri().isEmpty() && name == QLatin1String("description")) {
                current->item.releaseNotes = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                --depth;
            } else if (!ours && reader.namespaceUri().isEmpty() && name == QLatin1String("pubDate")) {
                const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                const QDateTime date = QDateTime::fromString(text, Qt::RFC2822Date);
                // An unreadable date leaves publishedAt as it was and does not cost the item its
                // place.
                if (date.isValid()) current->item.publishedAt = date.toUTC();
                --depth;
            } else if (!ours && reader.namespaceUri().isEmpty() && name == QLatin1String("enclosure") &&
                       !current->hasEnclosure) {
                const auto attributes = reader.attributes();
                // Set before the attributes are judged, so the first enclosure decides: a later
                // one does not replace it, even if the first turns out invalid. The end tag of
                // this element is left to the loop, hence no decrement here.
                current->hasEnclosure = true;
                current->item.enclosureURL = QUrl(attributes.value(QLatin1String("url")).toString().trimmed(),
                                                  QUrl::StrictMode);
                current->lengthText = attributes.value(QLatin1String("length")).toString();
                // An attribute without a prefix has no namespace, so a plain os attribute is not
                // found here; the value stays empty and finished rejects the item.
                current->item.os = attributes.value(feedNamespace, QLatin1String("os")).toString().trimmed();
                current->item.arch = attributes.value(feedNamespace, QLatin1String("arch")).toString().trimmed();
                current->signatureText = attributes.value(feedNamespace, QLatin1String("edSignature")).toString();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Compared before the decrement, while depth still counts the element that is closing.
            if (current && depth == itemDepth) {
                if (auto item = finished(std::move(*current))) result.items.push_back(std::move(*item));
                current.reset();
            }
            --depth;
        }
    }
    if (reader.hasError()) {
        result.error = reader.errorString();
        // Items completed before the error are discarded too, so a feed cut off after two whole
        // items yields none.
        result.items.clear();
    } else if (!sawRoot) {
        result.error = QStringLiteral("the feed is empty");
    }
    return result;
}

std::optional<FeedItem> newestApplicableItem(const std::vector<FeedItem>& items, const QString& os,
                                             const QString& arch, const QString& runningVersion,
                                             const QString& skippedVersion) {
    // Points into items, which stays untouched during the loop; the chosen item is copied on
    // return.
    const FeedItem* best = nullptr;
    for (const FeedItem& item : items) {
        if (item.os != os || item.arch != arch) continue;
        if (compareVersions(item.version, runningVersion) <= 0) continue;
        // Only the skipped version itself is passed over: with 1.2.0 running and 1.4.0 skipped, an
        // item at 1.3.0 or 1.5.0 can still be chosen.
        if (!skippedVersion.isEmpty() && compareVersions(item.version, skippedVersion) == 0) continue;
        // The strict comparison keeps the earlier item in the list when two have equal versions.
        if (!best || compareVersions(item.version, best->version) > 0) best = &item;
    }
    if (!best) return std::nullopt;
    return *best;
}

// Chosen by the preprocessor, so it names the target of the build and not the machine: a 32-bit
// x86 build reports i386 on a 64-bit system too.
QString debianArchitecture() {
#if defined(__x86_64__)
    return QStringLiteral("amd64");
#elif defined(__aarch64__)
    return QStringLiteral("arm64");
#elif defined(__i386__)
    return QStringLiteral("i386");
#elif defined(__arm__)
    return QStringLiteral("armhf");
#elif defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return QStringLiteral("ppc64el");
#elif defined(__s390x__)
    return QStringLiteral("s390x");
#elif defined(__riscv) && __riscv_xlen == 64
    return QStringLiteral("riscv64");
#else
    return QStringLiteral("unknown");
#endif
}

}  // namespace vantrell::updates
