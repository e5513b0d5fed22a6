/*
 * Runs Pasteboard against the live application clipboard: a copy is written and its MIME data read
 * back, or contents are put there through QClipboard and read with readString. The clipboard is
 * shared by the whole process, so the tests that use it put their own contents there before
 * checking. The last test builds a QMimeData of its own and leaves the clipboard alone.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "Tinkerdesk/Pasteboard.h"

namespace tinkerdesk {
namespace {

const QMimeData* clipboardData() { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); }

TEST(Pasteboard, APlainCopyLeavesOnlyTheText) {
    // An image goes in first so that the hasImage check can tell replaced contents from text added
    // beside the old ones.
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_ARGB32));
    ASSERT_TRUE(Pasteboard::copy(QStringLiteral("plain"), false));
    const QMimeData* data = clipboardData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("plain"));
    EXPECT_FALSE(data->hasImage()) << "earlier contents are gone";
    // A prefix is compared, so a variant with a parameter such as text/plain;charset=utf-8 passes,
    // while a marker type would fail.
    for (const QString& format : data->formats())
        EXPECT_TRUE(format.startsWith(QLatin1String("text/plain"))) << format.toStdString();
    EXPECT_FALSE(Pasteboard::isConcealed(data));
}

TEST(Pasteboard, MarkersTravelWithTheTextAndCarryNoBytes) {
    const struct {
        bool concealed;
        bool transient;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Pasteboard::copy(QStringLiteral("s3cret-value"), c.concealed, c.transient));
        const QMimeData* data = clipboardData();
        EXPECT_EQ(data->text(), QStringLiteral("s3cret-value"));
        EXPECT_EQ(data->hasFormat(Pasteboard::concealedType), c.concealed);
        EXPECT_EQ(data->hasFormat(Pasteboard::transientType), c.transient);
        if (c.concealed) {
            EXPECT_TRUE(data->data(Pasteboard::concealedType).isEmpty());
            EXPECT_EQ(data->data(Pasteboard::passwordManagerHintType), QByteArray("secret"));
        }
        if (c.transient) {
            EXPECT_TRUE(data->data(Pasteboard::transientType).isEmpty());
        }
        // One marker is enough: the row {false, true} carries no concealed type and still has to
        // count as concealed.
        EXPECT_TRUE(Pasteboard::isConcealed(data));
    }
}

TEST(Pasteboard, OwnWritesAreRecognisedByTheirChangeCount) {
    ASSERT_TRUE(Pasteboard::copy(QStringLiteral("ours"), false));
    EXPECT_EQ(Pasteboard::ownChangeCount(), Pasteboard::changeCount());
    // This write goes round Pasteboard::copy, so the current count has to part from the one kept
    // for our own copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("someone else's"));
    EXPECT_NE(Pasteboard::ownChangeCount(), Pasteboard::changeCount());
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("someone else's"));
}

TEST(Pasteboard, ReadingAClipboardWithoutTextGivesNothing) {
    QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_EQ(Pasteboard::readString(), std::nullopt);
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Pasteboard::readString(), std::nullopt);
}

TEST(Pasteboard, ContentsFromPasswordManagersAreConcealed) {
    const struct {
        const char* format;
        QByteArray value;
        bool concealed;
    } cases[] = {
        {"org.nspasteboard.ConcealedType", {}, true},
        {"org.nspasteboard.TransientType", {}, true},
        {"x-kde-passwordManagerHint", "secret", true},
        {"x-kde-passwordManagerHint", "public", false},
        {"application/x-other", "secret", false},
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setText(QStringLiteral("hunter22"));
        data.setData(QString::fromLatin1(c.format), c.value);
        EXPECT_EQ(Pasteboard::isConcealed(&data), c.concealed) << c.format << " " << c.value.toStdString();
    }
    EXPECT_FALSE(Pasteboard::isConcealed(nullptr));
}

}  // namespace
}  // namespace tinkerdesk
