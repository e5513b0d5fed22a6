/*
 * Holds one window's generator inputs and the text made from them. The setters store a value and
 * signal, but make no identifiers themselves; a listener of generatorInputsChanged is expected to
 * call generate. The result comes back through setOutput, which raises changed alone, so new
 * output never sets off another generation.
 */
#include "Tinkerdesk/Identifiers/IDState.h"

#include <QStringList>

#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

namespace {

QString joined(const std::vector<std::string>& lines) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) list << QString::fromStdString(line);
    return list.join(QLatin1Char('\n'));
}

}  // namespace

IDState::IDState(QObject* parent) : QObject(parent) { regenerate(); }

void IDState::setKind(IDKind kind) {
    if (!StateFields::assign(kind_, kind)) return;
    emit generatorInputsChanged();
    emit changed();
}

// Takes a value outside the range too. A directly connected listener that corrects it calls back
// in here, so the corrected value's signals are finished before this call's own changed() goes
// out.
void IDState::setCount(std::int64_t count) {
    if (!StateFields::assign(count_, count)) return;
    emit countChanged();
    emit generatorInputsChanged();
    emit changed();
}

void IDState::setUppercase(bool uppercase) {
    if (!StateFields::assign(uppercase_, uppercase)) return;
    emit generatorInputsChanged();
    emit changed();
}

void IDState::setHyphens(bool hyphens) {
    if (!StateFields::assign(hyphens_, hyphens)) return;
    emit generatorInputsChanged();
    emit changed();
}

void IDState::setOutput(const QString& output) {
    if (!StateFields::assign(output_, output)) return;
    emit changed();
}

void IDState::regenerate() { setOutput(joined(IDGenerator::generate(kind_, count_, uppercase_, hyphens_))); }

void IDState::generate(IDToolOptions& options) {
    const auto made =
        IDGenerator::generate(kind_, count_, options.options(uppercase_, hyphens_), IDGenerator::Clock::now());
    if (made) {
        setOutput(joined(*made));
        options.setGenerateError(std::nullopt);
    } else {
        setOutput(QString());
        // The view carries its own length, which is passed on because a string_view need not end
        // in a null character.
        const std::string_view message = errorDescription(made.error());
        options.setGenerateError(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    }
}

}  // namespace tinkerdesk

#include "moc_IDState.cpp"
