#pragma once
// Titles of menus, actions and buttons, shown as written. Qt reads a lone
// "&" in those texts as the mark of a keyboard mnemonic: it hides the "&",
// underlines the next letter and binds Alt with it, so "Time & Numbers"
// would show as "Time _Numbers". Every text that comes from a catalogue, a
// file or the user goes through literalTitle() before it becomes the text
// of a QAction, a QMenu or a QAbstractButton.

#include <QString>

namespace vantrell {

// The text with every "&" doubled, which Qt shows as one "&" and binds to
// no key.
QString literalTitle(const QString& text);

// What Qt shows for a menu or button text: "&&" as "&", any other "&"
// dropped (it marks the letter after it).
QString shownTitle(const QString& text);

}  // namespace vantrell
