// The search field's rounded well, kept with the pixels it was drawn over:
// put back while they and the field's look stay, drawn again when either
// changes, and always exactly what drawing it there shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <vector>

#include "Tinkerdesk/Chrome/NativeSearchField.h"

namespace tinkerdesk {
namespace {

// What the field's corners show over: a gradient from one colour to
// another, as a screen's backdrop may be.
class Backdrop final : public QWidget {
public:
    QColor from{0xf4, 0xf4, 0xf6};
    QColor to{0xf4, 0xf4, 0xf6};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(rect(), gradient);
    }
};

TEST(NativeSearchFieldWellTest, KeptWellLooksAsTheWellDrawnOverWhatLiesUnderIt) {
    Backdrop backdrop;
    backdrop.resize(300, 80);
    auto* field = new NativeSearchField(QString(), QStringLiteral("Search tools"), QStringLiteral("Search"), &backdrop);
    field->setGeometry(20, 20, 240, 28);
    // The focus elsewhere until a case gives it to the field.
    auto* elsewhere = new QWidget(&backdrop);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    elsewhere->setGeometry(270, 20, 20, 20);
    backdrop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    backdrop.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&backdrop));
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    auto shown = [&] {
        QCoreApplication::processEvents();
        return backdrop.screen()->grabWindow(backdrop.winId(), 20, 20, 240, 28).toImage();
    };

    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool drawsAgain;
    };
    const std::vector<Case> cases = {
        {"as it was", [] {}, false},
        {"another colour under it", [&] { backdrop.from = backdrop.to = QColor(0x30, 0x50, 0x70); }, true},
        {"a gradient under it", [&] { backdrop.to = QColor(0xe0, 0x90, 0x20); }, true},
        {"focused", [&] {
             field->setFocus();
             QTRY_VERIFY(field->hasFocus());
         }, true},
    };
    backdrop.repaint();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int before = field->wellsDrawn();
        test.arrange();
        if (HasFatalFailure()) return;
        backdrop.repaint();
        EXPECT_EQ(field->wellsDrawn() > before, test.drawsAgain);
        const int drawn = field->wellsDrawn();
        backdrop.repaint();
        EXPECT_EQ(field->wellsDrawn(), drawn) << "the same pixels under it: the well's own put back";
        const QImage kept = shown();

        field->setKeepsWell(false);
        backdrop.repaint();
        const QImage straight = shown();
        field->setKeepsWell(true);
        EXPECT_TRUE(kept == straight);
    }
}

}  // namespace
}  // namespace tinkerdesk
