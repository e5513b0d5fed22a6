/*
 * Derives an application's help links from one base address and puts them into menus.
 * VantrellLinks builds the addresses, VantrellHelpLink pairs them with titles, and
 * VantrellHelpMenu makes an action for each. A click in either kind of menu ends in
 * VantrellWorkspace::open(), so a replaced opener receives them all.
 */
#include "VantrellUI/VantrellHelp.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>

#include "VantrellUI/VantrellAppIdentity.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTitles.h"

namespace vantrell {

// --- Workspace

namespace VantrellWorkspace {

namespace {
// The one opener that open() and both setters share; while it is empty, open() uses the desktop's
// handler. Nothing locks it, so setting and opening belong on the same thread.
CheckedOpener& currentOpener() {
    static CheckedOpener opener;
    return opener;
}
}  // namespace

bool open(const QUrl& url) {
    if (const CheckedOpener& opener = currentOpener()) return opener(url);
    return QDesktopServices::openUrl(url);
}

void setOpener(Opener opener) {
    // An empty opener must clear the slot: wrapped below, it would look set and fail when called.
    if (!opener) {
        currentOpener() = {};
        return;
    }
    currentOpener() = [recorder = std::move(opener)](const QUrl& url) {
        // This kind of opener reports no result, so every open counts as a success.
        recorder(url);
        return true;
    };
}

void setCheckedOpener(CheckedOpener opener) { currentOpener() = std::move(opener); }

}  // namespace VantrellWorkspace

// --- Links

namespace VantrellLinks {

// Drops what it does not keep instead of replacing it: "My App-2!" becomes "myapp-2". Going by
// whole code points keeps letters that take two UTF-16 units, whose halves would each fail the
// test.
QString slug(const QString& appID) {
    QString kept;
    for (const char32_t scalar : appID.toLower().toUcs4()) {
        if (scalar == U'-' || QChar::isLetterOrNumber(scalar)) kept += QString::fromUcs4(&scalar, 1);
    }
    return kept.isEmpty() ? QStringLiteral("vantrell") : kept;
}

Set::Set(const QString& base) {
    QString root = base.trimmed();
    const QUrl parsed(root, QUrl::StrictMode);
    // A base without a scheme or a host cannot carry the links, so the default takes its place.
    if (root.isEmpty() || !parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty()) root = defaultBase;
    // under() only joins strings, so without the closing slash "support" would run into the last
    // part of the base. root_ must be set before the under() calls below.
    if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    root_ = root;
    base_ = QUrl(root_);
    support_ = under(QStringLiteral("support"));
    terms_ = under(QStringLiteral("terms"));
    privacy_ = under(QStringLiteral("privacy"));
}

QUrl Set::under(const QString& path) const { return QUrl(root_ + path); }

QUrl Set::docs(const QString& appID) const { return under(QStringLiteral("docs/") + slug(appID)); }

// The slug follows "#", so all applications share one guides page and differ by its anchor.
QUrl Set::guides(const QString& appID) const { return under(QStringLiteral("guides#") + slug(appID)); }

QUrl Set::appPage(const QString& appID) const { return under(QStringLiteral("apps/") + slug(appID)); }

const Set& standard() {
    // Read once: a base stored later has no effect until the next run.
    static const Set set(VantrellDefaults::standard().string(baseKey).value_or(defaultBase));
    return set;
}

}  // namespace VantrellLinks

// --- Link list

std::vector<VantrellHelpLink> VantrellHelpLink::all(const QString& appID, const QString& appName,
                                                     const VantrellLinks::Set& links) {
    // The order here is the order in the menus, and the closing true puts a separator before the
    // website link.
    return {
        {appName + QStringLiteral(" Documentation"), QStringLiteral("Docs"), links.docs(appID), false},
        {appName + QStringLiteral(" Guides"), QStringLiteral("Guides"), links.guides(appID), false},
        {QStringLiteral("Contact Support"), QStringLiteral("Support"), links.support(), false},
        {QStringLiteral("Vantrell Website"), QStringLiteral("Website"), links.home(), true},
        {QStringLiteral("Terms of Use"), QStringLiteral("Terms"), links.terms(), false},
        {QStringLiteral("Privacy Policy"), QStringLiteral("Privacy"), links.privacy(), false},
    };
}

std::vector<VantrellHelpLink> VantrellHelpLink::all(const QString& appID, const QString& appName) {
    return all(appID, appName, VantrellLinks::standard());
}

// --- Menus

namespace VantrellHelpMenu {

namespace {
std::vector<VantrellHelpLink> registeredLinks() {
    return VantrellHelpLink::all(VantrellAppIdentity::appID(), VantrellAppIdentity::appName());
}

// Opens the address an item carries; an item without one does nothing.
void openRepresented(const QAction* action) {
    if (!action) return;
    const QVariant data = action->data();
    // Asks for the exact type, so an item whose data is plain text is not opened as an address.
    if (data.typeId() != QMetaType::QUrl) return;
    const QUrl url = data.toUrl();
    if (url.isValid() && !url.isEmpty()) VantrellWorkspace::open(url);
}
}  // namespace

void addItems(QMenu* menu) {
    if (!menu) return;
    for (const VantrellHelpLink& link : registeredLinks()) {
        if (link.startsSection) menu->addSeparator();
        QAction* action = menu->addAction(literalTitle(link.title));
        // Copied because the lambda outlives the list, which is gone once the loop ends.
        const QUrl url = link.url;
        QObject::connect(action, &QAction::triggered, action, [url] { VantrellWorkspace::open(url); });
    }
}

void addCommands(QMenu* helpMenu) {
    if (!helpMenu) return;
    helpMenu->addSeparator();
    addItems(helpMenu);
}

QMenu* makeMenu(const QString& title, QWidget* parent) {
    auto* menu = new QMenu(literalTitle(title), parent);
    for (const VantrellHelpLink& link : registeredLinks()) {
        if (link.startsSection) menu->addSeparator();
        QAction* action = menu->addAction(literalTitle(link.title));
        action->setData(link.url);
    }
    // One connection serves the whole menu, since each item carries its own address; an item added
    // later with a QUrl as its data opens the same way.
    QObject::connect(menu, &QMenu::triggered, menu, &openRepresented);
    return menu;
}

}  // namespace VantrellHelpMenu

}  // namespace vantrell
