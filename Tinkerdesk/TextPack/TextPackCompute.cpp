/*
 * Measures text for the wait rule and converts it between Qt's UTF-16 strings and the UTF-8 bytes
 * the engines read.
 */
#include "Tinkerdesk/TextPack/TextPackCompute.h"

#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {

std::size_t textPackSizeMeasure(const QString& text) {
    const auto units = static_cast<std::size_t>(text.size());
    if (units > liveComputeWaitThreshold) return units;
    return static_cast<std::size_t>(utf8Length(text));
}

TextPackInput textPackInput(const QString& text) {
    TextPackInput input;
    input.utf8 = text.toUtf8();
    if (auto message = TextPackLimits::tooLargeMessage(input.view())) {
        // Cleared only after the check has read the bytes; from here on `view()` is empty whenever
        // `tooLarge` is set.
        input.utf8.clear();
        input.tooLarge = textPackQt(*message);
    }
    return input;
}

QString textPackQt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tinkerdesk

#include "moc_TextPackCompute.cpp"
