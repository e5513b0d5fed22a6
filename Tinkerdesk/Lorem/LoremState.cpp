#include "Tinkerdesk/Lorem/LoremState.h"

#include <algorithm>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Text/LineTool.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk {

LoremState::LoremState(QObject* parent) : QObject(parent) { regenerate(); }

void LoremState::setUnit(LoremUnit unit) {
    if (!StateFields::assign(unit_, unit)) return;
    regenerate();
}

void LoremState::setCount(int count) {
    // A count typed out of range is a change too: it is corrected to the
    // nearer bound and that correction regenerates, even when the bound is
    // the count already held.
    const int clamped = std::clamp(count, minimumCount, maximumCount);
    if (count_ == count) return;
    count_ = clamped;
    regenerate();
}

void LoremState::setStartWithLorem(bool on) {
    if (!StateFields::assign(startWithLorem_, on)) return;
    regenerate();
}

void LoremState::regenerate() {
    output_ = LiveUTF8::qt(LoremTool::generate(unit_, count_, startWithLorem_));
    emit changed();
}

namespace LoremText {

QString outputTitle(const LoremState& state) {
    return QString::number(state.count()) + QLatin1Char(' ') + LiveUTF8::qt(rawValue(state.unit())).toLower();
}

StatusLineValues statusValues(const QString& output) {
    StatusLineValues values;
    if (output.isEmpty()) return values;
    const LineStats stats = LineTool::stats(LiveUTF8::utf8(output));
    values.ok = CountedText::counted(stats.words, u"word") + QStringLiteral(" \u00B7 ") +
                CountedText::counted(stats.characters, u"character");
    return values;
}

}  // namespace LoremText

}  // namespace tinkerdesk

#include "moc_LoremState.cpp"
