#pragma once
// The one owner of the "new" badges of this release's tools: loaded from the
// settings (or decided on first run), shown by the sidebar and the home grid,
// saved after every change.

#include <QObject>

#include "TinkerdeskKit/Catalog/NewToolBadges.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class NewBadgeStore final : public QObject {
    Q_OBJECT

public:
    // The settings key of the stored value.
    static inline const QString defaultsKey = QStringLiteral("newToolBadges.v1_1");
    static inline const QString onboardingShownKey = QStringLiteral("tinkerdesk.onboardingShown");

    // The process's store over the standard settings, made on first use.
    static NewBadgeStore& shared();

    // Reads the stored badges; without readable ones, decides from whether
    // the application ran before (a stored sidebar layout or the onboarding
    // shown) and saves that decision at once.
    explicit NewBadgeStore(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);

    const NewToolBadges& badges() const { return badges_; }
    // Replaces the value (switching badges off, for one); call save() after.
    void setBadges(NewToolBadges badges);
    bool isNew(Tool tool) const { return badges_.isNew(tool); }

    // The user opened the tool: its badge goes, and the change is saved.
    // Nothing is written when nothing changed.
    void markSeen(Tool tool);
    void save();

signals:
    void changed();

private:
    struct DeferInitialSave {};
    NewBadgeStore(vantrell::VantrellDefaults& defaults, DeferInitialSave);
    void loadOrCreate();

    vantrell::VantrellDefaults& defaults_;
    NewToolBadges badges_;
    // Set while first-run badges wait to be stored (see shared()).
    bool initialSavePending_ = false;
};

}  // namespace tinkerdesk
