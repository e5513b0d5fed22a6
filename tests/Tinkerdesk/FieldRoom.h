#pragma once
// The room a one-line field gives its text (its prompt included), measured
// as QLineEdit lays it out: the style's contents rectangle less the text
// margins and the field's own 2 pixels on each side.

#include <QLineEdit>
#include <QMargins>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tinkerdesk::testing {

inline int lineEditTextRoom(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

}  // namespace tinkerdesk::testing
