#pragma once
// The private copies that "Open in Default App" hands to other applications.
// They live in a folder "Tinkerdesk" of the temporary directory that only
// this user may enter (0700), one new folder per copy named by a UUID
// (0700), the file itself readable by the owner only (0600). Nothing on the
// way is reached through a symbolic link, and a "Tinkerdesk" that is not the
// user's own private folder is refused rather than used.
//
// The application removes the copies it made when it quits, and at start
// removes whatever an earlier run left behind; the copies of another
// instance still running are left to it.

#include <QString>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::TemporaryCopies {

// The system's temporary directory.
QString defaultTemporaryDirectory();

// The folder holding every copy: "<temporary directory>/Tinkerdesk".
QString copiesFolder(const QString& temporaryDirectory = defaultTemporaryDirectory());

// Writes the text's UTF-8 bytes as "<copies folder>/<uuid>/<name>" and gives
// the file's path; the error is a sentence for the user. Only the last
// component of the name is used. Safe on any thread.
Expected<QString, QString> write(const QString& text, const QString& name,
                                 const QString& temporaryDirectory = defaultTemporaryDirectory());

// Removes the copies this process has written (application quit).
void removeOwnCopies();

// Removes everything inside the copies folder that no running instance
// holds, and the folder itself once empty, when it is the user's own private
// folder; anything else is left alone (application start).
void removeLeftovers(const QString& temporaryDirectory = defaultTemporaryDirectory());

}  // namespace tinkerdesk::TemporaryCopies
