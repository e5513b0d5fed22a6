/*
 * Checks the Base64 image state without any screen: text goes into the static compute step, and an
 * ImageOutput comes back with an error, the decoded bytes, the facts about them and a picture,
 * each optional. Most tests call compute directly through a small helper, so they need no event
 * loop. The fixtures build PNG and PDF bytes in memory and wrap them as data URIs. The last test
 * covers the setters and signals, feeding compute's result back by hand.
 */
#include "Tinkerdesk/Base64Image/Base64ImageState.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>

#include <string>

#include "../../PNGFixtures.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"

namespace tinkerdesk {
namespace {

static_assert(LiveTool<Base64ImageState>, "the Base64 image state is a live tool");

// The type is written into the URI as given, which lets the PDF test declare its own; it must not
// be null, because a string_view is built from it.
QString uriOf(const Bytes& bytes, const char* type = "image/png") {
    return QString::fromStdString(Base64ImageTool::dataURI(bytes, std::string_view(type)));
}

ImageOutput computeText(const QString& text) { return Base64ImageState::compute({text}); }

// A one-page PDF drawn by Qt: a filled square on an A6 page.
Bytes onePagePDF() {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        // The scope matters: the painter is destroyed first, which ends painting and completes the
        // PDF in the buffer, and only then are the bytes copied out. Copying earlier would give a
        // truncated document.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A6));
        QPainter painter(&writer);
        painter.fillRect(QRect(100, 100, 400, 400), Qt::darkBlue);
    }
    return Bytes(data.begin(), data.end());
}

TEST(Base64ImageState, BlankInputShowsNothingAndNoError) {
    // Blank covers more than ASCII white space: the last entry holds a no-break space and an em
    // space.
    for (const char* text : {"", " ", "\n\t  \r\n", "\u00A0 \u2003"}) {
        const ImageOutput output = computeText(QString::fromUtf8(text));
        EXPECT_EQ(output, ImageOutput{}) << '"' << text << '"';
    }
    Base64ImageState state;
    EXPECT_TRUE(state.input().isEmpty());
    EXPECT_EQ(state.output(), ImageOutput{});
}

TEST(Base64ImageState, DecodingErrorsAreTheEnginesMessages) {
    // Each case fails at a different stage: the alphabet, the URI's structure, an empty payload,
    // and finally valid Base64 whose bytes aren't recognised as an image. Whatever the stage, the
    // error stands alone, with no bytes, facts or picture beside it.
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"not base64 at all!!", "Not valid Base64"},
        {"data:image/png;base64", "A data: URI needs a comma before the payload"},
        {"data:image/png;base64,", "No data"},
        {"aGVsbG8gd29ybGQsIHRoaXMgaXMgdGV4dA==", "The data doesn't look like an image (application/octet-stream)"},
    };
    for (const auto& c : cases) {
        const ImageOutput output = computeText(QString::fromUtf8(c.input));
        EXPECT_EQ(output.error, std::optional<std::string>(c.message)) << c.input;
        EXPECT_FALSE(output.data) << c.input;
        EXPECT_FALSE(output.info) << c.input;
        EXPECT_FALSE(output.preview) << c.input;
    }
}

TEST(Base64ImageState, AnImageGivesItsBytesFactsAndPicture) {
    const Bytes png = PNGFixtures::png(PNGFixtures::gradient(3, 2));
    const std::string base64 = Base64Tool::encode(png);
    // Three wrappings of the same bytes. The break after 20 characters falls between groups of
    // four, and the decoder has to skip it.
    const struct {
        const char* what;
        QString input;
    } cases[] = {
        {"a data: URI", uriOf(png)},
        {"bare Base64 with line breaks", QString::fromStdString(base64.substr(0, 20) + "\n" + base64.substr(20))},
        {"a CSS value", QStringLiteral("url(\"") + uriOf(png) + QStringLiteral("\")")},
    };
    for (const auto& c : cases) {
        const ImageOutput output = computeText(c.input);
        EXPECT_FALSE(output.error) << c.what;
        // Asserted rather than expected, because the lines below dereference all three optionals.
        ASSERT_TRUE(output.data && output.info && output.preview) << c.what;
        EXPECT_EQ(*output.data, png) << c.what;
        EXPECT_EQ(output.info->mimeType, "image/png") << c.what;
        EXPECT_EQ(output.info->width, 3) << c.what;
        EXPECT_EQ(output.info->height, 2) << c.what;
        EXPECT_EQ(output.info->byteCount, static_cast<std::int64_t>(png.size())) << c.what;
        ASSERT_TRUE(output.preview->image) << c.what;
        EXPECT_EQ(output.preview->image->size(), QSize(3, 2)) << c.what;
    }
}

