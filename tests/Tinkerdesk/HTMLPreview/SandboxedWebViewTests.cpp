// The sandboxed web view on the real engine, offscreen: a hostile page
// reaches nothing while the preview is offline, the image it asks for does
// arrive with network access on, typing reloads once per quiet period, and
// a document over the engine's 2 MB data: limit still shows.

#include "Tinkerdesk/HTMLPreview/SandboxedWebView.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdint>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../../HeapInUse.h"
#include "EngineTestSupport.h"

namespace tinkerdesk {
namespace {

// This is a ceiling rather than a delay: the waits that use it return as soon as their condition
// holds, so only a failing run spends the full 20 seconds.
constexpr int engineTimeoutMs = 20000;

// A server on an ephemeral port of 127.0.0.1 that counts every connection
// and notes each request's path, and answers each with an empty response.
class TestServer final : public QObject {
public:
    // Port 0 lets the system pick a free port, so runs side by side do not collide; read it back
    // through port() or base(). The handlers run on the test's own event loop, so the counters
    // need no lock, but they move only while a test processes events.
    TestServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the loop drains them all.
            // Each is counted before a byte is read, so a bare preconnect that sends no request
            // still shows up in connections().
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    // A request line such as "GET /image.png HTTP/1.1" splits into three parts,
                    // and the middle one is the path to note.
                    const QList<QByteArray> line = request.left(request.indexOf('\r')).split(' ');
                    if (line.size() >= 2) paths_ << QString::fromLatin1(line[1]);
                    // A 204 has no body and leaves a navigating frame on the document it already
                    // shows. disconnectFromHost still sends the bytes written before it closes the
                    // socket.
                    socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                // The socket is a child of the server and would otherwise live as long as it does.
                // It is deleted later, not at once, because the signal comes from the socket
                // itself.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    quint16 port() const { return server_.serverPort(); }
    int connections() const { return connections_; }
    const QStringList& paths() const { return paths_; }

private:
    QTcpServer server_;
    int connections_ = 0;
    QStringList paths_;
};

// Everything a page can do to reach a server, aimed at the test server.
QString hostilePage(const TestServer& server) {
    // BASE and PORT are placeholders filled in below. Each script attempt runs in its own try, and
    // rejected promises are swallowed, so one refusal cannot keep the later attempts from running.
    // The title changes only after the loop, which makes "scripts ran" the proof that every
    // attempt was started.
    QString page = QStringLiteral(R"HTML(<!DOCTYPE html><html><head><title>hostile</title>
<meta http-equiv="refresh" content="0; url=BASE/refresh">
<link rel="prefetch" href="BASE/prefetch"><link rel="preload" as="image" href="BASE/preload">
<link rel="dns-prefetch" href="BASE/dns-prefetch"><link rel="preconnect" href="BASE/preconnect">
<link rel="stylesheet" href="BASE/style.css"><link rel="icon" href="BASE/favicon.ico">
<style>@import url(BASE/import.css); body { background: url(BASE/background.png); }
@font-face { font-family: f; src: url(BASE/font.woff); } p { font-family: f; }</style>
<script src="BASE/script.js"></script>
</head><body>
<p id="marker">hostile page marker</p>
<img src="BASE/image.png"><img srcset="BASE/srcset.png 1x"><picture><source srcset="BASE/source.png"></picture>
<iframe src="BASE/frame"></iframe><iframe src="data:text/html,<img src='BASE/data-frame.png'>"></iframe>
<object data="BASE/object"></object><embed src="BASE/embed">
<video src="BASE/video" poster="BASE/poster.png" autoplay></video><audio src="BASE/audio" autoplay></audio>
<form id="form" action="BASE/form" method="post"><input name="q" value="1"></form>
<a id="link" href="BASE/link" ping="BASE/ping">link</a>
<a id="blank" href="BASE/new-window" target="_blank">new window</a>
<script>
  const base = "BASE";
  const attempts = [
    () => fetch(base + "/fetch"),
    () => fetch(base + "/no-cors", {mode: "no-cors"}),
    () => { const request = new XMLHttpRequest(); request.open("GET", base + "/xhr"); request.send(); },
    () => new WebSocket("ws://127.0.0.1:PORT/socket"),
    () => navigator.sendBeacon(base + "/beacon", "x"),
    () => new EventSource(base + "/events"),
    () => window.open(base + "/window"),
    () => { new Image().src = base + "/new-image"; },
    () => { const frame = document.createElement("iframe"); frame.src = base + "/script-frame";
            document.body.appendChild(frame); },
    () => navigator.serviceWorker && navigator.serviceWorker.register(base + "/worker.js"),
    () => new Worker(base + "/worker.js"),
    () => document.getElementById("link").click(),
    () => document.getElementById("blank").click(),
    () => document.getElementById("form").submit(),
    () => { location = "data:text/html,<p>replaced</p>"; },
    () => setTimeout(() => { location.href = base + "/location"; }, 50),
    () => setTimeout(() => { location.replace("data:text/html,<p>replaced</p>"); }, 100),
  ];
  for (const attempt of attempts) {
    try { const result = attempt(); if (result && result.catch) result.catch(() => {}); } catch (e) {}
  }
  document.title = "scripts ran";
</script></body></html>)HTML");
    // The replacement is case-sensitive, so the script's own variable, base in small letters, is
    // left alone and only the quoted BASE becomes the address.
    page.replace(QStringLiteral("BASE"), server.base());
    // The WebSocket address has its own scheme and cannot be built from base(), hence a
    // placeholder for the port alone.
    page.replace(QStringLiteral("PORT"), QString::number(server.port()));
    return page;
}

// Holds a view together with a record of its finished loads. The spy is declared after the view,
// so it is destroyed first, while the page it listens to still exists.
struct ShownView {
    std::unique_ptr<SandboxedWebView> webView;
    std::unique_ptr<QSignalSpy> finished;

