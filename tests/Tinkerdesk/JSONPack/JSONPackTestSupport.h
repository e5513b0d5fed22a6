#pragma once
// Texts for the JSON pack states' snapshots in tests: each call is a new
// revision, as an edit of a PackToolState would be.

#include <QString>

#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"

namespace tinkerdesk {

inline JSONPackText fresh(const QString& text) {
    static quint64 revision = 0;
    return {++revision, text};
}

}  // namespace tinkerdesk
