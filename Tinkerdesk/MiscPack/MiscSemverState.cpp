#include "Tinkerdesk/MiscPack/MiscSemverState.h"

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

MiscSemverState::MiscSemverState(QObject* parent)
    : QObject(parent), result_(std::make_shared<const SemverTool::ListResult>()) {}

void MiscSemverState::setResult(SemverTool::ListResult result) {
    std::shared_ptr<const SemverTool::ListResult> previous = std::move(result_);
    result_ = std::make_shared<const SemverTool::ListResult>(std::move(result));
    ++resultRevision_;
    // Ten thousand entries take a while to free; the views drop their
    // references when they refresh below, after which the last one goes.
    releaseOnPool(std::move(previous));
    emit changed();
}

void MiscSemverState::setPreid(const QString& preid) {
    if (!StateFields::assign(preid_, preid)) return;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_MiscSemverState.cpp"
