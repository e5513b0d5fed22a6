/*
 * Builds each load's own address; generation 3 gives tinkerdesk-preview:/document/3.
 */
#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"

namespace tinkerdesk::HTMLPreviewScheme {

QUrl documentAddress(std::uint64_t generation) {
    return QUrl(QStringLiteral("%1:/document/%2").arg(QLatin1String(name)).arg(generation));
}

}  // namespace tinkerdesk::HTMLPreviewScheme
