/*
 * Checks the about view and the identity data behind it. The version text is tested as a plain
 * function of bundle details, then the view is tested with details from the application's
 * registered identity or from a function passed to it. Identity, application version and link
 * opener are shared by the whole process, so the order of registering, building the view and
 * restoring matters. The last test compares size hints to show how missing or long text changes
 * the height but not the width.
 */
#include "VantrellUI/VantrellAbout.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>

#include <vector>

#include "VantrellUI/VantrellAppIdentity.h"

namespace vantrell {
namespace {

// An absent optional stands for a detail the application does not supply, which is not the same as
// an empty text.
VantrellBundleInfo info(std::optional<QString> version, std::optional<QString> build,
                        std::optional<QString> copyright = std::nullopt) {
    return {std::move(version), std::move(build), std::move(copyright)};
}

TEST(VantrellAbout, VersionText) {
    // A missing version becomes 1.0 before the build is compared with it, and a build equal to the
    // version is left out. So no version with build 1.0 gives "Version 1.0", while build 45 gives
    // "Version 1.0 (45)".
    const std::vector<std::pair<VantrellBundleInfo, QString>> cases{
        {info("1.2", "45"), "Version 1.2 (45)"},   {info("1.2", "1.2"), "Version 1.2"},
        {info(std::nullopt, "45"), "Version 1.0 (45)"}, {info(std::nullopt, "1.0"), "Version 1.0"},
        {info(std::nullopt, std::nullopt), "Version 1.0"}, {info("2.1", std::nullopt), "Version 2.1"},
    };
    for (const auto& [bundle, text] : cases) EXPECT_EQ(VantrellAbout::versionText(bundle), text);
}

TEST(VantrellAbout, ReadsTheApplicationsIdentity) {
    VantrellAppIdentity::registerApp(QStringLiteral("tinkerdesk"), QStringLiteral("Tinkerdesk"));
    EXPECT_EQ(VantrellAppIdentity::appID(), QStringLiteral("tinkerdesk"));
    EXPECT_EQ(VantrellAppIdentity::appName(), QStringLiteral("Tinkerdesk"));

    // The application version is global to the process; it is kept here and put back at the end
    // for the tests that follow.
    const QString formerVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("3.1"));
    VantrellAppIdentity::registerBundleDetails(QStringLiteral("77"), QStringLiteral("© 2025 Vantrell"));
    EXPECT_EQ(VantrellAppIdentity::bundleInfo(), info("3.1", "77", "© 2025 Vantrell"));
    // Built without a details function, so this view reads the registered identity.
    VantrellAboutView view(QStringLiteral("Tinkerdesk"), QStringLiteral("Developer Utilities"));
    EXPECT_EQ(view.versionLabel()->text(), QStringLiteral("Version 3.1 (77)"));
    EXPECT_EQ(view.copyrightLabel()->text(), QStringLiteral("© 2025 Vantrell"));

    // Read afresh on every refresh.
    QCoreApplication::setApplicationVersion(QString());
    VantrellAppIdentity::registerBundleDetails(QString(), QString());
    EXPECT_EQ(VantrellAppIdentity::bundleInfo(), info(std::nullopt, std::nullopt));
    view.refresh();
    EXPECT_EQ(view.versionLabel()->text(), QStringLiteral("Version 1.0"));
    // isHidden asks for the label's own state; isVisible would be false in any case, as the view
    // is never shown.
    EXPECT_TRUE(view.copyrightLabel()->isHidden());
    QCoreApplication::setApplicationVersion(formerVersion);
}

TEST(VantrellAbout, LinkRowLeavesOutTheWebsite) {
    VantrellAppIdentity::registerApp(QStringLiteral("tinkerdesk"), QStringLiteral("Tinkerdesk"));
    std::vector<QUrl> opened;
    // The opener records the address instead of starting a browser. It refers to the local vector,
    // so it must not stay installed after this test.
    VantrellWorkspace::setOpener([&](const QUrl& url) { opened.push_back(url); });
    VantrellAboutView view(QStringLiteral("Tinkerdesk"), QStringLiteral("Developer Utilities"), [] { return info("1", "1"); });
    QStringList labels;
    for (QWidget* link : view.links()) labels << static_cast<QAbstractButton*>(link)->text();
    EXPECT_EQ(labels, (QStringList{"Docs", "Guides", "Support", "Terms", "Privacy"}));
    static_cast<QAbstractButton*>(view.links().at(0))->click();
    // Reset before the assertion, because a failed ASSERT leaves the function at once and would
    // leave the opener pointing at a dead vector.
    VantrellWorkspace::setOpener({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], VantrellLinks::docs(QStringLiteral("tinkerdesk")));
}

TEST(VantrellAbout, FixedWidthAndNoRoomForAMissingCopyright) {
    VantrellAboutView with(QStringLiteral("Tinkerdesk"), QStringLiteral("Developer Utilities"),
                           [] { return info("1.2", "45", "Copyright © 2025 Vantrell"); });
    VantrellAboutView without(QStringLiteral("Tinkerdesk"), QStringLiteral("Developer Utilities"),
                              [] { return info("1.2", "45"); });
    EXPECT_EQ(with.sizeHint().width(), 340);
    EXPECT_TRUE(without.copyrightLabel()->isHidden());
    // 56 is the width the side margins take from the fixed 340, so the label is measured at the
    // width it really gets.
    const int line = with.copyrightLabel()->heightForWidth(340 - 56);
    EXPECT_EQ(with.sizeHint().height() - without.sizeHint().height(), line + 10);

    const QString longName = QStringLiteral("A Very Long Application Name That Cannot Fit On One Line");
    VantrellAboutView wide(longName, QStringLiteral("Developer Utilities"), [] { return info("1", "1"); });
    wide.resize(wide.sizeHint());
    EXPECT_EQ(wide.width(), 340);
    // Taller than one line of its font means that the name has wrapped instead of widening the
    // view.
    EXPECT_GT(wide.nameLabel()->heightForWidth(340 - 56), QFontMetrics(wide.nameLabel()->font()).height());
    EXPECT_GT(wide.sizeHint().height(), with.sizeHint().height() - line - 10);
}

}  // namespace
}  // namespace vantrell
