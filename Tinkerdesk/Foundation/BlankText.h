#pragma once
// Whether a text holds anything but white space, which the live screens
// treat as no input at all.

#include <QString>

#include <string_view>

namespace tinkerdesk::BlankText {

// The text without white space and line breaks is empty.
bool isBlank(const QString& text);
bool isBlank(std::string_view utf8);

}  // namespace tinkerdesk::BlankText
