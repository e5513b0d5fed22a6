#include "Tinkerdesk/MiscPack/MiscPackText.h"

#include "Tinkerdesk/MiscPack/MiscPackViews.h"

namespace tinkerdesk::MiscPackText {

SingleValue singleValue(const QString& input) {
    QString trimmed = input.trimmed();
    if (trimmed.isEmpty()) return {};
    if (std::optional<QString> warning = miscSingleValueWarning(trimmed))
        return {SingleValue::Kind::tooLarge, std::move(*warning)};
    return {SingleValue::Kind::text, std::move(trimmed)};
}

}  // namespace tinkerdesk::MiscPackText
