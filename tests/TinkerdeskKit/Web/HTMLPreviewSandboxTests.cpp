/*
 * Checks the rule list and policy text used for previews, and where the policy head is inserted:
 * right after a leading doctype, or at the very start when there is none.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Web/HTMLPreviewSandbox.h"

using namespace tinkerdesk;
using namespace tinkerdesk::HTMLPreviewSandbox;

namespace {

// Written out in full rather than built from the tested constants, so a change to the policy shows
// up as a mismatch.
const std::string head =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data: blob:; media-src data: "
    "blob:; font-src data:; style-src 'unsafe-inline' data:; script-src 'unsafe-inline'\"><meta "
    "http-equiv=\"x-dns-prefetch-control\" content=\"off\">";

}  // namespace

TEST(HTMLPreviewSandbox, Constants) {
    EXPECT_EQ(ruleListIdentifier.size(), 42u);
    EXPECT_EQ(blockRemoteRuleList.size(), 294u);
    // Order matters: the first rule blocks everything, and the later ones lift that for about:,
    // data: and blob:, since they cancel only rules ahead of them.
    EXPECT_EQ(blockRemoteRuleList,
              R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}},{"trigger":{"url-filter":"^about:"},)"
              R"("action":{"type":"ignore-previous-rules"}},{"trigger":{"url-filter":"^data:"},"action":{"type":)"
              R"("ignore-previous-rules"}},{"trigger":{"url-filter":"^blob:"},"action":{"type":"ignore-previous-rules"}}])");
    EXPECT_EQ(contentSecurityPolicy.size(), 139u);
    EXPECT_EQ(head.size(), 249u);
    EXPECT_EQ(offlineHead, head);
}

TEST(HTMLPreviewSandbox, OfflineDocument) {
    // The doctype ends at the first ">", even one inside quotes, and an unclosed doctype counts as
    // none. White space may come before it, but a byte order mark may not. A ">" followed by a
    // combining mark is not taken as the end.
    const std::pair<std::string, std::string> cases[] = {
        {"", head},
        {"<p>x</p>", head + "<p>x</p>"},
        {"\n<!DOCTYPE html>\n<p>", "\n<!DOCTYPE html>" + head + "\n<p>"},
        {"<!DoCtYpE html>", "<!DoCtYpE html>" + head},
        {"<!DOCTYPEhtml>x", "<!DOCTYPEhtml>" + head + "x"},
        {"<!doctype html", head + "<!doctype html"},
        {"<!DOC", head + "<!DOC"},
        {"<html><head>", head + "<html><head>"},
        {"\xEF\xBB\xBF<!DOCTYPE html>", head + "\xEF\xBB\xBF<!DOCTYPE html>"},
        {" \t\u2028\u00A0<!doctype html \"a>b\">", " \t\u2028\u00A0<!doctype html \"a>" + head + "b\">"},
        {"<!doctype x\u0301>y>", "<!doctype x\u0301>" + head + "y>"},
        {"<!doctype >\u0301>", "<!doctype >\u0301>" + head},
    };
    for (const auto& [html, expected] : cases) EXPECT_EQ(offlineDocument(html), expected) << html;
}
