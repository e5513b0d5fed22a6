#include "Tinkerdesk/QR/QRReaderState.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "../../EventLoopWaits.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/QR/QRReaderText.h"
#include "Tinkerdesk/QR/QRReaderView.h"
#include "Tinkerdesk/QR/QRScreenCapture.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using Status = QRReaderState::Status;
using Image = QRDecoder::PasteboardImage;
constexpr int waitMs = 10000;

// The macro has to expand to a string literal, because it is joined to "/qr/" by literal
// concatenation at compile time.
QString fixture(const char* name) { return QStringLiteral(TINKERDESK_FIXTURES "/qr/") + QLatin1String(name); }
// Only wraps the path. A file that does not exist shows up later as the error of the read, which
// the missing.png step relies on.
Image fixtureImage(const char* name) { return Image::fromFile(fixture(name).toStdString()); }
// The bytes need not be a picture: the gated reader takes them as the name of the request and
// returns them as the payload.
Image bytesImage(const std::string& text) { return Image::fromData(Bytes(text.begin(), text.end())); }

// Classifies the payload with the real classifier, so a card built from this result gets the kind
// and details that its text deserves. The tool is not derived from the payload: it stays empty
// unless the test passes one.
QRReadResult result(int id, const std::string& payload, std::optional<Tool> tool = std::nullopt) {
    QRReadResult r;
    r.code = {id, payload, "QR"};
    r.kind = QRPayload::classify(payload);
    r.details = QRPayload::details(r.kind);
    r.tool = tool;
    return r;
}

// A reader whose requests named "hold…" wait until released; the others end
// at once: "fail…" with an error, anything else with one result of its text.
struct GatedReader {
    // State shared between the test's thread and the reads it holds back. The map remembers
    // releases by request name, so two held requests can be let go separately and in either order.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        std::map<std::string, bool> released;
    };
    // Shared ownership, because each reader function keeps the gate too and may still be running
    // when this object is gone.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();

    QRReaderState::Reader reader() const {
        // A local copy of the pointer for the lambda to capture by value. Capturing the member
        // would capture this, and tie the reader to the lifetime of the GatedReader.
        auto gate = this->gate;
        return [gate](const Image& image) {
            const std::string text(image.data.begin(), image.data.end());
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the same form is used for "fail" below.
            if (text.rfind("hold", 0) == 0) {
                std::unique_lock lock(gate->mutex);
                // The condition is checked before sleeping and after each wake, with the mutex
                // held. A name released before its request gets here therefore passes at once, and
                // a name not yet in the map is inserted as false and waits. A request whose name
                // is never released never ends.
                gate->opened.wait(lock, [&] { return gate->released[text]; });
            }
            QRReadOutcome outcome;
            // A failure carries neither results nor a preview. A released "hold" request takes the
            // other branch and succeeds with its own name as payload.
            if (text.rfind("fail", 0) == 0) outcome.error = "That file isn't an image.";
            else {
                outcome.results.push_back(result(0, text));
                // The pixels are never looked at; the preview only has to exist, so that tests can
                // tell whether the state kept or dropped its image.
                outcome.preview = std::make_shared<const QImage>(QImage(4, 4, QImage::Format_RGB32));
            }
            return outcome;
        };
    }
    void release(const std::string& name) const {
        {
            // The flag is set under the same mutex the waiter uses. Without it, a release could
            // fall between the waiter's check and its sleep, and the wake-up would be lost.
            std::lock_guard lock(gate->mutex);
            gate->released[name] = true;
        }
        // Wakes every waiter, since requests with different names share one condition variable and
        // a single wake-up could reach the wrong one.
        gate->opened.notify_all();
    }
};

// A capture that answers inside the call, with whatever outcome the test put in next. A cancelled
// or refused capture has therefore taken full effect when captureFromScreen returns; only an image
// goes on to a read that must be waited for.
struct FakeCapture final : ScreenCapture {
    bool offered = true;
    ScreenCaptureOutcome next = ScreenCaptureOutcome::cancelled();
    // Counts the captures actually started, which shows whether the state asked at all.
    int calls = 0;
    bool available() const override { return offered; }
    void capture(std::function<void(ScreenCaptureOutcome)> done) override {
        ++calls;
        done(next);
    }
};

