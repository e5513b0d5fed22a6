/*
 * Renders the first page of a PDF held in memory and offers that function through a table returned
 * by one exported C function.
 */
#include "Tinkerdesk/Base64Image/PdfModule/PdfPages.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>

#include <algorithm>
#include <cmath>

namespace tinkerdesk::PdfPages {

namespace {

QImage firstPage(const std::uint8_t* bytes, std::size_t length, double longestSide) {
    // The array borrows the caller's bytes without copying, so they must stay valid throughout the
    // call.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) return {};
    const QSizeF points = document.pagePointSize(0);
    // Written as a negated test so that a NaN size is refused as well.
    if (!(points.width() > 0) || !(points.height() > 0)) return {};
    const double longer = std::max(points.width(), points.height());
    // For example, 600 by 800 points with longestSide 1000 gives min(2, 1.25) = 1.25, so 750 by
    // 1000 pixels.
    const double scale = std::min(2.0, longestSide / longer);
    const QSize size(std::max(1, static_cast<int>(std::lround(points.width() * scale))),
                     std::max(1, static_cast<int>(std::lround(points.height() * scale))));
    QImage page = document.render(0, size);
    document.close();
    return page;
}

const Table table{version, sizeof(Table), &firstPage};

}  // namespace

}  // namespace tinkerdesk::PdfPages

// C linkage keeps the symbol equal to entryName.
extern "C" __attribute__((visibility("default")))
const tinkerdesk::PdfPages::Table* tinkerdesk_pdf_module() {
    return &tinkerdesk::PdfPages::table;
}