// Being unable to draw isn't an error: the facts come from the header alone, so bytes and info
// remain and only the preview is absent. Callers therefore can't take a missing preview to mean
// that decoding failed.
TEST(Base64ImageState, BytesNothingCanDrawKeepTheirFactsWithoutAPicture) {
    const struct {
        const char* what;
        Bytes bytes;
        std::int64_t width;
    } cases[] = {
        {"a header claiming 60,000 × 60,000 pixels", PNGFixtures::headerClaiming(60000, 60000), 60000},
        {"a header with no pixels", PNGFixtures::headerClaiming(10, 10), 10},
    };
    for (const auto& c : cases) {
        const ImageOutput output = computeText(uriOf(c.bytes));
        EXPECT_FALSE(output.error) << c.what;
        EXPECT_FALSE(output.preview) << c.what;
        ASSERT_TRUE(output.data && output.info) << c.what;
        EXPECT_EQ(output.info->width, c.width) << c.what;
    }
}

TEST(Base64ImageState, APDFShowsItsFirstPage) {
    const Bytes pdf = onePagePDF();
    const ImageOutput output = computeText(uriOf(pdf, "application/pdf"));
    EXPECT_FALSE(output.error);
    ASSERT_TRUE(output.info);
    EXPECT_EQ(output.info->mimeType, "application/pdf");
    ASSERT_TRUE(output.preview && output.preview->image);
    const QImage& page = *output.preview->image;
    EXPECT_GT(page.height(), page.width()) << "an upright page";
    EXPECT_LE(std::max(page.width(), page.height()), 4096);
    bool inked = false;
    // Looks at every fourth pixel and stops at the first hit. Qt::darkBlue is (0, 0, 128), which
    // passes blue > 100 and red < 60, while white paper fails on its red of 255. At QPdfWriter's
    // default 1200 dpi the 400-unit square is a third of an inch wide, or 24 points, far wider
    // than the step at ordinary scales.
    for (int y = 0; y < page.height() && !inked; y += 4)
        for (int x = 0; x < page.width() && !inked; x += 4) inked = qBlue(page.pixel(x, y)) > 100 && qRed(page.pixel(x, y)) < 60;
    EXPECT_TRUE(inked) << "the square is drawn";
}

TEST(Base64ImageState, TheSizeLimitIsTwentyMillionBytesWithWhiteSpace) {
    const QString uri = uriOf(PNGFixtures::png(PNGFixtures::gradient(2, 2)));
    // The URI is plain ASCII, so its length in characters is also its length in UTF-8 bytes, and
    // the spaces fill it up to exactly the limit.
    const QString atLimit = uri + QString(Base64ImageState::inputLimitBytes - uri.size(), QLatin1Char(' '));
    ASSERT_EQ(atLimit.toUtf8().size(), Base64ImageState::inputLimitBytes);
    const ImageOutput accepted = computeText(atLimit);
    EXPECT_FALSE(accepted.error);
    EXPECT_TRUE(accepted.preview);

    // One more space is enough to be refused, so the limit is inclusive and is measured before
    // white space is dropped.
    const ImageOutput refused = computeText(atLimit + QLatin1Char(' '));
    EXPECT_EQ(refused.error, std::optional<std::string>("Input is larger than 20 MB"));
    EXPECT_FALSE(refused.data);
    EXPECT_FALSE(refused.info);
    EXPECT_FALSE(refused.preview);

    // Counted in UTF-8: a two-byte character counts twice.
    const QString wide = uri + QString((Base64ImageState::inputLimitBytes - uri.size()) / 2 + 1, QChar(0x00A0));
    EXPECT_EQ(computeText(wide).error, std::optional<std::string>("Input is larger than 20 MB"));
}

// Equality of outputs follows the picture object, not its contents, so two runs over the same text
// differ while a copy, which shares the picture, stays equal. Comparing outputs thus never needs
// to walk the pixels.
TEST(Base64ImageState, PicturesCompareByIdentityNotPixels) {
    const QString uri = uriOf(PNGFixtures::png(PNGFixtures::gradient(4, 4)));
    const ImageOutput first = computeText(uri);
    const ImageOutput second = computeText(uri);
    ASSERT_TRUE(first.preview && second.preview);
    EXPECT_EQ(*first.preview->image, *second.preview->image) << "the same pixels";
    EXPECT_NE(first.preview, second.preview) << "but different pictures";
    EXPECT_NE(first, second) << "so a recompute is a new output";
    const ImageOutput copy = first;
    EXPECT_EQ(copy, first);
    ImageOutput withoutPicture = first;
    withoutPicture.preview.reset();
    EXPECT_NE(withoutPicture, first);
}

TEST(Base64ImageState, SettersAnnounceOnlyChanges) {
    Base64ImageState state;
    QSignalSpy changed(&state, &Base64ImageState::changed);
    QSignalSpy outputChanged(&state, &Base64ImageState::outputChanged);
    state.setInput(QStringLiteral("abc!"));
    state.setInput(QStringLiteral("abc!"));
    // The second call passes an equal value and stays silent, so setting the same text again can't
    // start needless work.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(state.inputs(), Base64ImageState::Inputs{QStringLiteral("abc!")});
    EXPECT_EQ(state.inputSize(), 4u);
    // Nothing computes on its own here, so the result is passed in by hand. Setting it emits
    // outputChanged and also changed, which brings the latter to 2.
    state.setOutput(Base64ImageState::compute(state.inputs()));
    EXPECT_EQ(outputChanged.count(), 1);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(state.output().error, std::optional<std::string>("Not valid Base64"));
}

}  // namespace
}  // namespace tinkerdesk
