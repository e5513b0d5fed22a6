#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <atomic>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Clipboard/ClipboardPrivacy.h"

namespace tinkerdesk {
namespace {

const QMimeData* clipboardData() { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); }

TEST(Pasteboard, APlainCopyLeavesOnlyTheText) {
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_ARGB32));
    ASSERT_TRUE(Pasteboard::copy(QStringLiteral("plain"), false));
    const QMimeData* data = clipboardData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("plain"));
    EXPECT_FALSE(data->hasImage()) << "earlier contents are gone";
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
        EXPECT_TRUE(Pasteboard::isConcealed(data));
    }
}

TEST(Pasteboard, OwnWritesAreRecognisedByTheirChangeCount) {
    ASSERT_TRUE(Pasteboard::copy(QStringLiteral("ours"), false));
    EXPECT_EQ(Pasteboard::ownChangeCount(), Pasteboard::changeCount());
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

// The text a paste inserts is the clipboard's own: offered as UTF-8 bytes
// beside the converted text (as most programs offer it), a leading byte
// order mark stays, which Qt's conversion of the bytes drops.
TEST(Pasteboard, ExactTextKeepsALeadingMarkOfferedAsUTF8) {
    const QString mark(QChar(0xFEFF));
    const struct {
        const char* name;
        QByteArray utf8;  // "text/plain;charset=utf-8", none when empty
        QString text;     // "text/plain"
        QString expected;
    } cases[] = {
        {"a mark", QByteArrayLiteral("\xEF\xBB\xBF{}"), QStringLiteral("{}"), mark + QStringLiteral("{}")},
        {"two marks", QByteArrayLiteral("\xEF\xBB\xBF\xEF\xBB\xBFx"), mark + QStringLiteral("x"),
         mark + mark + QStringLiteral("x")},
        {"a mark inside", QByteArrayLiteral("a\xEF\xBB\xBF"), QStringLiteral("a") + mark, QStringLiteral("a") + mark},
        {"text alone", QByteArray(), mark + QStringLiteral("kept"), mark + QStringLiteral("kept")},
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setText(c.text);
        if (!c.utf8.isEmpty()) data.setData(QStringLiteral("text/plain;charset=utf-8"), c.utf8);
        EXPECT_EQ(Pasteboard::exactText(&data), c.expected) << c.name;
    }
    EXPECT_EQ(Pasteboard::exactText(nullptr), QString());
}

// Concealment is decided from the formats offered, whatever text they lack.
TEST(Pasteboard, OfferedFormatsConcealWithoutText) {
    const struct {
        QStringList types;
        QByteArray hint;
        bool concealed;
    } cases[] = {
        {{Pasteboard::passwordManagerHintType}, "secret", true},
        {{Pasteboard::passwordManagerHintType, QStringLiteral("TARGETS")}, "secret\n", true},
        {{Pasteboard::passwordManagerHintType}, "public", false},
        {{Pasteboard::concealedType}, {}, true},
        {{QStringLiteral("text/plain"), QStringLiteral("UTF8_STRING")}, {}, false},
        {{}, {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pasteboard::isConcealed(Pasteboard::OfferedFormats{c.types, c.hint}), c.concealed)
            << c.types.join(QLatin1Char(' ')).toStdString() << " " << c.hint.toStdString();
    // A marker alone, without text, on the clipboard.
    auto* marker = new QMimeData;
    marker->setData(Pasteboard::passwordManagerHintType, QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(marker);
    EXPECT_TRUE(Pasteboard::clipboardConcealed());
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Pasteboard::clipboardConcealed());
}

// --- Sensitivity

// Puts a password manager's copy on the clipboard: the text with the
// concealed marker.
void copyConcealedElsewhere(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(Pasteboard::concealedType, QByteArray());
    QGuiApplication::clipboard()->setMimeData(data);
}

// Runs isSensitive on a thread of its own.
bool sensitiveOffTheGuiThread(const QString& text) {
    std::atomic<bool> result = false;
    QThread* thread = QThread::create([&] { result = Pasteboard::isSensitive(text); });
    thread->start();
    thread->wait();
    delete thread;
    return result;
}

TEST(PasteboardSensitivity, ASensitiveToolCountsOnlyWhileAMainWindowIsFocused) {
    Pasteboard::forgetConcealedTexts();
    AppModel& shared = sharedAppModel();
    const std::optional<Tool> before = sessionOf(shared).selection();
    const QString plain = QStringLiteral("just some words");
    const struct {
        std::optional<Tool> selection;
        QString windowName;
        bool sensitive;
    } cases[] = {
        {Tool::password, QStringLiteral("mainWindow"), true},
        {Tool::jwt, QStringLiteral("main-2"), true},
        // Another window (the quick panel, a dialog) is focused.
        {Tool::password, QStringLiteral("quickPanel"), false},
        {Tool::password, QString(), false},
        // Not a sensitive tool, or the home grid.
        {Tool::json, QStringLiteral("mainWindow"), false},
        {std::nullopt, QStringLiteral("mainWindow"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowName.toStdString());
        sessionOf(shared).setSelection(c.selection);
        QWidget window;
        window.setObjectName(c.windowName);
        window.resize(120, 80);
        window.show();
        window.activateWindow();
        QTRY_VERIFY(QGuiApplication::focusWindow() == window.windowHandle());
        EXPECT_EQ(Pasteboard::isSensitive(plain), c.sensitive);
        // Off the GUI thread the model and the window are not asked.
        EXPECT_FALSE(sensitiveOffTheGuiThread(plain));
    }
    sessionOf(shared).setSelection(before);
}

TEST(PasteboardSensitivity, CredentialShapedTextsAreSensitiveOnAnyThread) {
    Pasteboard::forgetConcealedTexts();
    const struct {
        QString text;
        bool sensitive;
    } cases[] = {
        {QStringLiteral("password = hunter2hunter2"), true},
        {QStringLiteral("-----BEGIN RSA PRIVATE KEY-----\nMIIEow\n-----END RSA PRIVATE KEY-----"), true},
        {QStringLiteral("{\"name\": \"Ada\"}"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pasteboard::isSensitive(c.text), c.sensitive) << c.text.toStdString();
        EXPECT_EQ(sensitiveOffTheGuiThread(c.text), c.sensitive) << c.text.toStdString();
    }
}

TEST(PasteboardSensitivity, TextsThatArrivedConcealedStaySensitiveAfterTheClipboardChanges) {
    Pasteboard::forgetConcealedTexts();
    copyConcealedElsewhere(QStringLiteral("  Tr0ub4dor&3  "));
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("  Tr0ub4dor&3  ")) << "returned as it is";
    // Too short to remember: only the other tests decide.
    copyConcealedElsewhere(QStringLiteral("abc"));
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("abc"));
    // An unmarked text is returned and not remembered.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain words here"));
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("plain words here"));
    // An image only: nothing is read, nothing remembered.
    QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_EQ(Pasteboard::readString(), std::nullopt);

    const struct {
        QString text;
        bool sensitive;
    } cases[] = {
        {QStringLiteral("Tr0ub4dor&3"), true},
        {QStringLiteral("\n Tr0ub4dor&3 \t"), true},
        {QStringLiteral("the login is Tr0ub4dor&3, keep it"), true},  // a document holding it
        {QStringLiteral("ub4d"), true},                                // a fragment of four
        {QStringLiteral("ub4"), false},                                // three are too few
        {QStringLiteral("abc"), false},
        {QStringLiteral("plain words here"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pasteboard::isSensitive(c.text), c.sensitive) << c.text.toStdString();
        EXPECT_EQ(sensitiveOffTheGuiThread(c.text), c.sensitive) << c.text.toStdString();
    }
    ASSERT_EQ(Pasteboard::concealedTexts().texts().size(), 1U);
    EXPECT_EQ(Pasteboard::concealedTexts().texts().front(), "Tr0ub4dor&3");
    Pasteboard::forgetConcealedTexts();
}

TEST(Pasteboard, EveryMarkerOfThePrivacyListConceals) {
    for (std::string_view type : ClipboardPrivacy::markerTypes()) {
        QMimeData data;
        data.setText(QStringLiteral("hunter22"));
        const QString format = QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size()));
        // The hint conceals by what it says, the others by being there.
        data.setData(format, format == Pasteboard::passwordManagerHintType ? QByteArray("secret") : QByteArray());
        EXPECT_TRUE(Pasteboard::isConcealed(&data)) << type;
    }
}

}  // namespace
}  // namespace tinkerdesk
