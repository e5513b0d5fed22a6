/*
 * Keeps the generated strings in step with the options: each assignment or plain regenerate() runs
 * the generator and then tells listeners.
 */
#include "Tinkerdesk/Password/PasswordState.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

PasswordState::PasswordState(QObject* parent) : QObject(parent) { regenerate(); }

void PasswordState::setOptions(PasswordOptions options) {
    options_ = std::move(options);
    regenerate();
}

// Stores the output before the signal, so a slot reading options() and output() sees a matching
// pair.
void PasswordState::regenerate() {
    output_ = compute(options_);
    emit changed();
}

QStringList PasswordState::compute(const PasswordOptions& options) {
    const std::vector<std::string> strings = PasswordTool::generate(options);
    QStringList list;
    list.reserve(static_cast<qsizetype>(strings.size()));
    for (const std::string& string : strings) list.append(LiveUTF8::qt(string));
    return list;
}

}  // namespace tinkerdesk

#include "moc_PasswordState.cpp"
