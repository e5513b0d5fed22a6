#pragma once
// The user's saved JSON filters, one list for the whole application: every
// window's filter bar shows the same store, so a filter saved in one window
// is in every other window's menu at once. The list is kept newest first,
// at most SavedJSONFilters::maxCount entries, and is written to the settings
// under SavedJSONFilters::settingsKey on every assignment.

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/JQ/SavedJSONFilters.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class JSONSavedFilterStore final : public QObject {
    Q_OBJECT

public:
    // The application's store over the standard settings, made on first use
    // on the GUI thread and kept until exit.
    static JSONSavedFilterStore& shared();

    // Reads the stored list from defaults, which must outlive the store.
    explicit JSONSavedFilterStore(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);
    ~JSONSavedFilterStore() override;

    const std::vector<SavedJSONFilter>& filters() const { return filters_; }
    // Emits changed(), then stores the list at once (also an equal one).
    void setFilters(std::vector<SavedJSONFilter> filters);

    // --- What the filter bar does with the list.

    // Whether text (trimmed of white space and line breaks) is saved under kind.
    bool isSaved(JSONFilterKind kind, const QString& text) const;
    // Whether the star can be pressed: the text has more than white space.
    static bool canSave(const QString& text);
    // The star: removes the filter when it is saved, otherwise saves it in
    // front (an equal entry moves to the front; the oldest beyond the limit
    // goes). A blank text changes nothing.
    void toggle(JSONFilterKind kind, const QString& text);
    // Empties the list, without asking.
    void clear() { setFilters({}); }

    // The menu title of an entry: the kind's raw value, two spaces, the
    // expression as saved.
    static QString title(const SavedJSONFilter& filter);

    // The stored list read from text: entries that are not a saved filter
    // (not an object, no string "kind" of exactly "JSONPath" or "jq", no
    // string "expression") are skipped and the others kept, cut to
    // maxCount; anything that is not a JSON array reads as empty.
    static std::vector<SavedJSONFilter> decode(const std::optional<std::string>& data);

signals:
    void changed();

private:
    vantrell::VantrellDefaults& defaults_;
    std::vector<SavedJSONFilter> filters_;
};

}  // namespace tinkerdesk
