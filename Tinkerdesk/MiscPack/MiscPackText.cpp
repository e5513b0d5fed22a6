#include "Tinkerdesk/MiscPack/MiscPackText.h"

#include "Tinkerdesk/MiscPack/MiscPackViews.h"

namespace tinkerdesk::MiscPackText {

SingleValue singleValue(const QString& input) {
    // Trimmed as a view: a pasted document is measured for the warning, never copied.
    const QStringView trimmed = QStringView(input).trimmed();
    if (trimmed.isEmpty()) return {};
    if (std::optional<QString> warning = miscSingleValueWarning(trimmed))
        return {SingleValue::Kind::tooLarge, std::move(*warning)};
    return {SingleValue::Kind::text, trimmed.size() == input.size() ? input : trimmed.toString()};
}

}  // namespace tinkerdesk::MiscPackText
