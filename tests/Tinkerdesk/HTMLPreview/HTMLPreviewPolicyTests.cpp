/*
 * Fixes the preview's decisions as tables, with no web engine running: which navigations and
 * requests pass, how long a changed text waits before it loads, and how the permissions are
 * worded. The policy functions take all they need as arguments, so each row is a complete case.
 * The state test at the end covers the switches and the text those decisions start from, and when
 * a change is signalled.
 */
#include "Tinkerdesk/HTMLPreview/HTMLPreviewPolicy.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewState.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

using namespace HTMLPreviewPolicy;
using std::chrono::milliseconds;

TEST(HTMLPreviewPolicy, NavigationsByFrameKindSchemeAndNetwork) {
    // The kind must not matter, so each of the 19 rows runs with all seven kinds and both network
    // settings, 266 checks in total. A kind added to the enum is not covered until it is listed
    // here.
    constexpr NavigationKind allKinds[] = {NavigationKind::link,       NavigationKind::typed,
                                           NavigationKind::formSubmission, NavigationKind::backForward,
                                           NavigationKind::reload,     NavigationKind::redirect,
                                           NavigationKind::other};
    const struct {
        Frame frame;
        const char* scheme;
        // Decides between the first two rows, which have the same frame and scheme: the main frame
        // may load the current document's address and nothing else. It does not help a new window,
        // as the last row shows.
        bool ownDocument;
        bool offline;  // allowed with network off
        bool online;   // allowed with network on
    } cases[] = {
        // The page's own load, whatever kind the engine calls it.
        {Frame::main, HTMLPreviewScheme::name, true, true, true},
        // An older load's address, a link, a form, a script or a refresh: never.
        {Frame::main, HTMLPreviewScheme::name, false, false, false},
        {Frame::main, "https", false, false, false},
        {Frame::main, "http", false, false, false},
        {Frame::main, "data", false, false, false},
        {Frame::main, "about", false, false, false},
        {Frame::main, "blob", false, false, false},
        {Frame::main, "file", false, false, false},
        {Frame::main, "", false, false, false},
        // Inline frames: local addresses always, others with network on.
        {Frame::inlineFrame, "about", false, true, true},
        {Frame::inlineFrame, "data", false, true, true},
        {Frame::inlineFrame, "blob", false, true, true},
        {Frame::inlineFrame, "", false, true, true},
        {Frame::inlineFrame, "https", false, false, true},
        {Frame::inlineFrame, "http", false, false, true},
        {Frame::inlineFrame, "file", false, false, true},
        // A new window never opens.
        {Frame::newWindow, "about", false, false, false},
        {Frame::newWindow, "https", false, false, false},
        {Frame::newWindow, HTMLPreviewScheme::name, true, false, false},
    };
    for (const auto& c : cases) {
        for (const NavigationKind kind : allKinds) {
            const Navigation navigation{c.frame, kind, QString::fromLatin1(c.scheme), c.ownDocument};
            const std::string where = std::string(c.scheme) + " frame " + std::to_string(int(c.frame)) + " kind " +
                                      std::to_string(int(kind));
            EXPECT_EQ(allowsNavigation(navigation, false), c.offline) << where;
            EXPECT_EQ(allowsNavigation(navigation, true), c.online) << where;
        }
    }
}