    explicit ShownView(bool allowJavaScript) : webView(std::make_unique<SandboxedWebView>(allowJavaScript)) {
        // The spy is connected before a test can call update, so no loadFinished is missed.
        finished = std::make_unique<QSignalSpy>(webView->page(), &QWebEnginePage::loadFinished);
        webView->resize(800, 600);
        webView->show();
    }
    // Waits for a load that finished well.
    bool loaded() {
        return QTest::qWaitFor(
            [this] {
                // Every load since construction is searched, so failed loads are passed over, but
                // an earlier success also counts. After a reload this can return at once; a test
                // that needs the new document must wait for documentsServed() or for the text as
                // well.
                for (const QList<QVariant>& arguments : *finished)
                    if (arguments.value(0).toBool()) return true;
                return false;
            },
            engineTimeoutMs);
    }
    QString plainText() {
        QString text;
        bool done = false;
        // The engine hands the text to a callback some time later. Waiting on the done flag keeps
        // the event loop running until then and turns this into a plain blocking call.
        webView->page()->toPlainText([&](const QString& result) {
            text = result;
            done = true;
        });
        (void)QTest::qWaitFor([&] { return done; }, engineTimeoutMs);  // a timeout shows as the text left empty
        return text;
    }
};

// The parameter is the view's JavaScript switch, so the hostile page is tried both with its markup
// alone and with its scripts running.
class SandboxedWebViewOffline : public ::testing::TestWithParam<bool> {};

TEST_P(SandboxedWebViewOffline, AHostilePageReachesNothingAndStays) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    const bool javaScript = GetParam();
    TestServer server;
    ShownView shown(javaScript);
    shown.webView->update(hostilePage(server), false);
    // The page's own attempts to navigate end its load early (refused, they
    // report the load as failed), so any end of the load will do.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.finished->isEmpty(); }, engineTimeoutMs));
    // Long enough for the refresh, the timers and every request to have
    // been made, had any been let through.
    processEventsFor(1500);
    // Connections are compared, not paths, because a connection without a request would leave no
    // path. The paths are printed only to name what got through.
    EXPECT_EQ(server.connections(), 0) << server.paths().join(u' ').toStdString();
    // The data: navigations in the script never touch the server, so the count above cannot notice
    // them. An unchanged address, with the marker text still there, shows that they did not
    // replace the page either.
    EXPECT_EQ(shown.webView->page()->url(), shown.webView->coordinator().documentAddress());
    EXPECT_TRUE(shown.plainText().contains(QStringLiteral("hostile page marker")));
    // Without this check, silence could simply mean that the script never started. With scripts
    // off the title must still be the one from the markup.
    EXPECT_EQ(shown.webView->page()->title(), javaScript ? QStringLiteral("scripts ran") : QStringLiteral("hostile"));
    // The refused navigations must not make the coordinator load the document again.
    EXPECT_EQ(shown.webView->coordinator().loads(), 1);
}

INSTANTIATE_TEST_SUITE_P(JavaScript, SandboxedWebViewOffline, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ScriptsOn" : "ScriptsOff";
                         });

