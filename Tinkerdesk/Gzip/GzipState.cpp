/*
 * Keeps the gzip tool's settings and last result, and computes a new result from a copy of those
 * settings. compute() is static and sees only the Inputs it is given, so it can run on the pool
 * while the setters change the object. Its result is stored by setOutput(), and swap() turns that
 * text into the next input. The GzipText functions supply the titles, size summaries and status
 * values for the screen.
 */
#include "Tinkerdesk/Gzip/GzipState.h"

#include <cstdio>
#include <utility>

#include "Tinkerdesk/Chrome/Codec/CodecFrame.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

// The output with its text converted here, on the pool.
GzipOutput success(const std::string& text, std::string summary) {
    GzipOutput output;
    output.text = LiveUTF8::qt(text);
    // Counted on the UTF-8 source, because a QString counts UTF-16 units: "é" is 2 bytes but 1
    // unit.
    output.textBytes = text.size();
    output.summary = std::move(summary);
    return output;
}

}  // namespace

GzipState::GzipState(QObject* parent) : CodecStateBase(parent) {}

void GzipState::setFormat(CompressionFormat format) {
    // Listeners hear of a change only when assign() reports one.
    if (!StateFields::assign(format_, format)) return;
    emit changed();
}

void GzipState::setEncoding(BinaryEncoding encoding) {
    if (!StateFields::assign(encoding_, encoding)) return;
    emit changed();
}

void GzipState::setOutput(GzipOutput output) {
    // The result is in place before the announcement, so listeners read the new one.
    replaceHeld(output_, std::move(output));
    announceOutput();
}

GzipOutput GzipState::compute(const Inputs& inputs) {
    return computeInCodecFrame<GzipOutput>(inputs.input, [&inputs](const std::string& text) {
        if (!inputs.decompress) {
            const GzipTool::Encoded encoded = GzipTool::encode(text, inputs.format, inputs.encoding);
            return success(encoded.output, GzipText::compressSummary(encoded.inputBytes, encoded.outputBytes));
        }
        // No format is passed: the decoder reports which one it found, and the summary names that
        // instead of the picker's value.
        auto decoded = GzipTool::decode(text);
        if (!decoded) return codecFailure<GzipOutput>(std::move(decoded).error().message);
        // The inflated bytes are counted, not kept: the text holds them.
        const auto inflated = static_cast<std::int64_t>(decoded->bytes.size());
        // Swapping with an empty temporary frees the buffer now, where clear() could keep its
        // capacity. It comes before the text is converted, so the two large buffers do not
        // overlap, and after the count above, which needs the size.
        Bytes().swap(decoded->bytes);
        return success(decoded->text, GzipText::decompressSummary(decoded->format, decoded->compressedBytes, inflated));
    });
}

void GzipState::swap() { swapTo(output_.text); }

namespace GzipText {

QString modeTitle(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Compress") : QStringLiteral("Decompress");
}

QString formatName(CompressionFormat format) {
    switch (format) {
        case CompressionFormat::gzip: return QStringLiteral("gzip");
        case CompressionFormat::zlib: return QStringLiteral("zlib");
        case CompressionFormat::deflate: return QStringLiteral("Raw DEFLATE");
    }
    // Reached only by a value outside the enumerators, as the switch has no default.
    return {};
}

QString encodingName(BinaryEncoding encoding) {
    return encoding == BinaryEncoding::hex ? QStringLiteral("Hex") : QStringLiteral("Base64");
}

QString inputTitle(CodecMode mode) {
    return mode == CodecMode::encode ? QStringLiteral("Text") : QStringLiteral("Base64 / Hex");
}

QString outputTitle(CodecMode mode, BinaryEncoding encoding) {
    return mode == CodecMode::decode ? QStringLiteral("Text") : encodingName(encoding);
}

bool showsPickers(CodecMode mode) { return mode == CodecMode::encode; }

std::string size(std::int64_t bytes) { return ByteCount::format(bytes); }

std::string ratio(std::int64_t inputBytes, std::int64_t compressedBytes) {
    // The check avoids a division by zero. 3 bytes from 12 give 25; a short text can grow when
    // compressed, so 20 from 10 give 200.
    const double percent = inputBytes == 0 ? 0.0 : double(compressedBytes) / double(inputBytes) * 100.0;
    // No decimals, so no locale's decimal separator can enter.
    char buffer[32];
    // Even the largest 64-bit count against 1 input byte gives about 9.2e20, 21 digits, which fits
    // the buffer.
    std::snprintf(buffer, sizeof buffer, "%.0f", percent);
    return buffer;
}

std::string compressSummary(std::int64_t inputBytes, std::int64_t compressedBytes) {
    // The percentage comes from the exact counts, not from the rounded sizes beside it.
    return size(inputBytes) + " \u2192 " + size(compressedBytes) + " (" + ratio(inputBytes, compressedBytes) + "%)";
}

std::string decompressSummary(CompressionFormat format, std::int64_t compressedBytes, std::int64_t decompressedBytes) {
    return formatName(format).toStdString() + " \u00B7 " + size(compressedBytes) + " \u2192 " + size(decompressedBytes);
}

QString caption(CodecMode mode) {
    return mode == CodecMode::decode ? QStringLiteral("gzip, zlib or raw DEFLATE \u00B7 capped at 64 MB")
                                     : QStringLiteral("own DEFLATE encoder \u00B7 no outside library");
}

bool swapEnabled(const GzipOutput& output, bool working) { return !output.text.isEmpty() && !working; }

StatusLineValues statusValues(const GzipOutput& output, CodecMode mode) {
    StatusLineValues values;
    // An empty summary leaves the success text unset, as an absent error does the error text; the
    // caption is set either way.
    if (!output.summary.empty()) values.ok = LiveUTF8::qt(output.summary);
    if (output.error) values.errorText = LiveUTF8::qt(*output.error);
    values.trailing = caption(mode);
    return values;
}

}  // namespace GzipText

}  // namespace tinkerdesk

#include "moc_GzipState.cpp"
