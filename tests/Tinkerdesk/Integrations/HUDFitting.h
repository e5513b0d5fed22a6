#pragma once
// The heads-up display taking each message's size: a run of messages that
// grow and shrink, and what must hold for every one of them, both as soon as
// it is shown and once the event loop has delivered what the showing posted.
// Shared by the offscreen tests (a compositor draws the clear margin) and
// the X11 tests (the shaped window, and a compositor stood in for).

#include <gtest/gtest.h>

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QRegion>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Integrations/AppDelegate.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/Integrations/InstantReplaceController.h"

namespace tinkerdesk::testing {

struct HUDMessage {
    QString title;
    std::optional<QString> detail;
    bool success;
};

// Short, wider, wider still with the key chip, then short again and wide
// once more: each message after a narrower one must grow the card.
inline std::vector<HUDMessage> growingAndShrinkingMessages() {
    return {
        {QStringLiteral("Done"), std::nullopt, true},
        {AppDelegateText::clipboardNotReadTitle, AppDelegateText::clipboardNotReadDetail, false},
        {InstantReplaceText::nothingTitle, InstantReplaceText::nothingDetail, false},
        {QStringLiteral("Sort Lines"), InstantReplaceText::nothingDetail, true},
        {QStringLiteral("Done"), std::nullopt, false},
        {AppDelegateText::clipboardNotReadTitle, AppDelegateText::clipboardNotReadDetail, true},
        {QStringLiteral("Done"), QString(), true},
    };
}

// The label shows all of `text`, on lines that fit its width.
inline void expectWhole(const QLabel* label, const QString& text) {
    // A long one may be wrapped, its break then standing for a space.
    EXPECT_EQ(QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')), text);
    const QFontMetrics metrics(label->font());
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
}

// `part` lies inside the card's rectangle.
inline void expectInsideCard(const HUDCard* card, const QWidget* part, const char* what) {
    EXPECT_TRUE(card->rect().contains(QRect(part->mapTo(card, QPoint(0, 0)), part->size())))
        << what << " at " << part->geometry().x() << "," << part->geometry().y() << " " << part->width() << "×"
        << part->height() << " in a card " << card->width() << "×" << card->height();
}

// What holds for the message now shown: the panel has the card's size and
// the margin around it, the card the size its content asks for within its
// bounds, the title and detail their whole text, the key chip its place in
// the card, and the window is cut to the card exactly when `shaped`.
inline void expectFitted(HUD& hud, const HUDMessage& message, bool shaped) {
    const QWidget* panel = hud.panel();
    const HUDCard* card = hud.card();
    EXPECT_EQ(panel->size(), panel->sizeHint());
    EXPECT_EQ(card->geometry(), QRect(QPoint(8, 8), panel->size() - QSize(16, 16)));
    EXPECT_EQ(card->width(), std::clamp(card->sizeHint().width(), HUDCard::minimumWidth, HUDCard::maximumWidth));
    // Centred by its own width, not the last message's.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(panel->pos(), HUDPlacement::origin(screen->availableGeometry(), panel->size()));
    expectWhole(card->titleLabel(), message.title);
    expectInsideCard(card, card->titleLabel(), "the title");
    if (message.detail && !message.detail->isEmpty()) {
        expectWhole(card->detailLabel(), *message.detail);
        expectInsideCard(card, card->detailLabel(), "the detail");
    }
    EXPECT_EQ(card->keycap()->isVisibleTo(card), message.success);
    if (message.success) expectInsideCard(card, card->keycap(), "the key chip");
    if (shaped) {
        const QRegion mask = panel->mask();
        EXPECT_EQ(mask.boundingRect(), card->geometry());
    } else {
        EXPECT_TRUE(panel->mask().isEmpty());
    }
}

// Shows the messages one after another on the one display.
inline void expectEachMessageFitted(HUD& hud, bool shaped) {
    for (const HUDMessage& message : growingAndShrinkingMessages()) {
        SCOPED_TRACE(message.title.toStdString() + " / " + message.detail.value_or(QStringLiteral("(none)")).toStdString());
        hud.show(message.title, message.detail, message.success);
        {
            SCOPED_TRACE("as shown");
            expectFitted(hud, message, shaped);
        }
        deliverPostedEvents();
        {
            SCOPED_TRACE("once the posted events are delivered");
            expectFitted(hud, message, shaped);
        }
    }
}

}  // namespace tinkerdesk::testing
