#include "Tinkerdesk/Chrome/ToolScreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/Chrome/WindowVisibilityReader.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk {
namespace {

// The smallest tool: its output is the input in capitals, and a "!" in the
// input is an error at its place.
class ShoutState final : public QObject {
    Q_OBJECT

public:
    const QString& input() const { return input_; }
    void setInput(const QString& input) {
        input_ = input;
        output_ = input.toUpper();
        error_.reset();
        if (const auto at = input.indexOf(QLatin1Char('!')); at >= 0)
            error_ = SourceError{"Shouting is not allowed.", 1, at + 1};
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
        refresh();
    }

    void refresh() {
        input->refresh();
        input->setError(state_.error());
        output->setText(state_.output());
        StatusLineValues values;
        values.error = state_.error();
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
    ShoutState& state_;
};

TEST(ToolScreen, PaneNamesAndSizeDetails) {
    EXPECT_EQ(paneName(QStringLiteral("JSON"), std::nullopt, true), QStringLiteral("JSON input"));
    EXPECT_EQ(paneName(QStringLiteral("JSON"), std::nullopt, false), QStringLiteral("JSON output"));
    EXPECT_EQ(paneName(QStringLiteral("JSON"), QStringLiteral("Query"), true), QStringLiteral("Query"));
    EXPECT_EQ(paneSizeDetail(QString()), QString());
    EXPECT_EQ(paneSizeDetail(QStringLiteral("e")), QStringLiteral("1 byte"));
    EXPECT_EQ(paneSizeDetail(QString::fromUtf8("\xC3\xA9")), QStringLiteral("2 bytes"));  // é is two UTF-8 bytes
    EXPECT_EQ(paneSizeDetail(QString(1500, QLatin1Char('a'))), QStringLiteral("2 KB"));
}

TEST(ToolScreen, TypingFlowsThroughTheStateToTheOutputAndStatus) {
    ShoutState state;
    ShoutScreen screen(state);
    screen.resize(900, 500);
    screen.show();

    EXPECT_EQ(screen.input->header()->detail(), QString());
    EXPECT_FALSE(screen.input->clearButton()->isEnabled());
    EXPECT_FALSE(screen.output->saveButton()->isEnabled());

    QTest::keyClicks(screen.input->editor(), QStringLiteral("hi"));
    EXPECT_EQ(state.input(), QStringLiteral("hi"));
    EXPECT_EQ(screen.output->editor()->toPlainText(), QStringLiteral("HI"));
    EXPECT_EQ(screen.input->header()->detail(), QStringLiteral("2 bytes"));
    EXPECT_TRUE(screen.input->clearButton()->isEnabled());
    EXPECT_EQ(screen.status->content().text, QStringLiteral("2 characters"));
    // The editor keeps the caret where typing left it.
    EXPECT_EQ(screen.input->editor()->textCursor().position(), 2);

    QTest::keyClicks(screen.input->editor(), QStringLiteral("!"));
    ASSERT_TRUE(screen.input->errorBadge()->isVisibleTo(screen.input));
    EXPECT_EQ(screen.input->errorBadge()->text(), QStringLiteral("Ln 1:3"));
    EXPECT_EQ(screen.input->errorBadge()->toolTip(), QStringLiteral("Shouting is not allowed."));
    EXPECT_EQ(screen.status->accessibleName(), QStringLiteral("Error at line 1, column 3: Shouting is not allowed."));
    // The badge sits at the well's top-trailing corner.
    const QWidget* box = screen.input->errorBadge()->parentWidget();
    EXPECT_EQ(screen.input->errorBadge()->geometry().topRight(), QPoint(box->width() - 1, 0));

    screen.input->clearButton()->click();
    EXPECT_EQ(state.input(), QString());
    EXPECT_FALSE(screen.input->errorBadge()->isVisibleTo(screen.input));
    EXPECT_EQ(screen.status->content().kind, StatusLineContent::Kind::none);
}

TEST(ToolScreen, PaneButtonsSpeakThePaneName) {
    ShoutState state;
    InputPane input(QStringLiteral("JSON"),
                    TextBinding{[&] { return state.input(); }, [&](const QString& t) { state.setInput(t); }},
                    InputPaneOptions{.axLabel = QStringLiteral("Query")});
    EXPECT_EQ(input.editor()->accessibleName(), QStringLiteral("Query"));
    EXPECT_EQ(input.pasteButton()->accessibleName(), QStringLiteral("Paste into Query"));
    EXPECT_EQ(input.openButton()->accessibleName(), QStringLiteral("Open a file into Query"));
    EXPECT_EQ(input.clearButton()->accessibleName(), QStringLiteral("Clear Query"));
    EXPECT_EQ(input.openButton()->toolTip(), QStringLiteral("Open File… (or drop a file on the editor)"));
    QSignalSpy open(&input, &InputPane::openFileRequested);
    input.openButton()->click();
    EXPECT_EQ(open.count(), 1);

    OutputPane primary(QStringLiteral("JSON"), OutputPaneOptions{.primary = true});
    OutputPane secondary(QStringLiteral("JSON"));
    EXPECT_EQ(primary.saveButton()->toolTip(), QStringLiteral("Save… (Ctrl+S)"));
    EXPECT_EQ(secondary.saveButton()->toolTip(), QStringLiteral("Save…"));
    EXPECT_EQ(primary.copyButton()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    EXPECT_TRUE(secondary.copyButton()->shortcut().isEmpty());
    EXPECT_EQ(secondary.saveButton()->accessibleName(), QStringLiteral("Save JSON output"));
}

TEST(ToolScreen, PasteReplacesTheTextOnlyWhenTheClipboardHasText) {
    ShoutState state;
    state.setInput(QStringLiteral("old"));
    const TextBinding binding{[&] { return state.input(); }, [&](const QString& t) { state.setInput(t); }};
    QApplication::clipboard()->clear();
    pasteClipboard(binding);
    EXPECT_EQ(state.input(), QStringLiteral("old"));
    QApplication::clipboard()->setText(QStringLiteral("new"));
    pasteClipboard(binding);
    EXPECT_EQ(state.input(), QStringLiteral("new"));
}

TEST(ToolScreen, OutputPaneCopiesAndShowsItsError) {
    OutputPane pane(QStringLiteral("Result"));
    QSignalSpy copies(&pane, &OutputPane::copiesChanged);
    pane.setText(QStringLiteral("{\"a\":1}"));
    pane.setError(QStringLiteral("Truncated at 1 MB."));
    EXPECT_EQ(pane.editor()->toPlainText(), QStringLiteral("{\"a\":1}"));
    EXPECT_TRUE(pane.errorLabel()->isVisibleTo(&pane));
    EXPECT_EQ(pane.errorLabel()->text(), QStringLiteral("Truncated at 1 MB."));
    pane.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(pane.copies(), 1);
    EXPECT_EQ(copies.count(), 1);
    QSignalSpy save(&pane, &OutputPane::saveRequested);
    pane.saveButton()->click();
    ASSERT_EQ(save.count(), 1);
    EXPECT_EQ(save.first().first().toString(), QStringLiteral("{\"a\":1}"));
}

TEST(ToolScreen, SnapshotsInLightAndDark) {
    QTemporaryDir temporary;
    const QString folder = vantrell::VantrellSnapshot::requestedDirectory().value_or(temporary.path());
    for (const auto& [name, size] : {std::pair{QStringLiteral("chrome-tool-screen"), QSize(900, 420)},
                                     std::pair{QStringLiteral("chrome-tool-screen-stacked"), QSize(460, 560)}}) {
        ShoutState state;
        ShoutScreen screen(state);
        state.setInput(QStringLiteral("{\"greeting\": \"hello\"}\nsecond line!"));
        // The snapshot host centres a view at its preferred size; a screen fills its window.
        screen.setFixedSize(size);
        ASSERT_TRUE(vantrell::VantrellSnapshot::renderBoth(&screen, size, name, folder)) << name.toStdString();
        for (const char* scheme : {"-light.png", "-dark.png"}) {
            const QImage image(folder + QLatin1Char('/') + name + QLatin1String(scheme));
            ASSERT_FALSE(image.isNull()) << scheme;
            EXPECT_EQ(image.size(), size);
        }
        const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
        const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
        EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
        EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    }
}

}  // namespace
}  // namespace tinkerdesk

#include "ToolScreenTests.moc"
