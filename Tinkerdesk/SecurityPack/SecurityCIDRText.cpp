/*
 * Builds the CIDR screen's wording from plain values and holds no state. The model calls the
 * summary and probe functions while computing, and the view asks for the titles and for the status
 * line's values.
 */
#include "Tinkerdesk/SecurityPack/SecurityCIDRText.h"

namespace tinkerdesk::SecurityPackText {

namespace {

// Only 1 takes the singular, so zero reads "0 blocks".
QString counted(std::size_t count, const QString& one, const QString& many) {
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

}  // namespace

// The probe is echoed exactly as given; the model trims it beforehand.
QString cidrProbeAnswer(const QString& probe, bool inside) {
    return probe + (inside ? QStringLiteral(" is inside") : QStringLiteral(" is outside"));
}

QString cidrBlockSummary(bool v6, int prefix) {
    return (v6 ? QStringLiteral("IPv6 /") : QStringLiteral("IPv4 /")) + QString::number(prefix);
}

QString cidrSplitSummary(std::size_t count, int prefix) {
    return counted(count, QStringLiteral("subnet"), QStringLiteral("subnets")) + QStringLiteral(" of /") +
           QString::number(prefix);
}

QString cidrSummariseSummary(std::size_t read, std::size_t collapsed) {
    return counted(read, QStringLiteral("block"), QStringLiteral("blocks")) + QStringLiteral(" \u2192 ") +
           counted(collapsed, QStringLiteral("block"), QStringLiteral("blocks"));
}

QString cidrInputTitle(CIDRMode mode) {
    return mode == CIDRMode::summarise ? QStringLiteral("Blocks") : QStringLiteral("Block");
}

QString cidrInputAccessibleLabel(CIDRMode mode) {
    return mode == CIDRMode::summarise ? QStringLiteral("CIDR blocks, one a line") : QStringLiteral("CIDR block");
}

// Calculate also falls to "Subnets" here, which does no harm to the screen as its figures page
// hides the output pane.
QString cidrOutputTitle(CIDRMode mode) {
    return mode == CIDRMode::summarise ? QStringLiteral("Summary") : QStringLiteral("Subnets");
}

// Error and summary are copied independently, as one output can hold both: a good block with a bad
// probe, or a list with one bad line.
StatusLineValues cidrStatusValues(const SecurityCIDRModel::Output& output) {
    StatusLineValues values;
    if (output.error) values.errorText = *output.error;
    if (output.summary) values.ok = *output.summary;
    return values;
}

}  // namespace tinkerdesk::SecurityPackText