// Keeps the order of the results, so comparisons check the reading order as well as the texts.
std::vector<std::string> payloadsOf(const std::vector<QRReadResult>& results) {
    std::vector<std::string> out;
    for (const QRReadResult& r : results) out.push_back(r.code.payload);
    return out;
}

// The count is the total since the spy was made, not the number of new signals: the wait after a
// second decode passes 2. Each turn runs the event loop for up to 50 ms and ends early on a
// signal, so 200 turns give up after about ten seconds and return false.
bool waitPublished(QSignalSpy& spy, int count = 1) {
    for (int i = 0; i < 200 && spy.count() < count; ++i) spy.wait(50);
    return spy.count() >= count;
}

// --- Words

// The type badge's text and symbol are the accent on its own tint: text,
// so at 4.5:1 against the tint in both themes (the accent alone stood at
// 2.1:1 in dark).
TEST(QRKindBadge, ReadsAtTextContrastOnItsTintInBothThemes) {
    // Measures painted pixels and not palette entries, so the check also covers blending and how
    // the text is drawn.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QWidget host;
        // The host must paint its own background, so that the badge is grabbed over the window
        // colour of the theme under test.
        host.setAutoFillBackground(true);
        host.setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), dark));
        auto* badge = new QRKindBadge(QRPayloadKind{QRPayloadKind::WiFi{}}, &host);
        badge->resize(badge->sizeHint());
        // Eight extra pixels, with the badge moved to (4, 4), leave a margin of four on every
        // side.
        host.resize(badge->sizeHint() + QSize(8, 8));
        badge->move(4, 4);
        // Grabs the host's area under the badge and not the badge alone, which brings the
        // background into the picture. The conversion gives plain opaque pixels to compare.
        const QImage image = host.grab(badge->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        // The tint: the commonest colour inside the capsule's middle row.
        std::map<QRgb, int> counts;
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, image.height() / 2)];
        // The entry with the highest count wins. Text and symbol cover fewer pixels of that row
        // than the fill does, which is what makes the commonest colour the tint.
        const QColor tint(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first);
        // A contrast of 1 means two equal colours, the lowest value possible, so it is a neutral
        // start for the maximum.
        double strongest = 1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                strongest = std::max(strongest, ReadableColor::contrast(image.pixelColor(x, y), tint));
        // The strongest pixel is judged because smoothed glyph edges blend into the tint and would
        // pull an average down. One fully inked pixel at 4.5 is enough to pass.
        EXPECT_GE(strongest, 4.5);
    }
}

TEST(QRReaderText, HeaderDetailCountsFromTwoCodes) {
    // One code is left without a count, just as none is; the first number shown is 2.
    const std::pair<std::size_t, std::optional<QString>> cases[] = {
        {0, std::nullopt}, {1, std::nullopt}, {2, QStringLiteral("2 codes")}, {255, QStringLiteral("255 codes")}};
    for (const auto& [count, detail] : cases) EXPECT_EQ(QRText::resultsDetail(count), detail) << count;
}

TEST(QRReaderText, TheBodyFollowsTheStatusAndWhetherResultsExist) {
    using B = QRText::Body;
    struct Case {
        Status status;
        bool results;
        B body;
    };
    // Permission and error win even when older results exist. Otherwise results are shown if there
    // are any, and only without them does the status matter: idle and working wait, while done
    // says that no code was found.
    const Case cases[] = {
        {Status::idle(), false, B::waiting},          {Status::idle(), true, B::results},
        {Status::working(), false, B::waiting},       {Status::working(), true, B::results},
        {Status::done(), false, B::noCode},           {Status::done(), true, B::results},
        {Status::needsPermission(), true, B::permission}, {Status::needsPermission(), false, B::permission},
        {Status::failed("x"), true, B::error},         {Status::failed("x"), false, B::error},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QRText::body(c.status, c.results), c.body) << int(c.status.kind) << " " << c.results;
}

