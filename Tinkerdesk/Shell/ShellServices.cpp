/*
 * Thin calls into the clipboard and the shared badge store, plus the building of tool links; no
 * state is kept here.
 */
#include "Tinkerdesk/Shell/ShellServices.h"

#include <QUrl>

#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk::ShellServices {

namespace {
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

bool copyText(const QString& text, bool concealed) { return Pasteboard::copy(text, concealed); }

bool isSensitive(const QString& text) { return Pasteboard::isSensitive(text); }

NewBadgeStore& badgeStore() { return NewBadgeStore::shared(); }

bool isNew(Tool tool) { return NewBadgeStore::shared().isNew(tool); }

bool hasUnseenNewTools() {
    const NewToolBadges& badges = NewBadgeStore::shared().badges();
    return badges.enabled && !badges.unseen().empty();
}

void turnOffNewBadges() {
    NewBadgeStore& store = NewBadgeStore::shared();
    // Badges that are off already cause no write. Otherwise a changed copy goes back through
    // setBadges() before save(), which takes no argument and relies on the store holding it.
    if (!store.badges().enabled) return;
    NewToolBadges badges = store.badges();
    // Off for good; the record of seen tools stays as it is.
    badges.enabled = false;
    store.setBadges(std::move(badges));
    store.save();
}

void markSeen(Tool tool) { NewBadgeStore::shared().markSeen(tool); }

QString toolLink(Tool tool, const std::optional<QString>& input) {
    QString link = QStringLiteral("tinkerdesk://open/") + qt(rawValue(tool));
    // Encoding keeps the text inside its query item: "a&b c" becomes "a%26b%20c". The result is
    // pure ASCII, so reading it as Latin-1 loses nothing.
    if (input) link += QStringLiteral("?input=") + QString::fromLatin1(QUrl::toPercentEncoding(*input));
    return link;
}

}  // namespace tinkerdesk::ShellServices
