#pragma once
// The hex tool's state: the text, the direction, the layout and case an
// encoding writes, and the last result with its dump. One lives in each
// AppModel; the text is the tool's input for the rest of the application
// (detections of hex-encoded text open it decoding). Nothing is stored.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Tinkerdesk/Chrome/Codec/CodecMode.h"
#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"
#include "TinkerdeskKit/Encoding/HexTool.h"

namespace tinkerdesk {

inline constexpr std::array<HexFormat, 5> allHexFormats{HexFormat::spaced, HexFormat::compact, HexFormat::cArray,
                                                        HexFormat::escaped, HexFormat::colon};

// What a run gives: the hex when encoding, the decoded text when decoding
// (either empty with an error), and the dump of the bytes involved. Both
// texts are held as the panes show them, converted on the pool with the
// run: the hex of 2 MB is 6 MB, which converted on the GUI thread would
// hold up a frame. textBytes is the text's UTF-8 size, for the pane's size
// label.
struct HexOutput {
    QString text;
    std::optional<std::string> error;
    QString dump;
    std::size_t textBytes = 0;

    friend bool operator==(const HexOutput& a, const HexOutput& b) {
        return a.text == b.text && a.error == b.error && a.dump == b.dump;
    }
};

class HexState final : public CodecStateBase {
    Q_OBJECT

public:
    // The dump shows this many bytes at most; the rest is one line saying
    // how many were left out.
    static constexpr std::int64_t dumpBytes = 65'536;

    struct Inputs {
        QString input;
        bool decode = false;
        HexFormat format = HexFormat::spaced;
        bool uppercase = false;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = HexOutput;

    explicit HexState(QObject* parent = nullptr);

    // What an encoding writes; a decoding reads every layout.
    HexFormat format() const { return format_; }
    void setFormat(HexFormat format);
    bool uppercase() const { return uppercase_; }
    void setUppercase(bool uppercase);

    const HexOutput& output() const { return output_; }
    void setOutput(HexOutput output);

    Inputs inputs() const { return {input_, mode_ == CodecMode::decode, format_, uppercase_}; }
    static HexOutput compute(const Inputs& inputs);

    // Converts the output back: the direction flips first, then the input
    // takes the output text. The layout and case stay.
    void swap();

private:
    HexFormat format_ = HexFormat::spaced;
    bool uppercase_ = false;
    HexOutput output_;
};

namespace HexText {

// The tabs: "Text → Hex", "Hex → Text".
QString modeTitle(CodecMode mode);
// The layout picker's entry: "Spaced (de ad)", ...
QString formatLabel(HexFormat format);
// The panes by direction: "Text" / "Text input" and "Hex" / "Hex output"
// when encoding, "Hex" / "Hex input" and "Text" / "Decoded text" when
// decoding.
QString inputTitle(CodecMode mode);
QString inputAccessibleLabel(CodecMode mode);
QString outputTitle(CodecMode mode);
QString outputAccessibleLabel(CodecMode mode);
// The layout picker and the case switch are for encoding only.
bool showsEncodingOptions(CodecMode mode);
// A swap would take an older input's output while a run is pending.
bool swapEnabled(const HexOutput& output, bool working);
// The dump section shows while it is switched on and there is a dump.
bool showsDump(const HexOutput& output, bool showDump);

inline const QString modeLabel = QStringLiteral("Direction");
inline const QString formatPickerTitle = QStringLiteral("Format");
inline const QString uppercaseTitle = QStringLiteral("Uppercase");
inline const QString hexdumpTitle = QStringLiteral("Hexdump");
inline const QString dumpDetail = QString::fromUtf16(u"offset \u00B7 bytes \u00B7 ascii");
inline const QString dumpCopyName = QStringLiteral("hexdump");
inline const QString dumpAccessibleLabel = QStringLiteral("Hexdump");
// The dump's box, in points.
inline constexpr int dumpMinimumHeight = 90;
inline constexpr int dumpMaximumHeight = 180;
inline constexpr double dumpFontSize = 12;

}  // namespace HexText

}  // namespace tinkerdesk
