/*
 * Runs a complete but tiny tool through the shared screen parts to check that they work together.
 * Typing in the input pane calls the state's setter, which recomputes output and error and emits
 * one signal; the screen answers by refreshing both panes and the status line from the state. The
 * state is therefore the single source of what is shown, and it has to outlive the screen that
 * refers to it. One test follows this loop with key presses, the other renders the screen to image
 * files in light and dark and checks them.
 */
#include "Tinkerdesk/Chrome/ToolScreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "../LayoutCheck.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/WindowVisibilityReader.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk {
namespace {

// The smallest tool: its output is the input in capitals, and a "!" in the
// input is an error at its place.
class ShoutState final : public QObject {
    Q_OBJECT

public:
    const QString& input() const { return input_; }
    // Output and error are recomputed from the whole text on each call, and the old error is
    // cleared first so that it cannot outlive the "!" that caused it.
    void setInput(const QString& input) {
        input_ = input;
        output_ = input.toUpper();
        error_.reset();
        if (const auto at = input.indexOf(QLatin1Char('!')); at >= 0) {
            const auto lineStart = input.lastIndexOf(QLatin1Char('\n'), at) + 1;
            error_ = SourceError{"Shouting is not allowed.", input.left(at).count(QLatin1Char('\n')) + 1, at - lineStart + 1};
        }
        // Sent once all fields are set, so a listener that reads them back sees one consistent
        // result. It is sent for unchanged text too.
        emit changed();
    }
    const QString& output() const { return output_; }
    const std::optional<SourceError>& error() const { return error_; }

signals:
    void changed();

private:
    QString input_;
    QString output_;
    std::optional<SourceError> error_;
};

// A screen composed the way tool screens are: a control row, the two panes
// in a split, the status line.
class ShoutScreen final : public QWidget {
public:
    explicit ShoutScreen(ShoutState& state) : state_(state) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new ToolScreen(this);
        layout->addWidget(screen);
        row = new ToolBarRow;
        row->addLeading(new QPushButton(QStringLiteral("Shout")));
        row->addTrailing(new QPushButton(QStringLiteral("Sample")));
        split = new AdaptiveSplit(500);
        // The pane holds no state of the tool: the first closure reads the current text, the
        // second writes an edit back, which leads to refresh() through the changed signal.
        input = new InputPane(QStringLiteral("Text"),
                              TextBinding{[this] { return state_.input(); },
                                          [this](const QString& text) { state_.setInput(text); }});
        output = new OutputPane(QStringLiteral("Text"), OutputPaneOptions{.primary = true});
        split->addPane(input, AdaptivePanePosition::first, 240, 120);
        split->addPane(output, AdaptivePanePosition::last, 240, 120);
        status = new StatusLine;
        screen->addContent(row);
        screen->addContent(split, 1);
        screen->addContent(status);
        connect(&state_, &ShoutState::changed, this, &ShoutScreen::refresh);
        // The state has sent no signal to this screen yet, so the first contents have to be
        // fetched here.
        refresh();
    }

    // Also runs while the user is typing, because the edit itself triggers it. Refreshing the
    // input must therefore leave the caret alone, which the typing test checks.
    void refresh() {
        input->refresh();
        input->setError(state_.error());
        output->setText(state_.output());
        // Starts from empty values each time, so an error or count from the previous text does not
        // linger.
        StatusLineValues values;
        values.error = state_.error();
        // Neither an error nor an empty input gets a character count, so clearing the text leaves
        // the status without a message.
        if (!state_.error() && !state_.input().isEmpty())
            values.ok = QStringLiteral("%1 characters").arg(state_.input().size());
        values.trailing = QStringLiteral("Capitals only");
        status->setValues(values);
    }

    ToolScreen* screen;
    ToolBarRow* row;
    AdaptiveSplit* split;
    InputPane* input;
    OutputPane* output;
    StatusLine* status;

private:
    // Held by reference and captured through this in the binding; tests declare the state before
    // the screen so that it is destroyed after it.
    ShoutState& state_;
};