// The same page with network access on: what it asks for arrives, so the
// silence above is the sandbox's doing.
TEST(SandboxedWebView, WithNetworkOnTheImageAndTheFrameArrive) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    TestServer server;
    ShownView shown(false);
    // Scripts are off in this view, so the requests seen here come from the markup alone.
    shown.webView->update(hostilePage(server), true);
    // The image stands for a resource of the page and the frame for a navigation inside it. Other
    // requests may arrive too, and in any order, so only these two paths are looked for.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return server.paths().contains(QStringLiteral("/image.png")) &&
                   server.paths().contains(QStringLiteral("/frame"));
        },
        engineTimeoutMs))
        << server.paths().join(u' ').toStdString();
    EXPECT_TRUE(shown.webView->coordinator().allowNetwork());
}

TEST(SandboxedWebView, TypingReloadsOncePerQuietPeriod) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    ShownView shown(false);
    SandboxedWebView& webView = *shown.webView;
    webView.update(QStringLiteral("<p>0</p>"), false);
    // The first document must be out before the typing starts, so that the counts below begin from
    // a known 1.
    QTRY_COMPARE_WITH_TIMEOUT(webView.documentsServed(), 1, engineTimeoutMs);
    // Five keystrokes in quick succession.
    for (const char* text : {"<p>1</p>", "<p>12</p>", "<p>123</p>", "<p>1234</p>", "<p>12345</p>"})
        webView.update(QString::fromLatin1(text), false);
    // No events have been processed since the last update, so this holds whatever the timing. The
    // five updates then add a single document: 1 becomes 2, not 6.
    EXPECT_EQ(webView.documentsServed(), 1) << "nothing reloads while the user types";
    EXPECT_TRUE(webView.coordinator().isLoadPending());
    QTRY_COMPARE_WITH_TIMEOUT(webView.documentsServed(), 2, engineTimeoutMs);
    ASSERT_TRUE(shown.loaded());
    // The same content again, and then time for any stray reload.
    webView.update(QStringLiteral("<p>12345</p>"), false);
    // Twice the quiet period is long enough for a timer started by the repeated content to have
    // fired, so counts still at 2 mean that it started no load.
    processEventsFor(2 * static_cast<int>(HTMLPreviewPolicy::typingDelay.count()));
    EXPECT_EQ(webView.documentsServed(), 2);
    EXPECT_EQ(webView.coordinator().loads(), 2);
    // This is polled because loaded() may have been satisfied by the first document, with the
    // second one not yet shown.
    QTRY_VERIFY_WITH_TIMEOUT(shown.plainText().contains(QStringLiteral("12345")), engineTimeoutMs);
    // A change of network access reloads without the quiet period.
    webView.update(QStringLiteral("<p>12345</p>"), true);
    // The text is the same as before and only the network flag differs, which must be enough to
    // schedule a load.
    EXPECT_TRUE(webView.coordinator().isLoadPending());
    QTRY_COMPARE_WITH_TIMEOUT(webView.documentsServed(), 3, engineTimeoutMs);
}

TEST(SandboxedWebView, TheTextAnEditReplacesIsFreedOffTheGUIThread) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    ShownView shown(false);
    SandboxedWebViewCoordinator& coordinator = shown.webView->coordinator();
    // Eight megabytes that the coordinator alone holds, as a pasted
    // document is once the editor has made the next keystroke's copy.
    constexpr std::int64_t bytes = std::int64_t(8) << 20;
    // QString keeps two bytes per character, so 4,194,304 characters make the 8 MiB. The string is
    // a temporary, so the test keeps no reference that would hold the memory alive after the next
    // schedule.
    coordinator.schedule(QString(qsizetype(bytes / 2), QLatin1Char('a')), false);
    const auto freed = testing::freedBy([&] { coordinator.schedule(QStringLiteral("<p>b</p>"), false); });
    // The measurement is empty where heap use cannot be read, and then there is nothing to judge.
    if (!freed) GTEST_SKIP() << testing::heapInUseUnknown;
    // The engine's own threads allocate meanwhile: half the text is the bound.
    EXPECT_LT(freed->atOnce, bytes / 2);
    // Both checks share the 4 MiB bound: less than that may go at once, and more than that must
    // have gone later. Text that was never freed would pass the first and fail this one.
    EXPECT_GT(freed->later, bytes / 2);
}