// Stricter than the navigation table in two places: a file address is refused even with network
// on, and so is an empty scheme, although an inline frame may navigate to both then. A change to
// one function therefore cannot simply be carried over to the other.
TEST(HTMLPreviewPolicy, RequestsBySchemeAndNetwork) {
    const struct {
        const char* scheme;
        bool offline;
        bool online;
    } cases[] = {
        {HTMLPreviewScheme::name, true, true},
        {"about", true, true},
        {"data", true, true},
        {"blob", true, true},
        {"http", false, true},
        {"https", false, true},
        {"ws", false, true},
        {"wss", false, true},
        {"file", false, false},
        {"ftp", false, false},
        {"chrome", false, false},
        {"qrc", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(allowsRequest(QString::fromLatin1(c.scheme), false), c.offline) << c.scheme;
        EXPECT_EQ(allowsRequest(QString::fromLatin1(c.scheme), true), c.online) << c.scheme;
    }
}

TEST(HTMLPreviewPolicy, LoadDelays) {
    const Shown shown{QStringLiteral("<p>a</p>"), false};
    const struct {
        // Empty until something has been loaded, which differs from having loaded an empty text:
        // the second row loads an empty text at once, while the last row treats emptying a shown
        // text as typing.
        std::optional<Shown> shown;
        QString html;
        bool network;
        // No value means no load at all, while zero means a load without delay. The network flag
        // is weighed before the text, so a row that changes both gets 0 ms and not the 200 ms of
        // typing.
        std::optional<milliseconds> delay;
        const char* what;
    } cases[] = {
        {std::nullopt, QStringLiteral("<p>a</p>"), false, milliseconds(0), "first content: at once"},
        {std::nullopt, QString(), true, milliseconds(0), "first content, even empty: at once"},
        {shown, QStringLiteral("<p>a</p>"), false, std::nullopt, "the same content: no reload"},
        {shown, QStringLiteral("<p>ab</p>"), false, milliseconds(200), "typing: after the quiet period"},
        {shown, QStringLiteral("<p>a</p>"), true, milliseconds(0), "network switched: at once"},
        {shown, QStringLiteral("<p>ab</p>"), true, milliseconds(0), "text and network: at once"},
        {shown, QString(), false, milliseconds(200), "emptied: after the quiet period"},
    };
    for (const auto& c : cases) EXPECT_EQ(loadDelay(c.shown, c.html, c.network), c.delay) << c.what;
}

// The generation keeps an address from an older load apart from the current one: 7 and 8 must
// differ, while asking twice for 7 must give equal addresses, or the page's own load could not be
// recognised.
TEST(HTMLPreviewPolicy, DocumentAddressesHoldTheGeneration) {
    EXPECT_EQ(HTMLPreviewScheme::documentAddress(7).scheme(), QLatin1String(HTMLPreviewScheme::name));
    EXPECT_NE(HTMLPreviewScheme::documentAddress(7), HTMLPreviewScheme::documentAddress(8));
    EXPECT_EQ(HTMLPreviewScheme::documentAddress(7), HTMLPreviewScheme::documentAddress(7));
}

TEST(HTMLPreviewText, PermissionSummaryAndSymbol) {
    // The closed lock stands for both switches off. Either switch alone opens it, so the symbol
    // can't tell which one is on and the summary has to.
    const struct {
        bool javaScript;
        bool network;
        const char16_t* summary;
        const char* symbol;
    } cases[] = {
        {false, false, u"offline \u00B7 no scripts", "lock"},
        {false, true, u"network on \u00B7 no scripts", "lock.open"},
        {true, false, u"offline \u00B7 scripts on", "lock.open"},
        {true, true, u"network on \u00B7 scripts on", "lock.open"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HTMLPreviewText::permissionSummary(c.javaScript, c.network), QString::fromUtf16(c.summary));
        EXPECT_EQ(HTMLPreviewText::permissionsSymbol(c.javaScript, c.network), QLatin1String(c.symbol));
    }
}

// Symbols are looked up by name, so a misspelt one would still compile. The two permission calls
// cover both lock symbols, since the mixed settings give the open lock too.
TEST(HTMLPreviewText, EverySymbolIsInTheKitsTable) {
    for (const QString& symbol : {HTMLPreviewText::permissionsSymbol(false, false),
                                  HTMLPreviewText::permissionsSymbol(true, true), HTMLPreviewText::openInBrowserSymbol,
                                  HTMLPreviewText::emptySymbol})
        EXPECT_TRUE(vantrell::VantrellSymbols::has(symbol)) << symbol.toStdString();
}

TEST(HTMLPreviewState, StartsOffAndSignalsOnlyRealChanges) {
    HTMLPreviewState state;
    EXPECT_TRUE(state.input().isEmpty());
    EXPECT_FALSE(state.allowJavaScript());
    EXPECT_FALSE(state.allowNetwork());
    // Five setter calls follow but only three change a value: scripts on, network on and the new
    // text. The repeated calls must stay silent, so that listeners do no work for a value they
    // already have.
    QSignalSpy changed(&state, &HTMLPreviewState::changed);
    state.setAllowJavaScript(true);
    state.setAllowJavaScript(true);
    state.setAllowNetwork(true);
    state.setInput(QStringLiteral("<p>"));
    state.setInput(QStringLiteral("<p>"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(state.input(), QStringLiteral("<p>"));
    EXPECT_TRUE(state.allowJavaScript());
    EXPECT_TRUE(state.allowNetwork());
}

}  // namespace
}  // namespace tinkerdesk
