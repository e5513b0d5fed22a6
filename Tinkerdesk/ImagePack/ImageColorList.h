#pragma once
// The palette as an Apple colour list (.clr): a colour list archived the way
// the Mac's colour panel keeps its lists, a keyed archive in a binary
// property list, with one sRGB colour per palette entry under the key
// "1 #1A2B3C", so the list opens in the colour panels and design tools that
// read such files.

#include <QString>

#include <vector>

#include "TinkerdeskKit/Images/ImagePalette.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::ImageColorList {

Bytes archive(const QString& name, const std::vector<ImagePaletteColor>& colors);

}  // namespace tinkerdesk::ImageColorList