TEST(SandboxedWebView, ALoadOvertakenBeforeItsDocumentIsReadyIsDropped) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    ShownView shown(false);
    SandboxedWebView& webView = *shown.webView;
    webView.coordinator().load(QStringLiteral("<p>older</p>"), false);
    // No events are processed between the two calls, so the second arrives while the first is
    // still being prepared.
    webView.coordinator().load(QStringLiteral("<p>newer</p>"), false);
    QTRY_COMPARE_WITH_TIMEOUT(webView.documentsServed(), 1, engineTimeoutMs);
    ASSERT_TRUE(shown.loaded());
    // Leaves time for the older document to turn up late, which would raise the counts checked
    // next.
    processEventsFor(300);
    EXPECT_EQ(webView.documentsServed(), 1);
    EXPECT_EQ(webView.coordinator().loads(), 1);
    // The generation moves on with both requests, while loads() counts only the one that went
    // through: 2 against 1.
    EXPECT_EQ(webView.coordinator().generation(), 2u);
    EXPECT_TRUE(shown.plainText().contains(QStringLiteral("newer")));
}

TEST(SandboxedWebView, OfflineScriptsFindNoWebRTCInAnyFrame) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    // typeof gives "undefined" for a missing name instead of throwing, so the title is set either
    // way. The script reads the new frame's window at once, so the constructor must already be
    // gone from a frame that has only just been created.
    const QString page = QStringLiteral(
        "<title>-</title><body><script>"
        "const frame = document.createElement('iframe'); document.body.appendChild(frame);"
        "document.title = [typeof RTCPeerConnection, typeof frame.contentWindow.RTCPeerConnection].join();"
        "</script>");
    {
        ShownView offline(true);
        offline.webView->update(page, false);
        ASSERT_TRUE(offline.loaded());
        // The title is reported separately from the end of the load, so it is polled.
        QTRY_COMPARE_WITH_TIMEOUT(offline.webView->page()->title(), QStringLiteral("undefined,undefined"),
                                  engineTimeoutMs);
    }
    ShownView online(true);
    online.webView->update(page, true);
    ASSERT_TRUE(online.loaded());
    // This is the control: the engine does have the constructor in both windows, so "undefined"
    // above comes from the offline mode.
    QTRY_COMPARE_WITH_TIMEOUT(online.webView->page()->title(), QStringLiteral("function,function"), engineTimeoutMs);
}

TEST(SandboxedWebView, ADocumentOverTwoMegabytesShows) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    ShownView shown(false);
    // Each x is one byte in UTF-8, so the page is over 2,200,000 bytes. The marker comes after
    // them, so a document cut short would fail as well.
    const QString page = QStringLiteral("<p>") + QString(2'200'000, u'x') + QStringLiteral("</p><p>end marker</p>");
    shown.webView->update(page, false);
    ASSERT_TRUE(shown.loaded());
    EXPECT_TRUE(shown.plainText().contains(QStringLiteral("end marker")));
}

TEST(SandboxedWebView, OnlyTheCurrentLoadsAddressMayShowInTheMainFrame) {
    TINKERDESK_SKIP_WITHOUT_ENGINE();
    ShownView shown(false);
    SandboxedWebView& webView = *shown.webView;
    webView.update(QStringLiteral("<p>first</p>"), false);
    ASSERT_TRUE(shown.loaded());
    const QUrl first = webView.coordinator().documentAddress();
    // The same text with the other network setting forces a second load, so a new address cannot
    // be put down to new content.
    webView.update(QStringLiteral("<p>first</p>"), true);
    QTRY_COMPARE_WITH_TIMEOUT(webView.documentsServed(), 2, engineTimeoutMs);
    EXPECT_NE(webView.coordinator().documentAddress(), first);
    // The earlier address was valid for its own load, yet it must be refused once a newer load has
    // replaced it.
    EXPECT_FALSE(webView.coordinator().allowsNavigation(HTMLPreviewPolicy::Frame::main,
                                                        HTMLPreviewPolicy::NavigationKind::other, first));
    // Going back or forward is judged by the address too: the current one is allowed even for this
    // kind.
    EXPECT_TRUE(webView.coordinator().allowsNavigation(HTMLPreviewPolicy::Frame::main,
                                                       HTMLPreviewPolicy::NavigationKind::backForward,
                                                       webView.coordinator().documentAddress()));
}

}  // namespace
}  // namespace tinkerdesk
