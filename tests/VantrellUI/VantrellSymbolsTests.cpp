#include "VantrellUI/VantrellSymbols.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmapCache>
#include <QTest>

#include <functional>
#include <memory>

namespace vantrell {
namespace {

int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(VantrellSymbols, EveryMappedIconIsEmbedded) {
    QFile table(QStringLiteral(":/vantrell/symbols.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString symbol = QString::fromUtf8(line.split('\t').first());
        EXPECT_TRUE(QFile::exists(VantrellSymbols::resourcePath(symbol))) << symbol.toStdString();
        ++rows;
    }
    EXPECT_GT(rows, 20);
}

TEST(VantrellSymbols, DrawsInTheRequestedColourAndSize) {
    const QImage image = VantrellSymbols::pixmap(QStringLiteral("xmark"), 16, QColor(0x2A, 0xA1, 0x98), {}, 2.0).toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    ASSERT_GT(opaquePixels(image), 20);
    // Antialiased edges blend towards transparent, but the stroke's core is the colour itself.
    bool sawColour = false;
    for (int y = 0; y < image.height() && !sawColour; ++y)
        for (int x = 0; x < image.width() && !sawColour; ++x) {
            const QColor c = image.pixelColor(x, y);
            sawColour = c.alpha() == 255 && c.red() == 0x2A && c.green() == 0xA1 && c.blue() == 0x98;
        }
    EXPECT_TRUE(sawColour);
}

TEST(VantrellSymbols, FilledRowsFillTheOutline) {
    const QImage outline = VantrellSymbols::pixmap(QStringLiteral("star"), 24, Qt::black).toImage();
    const QImage solid = VantrellSymbols::pixmap(QStringLiteral("star.fill"), 24, Qt::black).toImage();
    EXPECT_EQ(VantrellSymbols::resourcePath(QStringLiteral("star")),
              VantrellSymbols::resourcePath(QStringLiteral("star.fill")));
    // The star's middle is empty in the outline and covered in the solid one.
    EXPECT_EQ(qAlpha(outline.pixel(12, 13)), 0);
    EXPECT_EQ(qAlpha(solid.pixel(12, 13)), 255);
}

// The strongest alpha of the drawn pixels.
int strongestAlpha(const QImage& image) {
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
    return strongest;
}

TEST(VantrellSymbols, IconsDrawOnlyTheSizesShownWhenShown) {
    // A colour no other test draws in, so nothing comes from the cache.
    const QColor colour(0x12, 0x9E, 0x3B);
    const int before = VantrellSymbols::renderedPixmaps();
    const QIcon icon = VantrellSymbols::icon(QStringLiteral("xmark"), colour);
    EXPECT_EQ(VantrellSymbols::renderedPixmaps(), before) << "the icon drew pixmaps before any was shown";
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}}));

    struct Case {
        int side;
        QIcon::Mode mode;
        int lowest, highest;  // the stroke core's alpha
    };
    // Disabled is the colour at 40 % (more where the strokes cross).
    for (const Case& c : {Case{24, QIcon::Normal, 255, 255}, Case{20, QIcon::Normal, 255, 255},
                          Case{24, QIcon::Disabled, 100, 170}}) {
        const QImage image = icon.pixmap(QSize(c.side, c.side), 1.0, c.mode).toImage();
        EXPECT_EQ(image.size(), QSize(c.side, c.side)) << c.side;
        EXPECT_GT(opaquePixels(image), 20) << c.side;
        EXPECT_GE(strongestAlpha(image), c.lowest) << c.side << " mode " << c.mode;
        EXPECT_LE(strongestAlpha(image), c.highest) << c.side << " mode " << c.mode;
    }
    EXPECT_EQ(VantrellSymbols::renderedPixmaps(), before + 3);
    // Shown again, the same sizes come from the cache.
    (void)icon.pixmap(QSize(24, 24), 1.0, QIcon::Normal);
    (void)icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled);
    EXPECT_EQ(VantrellSymbols::renderedPixmaps(), before + 3);
}

