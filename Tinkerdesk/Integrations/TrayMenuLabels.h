#pragma once
// Menu texts for a tray host that reads the menu over D-Bus (dbusmenu): the
// protocol marks a mnemonic with "_" and writes a literal underscore as
// "__", where Qt marks one with "&" and writes a literal ampersand as "&&".
// Qt's exporter turns only the first "&" of a text into "_" and leaves the
// rest alone, so "Detect && Replace" would reach the host as
// "Detect _& Replace", the "&" underlined.

#include <QString>

namespace tinkerdesk::TrayMenuLabels {

// The dbusmenu label of a Qt menu text: its first mnemonic as "_", every
// "&&" as "&", every "_" as "__", a later mnemonic mark dropped.
QString dbusLabel(const QString& qtText);

// The text to give Qt's exporter for a Qt menu text, so that what it sends
// is the text's dbusmenu label. A label holding a literal "&" needs a
// mnemonic before it for Qt's one conversion to take: the text's own, or
// else one on its first letter (on the ampersand when no letter comes
// before it).
QString exportedText(const QString& qtText);

}  // namespace tinkerdesk::TrayMenuLabels
