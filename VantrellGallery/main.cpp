// Renders every view of the UI kit to PNG files, in light and dark and under
// each theme, for looking at the kit without an application around it:
//   VantrellGallery -VantrellSnapshots DIR [-VantrellSnapshotsOnly "name*,…"]

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "VantrellUI/VantrellSnapshot.h"
#include "VantrellUI/SoftGlassCatalog.h"
#include "VantrellUI/VantrellOnboardingCatalog.h"
#include "VantrellUI/VantrellSnapshotCatalog.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellTheme.h"

using namespace vantrell;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vantrell::VantrellStyle::install();
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QCoreApplication::setApplicationName(QStringLiteral("VantrellGallery"));

    const auto folder = VantrellSnapshot::requestedDirectory();
    if (!folder) {
        std::fprintf(stderr, "usage: VantrellGallery -VantrellSnapshots DIR [-VantrellSnapshotsOnly PATTERNS]\n");
        return 64;
    }
    std::vector<VantrellSnapshotView> views = componentSnapshotViews();
    for (auto& view : softGlassSnapshotViews()) views.push_back(std::move(view));
    for (auto& view : onboardingSnapshotViews()) views.push_back(std::move(view));

    int written = 0;
    for (const VantrellSnapshotView& view : views) {
        // Build only views the filter wants in some variant.
        bool wanted = VantrellSnapshot::wants(view.name);
        for (const VantrellTheme& theme : VantrellTheme::catalog())
            wanted = wanted || VantrellSnapshot::wants(view.name + QLatin1Char('-') + theme.id());
        if (!wanted) continue;
        std::unique_ptr<QWidget> widget(view.make());
        written += VantrellSnapshot::renderBoth(widget.get(), view.size, view.name, *folder) ? 2 : 0;
        for (const VantrellTheme& theme : VantrellTheme::catalog()) {
            if (theme.id() == VantrellTheme::defaultID) continue;
            written += VantrellSnapshot::renderThemed(widget.get(), view.size, view.name + QLatin1Char('-') + theme.id(),
                                                      theme.id(), *folder)
                           ? 1
                           : 0;
        }
    }
    std::printf("%d snapshots in %s\n", written, qPrintable(*folder));
    return 0;
}
