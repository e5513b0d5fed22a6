#include "Tinkerdesk/JSONPack/JSONPackLive.h"

#include <algorithm>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {

namespace {

bool isBlankCharacter(QChar c) { return c.isSpace(); }

}  // namespace

namespace JSONPackLive {

bool isBlank(const QString& text) { return std::all_of(text.begin(), text.end(), isBlankCharacter); }

bool isBlank(std::string_view utf8) { return isBlank(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))); }

qint64 bytes(const QString& text) { return static_cast<qint64>(LiveUTF8::sizeMeasure(text)); }

}  // namespace JSONPackLive

}  // namespace tinkerdesk
