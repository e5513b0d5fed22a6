#pragma once
// The help links every application of the suite offers, all on the maker's
// website: the address set, the link list, and Help menu builders. Links
// open in the user's default browser.

#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace vantrell {

// Opens addresses the way the desktop does (QDesktopServices); tests put a
// recorder in its place.
namespace VantrellWorkspace {
using Opener = std::function<void(const QUrl&)>;
// False when nothing took the address (no browser or file manager).
bool open(const QUrl& url);
// A recorder takes every address. An empty opener restores the desktop's.
void setOpener(Opener opener);
// An opener that answers as the desktop does, whether it took the address.
using CheckedOpener = std::function<bool(const QUrl&)>;
void setCheckedOpener(CheckedOpener opener);
}  // namespace VantrellWorkspace

namespace VantrellLinks {

// The website's root address is a setting of the kit.
inline const QString baseKey = QStringLiteral("vantrell.websiteBase");
inline const QString defaultBase = QStringLiteral("https://vantrell.app/");

// The id lower-cased, keeping letters, numbers and "-"; "vantrell" when
// nothing remains.
QString slug(const QString& appID);

// Every address over one root.
class Set {
public:
    // A root that is empty or not an absolute address falls back to the
    // default; a missing final "/" is added.
    explicit Set(const QString& base);

    const QUrl& base() const { return base_; }
    const QUrl& home() const { return base_; }
    const QUrl& support() const { return support_; }
    const QUrl& terms() const { return terms_; }
    const QUrl& privacy() const { return privacy_; }
    QUrl docs(const QString& appID) const;
    QUrl guides(const QString& appID) const;
    QUrl appPage(const QString& appID) const;

private:
    QUrl under(const QString& path) const;
    QString root_;
    QUrl base_;
    QUrl support_;
    QUrl terms_;
    QUrl privacy_;
};

// The process's set, built from the setting on first use and kept.
const Set& standard();
inline QUrl base() { return standard().base(); }
inline QUrl home() { return standard().home(); }
inline QUrl support() { return standard().support(); }
inline QUrl terms() { return standard().terms(); }
inline QUrl privacy() { return standard().privacy(); }
inline QUrl docs(const QString& appID) { return standard().docs(appID); }
inline QUrl guides(const QString& appID) { return standard().guides(appID); }
inline QUrl appPage(const QString& appID) { return standard().appPage(appID); }

}  // namespace VantrellLinks

struct VantrellHelpLink {
    QString title;       // in menus
    QString shortTitle;  // in the About view's link row
    QUrl url;
    bool startsSection = false;  // menus put a separator before it

    QString id() const { return url.toString(QUrl::FullyEncoded); }

    // The six links of an application, in menu order.
    static std::vector<VantrellHelpLink> all(const QString& appID, const QString& appName);
    static std::vector<VantrellHelpLink> all(const QString& appID, const QString& appName, const VantrellLinks::Set& links);
};

namespace VantrellHelpMenu {
// Appends the registered application's links to a menu, a separator before
// each link that starts a section.
void addItems(QMenu* menu);
// Appends a separator and then the links, after a Help menu's own items.
void addCommands(QMenu* helpMenu);
// A submenu titled `title` holding the links; its menuAction() is the item
// to put into a menu bar or menu.
QMenu* makeMenu(const QString& title, QWidget* parent = nullptr);
}  // namespace VantrellHelpMenu

}  // namespace vantrell
