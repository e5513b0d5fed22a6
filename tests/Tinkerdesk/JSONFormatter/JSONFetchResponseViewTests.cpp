/*
 * Checks the view that displays a received response: status row, header list, body and redirect
 * row. Each test builds responses with the received() helper, hands them to a shown view through
 * setReceived() and reads the child widgets back. The view holds no decisions of its own about
 * headers or redirects: its buttons emit signals, and the header list opens when setShowHeaders()
 * is called. Several tests pass one response after another to the same view, so leftovers from an
 * earlier response would show up as failures.
 */
#include "Tinkerdesk/JSONFormatter/JSONFetchResponseView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTextDocumentFragment>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchModel.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

// The result is shared and const, the form setReceived() takes. The URL is the base for relative
// redirects, and the elapsed 0.25 seconds appear as "250 ms" in the timing label.
std::shared_ptr<const JSONFetchReceived> received(int status, std::string body,
                                                   std::vector<HeaderPair> headers = {}) {
    HTTPFetchResponse response;
    response.status = status;
    response.headers = std::move(headers);
    response.body = std::move(body);
    response.elapsed = 0.25;
    response.url = *URL::parse("https://api.example.com/v1/items");
    return std::make_shared<const JSONFetchReceived>(JSONFetchReceived::make(std::move(response)));
}

// Shows the view at once, because isVisible() is false for the children of a window that has not
// been shown, and the tests rely on it.
struct View {
    JSONFetchResponseView view;
    View() {
        view.resize(560, 320);
        view.show();
    }
    // Gives an empty string when the placeholder is not an empty-state view, so a wrong widget
    // fails the text comparison instead of crashing the test.
    QString placeholderMessage() const {
        auto* state = qobject_cast<JSONEmptyStateView*>(view.bodyPlaceholder());
        return state ? state->message() : QString();
    }
};

struct DotCase {
    int status;
    // A function rather than a colour, since the right shade depends on whether the view turns out
    // to be dark at run time.
    QColor (*expected)(bool dark);
    const char* statusLine;  // nothing: not checked
};

TEST(JSONFetchResponseView, TheStatusRowColoursTheDotByStatusAndShowsTimingAndSize) {
    const std::vector<DotCase> cases = {
        {200, ChromeStyle::systemGreen, "200 OK"},
        {304, ChromeStyle::systemOrange, "304 Not Modified"},
        {404, ChromeStyle::systemRed, "404 Not Found"},
        {101, ChromeStyle::systemRed, nullptr},
    };
    View v;
    // Read from the view itself, so the expected colours follow the theme that the view is drawn
    // in.
    const bool dark = vantrell::VantrellEnvironment::isDark(&v.view);
    for (const DotCase& c : cases) {
        SCOPED_TRACE(c.status);
        v.view.setReceived(received(c.status, "{}", {{"Content-Type", "application/json"}}));
        EXPECT_EQ(v.view.dotColor(), c.expected(dark));
        if (c.statusLine) {
            EXPECT_EQ(v.view.statusLabel()->text(), QString::fromUtf8(c.statusLine));
        }
        EXPECT_EQ(v.view.timingLabel()->text(), QStringLiteral("250 ms \u00B7 2 bytes"));
    }
}

TEST(JSONFetchResponseView, HeadersAreListedOnDemandExactlyAsReceived) {
    View v;
    // The spy shows that a click on the button is passed on as a request.
    QSignalSpy toggles(&v.view, &JSONFetchResponseView::toggleHeadersRequested);
    v.view.setReceived(received(200, "{}",
                                {{"Content-Type", "application/json"},
                                 {"Set-Cookie", "session=<abc>&x=1"},
                                 {"X-Note", "  two  spaces"}}));
    EXPECT_EQ(v.view.headersButton()->title(), QStringLiteral("Headers (3)"));
    EXPECT_EQ(v.view.headersButton()->symbol(), QStringLiteral("chevron.right"));
    EXPECT_EQ(v.view.headersButton()->toolTip(), QStringLiteral("Show response headers"));
    EXPECT_FALSE(v.view.headersBox()->isVisible());

    v.view.headersButton()->click();
    EXPECT_EQ(toggles.count(), 1);
    // The sheet owns the switch; the view shows what it is told.
    EXPECT_FALSE(v.view.headersBox()->isVisible());
    v.view.setShowHeaders(true);
    EXPECT_TRUE(v.view.headersBox()->isVisible());
    EXPECT_EQ(v.view.headersButton()->symbol(), QStringLiteral("chevron.down"));
    EXPECT_EQ(v.view.headersButton()->toolTip(), QStringLiteral("Hide response headers"));
    EXPECT_LE(v.view.headersBox()->height(), JSONFetchResponseView::headersMaximumHeight);

    // Markup in a value is text, and its spaces stay.
    const QString shown = QTextDocumentFragment::fromHtml(v.view.headersText()->text()).toPlainText();
    // The label holds HTML, so its text is parsed back before comparing. Unescaped, the part in
    // angle brackets would be taken for a tag and disappear.
    EXPECT_TRUE(shown.contains(QStringLiteral("Set-Cookie: session=<abc>&x=1"))) << shown.toStdString();
    // Three spaces follow the colon: one belongs to the separator and two begin the value. Plain
    // HTML would fold them into one.
    EXPECT_TRUE(shown.contains(QStringLiteral("X-Note:   two  spaces"))) << shown.toStdString();
    EXPECT_TRUE(shown.indexOf(QStringLiteral("Content-Type")) < shown.indexOf(QStringLiteral("X-Note")));
}

