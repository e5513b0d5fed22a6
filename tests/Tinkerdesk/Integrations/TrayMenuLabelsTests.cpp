// Menu texts for a tray host that reads dbusmenu: Qt's marks become the
// protocol's, and the text handed to Qt's exporter, whose one conversion
// turns its first "&" into "_", comes out as that label.

#include <gtest/gtest.h>

#include "Tinkerdesk/Integrations/TrayMenuLabels.h"

namespace tinkerdesk {
namespace {

// What Qt's exporter sends for a text: its first "&" not at the end
// becomes "_", nothing else changes.
QString sentByQt(QString text) {
    const qsizetype at = text.indexOf(u'&');
    if (at >= 0 && at < text.size() - 1) text[at] = u'_';
    return text;
}

TEST(TrayMenuLabels, QtsMarksBecomeTheProtocolsAndReachTheHostSo) {
    const struct {
        const char* qtText;
        const char* label;
        // Sent when the label cannot go as it is: a mnemonic moved to the
        // first letter, before a literal ampersand.
        const char* sent;
    } cases[] = {
        {"Detect && Replace Clipboard", "Detect & Replace Clipboard", "_Detect & Replace Clipboard"},
        {"Quick Panel\u2026", "Quick Panel\u2026", "Quick Panel\u2026"},
        {"&Open", "_Open", "_Open"},
        {"tidy_up", "tidy__up", "tidy__up"},
        {"  tidy_up && sort", "  tidy__up & sort", "  _tidy__up & sort"},
        {"Save && &Quit", "Save & _Quit", "_Save & Quit"},
        {"&Save && Quit", "_Save & Quit", "_Save & Quit"},
        {"Fish &&&Chips", "Fish &_Chips", "_Fish &Chips"},
        {"&&", "&", "&"},
        {"&& more", "& more", "_& more"},
        {"Rock &&", "Rock &", "Rock &"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtText);
        const QString qtText = QString::fromUtf8(c.qtText);
        EXPECT_EQ(TrayMenuLabels::dbusLabel(qtText), QString::fromUtf8(c.label));
        EXPECT_EQ(sentByQt(TrayMenuLabels::exportedText(qtText)), QString::fromUtf8(c.sent));
    }
}

}  // namespace
}  // namespace tinkerdesk
