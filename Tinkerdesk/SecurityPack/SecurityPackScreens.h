#pragma once
// The security pack's screen factory: the router asks it seventh among the
// pack factories. It answers for the ten security tools with the tool's
// screen over the tool's model, and declines every other tool. Each model
// is kept in the window model's PackStates under "<raw value>.<model
// class>" (keyPair.SecurityKeyPairModel), so a tool's options, results and
// running work survive leaving the tool and coming back; the three options
// kept across launches are read by the models themselves, once, when made.

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// The ten, in catalogue order.
inline constexpr std::array<Tool, 10> securityPackTools = {
    Tool::bcrypt, Tool::totp,      Tool::keyPair,   Tool::aes,        Tool::baseN,
    Tool::punycode, Tool::cidr,    Tool::userAgent, Tool::httpStatus, Tool::mimeTypes,
};

bool isSecurityPackTool(Tool tool);

// The tool's screen, owned by the caller; null for a tool outside the ten,
// and for one of them whose screen is not written yet (it keeps its
// placeholder). The tool's PackToolState is made first, whatever the tool.
// GUI thread only.
QWidget* makeSecurityPackScreen(Tool tool, PackStates& states, QWidget* parent = nullptr);

// The tool's model of class Model, made over the tool's PackToolState on
// first use and kept from then on; an object of another class under its key
// is replaced by a new model.
template <class Model>
Model& securityPackModel(Tool tool, PackStates& states) {
    return states.custom<Model>(tool, states.state(tool));
}

// The options the security tools keep across launches.
namespace SecurityPackOptions {

inline const QString bcryptCostKey = QStringLiteral("bcrypt.cost");
inline const QString baseNEncodingKey = QStringLiteral("baseN.encoding");
inline const QString keyPairTypeKey = QStringLiteral("keyPair.type");

inline constexpr std::int64_t defaultBcryptCost = 10;
// The stored cost when it is an integer, else 10.
std::int64_t storedBcryptCost(const vantrell::VantrellDefaults& defaults);

}  // namespace SecurityPackOptions

}  // namespace tinkerdesk
