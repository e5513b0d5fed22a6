// The update feed's reader over arbitrary bytes: nothing crashes; a refused
// document gives no items; every item it keeps has a version, an https
// enclosure with a host, a positive length, a 64-byte signature and a
// system and architecture; the newest applicable item is one of them and
// newer than the running version.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "VantrellUpdates/UpdateFeed.h"
#include "VantrellUpdates/UpdateVersion.h"

using namespace vantrell::updates;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray document(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const FeedReadResult result = readFeed(document);
    if (!result.ok() && !result.items.empty()) std::abort();
    for (const FeedItem& item : result.items) {
        if (item.version.isEmpty() || item.displayVersion.isEmpty()) std::abort();
        if (item.enclosureURL.scheme() != QLatin1String("https") || item.enclosureURL.host().isEmpty()) std::abort();
        if (item.length <= 0 || item.edSignature.size() != 64) std::abort();
        if (item.os.isEmpty() || item.arch.isEmpty()) std::abort();
    }
    const QString running = QStringLiteral("1.0");
    if (const auto chosen = newestApplicableItem(result.items, QStringLiteral("linux"), QStringLiteral("amd64"),
                                                 running, QString())) {
        if (compareVersions(chosen->version, running) <= 0) std::abort();
        for (const FeedItem& item : result.items)
            if (item.os == chosen->os && item.arch == chosen->arch && compareVersions(item.version, chosen->version) > 0)
                std::abort();
    }
    return 0;
}
