/*
 * Finds or creates one hidden alert element per window and sends an accessibility alert from it.
 * CopyAnnouncer::announce() picks the element through lineFor(), then the element takes the words
 * as its name, shows itself briefly and raises the event.
 */
#include "Tinkerdesk/Chrome/CopyAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

#include "Tinkerdesk/Foundation/LayoutIntent.h"

namespace tinkerdesk {

namespace {

QAccessibleInterface* alertFactory(const QString& className, QObject* object) {
    // Matched by the class name as text, so renaming or moving AnnouncementLine means changing
    // this string too. Null for other objects leaves them to Qt's other factories.
    if (className == QLatin1String("tinkerdesk::AnnouncementLine") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

AnnouncementLine* lineFor(QWidget* from) {
    QWidget* window = from ? from->window() : nullptr;
    if (!window) window = QApplication::activeWindow();
    if (!window) {
        // Never shown: a window of its own would be a window on screen.
        static QPointer<AnnouncementLine> detached;
        if (!detached) detached = new AnnouncementLine;
        return detached;
    }
    // Only direct children are searched, which is where the new line is put, so a window keeps
    // reusing one element and deletes it with itself.
    auto* line = window->findChild<AnnouncementLine*>(QString(), Qt::FindDirectChildrenOnly);
    return line ? line : new AnnouncementLine(window);
}

}  // namespace

AnnouncementLine::AnnouncementLine(QWidget* parent) : QWidget(parent) {
    // The static runs this once, with the first line created, so the factory is not installed
    // again for each window.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(alertFactory);
        return true;
    }();
    (void)factoryInstalled;
    setObjectName(QStringLiteral("AnnouncementLine"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(1, 1);
    // An unseen pixel laid over the window's corner, outside its layout.
    LayoutIntent::markFloats(this);
    hide();
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(shownMs);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void AnnouncementLine::announce(const QString& text) {
    ++announcements_;
    setAccessibleName(text);
    if (parentWidget()) {
        // Hidden first, so the element appears again for each announcement.
        hide();
        show();
        raise();
        // Starting a running timer begins it anew: a second copy after 800 ms keeps the element up
        // until 2000 ms.
        hideTimer_.start();
    }
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void CopyAnnouncer::announce(const QString& text, QWidget* from) { lineFor(from)->announce(text); }

void CopyAnnouncer::announceCopied(QWidget* from) { announce(copiedText, from); }

}  // namespace tinkerdesk

#include "moc_CopyAnnouncer.cpp"
