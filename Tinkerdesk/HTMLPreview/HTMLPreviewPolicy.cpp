/*
 * Decides from plain values what a page may open or request and how soon an edit reloads it. Both
 * network rules take the setting the page was loaded with, not the current switch, so flipping the
 * switch changes nothing until loadDelay() has brought a reload.
 */
#include "Tinkerdesk/HTMLPreview/HTMLPreviewPolicy.h"

#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"

namespace tinkerdesk {

namespace HTMLPreviewPolicy {

bool isLocalScheme(const QString& scheme) {
    return scheme.isEmpty() || scheme == u"about" || scheme == u"data" || scheme == u"blob";
}

bool allowsNavigation(const Navigation& navigation, bool loadedWithNetwork) {
    switch (navigation.frame) {
        case Frame::newWindow: return false;
        case Frame::main: return navigation.ownDocument;
        case Frame::inlineFrame: return isLocalScheme(navigation.scheme) || loadedWithNetwork;
    }
    return false;
}

bool allowsRequest(const QString& scheme, bool loadedWithNetwork) {
    // Must come before the next test, since isLocalScheme() counts an empty scheme as local. A
    // navigation without a scheme can pass in an inline frame, a request without one cannot.
    if (scheme.isEmpty()) return false;
    if (scheme == QLatin1String(HTMLPreviewScheme::name) || isLocalScheme(scheme)) return true;
    const bool remote = scheme == u"http" || scheme == u"https" || scheme == u"ws" || scheme == u"wss";
    return remote && loadedWithNetwork;
}

std::optional<std::chrono::milliseconds> loadDelay(const std::optional<Shown>& shown, const QString& html,
                                                   bool allowNetwork) {
    using std::chrono::milliseconds;
    if (!shown) return milliseconds(0);
    // Tested before the text, so an edit that arrives together with a network change loads at once
    // instead of waiting 200 ms.
    if (shown->allowNetwork != allowNetwork) return milliseconds(0);
    if (shown->html == html) return std::nullopt;
    return typingDelay;
}

}  // namespace HTMLPreviewPolicy

namespace HTMLPreviewText {

QString permissionSummary(bool allowJavaScript, bool allowNetwork) {
    return (allowNetwork ? QStringLiteral("network on") : QStringLiteral("offline")) + QStringLiteral(" \u00B7 ") +
           (allowJavaScript ? QStringLiteral("scripts on") : QStringLiteral("no scripts"));
}

QString permissionsSymbol(bool allowJavaScript, bool allowNetwork) {
    return allowJavaScript || allowNetwork ? QStringLiteral("lock.open") : QStringLiteral("lock");
}

}  // namespace HTMLPreviewText

}  // namespace tinkerdesk
