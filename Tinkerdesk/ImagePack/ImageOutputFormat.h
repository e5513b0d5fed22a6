#pragma once
// Which format an image tool writes an output in: the chosen one when this
// computer writes it, else the original's own when it is a format worth
// keeping, else JPEG for lossy originals and PNG for everything else.
// Shared by the compressor, the converter and the resizer.

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk {

// Against the layer's list of writable type identifiers (sampled once).
ImageFileFormat imageOutputFormat(std::optional<ImageFileFormat> chosen, std::optional<ImageFileFormat> source);
// Against a given list (tests: a computer without a WebP or HEIC writer).
ImageFileFormat imageOutputFormat(std::optional<ImageFileFormat> chosen, std::optional<ImageFileFormat> source,
                                  const std::vector<std::string>& writableIdentifiers);

// Whether the format's type identifier is in the list.
bool isWritableFormat(ImageFileFormat format, const std::vector<std::string>& writableIdentifiers);
bool isWritableFormat(ImageFileFormat format);

}  // namespace tinkerdesk
