/*
 * Checks how help links are built from a root address, how they fill menus, and that triggering an
 * item hands its address to the workspace opener. An application id is reduced to a slug, the slug
 * is joined to the root, and the six resulting links appear in a fixed order with one section
 * break. The menu test swaps the shared opener for a recorder, so no browser starts.
 */
#include "VantrellUI/VantrellHelp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSet>

#include <vector>

#include "VantrellUI/VantrellAppIdentity.h"

namespace vantrell {
namespace {

// Records what would have opened in the browser.
struct OpenedLinks {
    std::vector<QUrl> urls;
    OpenedLinks() {
        // The closure keeps the address of this object, so a copied or moved recorder would leave
        // the opener writing to the old one.
        VantrellWorkspace::setOpener([this](const QUrl& url) { urls.push_back(url); });
    }
    // Takes the closure out while the vector still exists; a later open would otherwise write to a
    // destroyed object.
    ~OpenedLinks() { VantrellWorkspace::setOpener({}); }
};

QStringList titles(const QMenu& menu) {
    QStringList out;
    // Separators become a dash, so one list comparison checks both order and grouping.
    for (const QAction* action : menu.actions()) out << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return out;
}

TEST(VantrellHelp, Slugs) {
    // Letters are lowered, and spaces, underscores and punctuation drop out while hyphens and
    // letters beyond ASCII stay: "my-app_2" gives "my-app2". If nothing is left, as with "?!.",
    // the slug is "vantrell".
    const std::vector<std::pair<QString, QString>> cases{
        {"Tinker Desk!", "tinkerdesk"}, {"my-app_2", "my-app2"},   {"", "vantrell"},
        {"?!.", "vantrell"},            {"Ärger-Ölkö", "ärger-ölkö"}, {"tinkerdesk", "tinkerdesk"},
    };
    for (const auto& [id, slug] : cases) EXPECT_EQ(VantrellLinks::slug(id), slug) << id.toStdString();
}

TEST(VantrellHelp, AddressesOverOneRoot) {
    const VantrellLinks::Set links(QStringLiteral("https://example.org/suite"));
    // The root was given without a closing slash and gains one, which keeps "suite" in the paths
    // built on it.
    EXPECT_EQ(links.base().toString(), QStringLiteral("https://example.org/suite/"));
    EXPECT_EQ(links.home(), links.base());
    EXPECT_EQ(links.support().toString(), QStringLiteral("https://example.org/suite/support"));
    EXPECT_EQ(links.terms().toString(), QStringLiteral("https://example.org/suite/terms"));
    EXPECT_EQ(links.privacy().toString(), QStringLiteral("https://example.org/suite/privacy"));
    EXPECT_EQ(links.docs(QStringLiteral("Tinker Desk")).toString(), QStringLiteral("https://example.org/suite/docs/tinkerdesk"));
    EXPECT_EQ(links.appPage(QStringLiteral("x")).toString(), QStringLiteral("https://example.org/suite/apps/x"));
    // Guides share one page and pick the application by fragment, whereas the documentation has a
    // path for each application.
    const QUrl guides = links.guides(QStringLiteral("tinkerdesk"));
    EXPECT_EQ(guides.path(), QStringLiteral("/suite/guides"));
    EXPECT_EQ(guides.fragment(), QStringLiteral("tinkerdesk"));

    // Text that is not an absolute address falls back to the default root instead of producing
    // broken links.
    for (const QString& unusable : {QString(), QStringLiteral("not a url"), QStringLiteral("/relative/")})
        EXPECT_EQ(VantrellLinks::Set(unusable).base().toString(), VantrellLinks::defaultBase) << unusable.toStdString();
}

TEST(VantrellHelp, TheSixLinks) {
    const VantrellLinks::Set links(QStringLiteral("https://example.org/"));
    const auto all = VantrellHelpLink::all(QStringLiteral("tinkerdesk"), QStringLiteral("Tinkerdesk"), links);
    QStringList full, short_, sections;
    QSet<QString> ids;
    for (const VantrellHelpLink& link : all) {
        full << link.title;
        short_ << link.shortTitle;
        if (link.startsSection) sections << link.title;
        ids.insert(link.id());
    }
    EXPECT_EQ(full, (QStringList{"Tinkerdesk Documentation", "Tinkerdesk Guides", "Contact Support", "Vantrell Website",
                                 "Terms of Use", "Privacy Policy"}));
    EXPECT_EQ(short_, (QStringList{"Docs", "Guides", "Support", "Website", "Terms", "Privacy"}));
    EXPECT_EQ(sections, QStringList{"Vantrell Website"});
    // Equal ids would collapse in the set, so a count of six proves them distinct.
    EXPECT_EQ(ids.size(), 6);
    EXPECT_EQ(all[0].url, links.docs(QStringLiteral("tinkerdesk")));
    EXPECT_EQ(all[3].url, links.home());
    EXPECT_EQ(all[3].id(), QStringLiteral("https://example.org/"));
}

TEST(VantrellHelp, MenusOpenTheLinksOfTheRegisteredApplication) {
    // The menu functions are not told the application, so it has to be registered before they run.
    VantrellAppIdentity::registerApp(QStringLiteral("tinkerdesk"), QStringLiteral("Tinkerdesk"));
    const auto links = VantrellHelpLink::all(QStringLiteral("tinkerdesk"), QStringLiteral("Tinkerdesk"));
    OpenedLinks opened;

    QMenu help;
    // An item already in the menu makes addCommands put a separator ahead of its own items.
    help.addAction(QStringLiteral("Tinkerdesk Help"));
    VantrellHelpMenu::addCommands(&help);
    EXPECT_EQ(titles(help), (QStringList{"Tinkerdesk Help", "—", "Tinkerdesk Documentation", "Tinkerdesk Guides",
                                         "Contact Support", "—", "Vantrell Website", "Terms of Use", "Privacy Policy"}));
    // Positions count separators too: 0 is the help item, 1 the separator, 2 the documentation and
    // 3 the guides, which is links[1].
    help.actions().at(3)->trigger();
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(opened.urls[0], links[1].url);

    // The menu is made without a parent, so the caller has to delete it.
    std::unique_ptr<QMenu> submenu(VantrellHelpMenu::makeMenu(QStringLiteral("Vantrell")));
    EXPECT_EQ(submenu->title(), QStringLiteral("Vantrell"));
    EXPECT_EQ(submenu->menuAction()->text(), QStringLiteral("Vantrell"));
    int separators = 0, items = 0;
    for (const QAction* action : submenu->actions()) (action->isSeparator() ? separators : items)++;
    EXPECT_EQ(items, 6);
    // A menu of its own needs no leading separator; the one left stands before the website link.
    EXPECT_EQ(separators, 1);
    submenu->actions().last()->trigger();
    ASSERT_EQ(opened.urls.size(), 2u);
    EXPECT_EQ(opened.urls[1], links[5].url);

    // An item that carries no address does nothing.
    submenu->addAction(QStringLiteral("Nothing"))->trigger();
    QAction* text = submenu->addAction(QStringLiteral("Text"));
    // The data is text, not a QUrl, so nothing opens although the text reads as an address.
    text->setData(QStringLiteral("https://example.org/"));
    text->trigger();
    EXPECT_EQ(opened.urls.size(), 2u);
}

}  // namespace
}  // namespace vantrell
