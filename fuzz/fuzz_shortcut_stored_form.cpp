// A stored global shortcut read from arbitrary bytes: whatever decodes must
// encode, and the encoded text must decode to the same key; a value read
// back from the settings as a shortcut must be written and read again as the
// same shortcut, and one read as removed must stay removed.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"

namespace {

using namespace tinkerdesk;
namespace Form = ShortcutStoredForm;

void checkRoundTrip(QKeyCombination combination) {
    const std::optional<QString> json = Form::encode(combination);
    if (!json) std::abort();
    const std::optional<QKeyCombination> again = Form::decode(*json);
    if (!again || *again != combination) std::abort();
    // The encoded text is the one fixed form: encoding again gives it back.
    if (Form::encode(*again) != json) std::abort();
}

void checkStored(const QVariant& value) {
    const Form::Stored stored = Form::read(value);
    switch (stored.kind) {
    case Form::Stored::Kind::shortcut: {
        checkRoundTrip(stored.combination);
        const Form::Stored again = Form::read(Form::write(stored.combination));
        if (again.kind != Form::Stored::Kind::shortcut || again.combination != stored.combination) std::abort();
        break;
    }
    case Form::Stored::Kind::removed:
        if (Form::read(Form::write(std::nullopt)).kind != Form::Stored::Kind::removed) std::abort();
        break;
    case Form::Stored::Kind::absent:
    case Form::Stored::Kind::unreadable:
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const std::optional<QKeyCombination> combination = Form::decode(bytes)) checkRoundTrip(*combination);
    checkStored(QVariant(QString::fromUtf8(bytes)));
    checkStored(QVariant(bytes));
    return 0;
}
