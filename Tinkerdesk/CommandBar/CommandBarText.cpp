#include "Tinkerdesk/CommandBar/CommandBarText.h"

#include <QStringList>

namespace tinkerdesk::CommandBarText {

const std::array<FooterHint, 4>& footerHints() {
    static const std::array<FooterHint, 4> hints{{
        {QStringLiteral("\u2191\u2193"), QStringLiteral("move")},
        {QStringLiteral("Return"), QStringLiteral("run")},
        {QStringLiteral("Alt+Return"), QStringLiteral("new window")},
        {escapeKey, QStringLiteral("close")},
    }};
    return hints;
}

QString countText(qsizetype count) {
    if (count == 1) return QStringLiteral("1 result");
    return QString::number(count) + QStringLiteral(" results");
}

QString rowAccessibleName(const QString& title, const QString& subtitle, const QString& keys) {
    QStringList parts{title};
    if (!subtitle.isEmpty()) parts.push_back(subtitle);
    if (!keys.isEmpty()) parts.push_back(keys);
    return parts.join(QStringLiteral(", "));
}

}  // namespace tinkerdesk::CommandBarText
