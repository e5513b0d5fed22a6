#pragma once
// The semantic version screen's model, kept in the pack states so that the
// last check and the pre-release identifier survive leaving the screen: the
// result the newest finished check delivered, and the identifier the Bump
// card hands to the engine. Nothing of it is saved.

#include <QObject>
#include <QString>

#include <memory>

#include "TinkerdeskKit/Misc/MiscSemver.h"

namespace tinkerdesk {

class MiscSemverState final : public QObject {
    Q_OBJECT

public:
    explicit MiscSemverState(QObject* parent = nullptr);

    // Shared, so the list model and the screen hold one copy of up to 10,000
    // entries, and a replaced result is freed off the GUI thread.
    const std::shared_ptr<const SemverTool::ListResult>& result() const { return result_; }
    void setResult(SemverTool::ListResult result);
    // Counts every delivered result, equal or not, for the views that follow it.
    quint64 resultRevision() const { return resultRevision_; }

    const QString& preid() const { return preid_; }
    void setPreid(const QString& preid);

signals:
    void changed();

private:
    std::shared_ptr<const SemverTool::ListResult> result_;
    quint64 resultRevision_ = 0;
    QString preid_;
};

}  // namespace tinkerdesk