TEST(ToolScreen, TypingFlowsThroughTheStateToTheOutputAndStatus) {
    ShoutState state;
    ShoutScreen screen(state);
    screen.resize(900, 500);
    screen.show();
    // The checks below dereference both editors, so the test stops here if either is missing.
    ASSERT_NE(screen.input->editor(), nullptr);
    ASSERT_NE(screen.output->editor(), nullptr);

    // The detail is present but empty, which is different from having no detail at all.
    EXPECT_EQ(screen.input->header()->detail(), std::optional<QString>(QString()));
    EXPECT_FALSE(screen.input->clearButton()->isEnabled());
    EXPECT_FALSE(screen.output->saveButton()->isEnabled());
    EXPECT_FALSE(screen.output->copyButton()->isEnabled());

    // Real key events enter at the editor, so the whole loop is exercised and not just the state's
    // setter.
    QTest::keyClicks(screen.input->editor(), QStringLiteral("hi"));
    EXPECT_EQ(state.input(), QStringLiteral("hi"));
    EXPECT_EQ(screen.output->editor()->toPlainText(), QStringLiteral("HI"));
    EXPECT_EQ(screen.input->header()->detail(), std::optional<QString>(QStringLiteral("2 bytes")));
    EXPECT_TRUE(screen.input->clearButton()->isEnabled());
    EXPECT_TRUE(screen.output->copyButton()->isEnabled());
    EXPECT_EQ(screen.status->content().text, QStringLiteral("2 characters"));
    // The editor keeps the caret where typing left it.
    EXPECT_EQ(screen.input->editor()->textCursor().position(), 2);

    QTest::keyClicks(screen.input->editor(), QStringLiteral("!"));
    ASSERT_TRUE(screen.input->errorBadge()->isVisibleTo(screen.input));
    EXPECT_EQ(screen.input->errorBadge()->text(), QStringLiteral("Ln 1:3"));
    EXPECT_EQ(screen.status->accessibleName(), QStringLiteral("Error at line 1, column 3: Shouting is not allowed."));
    // The code editor marks the same place.
    EXPECT_EQ(screen.input->codeEditor()->config().errorLocation, state.error());

    // Clearing has to go through the binding like any other edit: the state is checked first, then
    // the widgets that follow from it.
    screen.input->clearButton()->click();
    EXPECT_EQ(state.input(), QString());
    EXPECT_EQ(screen.input->editor()->toPlainText(), QString());
    EXPECT_FALSE(screen.input->errorBadge()->isVisibleTo(screen.input));
    EXPECT_EQ(screen.status->content().kind, StatusLineContent::Kind::none);
}

TEST(ToolScreen, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QString sample = QStringLiteral("{\"greeting\": \"hello\"}\nsecond line!");
    struct Shot {
        QString name;
        QSize size;
        QString input;
        bool copied;
    };
    // Without motion the copied chip is up at once and stays while the picture settles.
    vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::reduceMotionKey, true);
    for (const Shot& shot : {Shot{QStringLiteral("chrome-tool-screen"), QSize(900, 420), sample, false},
                             Shot{QStringLiteral("chrome-tool-screen-stacked"), QSize(460, 560), sample, false},
                             Shot{QStringLiteral("chrome-tool-screen-empty"), QSize(900, 420), QString(), false},
                             Shot{QStringLiteral("chrome-tool-screen-copied"), QSize(900, 420),
                                  QStringLiteral("{\"greeting\": \"hello\"}"), true}}) {
        for (const auto& [scheme, suffix] : {std::pair{vantrell::VantrellColorScheme::light, "-light.png"},
                                             std::pair{vantrell::VantrellColorScheme::dark, "-dark.png"}}) {
            // A screen of its own for each picture, as a window opened in that appearance has.
            ShoutState state;
            ShoutScreen screen(state);
            // Set after the screen exists, so the contents arrive through the changed signal as
            // they would in use.
            state.setInput(shot.input);
            // The snapshot host centres a view at its preferred size; a screen fills its window.
            screen.setFixedSize(shot.size);
            // The copied shot uses text without an error, and its output is not empty, so the copy
            // button is enabled when clicked.
            if (shot.copied) screen.output->copyButton()->click();
            const QString file = folder + QLatin1Char('/') + shot.name + QLatin1String(suffix);
            ASSERT_TRUE(vantrell::VantrellSnapshot::render(&screen, shot.size, file, scheme)) << file.toStdString();
            // Read back from disk, so the checks apply to the file that was written and not to the
            // widget.
            const QImage image(file);
            ASSERT_FALSE(image.isNull()) << file.toStdString();
            EXPECT_EQ(image.size(), shot.size);
            // One pixel near the left edge at half height is enough to tell the appearances apart:
            // lighter than mid-gray for light, darker for dark.
            const int gray = qGray(image.pixel(4, shot.size.height() / 2));
            if (scheme == vantrell::VantrellColorScheme::light)
                EXPECT_GT(gray, 128) << file.toStdString();
            else
                EXPECT_LT(gray, 128) << file.toStdString();
            // The layout check runs in one of the two appearances, so it is made once per shot.
            if (scheme == vantrell::VantrellColorScheme::light)
                testing::expectSoundLayoutEverywhere(&screen, shot.size, shot.name);
        }
    }
    vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
}

}  // namespace
}  // namespace tinkerdesk

#include "ToolScreenTests.moc"
