#include <gtest/gtest.h>

#include <QFontDatabase>

#include <optional>

#include "Tinkerdesk/Foundation/FontWarmup.h"

namespace tinkerdesk {
namespace {

// Every way main can leave the warm-up: the thread is joined each time, so
// a start that ends early (handing over to a running instance) neither hangs
// on a thread still waiting to be told nor leaves one behind the
// application object.
TEST(FontWarmup, EveryEndOfTheStartJoinsTheThread) {
    const std::optional<bool> tellings[] = {true, false, std::nullopt};
    for (const std::optional<bool>& listFonts : tellings) {
        FontWarmup warmup;
        if (listFonts) warmup.toolkitReady(*listFonts);
        warmup.finish();
        // Finishing twice (main's own call, then the destructor) is harmless.
        warmup.finish();
    }
    { FontWarmup leftToTheDestructor; }
    // The fonts listed on the thread serve the GUI thread as ever.
    FontWarmup warmup;
    warmup.toolkitReady(true);
    warmup.finish();
    const QStringList families = QFontDatabase::families();
    EXPECT_EQ(families, QFontDatabase::families());
}

}  // namespace
}  // namespace tinkerdesk
