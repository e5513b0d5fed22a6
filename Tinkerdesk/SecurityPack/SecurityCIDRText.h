#pragma once
// The CIDR screen's words: pure functions of the model's values.

#include <QString>

#include <cstddef>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/SecurityPack/SecurityCIDRModel.h"

namespace tinkerdesk::SecurityPackText {

inline const QString cidrModeLabel = QStringLiteral("Mode");
inline const QString cidrNetwork = QStringLiteral("Network");
inline const QString cidrMask = QStringLiteral("Mask");
inline const QString cidrWildcard = QStringLiteral("Wildcard");
inline const QString cidrFirstHost = QStringLiteral("First host");
inline const QString cidrLastHost = QStringLiteral("Last host");
inline const QString cidrAddresses = QStringLiteral("Addresses");
inline const QString cidrHosts = QStringLiteral("Hosts");
inline const QString cidrProbe = QStringLiteral("Probe");
inline const QString cidrProbePrompt = QStringLiteral("Address to test");
inline const QString cidrProbeHelp = QStringLiteral("An address to look for in the block");
inline const QString cidrParts = QStringLiteral("Parts");
inline const QString cidrPartsHelp = QStringLiteral("Equal parts, rounded up to a power of two");
inline const QString cidrEmptyTitle = QStringLiteral("Type a block such as 192.168.10.0/24");

// "192.168.10.7 is inside", "… is outside".
QString cidrProbeAnswer(const QString& probe, bool inside);
// "IPv4 /24".
QString cidrBlockSummary(bool v6, int prefix);
// "4 subnets of /26", "1 subnet of /24".
QString cidrSplitSummary(std::size_t count, int prefix);
// "5 blocks → 2 blocks", "1 block → 1 block".
QString cidrSummariseSummary(std::size_t read, std::size_t collapsed);

// "Block", "Blocks" and their spoken names.
QString cidrInputTitle(CIDRMode mode);
QString cidrInputAccessibleLabel(CIDRMode mode);
// "Subnets", "Summary" (Calculate shows figures instead).
QString cidrOutputTitle(CIDRMode mode);

StatusLineValues cidrStatusValues(const SecurityCIDRModel::Output& output);

}  // namespace tinkerdesk::SecurityPackText
