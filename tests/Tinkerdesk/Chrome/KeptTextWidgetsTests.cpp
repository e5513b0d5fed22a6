// The chrome's labels measure and draw their texts through the kept store;
// each must look and size itself exactly as it does when every text goes
// straight to Qt, and follow a new text or a new font at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <functional>
#include <memory>
#include <vector>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Shell/ShellChrome.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/SoftSegmentedControl.h"

namespace tinkerdesk {
namespace {

struct Subject {
    const char* name;
    std::function<std::unique_ptr<QWidget>(const QString&)> make;
    std::function<void(QWidget&, const QString&)> retext;
};

const std::vector<Subject>& subjects() {
    static const std::vector<Subject> all = {
        {"titled chrome button",
         [](const QString& text) {
             return std::unique_ptr<QWidget>(makeTitledChromeButton(QStringLiteral("doc.on.doc"), text));
         },
         [](QWidget& w, const QString& text) { static_cast<ChromeButton&>(w).setTitle(text); }},
        {"keycap", [](const QString& text) { return std::make_unique<Keycap>(text); },
         [](QWidget& w, const QString& text) { static_cast<Keycap&>(w).setLabel(text); }},
        {"tool title",
         [](const QString& text) {
             auto label = std::make_unique<ToolTitleLabel>();
             label->set(text, QStringLiteral("Encode and decode"));
             return std::unique_ptr<QWidget>(std::move(label));
         },
         [](QWidget& w, const QString& text) {
             static_cast<ToolTitleLabel&>(w).set(text, QStringLiteral("Encode and decode"));
         }},
        {"segmented control",
         [](const QString& text) {
             return std::make_unique<vantrell::SoftSegmented>(QStringList{text, QStringLiteral("Two")}, text);
         },
         [](QWidget& w, const QString& text) {
             static_cast<vantrell::SoftSegmented&>(w).setTitle(
                 [text](const QVariant& option) { return option.toString() == QStringLiteral("Two") ? option.toString() : text; });
         }},
        {"pane header", [](const QString& text) { return std::make_unique<PaneHeader>(text, QStringLiteral("2 bytes")); },
         [](QWidget& w, const QString& text) { static_cast<PaneHeader&>(w).setTitle(text); }},
        {"status line",
         [](const QString& text) {
             auto line = std::make_unique<StatusLine>();
             StatusLineValues values;
             values.ok = text;
             values.trailing = QStringLiteral("UTF-8");
             line->setValues(values);
             return std::unique_ptr<QWidget>(std::move(line));
         },
         [](QWidget& w, const QString& text) {
             StatusLineValues values;
             values.ok = text;
             values.trailing = QStringLiteral("UTF-8");
             static_cast<StatusLine&>(w).setValues(values);
         }},
    };
    return all;
}

const std::vector<QString> texts = {
    QStringLiteral("Base64"),
    QStringLiteral("A much longer title that a narrow room cuts short"),
    QStringLiteral("&Save && quit"),
    QStringLiteral("שלום עולם"),
    QStringLiteral("Mixed עברית text"),
};

// The widget at its own size, capped so that long texts are cut, drawn
// into an image of the given pixel ratio.
QImage drawn(QWidget& widget, qreal pixelRatio) {
    QImage image(widget.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// The first window shown takes the focus and draws a focus ring: none here
// takes it, so that every widget is drawn in the same state.
void place(QWidget& widget) {
    widget.setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : widget.findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
    // A changed child's new size reaches the layout with its next request.
    QApplication::processEvents();
    if (widget.layout()) widget.layout()->activate();
    const QSize hint = widget.sizeHint();
    widget.resize(std::min(hint.width(), 150), std::max(hint.height(), 20));
    widget.show();
    QApplication::processEvents();
}

class KeptTextWidgets : public ::testing::Test {
protected:
    void SetUp() override { vantrell::KeptText::forget(); }
    void TearDown() override { vantrell::KeptText::setKeeping(true); }
};

// Each label in every direction and pixel ratio, built and drawn with its
// texts kept (drawn twice: the second time from the store) and built and
// drawn with every text going to Qt: the same pixels and the same size.
TEST_F(KeptTextWidgets, DrawAsQtDraws) {
    for (const Subject& subject : subjects()) {
        for (const QString& text : texts) {
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                for (const qreal ratio : {1.0, 2.0}) {
                    SCOPED_TRACE(std::string(subject.name) + ": " + text.toStdString() +
                                 (direction == Qt::LeftToRight ? ", ltr" : ", rtl") + " at " + std::to_string(ratio));
                    auto built = [&](bool keeping) {
                        vantrell::KeptText::setKeeping(keeping);
                        std::unique_ptr<QWidget> widget = subject.make(text);
                        widget->setLayoutDirection(direction);
                        place(*widget);
                        return widget;
                    };
                    const std::unique_ptr<QWidget> plain = built(false);
                    const QImage expected = drawn(*plain, ratio);
                    const QSize hint = plain->sizeHint();
                    const std::unique_ptr<QWidget> kept = built(true);
                    EXPECT_EQ(kept->sizeHint(), hint);
                    ASSERT_EQ(drawn(*kept, ratio), expected);
                    ASSERT_EQ(drawn(*kept, ratio), expected) << "drawn again";
                }
            }
        }
    }
}

// A label given a new text, or a new font, draws and measures that, not
// what the store kept for the old one: as a label made with them from the
// start, its texts going to Qt.
TEST_F(KeptTextWidgets, FollowANewTextAndANewFont) {
    for (const Subject& subject : subjects()) {
        SCOPED_TRACE(subject.name);
        std::unique_ptr<QWidget> widget = subject.make(texts[0]);
        place(*widget);
        drawn(*widget, 1);
        QFont larger = widget->font();
        larger.setPixelSize(QFontInfo(larger).pixelSize() + 5);

        vantrell::KeptText::setKeeping(false);
        std::unique_ptr<QWidget> retexted = subject.make(QStringLiteral("Hex"));
        place(*retexted);
        const QImage expectedText = drawn(*retexted, 1);
        std::unique_ptr<QWidget> refonted = subject.make(QStringLiteral("Hex"));
        refonted->setFont(larger);
        place(*refonted);
        const QImage expectedFont = drawn(*refonted, 1);
        vantrell::KeptText::setKeeping(true);

        subject.retext(*widget, QStringLiteral("Hex"));
        place(*widget);
        EXPECT_EQ(widget->sizeHint(), retexted->sizeHint());
        EXPECT_EQ(drawn(*widget, 1), expectedText) << "after a new text";
        widget->setFont(larger);
        place(*widget);
        EXPECT_EQ(widget->sizeHint(), refonted->sizeHint());
        EXPECT_EQ(drawn(*widget, 1), expectedFont) << "after a new font";
    }
}

// A data row cuts its label to its column just as Qt elides it.
TEST_F(KeptTextWidgets, DataRowCutsItsLabelAsQtElides) {
    for (const QString& text : texts) {
        for (const double column : {30.0, 60.0, 400.0}) {
            SCOPED_TRACE(text.toStdString() + " in " + std::to_string(column));
            DataRow row(text, QStringLiteral("value"), DataRow::Layout::inlined(column));
            row.resize(500, 30);
            const QLabel* label = row.labelView();
            EXPECT_EQ(label->text(), label->fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(column)));
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
