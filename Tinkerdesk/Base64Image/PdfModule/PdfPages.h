#pragma once
// The PDF module: Qt Pdf (and PDFium under it) in a shared library of its
// own, which the Base64 image tool opens the first time it meets a PDF, so
// a start that shows none never loads it. It links no library of ours.

#include <QImage>

#include <cstddef>
#include <cstdint>

namespace tinkerdesk::PdfPages {

inline constexpr int version = 1;

struct Table {
    int version;
    std::size_t size;
    // The first page of the document in bytes, drawn at twice its size in
    // points and at most longestSide pixels along its longer side; a null
    // image when the bytes are no PDF or it has no page.
    QImage (*firstPage)(const std::uint8_t* bytes, std::size_t length, double longestSide);
};

inline constexpr char entryName[] = "tinkerdesk_pdf_module";

}  // namespace tinkerdesk::PdfPages
