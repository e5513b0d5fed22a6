#pragma once
// Showing written files in the desktop's file manager: the one route every
// screen that writes files uses. Where the session bus has a file manager
// that answers org.freedesktop.FileManager1, the files are selected in it;
// elsewhere their folder is opened.
//
// The file manager goes through a replaceable presenter so that tests see
// what would be shown without opening anything.

#include <QString>
#include <QStringList>

namespace tinkerdesk::FileReveal {

class Reveal {
public:
    virtual ~Reveal() = default;
    // Shows the files (full paths, all in folder) in the file manager.
    virtual void reveal(const QString& folder, const QStringList& files) = 0;
};

// The presenter in use; nullptr restores the standard one. The caller keeps
// ownership.
Reveal& reveal();
void setReveal(Reveal* reveal);

// The files (full paths) through the presenter, with the folder of the
// first; nothing for an empty list.
void showFiles(const QStringList& files);

}  // namespace tinkerdesk::FileReveal