TEST(JSONFetchResponseView, TheBodyIsAReadOnlyPreviewOrAPlaceholder) {
    struct BodyCase {
        const char* name;
        std::shared_ptr<const JSONFetchReceived> value;
        bool editor;
        SyntaxLanguage language;
        QString shown;  // the editor's text or the placeholder's message
    };
    const std::vector<BodyCase> cases = {
        {"JSON is pretty-printed and highlighted", received(200, "[1,2]", {{"Content-Type", "application/json"}}),
         true, SyntaxLanguage::json, QStringLiteral("[\n  1,\n  2\n]")},
        {"text is shown as it came", received(200, "plain words", {{"Content-Type", "text/plain"}}), true,
         SyntaxLanguage::plain, QStringLiteral("plain words")},
        {"an empty 204", received(204, ""), false, SyntaxLanguage::plain, QStringLiteral("Empty response body")},
        {"an image", received(200, std::string(1'500'000, '\xFF'), {{"Content-Type", "image/png"}}), false,
         SyntaxLanguage::plain, QStringLiteral("Binary response (1.5 MB)")},
    };
    // The same view goes from editor to placeholder through the cases, so each response must also
    // undo the body shown before it.
    View v;
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        v.view.setReceived(c.value);
        // Stops the test on a mismatch, because the lines below read the widget that this answer
        // promises.
        ASSERT_EQ(v.view.showsBodyEditor(), c.editor);
        if (c.editor) {
            EXPECT_FALSE(v.view.bodyEditor()->config().isEditable);
            EXPECT_EQ(v.view.bodyEditor()->config().language, c.language);
            EXPECT_EQ(v.view.bodyEditor()->config().axLabel, QStringLiteral("Response body"));
            EXPECT_EQ(v.view.bodyEditor()->syncedText(), c.shown);
        } else {
            EXPECT_EQ(v.placeholderMessage(), c.shown);
        }
    }
    // The image still lists its headers.
    EXPECT_EQ(v.view.headersButton()->title(), QStringLiteral("Headers (1)"));
}

TEST(JSONFetchResponseView, CopyTakesTheWholeTextEvenWhenThePreviewIsCut) {
    View v;
    const std::string body(250'000, 'a');
    v.view.setReceived(received(200, body, {{"Content-Type", "text/plain"}}));
    // QString counts UTF-16 units, so the line feed and the ellipsis add 2 here, not the 4 bytes
    // they take in UTF-8.
    EXPECT_EQ(v.view.bodyEditor()->syncedText().size(),
              static_cast<qsizetype>(JSONFetchReceived::previewCharacterLimit) + 2);
    EXPECT_TRUE(v.view.bodyEditor()->syncedText().endsWith(QStringLiteral("\n\u2026")));
    EXPECT_EQ(v.view.copyButton()->axName(), QStringLiteral("response body"));
    // Copying takes the full 250,000 characters from the response, not the shortened text in the
    // editor.
    v.view.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text().size(), 250'000);

    // Nothing to copy from an empty body.
    v.view.setReceived(received(204, ""));
    EXPECT_TRUE(v.view.copyButton()->copyText().isEmpty());
    // The button was enabled for the previous response, so it has to be switched off again when
    // the new body is empty.
    EXPECT_FALSE(v.view.copyButton()->isEnabled());
}

TEST(JSONFetchResponseView, ARedirectOffersFollowToItsAbsoluteTarget) {
    View v;
    QSignalSpy follows(&v.view, &JSONFetchResponseView::followRequested);
    v.view.setReceived(received(301, "", {{"Location", "/v2/items?page=2"}}));
    ASSERT_TRUE(v.view.redirectRow()->isVisible());
    JSONFetchElidedLabel* label = v.view.redirectLabel();
    // fullText() keeps the whole sentence whatever the width, while text() is what is drawn and
    // may be shortened.
    EXPECT_EQ(label->fullText(), QStringLiteral("Redirects to https://api.example.com/v2/items?page=2"));
    // The tooltip gives the target alone, without the leading words, so the address can be read
    // whole when the label is cut.
    EXPECT_EQ(label->toolTip(), QStringLiteral("https://api.example.com/v2/items?page=2"));
    EXPECT_EQ(v.view.followButton()->toolTip(), QStringLiteral("Send a GET request to api.example.com"));
    v.view.followButton()->click();
    EXPECT_EQ(follows.count(), 1);

    // Too narrow for the whole target: the middle gives way, the ends stay.
    v.view.resize(260, 320);
    // Lets the pending resize and layout work run, so that the label has shortened its text before
    // it is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(label->text().contains(QStringLiteral("\u2026")));
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Redi")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("=2")));

    // A 3xx without a Location, and a 200, offer nothing to follow.
    v.view.setReceived(received(304, ""));
    // The row was visible for the 301 before, so this also shows that a new response takes it away
    // again.
    EXPECT_FALSE(v.view.redirectRow()->isVisible());
    v.view.setReceived(received(200, "{}"));
    EXPECT_FALSE(v.view.redirectRow()->isVisible());
}

}  // namespace
}  // namespace tinkerdesk
