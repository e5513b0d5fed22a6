#pragma once
// Tells assistive technologies that something was copied: the one place
// every copy path (copy buttons, the copy shortcuts, the Edit menu's Copy,
// the image copies, the password rows) says "Copied".
//
// Qt 6.4 has no announcement request, so this goes the heads-up display's
// way: an element with the alert role, named with the words, appears in the
// window the copy came from and an Alert event is sent for it; screen
// readers present an alert that shows. The element draws nothing, takes no
// input or focus and is one pixel wide, so only assistive technologies
// notice it; it hides again after a moment, and each announcement shows it
// anew, so a second copy is heard as well.

#include <QString>
#include <QTimer>
#include <QWidget>

namespace tinkerdesk {

class AnnouncementLine final : public QWidget {
    Q_OBJECT

public:
    // How long the element stays shown after an announcement.
    static constexpr int shownMs = 1200;

    explicit AnnouncementLine(QWidget* parent = nullptr);

    void announce(const QString& text);
    // How many announcements this element made.
    int announcements() const { return announcements_; }

private:
    QTimer hideTimer_;
    int announcements_ = 0;
};

namespace CopyAnnouncer {

inline const QString copiedText = QStringLiteral("Copied");

// Announces the text from the window holding `from`, else from the active
// window, else from an element of no window (still sent as an alert).
void announce(const QString& text, QWidget* from = nullptr);
// "Copied".
void announceCopied(QWidget* from = nullptr);

}  // namespace CopyAnnouncer

}  // namespace tinkerdesk
