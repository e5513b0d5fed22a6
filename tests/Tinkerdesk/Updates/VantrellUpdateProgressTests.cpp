// The download's window in pictures: the download under way, the signature
// check, the refusal of a package whose signature does not match, and the
// hand-over. Here rather than beside the updater's own tests: the snapshots
// use the application tests' layout check.

#include <gtest/gtest.h>

#include <functional>

#include "../ScreenSnapshotSupport.h"
#include "VantrellUpdates/VantrellUpdateProgress.h"

namespace vantrell::updates {
namespace {

TEST(VantrellUpdateProgress, SnapshotsOfEachStageInLightAndDark) {
    const QString folder = tinkerdesk::testing::snapshotFolder();
    const struct {
        const char* name;
        std::function<void(VantrellUpdateProgress&)> stage;
    } cases[] = {
        {"update-downloading", [](VantrellUpdateProgress& w) { w.showDownload(4'200'000, 12'500'000); }},
        {"update-verifying", [](VantrellUpdateProgress& w) { w.showVerifying(); }},
        {"update-signature-refused",
         [](VantrellUpdateProgress& w) {
             w.showFailure(QStringLiteral("The update's signature does not match, so it was deleted and not installed."));
         }},
        {"update-handed-over",
         [](VantrellUpdateProgress& w) { w.showHandedOver(QStringLiteral("cache/tinkerdesk_2.0_amd64.deb")); }},
    };
    for (const auto& c : cases) {
        VantrellUpdateProgress window(QStringLiteral("Tinkerdesk"));
        c.stage(window);
        window.hide();
        const QSize size(440, 150);
        window.setFixedSize(size);
        tinkerdesk::testing::renderBothThemes(&window, size, QString::fromLatin1(c.name), folder);
    }
}

}  // namespace
}  // namespace vantrell::updates