TEST(QRReaderText, CardActionsDependOnTheKind) {
    struct Case {
        const char* payload;
        std::optional<QString> password;
        std::optional<QString> link;
        bool concealed;
    };
    // An empty P field counts as no password, like a missing one. Concealment goes with the
    // password: only the first row has one, and only that payload is hidden.
    const Case cases[] = {
        {"WIFI:T:WPA;S:Home;P:hunter22;;", QStringLiteral("hunter22"), std::nullopt, true},
        {"WIFI:T:nopass;S:Cafe;P:;;", std::nullopt, std::nullopt, false},
        {"WIFI:S:Open;;", std::nullopt, std::nullopt, false},
        {"https://example.com/a?b=c", std::nullopt, QStringLiteral("https://example.com/a?b=c"), false},
        {"just words", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const QRReadResult r = result(0, c.payload);
        EXPECT_EQ(QRText::wifiPassword(r.kind), c.password) << c.payload;
        EXPECT_EQ(QRText::link(r.kind), c.link) << c.payload;
        EXPECT_EQ(QRText::concealsPayload(r), c.concealed) << c.payload;
    }
    EXPECT_EQ(QRText::openInToolTitle(Tool::json), QStringLiteral("Open in JSON Formatter"));
    // Without a suggested tool there is no title, so a caller has to handle the empty case.
    EXPECT_EQ(QRText::openInToolTitle(std::nullopt), std::nullopt);
    EXPECT_EQ(QRText::badgeAccessibleName(result(0, "https://example.com").kind), QStringLiteral("Detected as URL"));
}

TEST(QRReaderText, PayloadsShowAtMostEightLines) {
    const auto same = [](const QString& line) { return line; };
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("one line"), QStringLiteral("one line")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\nb")},
        {QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8")},
        {QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\u2026")},
    };
    for (const auto& [payload, shown] : cases) EXPECT_EQ(QRText::payloadLines(payload, 8, same), shown);
    // The last argument shortens each line on its own: "abcdef" becomes "abc", while "xy" is
    // already short enough.
    EXPECT_EQ(QRText::payloadLines(QStringLiteral("abcdef\nxy"), 8, [](const QString& l) { return l.left(3); }),
              QStringLiteral("abc\nxy"));
}

TEST(QRReaderText, EverySymbolTheReaderDrawsIsInTheKitsTable) {
    std::vector<QString> symbols = {QRText::pasteSymbol,     QRText::openSymbol,   QRText::captureSymbol,
                                    QRText::imageHintSymbol, QRText::waitingSymbol, QRText::noCodeSymbol,
                                    QRText::permissionSymbol};
    // The payloads are chosen to reach different branches of the classifier, so the symbol of each
    // resulting kind is looked up. A new kind needs a payload here to be covered.
    for (const char* payload : {"https://example.com", "WIFI:S:x;;", "BEGIN:VCARD\nFN:A\nEND:VCARD", "mailto:a@b.c",
                                "SMSTO:123:hi", "tel:123", "geo:1,2", "BEGIN:VEVENT\nEND:VEVENT", "words"})
        symbols.push_back(QString::fromUtf8(QRPayload::classify(payload).symbol().data()));
    for (const QString& symbol : symbols) EXPECT_TRUE(vantrell::VantrellSymbols::has(symbol)) << symbol.toStdString();
}

// --- The state

TEST(QRReaderState, ReadsCodesWithTheirKindsToolsAndASmallPreview) {
    // Calls the read directly, without a state or a background request, so the outcome can be
    // checked at once.
    const QRReadOutcome outcome = QRReaderState::read(fixtureImage("url-wifi-text.png"));
    ASSERT_FALSE(outcome.error) << *outcome.error;
    ASSERT_EQ(outcome.results.size(), 3u);
    EXPECT_EQ(outcome.results[0].kind.label(), "URL");
    EXPECT_EQ(outcome.results[1].kind.label(), "Wi-Fi");
    EXPECT_EQ(outcome.results[2].kind.label(), "Text");
    EXPECT_FALSE(outcome.results[1].details.empty());
    ASSERT_TRUE(outcome.preview);
    // The longer side is bounded, so tall and wide pictures are limited alike.
    EXPECT_LE(std::max(outcome.preview->width(), outcome.preview->height()), QRReaderState::previewPixelSize);

    const QRReadOutcome bomb = QRReaderState::read(fixtureImage("bomb.png"));
    ASSERT_TRUE(bomb.error);
    // Compares only the beginning of the message, so wording that follows it may change freely.
    EXPECT_EQ(bomb.error->rfind("The image couldn't be read: The image is too large to open", 0), 0u) << *bomb.error;
    EXPECT_FALSE(bomb.preview);
}

// Covers both ways a running request becomes outdated: a newer decode replaces it, or clear drops
// it. In each case the outcome still arrives but must not be published.
TEST(QRReaderState, TheNewestRequestWinsAndClearingDiscardsARunningOne) {
    GatedReader gated;
    QRReaderState state(gated.reader());
    QSignalSpy published(&state, &QRReaderState::published);
    // This request stays blocked while the next one is made, so the two overlap for certain and
    // not by luck of timing.
    state.decode(bytesImage("hold-first"));
    EXPECT_EQ(state.status(), Status::working());
    EXPECT_EQ(state.mode(), QRReaderState::Mode::read);
    state.decode(bytesImage("second"));
    ASSERT_TRUE(waitPublished(published));
    EXPECT_EQ(payloadsOf(state.results()), (std::vector<std::string>{"second"}));
    gated.release("hold-first");
    // Lets the released read end and its outcome come back before the count is checked. Checking
    // straight after the release would pass even if the late outcome were about to be published.
    finishBackgroundWork();
    EXPECT_EQ(published.count(), 1) << "the first request ended later and was discarded";
    EXPECT_EQ(payloadsOf(state.results()), (std::vector<std::string>{"second"}));
    EXPECT_EQ(state.status(), Status::done());

    state.decode(bytesImage("hold-third"));
    // Clearing has to come before the release, while the read is still held; its effect is visible
    // at once, without a signal.
    state.clear();
    EXPECT_EQ(state.status(), Status::idle());
    EXPECT_TRUE(state.results().empty());
    EXPECT_FALSE(state.image());
    gated.release("hold-third");
    finishBackgroundWork();
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(state.status(), Status::idle());
}

// The old results and image stay through the working phase and go only when the failure is
// published, so the screen does not flicker to empty between two requests.
TEST(QRReaderState, AFailedRequestEmptiesTheResultsAndRemovesThePreview) {
    GatedReader gated;
    QRReaderState state(gated.reader());
    QSignalSpy published(&state, &QRReaderState::published);
    state.decode(bytesImage("first"));
    ASSERT_TRUE(waitPublished(published));
    ASSERT_TRUE(state.image());
    state.decode(bytesImage("fail"));
    EXPECT_TRUE(state.image()) << "the old image stays while working";
    EXPECT_EQ(state.results().size(), 1u);
    // The first success already counted as one signal, so the failure is the second.
    ASSERT_TRUE(waitPublished(published, 2));
    EXPECT_EQ(state.status(), Status::failed(QStringLiteral("That file isn't an image.")));
    EXPECT_TRUE(state.results().empty());
    EXPECT_FALSE(state.image());
}

TEST(QRReaderState, APasteWithoutAnImageKeepsEverythingButTheStatus) {
    GatedReader gated;
    QRReaderState state(gated.reader());
    QSignalSpy published(&state, &QRReaderState::published);
    state.decode(bytesImage("kept"));
    ASSERT_TRUE(waitPublished(published));
    // Leaves read mode on purpose, so that the switch back made by the paste can be seen.
    state.setMode(QRReaderState::Mode::generate);
    // The generation must stay the same across the paste: a clipboard without an image starts no
    // request, and so must not outdate one that is running. The last part of this test depends on
    // that.
    const qint64 generation = state.generation();
    QMimeData text;
    text.setText(QStringLiteral("not a picture"));
    state.paste(&text);
    EXPECT_EQ(state.mode(), QRReaderState::Mode::read);
    EXPECT_EQ(state.status(),
              Status::failed(QStringLiteral(
                  "The clipboard has no image. Copy a screenshot of the code (Print Screen), then paste.")));
    EXPECT_EQ(state.generation(), generation);
    EXPECT_EQ(payloadsOf(state.results()), (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(state.image());

    // A request still running may replace that message with its outcome.
    state.decode(bytesImage("hold-late"));
    state.paste(&text);
    gated.release("hold-late");
    ASSERT_TRUE(waitPublished(published, 2));
    EXPECT_EQ(state.status(), Status::done());
}

// Goes through the capture outcomes on one state, in an order that lets each step show its change:
// the state starts in generate mode, a cancelled capture leaves it there, and a refused one
// switches it to read.
TEST(QRReaderState, CaptureOutcomes) {
    GatedReader gated;
    QRReaderState state(gated.reader());
    auto capture = std::make_shared<FakeCapture>();
    state.setScreenCapture(capture);
    QSignalSpy published(&state, &QRReaderState::published);

    capture->next = ScreenCaptureOutcome::cancelled();
    state.captureFromScreen();
    EXPECT_EQ(state.status(), Status::idle());
    EXPECT_EQ(state.mode(), QRReaderState::Mode::generate) << "a cancelled capture changes nothing";

    capture->next = ScreenCaptureOutcome::needsPermission();
    state.captureFromScreen();
    EXPECT_EQ(state.status(), Status::needsPermission());
    EXPECT_EQ(state.mode(), QRReaderState::Mode::read);

    // The gated reader returns these bytes as the payload "region", which proves that the captured
    // image was passed on to a decode.
    capture->next = ScreenCaptureOutcome::image(Bytes{'r', 'e', 'g', 'i', 'o', 'n'});
    state.captureFromScreen();
    ASSERT_TRUE(waitPublished(published));
    EXPECT_EQ(payloadsOf(state.results()), (std::vector<std::string>{"region"}));

    capture->offered = false;
    state.captureFromScreen();
    // Three captures were started above; the fourth request finds none offered and must not raise
    // the count.
    EXPECT_EQ(capture->calls, 3) << "no capture is started where none is offered";
    EXPECT_FALSE(state.canCaptureFromScreen());
}

// --- The screen

struct ReaderFixture {
    // The order of these members matters. The state is built from the gated reader, and the view,
    // which works on the state, is declared last so that it is destroyed first.
    GatedReader gated;
    QRReaderState state{gated.reader()};
    std::shared_ptr<FakeCapture> capture = std::make_shared<FakeCapture>();
    std::unique_ptr<QRReaderView> view;
    ReaderFixture() {
        // The capture is set before the view is built, so the view starts with a capture on offer
        // and its button enabled.
        state.setScreenCapture(capture);
        view = std::make_unique<QRReaderView>(state, nullptr);
    }
};

TEST(QRReaderView, StartsWithTheHintsAndItsToolbar) {
    ReaderFixture f;
    QRReaderView& view = *f.view;
    EXPECT_EQ(view.pasteButton()->title(), QStringLiteral("Paste Image"));
    EXPECT_EQ(view.pasteButton()->toolTip(), QStringLiteral("Decode the image on the clipboard (Ctrl+V)"));
    EXPECT_EQ(view.openButton()->title(), QStringLiteral("Open Image\u2026"));
    EXPECT_EQ(view.captureButton()->title(), QStringLiteral("Capture from Screen\u2026"));
    EXPECT_EQ(view.captureButton()->toolTip(), QStringLiteral("Drag over a code anywhere on screen"));
    EXPECT_TRUE(view.captureButton()->isEnabled());
    EXPECT_FALSE(view.clearButton()->isEnabled());
    EXPECT_EQ(view.imagePane()->hint()->text(), QStringLiteral("Paste, drop or capture an image of a code"));
    EXPECT_EQ(view.body()->currentWidget(), view.waitingHint());
    EXPECT_EQ(view.resultsHeader()->title(), QStringLiteral("Decoded"));
    EXPECT_FALSE(view.resultsHeader()->detail());

    f.capture->offered = false;
    // The fake's flag is a plain field that announces nothing. Handing the same capture over again
    // is what makes the view ask anew whether one is offered.
    f.state.setScreenCapture(f.capture);
    EXPECT_FALSE(view.captureButton()->isEnabled());
    EXPECT_EQ(view.captureButton()->toolTip(),
              QStringLiteral("Screen capture needs the desktop's screenshot portal or an X11 session."));
}

TEST(QRReaderView, CardsFollowTheReadingOrderWithTheirActions) {
    ReaderFixture f;
    // The fixture contributes only its fake capture here; its own state would return the file's
    // bytes as text and decode nothing.
    QRReaderState state;  // the real reader over the fixture
    state.setScreenCapture(f.capture);
    QRReaderView view(state, nullptr);
    QSignalSpy published(&state, &QRReaderState::published);
    state.decode(fixtureImage("url-wifi-text.png"));
    ASSERT_TRUE(waitPublished(published));
    EXPECT_EQ(view.resultsHeader()->detail(), std::optional<QString>(QStringLiteral("3 codes")));
    EXPECT_EQ(view.body()->currentWidget(), view.resultScroll());
    ASSERT_EQ(view.cards().size(), 3u);
    // These references are used only before the next decode, which replaces the three cards with
    // one.
    const QRResultCard& link = *view.cards()[0];
    const QRResultCard& wifi = *view.cards()[1];
    const QRResultCard& text = *view.cards()[2];
    EXPECT_EQ(link.badge()->text(), QStringLiteral("URL"));
    EXPECT_EQ(link.badge()->accessibleName(), QStringLiteral("Detected as URL"));
    EXPECT_EQ(link.symbologyLabel()->text(), QStringLiteral("QR"));
    for (const QRResultCard* card : view.cards()) EXPECT_EQ(card->copyButton()->text(), QStringLiteral("Copy"));
    // A card without an action has no button for it at all, so the accessors return null and
    // callers must check.
    EXPECT_NE(link.openLinkButton(), nullptr);
    EXPECT_EQ(link.copyPasswordButton(), nullptr);
    EXPECT_NE(wifi.copyPasswordButton(), nullptr);
    EXPECT_EQ(wifi.openLinkButton(), nullptr);
    EXPECT_FALSE(wifi.detailRows().empty());
    EXPECT_EQ(text.payloadLabel()->text(), QStringLiteral("Plain words in a code"));
    EXPECT_EQ(text.openInToolButton(), nullptr) << "plain words suggest no tool";
    EXPECT_EQ(text.copyPasswordButton(), nullptr);
    EXPECT_TRUE(view.clearButton()->isEnabled());

    state.decode(fixtureImage("level-L.png"));
    ASSERT_TRUE(waitPublished(published, 2));
    EXPECT_FALSE(view.resultsHeader()->detail()) << "one code has no count";
    EXPECT_EQ(view.cards().size(), 1u);

    // A readable picture without a code is a success with no results. It leads to the hint and not
    // to the error label.
    state.decode(fixtureImage("one-pixel.png"));
    ASSERT_TRUE(waitPublished(published, 3));
    EXPECT_EQ(view.body()->currentWidget(), view.noCodeHint());
    EXPECT_EQ(view.noCodeHint()->text(), QStringLiteral("No code found in this image"));

    state.decode(Image::fromFile(fixture("missing.png").toStdString()));
    ASSERT_TRUE(waitPublished(published, 4));
    EXPECT_TRUE(view.errorLabel()->message().startsWith(QStringLiteral("The image couldn't be read: ")));
    EXPECT_FALSE(view.clearButton()->isEnabled()) << "the preview went with the error";
    view.resize(1100, 700);
    view.show();
    // Applies pending layout requests now, because the widths compared next are only right after
    // layout has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Multiplies before dividing, so whole-number rounding costs less than one pixel.
    EXPECT_GE(view.errorLabel()->width(), view.body()->width() * 9 / 10) << "the message wraps in the pane's width";
}

TEST(QRReaderView, LinksOpenOnlyAfterConfirmation) {
    std::vector<QUrl> opened;
    auto saved = QRResultCard::linkOpener();
    // The opener is shared by all cards. It is replaced here so that no browser starts, and the
    // copy saved above is put back at the end for later tests.
    QRResultCard::linkOpener() = [&](const QUrl& url) { opened.push_back(url); };
    QRResultCard card(result(0, "https://example.com/x"), {});
    // Cancel comes first because the list of opened links is never emptied: it must still be empty
    // after the first box and hold one link after the second.
    for (const auto& [button, expected] : {std::pair{QStringLiteral("Cancel"), 0u}, {QStringLiteral("Open"), 1u}}) {
        QMessageBox* box = card.confirmOpen(QUrl(QStringLiteral("https://example.com/x")));
        EXPECT_EQ(box->text(), QStringLiteral("Open this link in your browser?"));
        EXPECT_EQ(box->informativeText(), QStringLiteral("https://example.com/x"));
        ASSERT_EQ(box->buttons().size(), 2);
        // Finds the button by its text and so does not depend on the order in which the box lists
        // its buttons.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) b->click();
        // Runs whatever the click left queued before the opened links are counted.
        deliverPostedEvents();
        EXPECT_EQ(opened.size(), expected) << button.toStdString();
    }
    QRResultCard::linkOpener() = saved;
}

TEST(QRReaderView, OpenInToolHandsOverThePayload) {
    std::optional<std::pair<Tool, QString>> asked;
    // The tool is passed in by hand, since the helper suggests none; without it the card would
    // have no such button.
    QRResultCard card(result(0, "{\"a\":1}", Tool::json),
                      [&](Tool tool, const QString& payload) { asked = {tool, payload}; });
    ASSERT_NE(card.openInToolButton(), nullptr);
    card.openInToolButton()->click();
    EXPECT_EQ(asked, (std::pair{Tool::json, QStringLiteral("{\"a\":1}")}));
}

TEST(QRReaderView, DropsTakeTheFirstFileOrImageDataAndIgnoreWebLinks) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.png"))});
    // Two files are dropped and only the first is taken.
    EXPECT_EQ(QRImagePane::droppedImage(files), Image::fromFile("/tmp/a.png"));
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://example.com/code.png"))});
    // A web address gives no image even though its name ends in .png; only local files count, and
    // nothing is fetched.
    EXPECT_EQ(QRImagePane::droppedImage(link), std::nullopt);
    QMimeData data;
    data.setData(QStringLiteral("image/png"), QByteArray("png"));
    // The bytes are handed on exactly as they came. They are not a valid picture, and finding that
    // out is left to the read.
    EXPECT_EQ(QRImagePane::droppedImage(data), Image::fromData(Bytes{'p', 'n', 'g'}));
}

TEST(QRReaderView, CardsAreBuiltAsTheyScrollIntoView) {
    ReaderFixture f;
    QRReaderView& view = *f.view;
    view.resize(900, 560);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    // Many results at once, as an image of many codes gives.
    QRReaderState::Reader many = [](const Image&) {
        QRReadOutcome outcome;
        // Fills the outcome to the decoder's limit. The checks below write that limit out as 255,
        // so a change to it must be made there too; the identifiers run from 0 to 254.
        for (int i = 0; i < BarcodeReader::maxSymbols; ++i) outcome.results.push_back(result(i, "code " + std::to_string(i)));
        return outcome;
    };
    QRReaderState state(many);
    state.setScreenCapture(f.capture);
    QRReaderView lazy(state, nullptr);
    lazy.resize(900, 560);
    lazy.show();
    ASSERT_TRUE(waitUntilShown(&lazy));
    QSignalSpy published(&state, &QRReaderState::published);
    state.decode(bytesImage("x"));
    ASSERT_TRUE(waitPublished(published));
    // The first cards are built by queued work after the outcome is published, so it has to run
    // before they are counted.
    deliverPostedEvents();
    const std::size_t first = lazy.cards().size();
    EXPECT_GT(first, 0u);
    // Fewer cards than results is the point of the test: building them all at once would reach 255
    // here.
    EXPECT_LT(first, 255u);
    // Each jump to the bottom lets more cards be built, which moves the bottom further down, so
    // the maximum is read again every turn. The limit of 400 turns ends the loop if no more cards
    // appear.
    for (int i = 0; i < 400 && lazy.cards().size() < 255; ++i) {
        QScrollBar* bar = lazy.resultScroll()->verticalScrollBar();
        bar->setValue(bar->maximum());
        deliverPostedEvents();
    }
    EXPECT_EQ(lazy.cards().size(), 255u);
    EXPECT_EQ(lazy.cards().back()->result().code.payload, "code 254");
}

TEST(QRReaderView, TheFocusedReaderTakesCtrlVAndTheEditMenusPasteStaysOff) {
    ReaderFixture f;
    EditorEditCommands edit;
    QRReaderView& view = *f.view;
    view.resize(900, 560);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    view.activateWindow();
    // Keyboard focus and shortcuts work only in the active window, so the key press below depends
    // on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    deliverPostedEvents();
    // With text on the clipboard a text field could paste, so a disabled action can only be due to
    // the kind of widget that has the focus.
    QApplication::clipboard()->setText(QStringLiteral("text on the clipboard"));
    edit.refresh();
    EXPECT_FALSE(edit.pasteAction()->isEnabled()) << "the reader is no text widget";
    EXPECT_TRUE(view.pasteShortcut()->isEnabled());

    // Created with new because the clipboard takes ownership; the test must not delete it.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), QByteArray("from-clipboard"));
    QApplication::clipboard()->setMimeData(mime);
    QSignalSpy published(&f.state, &QRReaderState::published);
    // Goes through the real key press and the shortcut, not through a call to paste, so the whole
    // route from keyboard to decode is covered.
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitPublished(published));
    EXPECT_EQ(payloadsOf(f.state.results()), (std::vector<std::string>{"from-clipboard"}));
    // The clipboard belongs to the whole application, so it is emptied to keep this image out of
    // later tests.
    QApplication::clipboard()->clear();
}

TEST(QRReaderView, Snapshots) {
    auto capture = std::make_shared<FakeCapture>();
    QRReaderState state;
    state.setScreenCapture(capture);
    QRReaderView view(state, nullptr);
    QSignalSpy published(&state, &QRReaderState::published);
    state.decode(fixtureImage("url-wifi-text.png"));
    ASSERT_TRUE(waitPublished(published));
    testing::snapshotBoth(&view, QStringLiteral("qr-reader-cards"));

    QImage blank(480, 320, QImage::Format_RGB32);
    // One flat colour is a valid picture that cannot hold a code, which leads to the no-code pane.
    blank.fill(QColor(214, 220, 228));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(blank.save(&buffer, "PNG"));
    state.decode(Image::fromData(Bytes(png.begin(), png.end())));
    ASSERT_TRUE(waitPublished(published, 2));
    testing::snapshotBoth(&view, QStringLiteral("qr-reader-no-code"));

    // Removes the blank picture from the state, so that the permission snapshot is taken without
    // it.
    state.clear();
    capture->next = ScreenCaptureOutcome::needsPermission();
    // The fake answers within the call, so the pane can be checked without waiting for a signal.
    state.captureFromScreen();
    ASSERT_EQ(view.body()->currentWidget(), view.permissionState());
    EXPECT_EQ(view.permissionState()->title(), QStringLiteral("Allow screenshots to capture"));
    EXPECT_EQ(view.permissionState()->hint(), std::optional<QString>(QStringLiteral("Paste and drop work without it.")));
    EXPECT_EQ(view.permissionState()->action(), nullptr);
    testing::snapshotBoth(&view, QStringLiteral("qr-reader-permission"));
}

}  // namespace
}  // namespace tinkerdesk
