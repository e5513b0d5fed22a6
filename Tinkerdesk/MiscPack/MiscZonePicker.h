#pragma once
// The time-zone converter's add-zone popup: the shared zone search over the
// engine's matches without the zones already listed, at most 200; Return
// adds the first, Escape clears a query and then closes. Its query belongs
// to the screen's state, so it is there again when the popup reopens.

#include "Tinkerdesk/Chrome/ZoneSearchPopup.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneText.h"

class QLabel;

namespace tinkerdesk {

class EmptyHint;

class MiscZonePicker final : public ZoneSearchPopup {
    Q_OBJECT

public:
    static constexpr int width = 380;
    static constexpr int height = 340;

    // search: the query to start from; searchChanged hears every edit of it;
    // add is called with the chosen zone (the popup closes after).
    MiscZonePicker(const QString& search, MiscZoneList existing, std::function<void(const QString&)> searchChanged,
                   std::function<void(const std::string&)> add, QWidget* parent = nullptr);

    EmptyHint* emptyHint() const { return empty_; }
    QLabel* hintLine() const { return hint_; }

private:
    EmptyHint* empty_;
    QLabel* hint_;
};

}  // namespace tinkerdesk