// The cache keeps a picture per name, size in pixels, colour and weight:
// asking again draws nothing new, changing any one of them draws anew.
TEST(VantrellSymbols, EachNameSizeColourAndWeightIsCachedApart) {
    // A colour no other test draws in, so nothing comes from the cache.
    const QColor colour(0x5B, 0x21, 0x7C);
    using Weight = VantrellSymbols::Weight;
    const struct {
        const char* name;
        QString symbol;
        int side;
        QColor colour;
        Weight weight;
        qreal ratio;
        bool drawn;
    } cases[] = {
        {"first", QStringLiteral("xmark"), 16, colour, Weight::regular, 1, true},
        {"the same again", QStringLiteral("xmark"), 16, colour, Weight::regular, 1, false},
        {"another name", QStringLiteral("star"), 16, colour, Weight::regular, 1, true},
        {"another size", QStringLiteral("xmark"), 17, colour, Weight::regular, 1, true},
        {"another colour", QStringLiteral("xmark"), 16, colour.lighter(), Weight::regular, 1, true},
        {"another opacity", QStringLiteral("xmark"), 16, QColor(0x5B, 0x21, 0x7C, 0x80), Weight::regular, 1, true},
        {"another weight", QStringLiteral("xmark"), 16, colour, Weight::bold, 1, true},
        // As many pixels as the first, for a screen of twice the density.
        {"half the size at twice the ratio", QStringLiteral("xmark"), 8, colour, Weight::regular, 2, true},
        {"that again", QStringLiteral("xmark"), 8, colour, Weight::regular, 2, false},
    };
    for (const auto& c : cases) {
        const int before = VantrellSymbols::renderedPixmaps();
        const QPixmap drawn = VantrellSymbols::pixmap(c.symbol, c.side, c.colour, c.weight, c.ratio);
        EXPECT_EQ(VantrellSymbols::renderedPixmaps() - before, c.drawn ? 1 : 0) << c.name;
        EXPECT_EQ(drawn.devicePixelRatio(), c.ratio) << c.name;
    }
}

TEST(VantrellSymbols, DrawnSymbolsOutlastOtherPicturesAndGoWhenCleared) {
    const QColor colour(0x3C, 0x6E, 0x1D);
    (void)VantrellSymbols::pixmap(QStringLiteral("folder"), 14, colour);
    // Large pictures elsewhere fill the shared cache and push out what it held.
    QPixmapCache::clear();
    int before = VantrellSymbols::renderedPixmaps();
    (void)VantrellSymbols::pixmap(QStringLiteral("folder"), 14, colour);
    EXPECT_EQ(VantrellSymbols::renderedPixmaps(), before);

    EXPECT_GT(VantrellSymbols::drawnSymbolCount(), 0);
    VantrellSymbols::clearDrawnSymbols();
    EXPECT_EQ(VantrellSymbols::drawnSymbolCount(), 0);
    before = VantrellSymbols::renderedPixmaps();
    const QImage again = VantrellSymbols::pixmap(QStringLiteral("folder"), 14, colour).toImage();
    EXPECT_EQ(VantrellSymbols::renderedPixmaps(), before + 1);
    EXPECT_GT(opaquePixels(again), 10);
}

