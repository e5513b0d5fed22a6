#include "Tinkerdesk/Base64Image/Base64ImageState.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Base64Image/PdfModule/PdfPages.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImagePreview.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ModulePlaces.h"
#include "TinkerdeskKit/Support/OnDemandLibrary.h"

namespace tinkerdesk {

namespace {

// The PDF module, opened the first time a PDF is met.
const PdfPages::Table* pdfPages() {
    static const PdfPages::Table* const table = OnDemandLibrary::openModule<PdfPages::Table>(
        modulePlaces(TINKERDESK_PDF_MODULE_NAME, TINKERDESK_PDF_MODULE_INSTALLED, TINKERDESK_PDF_MODULE_BUILT),
        PdfPages::entryName, PdfPages::version);
    return table;
}

// A PDF shows its first page, drawn at twice its size in points (a page is
// small on screen otherwise), within the preview's pixel limit.
std::optional<QImage> pdfFirstPage(ByteView bytes) {
    const PdfPages::Table* pages = pdfPages();
    if (pages == nullptr) return std::nullopt;
    QImage page = pages->firstPage(bytes.data(), bytes.size(), ImagePreview::maxPixelSize);
    if (page.isNull()) return std::nullopt;
    return page.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

Base64ImageState::Base64ImageState(QObject* parent) : QObject(parent) {}

void Base64ImageState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void Base64ImageState::setOutput(ImageOutput output) {
    // The output replaced can hold megabytes of bytes and a picture of tens
    // of megabytes, whose freeing would hold up a frame.
    releaseOnPool(std::exchange(output_, std::move(output)));
    emit outputChanged();
    emit changed();
}

std::size_t Base64ImageState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

std::optional<DecodedImage> Base64ImageState::makePreview(ByteView bytes, const ImageInfo& info) {
    std::optional<QImage> picture =
        info.mimeType == "application/pdf" ? pdfFirstPage(bytes) : ImagePreview::decode(bytes);
    if (!picture) return std::nullopt;
    return DecodedImage{std::make_shared<const QImage>(std::move(*picture))};
}

ImageOutput Base64ImageState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    if (Unicode::isBlank(text)) return {};
    ImageOutput output;
    if (static_cast<std::int64_t>(text.size()) > inputLimitBytes) {
        output.error = tooLargeMessage;
        return output;
    }
    try {
        auto decoded = Base64ImageTool::decode(text);
        if (!decoded) {
            output.error = decoded.error().message;
            return output;
        }
        output.preview = makePreview(decoded->data, decoded->info);
        output.info = std::move(decoded->info);
        output.data = std::move(decoded->data);
    } catch (const std::exception& error) {
        output = {};
        output.error = error.what();
    }
    return output;
}

}  // namespace tinkerdesk

#include "moc_Base64ImageState.cpp"
