#pragma once
// The preview's rules as pure functions, apart from the web engine that
// applies them: which navigations and requests the sandboxed page may make,
// when an edit reloads the page, and the screen's words.

#include <QString>

#include <chrono>
#include <optional>

namespace tinkerdesk {

namespace HTMLPreviewPolicy {

// Where a navigation would show its document: a new window, the page itself
// or an inline frame of it.
enum class Frame { newWindow, main, inlineFrame };

// The engine's kinds of navigation, in its own terms.
enum class NavigationKind { link, typed, formSubmission, backForward, reload, redirect, other };

struct Navigation {
    Frame frame = Frame::main;
    NavigationKind kind = NavigationKind::other;
    // The address's scheme in lower case; empty when it has none.
    QString scheme;
    // The address is exactly the document the preview loaded last (its
    // private address with the load's generation).
    bool ownDocument = false;
};

// No scheme, about:, data: and blob: never leave the process.
bool isLocalScheme(const QString& scheme);

// A new window never opens. The page's own load is the only main-frame
// navigation, whatever kind the engine reports it as: a clicked link, a form,
// a script setting location (to data: too) or a meta refresh leave the
// preview as it is. An inline frame shows a local address, and any other
// only while the page now loaded was loaded with network access on.
bool allowsNavigation(const Navigation& navigation, bool loadedWithNetwork);

// Every request the page makes, resources and navigations alike: the
// preview's own scheme (which serves only the current document), about:,
// data: and blob: pass; http(s) and its WebSocket forms pass only while the
// page was loaded with network access on; file: and every other scheme
// never.
bool allowsRequest(const QString& scheme, bool loadedWithNetwork);

// The content last scheduled for loading.
struct Shown {
    QString html;
    bool allowNetwork = false;

    friend bool operator==(const Shown&, const Shown&) = default;
};

inline constexpr std::chrono::milliseconds typingDelay{200};

// How long after this update the page loads: nothing for content already
// scheduled (no reload, the pending load stays), at once for the first
// content and for a change of network access, typingDelay after a change of
// the text alone.
std::optional<std::chrono::milliseconds> loadDelay(const std::optional<Shown>& shown, const QString& html,
                                                   bool allowNetwork);

}  // namespace HTMLPreviewPolicy

namespace HTMLPreviewText {

// "offline · no scripts", "network on · scripts on", ...
QString permissionSummary(bool allowJavaScript, bool allowNetwork);
// "lock" while both switches are off, "lock.open" otherwise.
QString permissionsSymbol(bool allowJavaScript, bool allowNetwork);

inline const QString inputTitle = QStringLiteral("HTML");
inline const QString inputAccessibleLabel = QStringLiteral("HTML input");
inline const QString previewTitle = QStringLiteral("Preview");
inline const QString permissionsTitle = QStringLiteral("Permissions");
inline const QString permissionsHelp = QStringLiteral("JavaScript and network access for the preview");
inline const QString allowJavaScriptTitle = QStringLiteral("Allow JavaScript");
inline const QString allowNetworkTitle = QStringLiteral("Allow Network");
inline const QString openInBrowserTitle = QStringLiteral("Open in Browser");
inline const QString openInBrowserSymbol = QStringLiteral("arrow.up.forward.app");
inline const QString openInBrowserHelp =
    QStringLiteral("Open a copy in your default browser, where scripts and remote content load");
inline const QString emptyHint = QStringLiteral("Paste or type HTML to preview it");
inline const QString emptySymbol = QStringLiteral("safari");
inline const QString webViewAccessibleName = QStringLiteral("HTML preview");

}  // namespace HTMLPreviewText

}  // namespace tinkerdesk