TEST(VantrellSymbols, UnmappedNamesDrawNothing) {
    EXPECT_FALSE(VantrellSymbols::has(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(VantrellSymbols::resourcePath(QStringLiteral("no.such.symbol")).isEmpty());
    const QImage image = VantrellSymbols::pixmap(QStringLiteral("no.such.symbol"), 12, Qt::black).toImage();
    EXPECT_EQ(image.size(), QSize(12, 12));
    EXPECT_EQ(opaquePixels(image), 0);
}

using Request = VantrellSymbols::Request;
using Weight = VantrellSymbols::Weight;

// Waits for the preparations begun so far to end.
bool preparationsEnd() {
    return QTest::qWaitFor([] { return VantrellSymbols::preparationsUnderWay() == 0; }, 10000);
}

// How many of the requests asking for them now draws anew.
int drawnAnew(const QList<Request>& requests) {
    const int before = VantrellSymbols::renderedPixmaps();
    for (const Request& request : requests) (void)VantrellSymbols::pixmap(request);
    return VantrellSymbols::renderedPixmaps() - before;
}

// Symbols drawn ahead on the pool are the pixmaps drawing them on the GUI
// thread makes, pixel for pixel and at the same ratio, and asking for them
// draws nothing more.
TEST(VantrellSymbols, PreparedSymbolsAreWhatDrawingThemMakes) {
    // Colours no other test draws in, so nothing comes from the cache.
    const QColor colour(0x41, 0x7A, 0x0E);
    const QList<Request> requests = {
        {QStringLiteral("xmark"), 16, colour, Weight::regular, 1},
        {QStringLiteral("xmark"), 16, colour, Weight::bold, 1},
        {QStringLiteral("star.fill"), 24, colour, Weight::medium, 1},
        {QStringLiteral("folder"), 16, QColor(0x41, 0x7A, 0x0E, 0x66), Weight::regular, 1},
        // The pixel count rounds as drawing rounds it.
        {QStringLiteral("star"), 16, colour, Weight::medium, 2},
        {QStringLiteral("star"), 13, colour, Weight::medium, 1.5},
        {QStringLiteral("no.such.symbol"), 12, colour, Weight::regular, 1},
    };
    QObject owner;
    const int prepared = VantrellSymbols::preparedSymbols();
    // Asked twice, each is drawn once.
    VantrellSymbols::prepare(&owner, requests + requests);
    ASSERT_TRUE(preparationsEnd());
    EXPECT_EQ(VantrellSymbols::preparedSymbols() - prepared, requests.size());
    EXPECT_EQ(drawnAnew(requests), 0);

    QList<QPixmap> kept;
    for (const Request& request : requests) kept.push_back(VantrellSymbols::pixmap(request));
    VantrellSymbols::clearDrawnSymbols();
    for (qsizetype at = 0; at < requests.size(); ++at) {
        const Request& request = requests[at];
        SCOPED_TRACE(request.name.toStdString() + " " + std::to_string(request.size) + " @" +
                     std::to_string(request.devicePixelRatio));
        const QPixmap drawn = VantrellSymbols::pixmap(request);
        EXPECT_EQ(kept[at].devicePixelRatio(), drawn.devicePixelRatio());
        EXPECT_EQ(kept[at].size(), drawn.size());
        EXPECT_TRUE(kept[at].toImage() == drawn.toImage());
    }
}

// A symbol already kept is not drawn again.
TEST(VantrellSymbols, APreparationDrawsOnlyWhatIsNotKept) {
    const QColor colour(0x7E, 0x13, 0x55);
    const Request kept{QStringLiteral("xmark"), 16, colour, Weight::regular, 1};
    const Request other{QStringLiteral("star"), 16, colour, Weight::regular, 1};
    (void)VantrellSymbols::pixmap(kept);
    QObject owner;
    const int before = VantrellSymbols::renderedPixmaps();
    VantrellSymbols::prepare(&owner, {kept, other});
    ASSERT_TRUE(preparationsEnd());
    EXPECT_EQ(VantrellSymbols::renderedPixmaps() - before, 1);
    EXPECT_EQ(drawnAnew({kept, other}), 0);
}

// What a preparation draws after its window went, after a theme change let
// the drawn symbols go, or once its requests are out of date is not kept.
TEST(VantrellSymbols, APreparationKeepsNothingOnceItsRequestsAreStale) {
    struct Case {
        const char* name;
        QColor colour;  // one per case, so nothing comes from the cache
        // What happens between asking and the first batch arriving.
        std::function<void(std::unique_ptr<QObject>& owner, bool& wanted)> meanwhile;
        bool kept;
    };
    const Case cases[] = {
        {"nothing changes", QColor(0x13, 0x57, 0x9B), [](auto&, bool&) {}, true},
        {"the owner is gone", QColor(0x13, 0x57, 0x9C), [](auto& owner, bool&) { owner.reset(); }, false},
        {"the drawn symbols are let go", QColor(0x13, 0x57, 0x9D),
         [](auto&, bool&) { VantrellSymbols::clearDrawnSymbols(); }, false},
        {"the requests are no longer wanted", QColor(0x13, 0x57, 0x9E), [](auto&, bool& wanted) { wanted = false; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Request> requests;
        for (const char* name : {"xmark", "star", "folder", "doc.on.doc"})
            for (const int size : {12, 14, 16, 18})
                requests.push_back({QString::fromLatin1(name), size, c.colour, Weight::regular, 1});
        auto owner = std::make_unique<QObject>();
        auto wanted = std::make_shared<bool>(true);
        VantrellSymbols::prepare(owner.get(), requests, [wanted] { return *wanted; });
        // The pool hands its batches over through the event loop, which
        // has not run yet.
        c.meanwhile(owner, *wanted);
        // The pool works in order: once a later preparation has ended, the
        // batches of this one have all arrived.
        QObject after;
        VantrellSymbols::prepare(&after, {{QStringLiteral("xmark"), 11, c.colour, Weight::bold, 1}});
        ASSERT_TRUE(preparationsEnd());
        EXPECT_EQ(drawnAnew(requests), c.kept ? 0 : requests.size());
    }
}


// An owner that goes while its symbols are being drawn waits for the drawing
// under way: a fill may hand parts of itself to the toolkit's own threads,
// which the application takes down after its windows, and a drawing left
// running then never ended.
TEST(VantrellSymbols, AnOwnerGoneMidDrawingLeavesNoDrawingRunning) {
    QList<Request> requests;
    for (int size = 200; size < 260; ++size)
        requests.push_back({QStringLiteral("folder"), size, QColor(0x24, 0x68, 0xAC), Weight::regular, 1});
    auto owner = std::make_unique<QObject>();
    VantrellSymbols::prepare(owner.get(), requests);
    ASSERT_TRUE(QTest::qWaitFor([] { return VantrellSymbols::preparedDrawingsUnderWay() > 0; }, 5000));
    owner.reset();
    EXPECT_EQ(VantrellSymbols::preparedDrawingsUnderWay(), 0);
    ASSERT_TRUE(preparationsEnd());
}
}  // namespace
}  // namespace vantrell
