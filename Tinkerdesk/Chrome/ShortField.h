#pragma once
// One-line fields for a short value (a colour, an expression, a count, a
// name, a search) keep at most shortFieldLength characters. Qt's default,
// 32,767, is laid out whole on every change: a document pasted by mistake
// held the window 26 ms for a value no such field reads, and a search field
// with no cap at all held it for seconds.

#include <QLineEdit>

namespace tinkerdesk {

inline constexpr int shortFieldLength = 1000;

inline void keepShort(QLineEdit* field) { field->setMaxLength(shortFieldLength); }

}  // namespace tinkerdesk
