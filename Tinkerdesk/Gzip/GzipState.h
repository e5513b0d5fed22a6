#pragma once
// The gzip tool's state: the text, the direction, the container and text
// form a compression writes, and the last result. One lives in each
// AppModel; the text is the tool's input for the rest of the application
// (detections of compressed Base64 open it decompressing). Nothing is
// stored.

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/Codec/CodecMode.h"
#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"

namespace tinkerdesk {

// What a run gives: the encoded data when compressing, the decompressed text
// when decompressing (either empty with an error), and one line about sizes
// and format. The text is held as the output pane shows it, converted on the
// pool with the run: a decompression can give 64 MB, which converted on the
// GUI thread would hold up a frame. textBytes is its UTF-8 size, for the
// pane's size label.
struct GzipOutput {
    QString text;
    std::optional<std::string> error;
    std::string summary;
    std::size_t textBytes = 0;

    friend bool operator==(const GzipOutput& a, const GzipOutput& b) {
        return a.text == b.text && a.error == b.error && a.summary == b.summary;
    }
};

class GzipState final : public CodecStateBase {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        bool decompress = false;
        CompressionFormat format = CompressionFormat::gzip;
        BinaryEncoding encoding = BinaryEncoding::base64;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = GzipOutput;

    explicit GzipState(QObject* parent = nullptr);

    // encode compresses, decode decompresses.
    // What a compression writes; a decompression finds both by itself.
    CompressionFormat format() const { return format_; }
    void setFormat(CompressionFormat format);
    BinaryEncoding encoding() const { return encoding_; }
    void setEncoding(BinaryEncoding encoding);

    const GzipOutput& output() const { return output_; }
    void setOutput(GzipOutput output);

    Inputs inputs() const { return {input_, mode_ == CodecMode::decode, format_, encoding_}; }
    static GzipOutput compute(const Inputs& inputs);

    // Converts the output back: the direction flips first, then the input
    // takes the output text. The format and encoding stay.
    void swap();

private:
    CompressionFormat format_ = CompressionFormat::gzip;
    BinaryEncoding encoding_ = BinaryEncoding::base64;
    GzipOutput output_;
};

namespace GzipText {

QString modeTitle(CodecMode mode);  // "Compress", "Decompress"
// The pickers' names: "gzip", "zlib", "Raw DEFLATE"; "Base64", "Hex".
QString formatName(CompressionFormat format);
QString encodingName(BinaryEncoding encoding);
// "Text" when compressing, "Base64 / Hex" when decompressing.
QString inputTitle(CodecMode mode);
// "Text" when decompressing; the encoding's name when compressing.
QString outputTitle(CodecMode mode, BinaryEncoding encoding);
// The pickers show while compressing only.
bool showsPickers(CodecMode mode);

// A byte count in the file style: "0 bytes", "999 bytes", "1 KB", "1.5 MB".
std::string size(std::int64_t bytes);
// The compressed size against the input's, rounded to a whole percent;
// 0 for an empty input.
std::string ratio(std::int64_t inputBytes, std::int64_t compressedBytes);
// "12 KB → 3 KB (25%)"
std::string compressSummary(std::int64_t inputBytes, std::int64_t compressedBytes);
// "gzip · 3 KB → 12 KB"
std::string decompressSummary(CompressionFormat format, std::int64_t compressedBytes, std::int64_t decompressedBytes);

// The status line's caption at the right, by direction.
QString caption(CodecMode mode);
// A swap would take an older input's output while a run is pending.
bool swapEnabled(const GzipOutput& output, bool working);
// The summary as success text, the error, and the caption.
StatusLineValues statusValues(const GzipOutput& output, CodecMode mode);

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString formatPickerTitle = QStringLiteral("Format");
inline const QString encodingPickerTitle = QStringLiteral("Output");
inline const QString inputAccessibleLabel = QStringLiteral("GZIP input");
inline const QString outputAccessibleLabel = QStringLiteral("GZIP output");

}  // namespace GzipText

}  // namespace tinkerdesk
