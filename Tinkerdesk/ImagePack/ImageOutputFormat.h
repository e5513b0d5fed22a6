#pragma once
// The output format of the batch image tools: the chosen format when this
// computer writes it, else the picture's own format when it is writable and
// worth keeping, else JPEG for lossy pictures, else PNG.

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk {

// Over the formats this computer writes, sampled once per process.
ImageFileFormat imageOutputFormat(std::optional<ImageFileFormat> chosen, std::optional<ImageFileFormat> source);
// Over a given list of writable type identifiers (tests).
ImageFileFormat imageOutputFormat(std::optional<ImageFileFormat> chosen, std::optional<ImageFileFormat> source,
                                  const std::vector<std::string>& writableIdentifiers);

}  // namespace tinkerdesk
