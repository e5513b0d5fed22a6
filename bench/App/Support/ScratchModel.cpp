/*
 * Makes and destroys a benchmark's model here, where AppModel is a complete type, as creating and
 * deleting it through a unique_ptr needs.
 */
#include "bench/App/SwitchFirstFrame.h"

#include "Tinkerdesk/AppModel.h"

namespace tinkerdesk::AppBenchSupport {

ScratchModel::ScratchModel()
    : owned_(std::make_unique<AppModel>(AppModelEnvironment{
          &defaults, std::filesystem::path(dir.filePath(QStringLiteral("support")).toStdString())})),
      model(*owned_),
      packs(owned_->packs()) {}

ScratchModel::~ScratchModel() = default;

}  // namespace tinkerdesk::AppBenchSupport
