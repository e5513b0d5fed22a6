#pragma once
// The bcrypt screen's words: pure functions of the model's values.

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/SecurityPack/SecurityBcryptModel.h"

namespace tinkerdesk::SecurityPackText {

inline const QString bcryptModeLabel = QStringLiteral("Mode");
inline const QString bcryptPasswordTitle = QStringLiteral("Password");
inline const QString bcryptPasswordPrompt = QStringLiteral("Password");
inline const QString bcryptCostTitle = QStringLiteral("Cost");
inline const QString bcryptCostHelp = QStringLiteral("2^cost rounds: each step doubles the time");
inline const QString bcryptHashTitle = QStringLiteral("Hash");
inline const QString bcryptHashPrompt = QStringLiteral("$2b$10$\u2026");
inline const QString bcryptHashLineLabel = QStringLiteral("bcrypt hash");
inline const QString bcryptCancelTitle = QStringLiteral("Cancel");
inline const QString bcryptTrailing = QStringLiteral("The password is cleared when you leave this tool");

// "Hash" or "Verify", the run button of the mode.
QString bcryptRunTitle(BcryptMode mode);
// "Hash the password (Ctrl+Return)", "Check the password against the hash (Ctrl+Return)".
QString bcryptRunHelp(BcryptMode mode);
// "Round 512 of 1,024"; nothing before the first round.
std::optional<QString> bcryptRounds(std::uint64_t done, std::uint64_t total, const QLocale& locale);

// The status line of the model's last outcome: "Hashed in 84 ms",
// "The password matches the hash · 84 ms", the mismatch or the engine's
// message as the error.
StatusLineValues bcryptStatusValues(const SecurityBcryptModel& model);

}  // namespace tinkerdesk::SecurityPackText
