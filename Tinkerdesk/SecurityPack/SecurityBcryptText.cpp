/*
 * Words the bcrypt screen's buttons, round counter and status line from values it is given,
 * without changing the model. The status line follows a fixed precedence: a run in progress, then
 * an error, then the outcome that fits the current mode.
 */
#include "Tinkerdesk/SecurityPack/SecurityBcryptText.h"

#include "Tinkerdesk/SecurityPack/SecurityPackText.h"

namespace tinkerdesk::SecurityPackText {

QString bcryptRunTitle(BcryptMode mode) {
    return mode == BcryptMode::hash ? QStringLiteral("Hash") : QStringLiteral("Verify");
}

QString bcryptRunHelp(BcryptMode mode) {
    return mode == BcryptMode::hash ? QStringLiteral("Hash the password (Ctrl+Return)")
                                    : QStringLiteral("Check the password against the hash (Ctrl+Return)");
}

std::optional<QString> bcryptRounds(std::uint64_t done, std::uint64_t total, const QLocale& locale) {
    // A total of 0 means the engine has not reported yet, so "Round 0 of 0" is never shown.
    if (total == 0) return std::nullopt;
    return QStringLiteral("Round ") + groupedInteger(static_cast<std::int64_t>(done), locale) + QStringLiteral(" of ") +
           groupedInteger(static_cast<std::int64_t>(total), locale);
}

StatusLineValues bcryptStatusValues(const SecurityBcryptModel& model) {
    StatusLineValues values;
    // Set before the early returns, so the note about clearing the password stands in every state.
    values.trailing = bcryptTrailing;
    if (model.running()) return values;
    if (model.error()) {
        values.errorText = *model.error();
        return values;
    }
    if (!model.elapsedSeconds()) return values;
    const QString elapsed = elapsedText(*model.elapsedSeconds());
    // The mode is tested along with the verdict, so a match or mismatch is not shown after turning
    // to Hash.
    if (model.mode() == BcryptMode::verify && model.verifyResult()) {
        if (*model.verifyResult())
            values.ok = QStringLiteral("The password matches the hash \u00B7 ") + elapsed;
        else
            values.errorText = QStringLiteral("The password does not match the hash");
        return values;
    }
    if (model.mode() == BcryptMode::hash && !model.hashOutput().isEmpty())
        values.ok = QStringLiteral("Hashed in ") + elapsed;
    return values;
}

}  // namespace tinkerdesk::SecurityPackText
