#pragma once
// The preview of a file built in this process: the kind by the file's name,
// then the read rule and the builder. The sandboxed builder replaces this;
// nothing else in the previewer reads a file.

#include <QString>

#include <variant>

#include "PreviewExtension/Views/LoadedPreview.h"

namespace tinkerdesk::InProcessPreview {

// The preview, or the sentence saying why there is none. Blocking: run it
// off the GUI thread.
std::variant<LoadedPreview, QString> load(const QString& filePath);

// The kind of the file by its name alone (the file is not opened).
std::optional<QuickLookFileKind> kindOf(const QString& filePath);

}  // namespace tinkerdesk::InProcessPreview
