#pragma once
// The Steps pane of the Pipelines screen: the working steps as a chain of
// cards joined by arrows, each card changing its step's transform and
// arguments, moving or removing it, and showing its last outcome, with the
// Add Step menu in the pane's header. Every edit goes straight into the
// PipelineState, whose change reruns the pipeline.
//
// One card per step id, made once and updated in place: a move reorders the
// cards, typing into an argument keeps the field's focus and caret, and a
// refresh of twenty cards touches only what changed. The ten-group transform
// menu is built once for the Add Step button and once for all the cards.

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tinkerdesk {

class ChromeButton;
class ChromeMenuButton;
class DataFlowArrow;
class Keycap;
class PaneHeader;
class PipelineState;

// One submenu per transform group, in the groups' order, each with the
// group's transforms in declaration order; emits the one chosen.
class TransformMenu final : public QMenu {
    Q_OBJECT

public:
    explicit TransformMenu(QWidget* parent = nullptr);
    // The groups and their transforms, made once, when the menu first opens.
    void fill();

signals:
    void chosen(TransformID transform);
};

// A card's preview: up to three lines of small monospaced text, the last
// one elided when the text needs more at the card's width.
class StepPreview final : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalMargin = 8;
    static constexpr int verticalMargin = 4;

    explicit StepPreview(QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    void setText(const QString& text, bool failed);
    bool isFailed() const { return failed_; }
    // The lines drawn at the given width (at most three).
    QStringList shownLines(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList wrapLines(int width) const;

    QString text_;
    bool failed_ = false;
    // The lines of the text at the widths asked for since it or the font
    // last changed: a layout asks the height at a width and the paint then
    // draws the same lines, each wrapped once.
    mutable std::vector<std::pair<int, QStringList>> wrapped_;
};

class StepCard final : public QWidget {
    Q_OBJECT

public:
    explicit StepCard(UUID id, QMenu* transformMenu, QWidget* parent = nullptr);

    const UUID& id() const { return id_; }
    // Shows the step at its position with its outcome of the last run (none
    // when the run did not reach it).
    void update(const PipelineStep& step, std::size_t index, bool isLast, const StepOutcome* outcome,
                const QString* preview, bool failed);

    std::size_t index() const { return index_; }
    bool isFailed() const { return failed_; }
    Keycap* numberKeycap() const { return number_; }
    ChromeMenuButton* transformButton() const { return transform_; }
    QLabel* outcomeLabel() const { return outcome_; }
    ChromeButton* upButton() const { return up_; }
    ChromeButton* downButton() const { return down_; }
    ChromeButton* removeButton() const { return remove_; }
    // Each null until a transform of the card first takes that argument.
    QLineEdit* argumentField() const { return argument_; }
    QLineEdit* argument2Field() const { return argument2_; }
    StepPreview* preview() const { return preview_; }

    // The cards' frames are kept from one screen to the next (a card of the
    // same place, size and look over the same pixels puts back what it drew
    // last time); off, every paint draws them (a reference for the kept ones).
    static void setKeepsFrames(bool keeps);
    // How many times a card's frame was drawn in this process.
    static int framesDrawn();

signals:
    void moveRequested(const UUID& id, int offset);
    void removeRequested(const UUID& id);
    void argumentsEdited(const UUID& id, const QString& argument, const QString& argument2);
    // The transform button is about to open the shared menu for this card.
    void transformMenuRequested(const UUID& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void recolor();
    QLineEdit* makeField(QWidget* above, QWidget* after);

    UUID id_;
    std::size_t index_ = 0;
    bool failed_ = false;
    bool hasError_ = false;
    Keycap* number_;
    ChromeMenuButton* transform_;
    QLabel* outcome_;
    ChromeButton* up_;
    ChromeButton* down_;
    ChromeButton* remove_;
    QVBoxLayout* column_;
    QLineEdit* argument_ = nullptr;
    QLineEdit* argument2_ = nullptr;
    StepPreview* preview_;
};

class StepList final : public QWidget {
    Q_OBJECT

public:
    explicit StepList(PipelineState& state, QWidget* parent = nullptr);

    // The step list's operations on the state.
    void addStep(TransformID transform);
    void moveStep(std::size_t index, int offset);
    void removeStep(const UUID& id);
    // The card's transform choice: a new step of that transform with the
    // card's id (both arguments reset); dropped when the step is gone.
    void replaceTransform(const UUID& id, TransformID transform);
    void setArguments(const UUID& id, const QString& argument, const QString& argument2);

    PaneHeader* header() const { return header_; }
    ChromeMenuButton* addStepButton() const { return addStep_; }
    TransformMenu* addStepMenu() const { return addMenu_; }
    TransformMenu* cardMenu() const { return cardMenu_; }
    QLabel* emptyHint() const { return hint_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The cards in step order.
    std::vector<StepCard*> cards() const;
    // The arrow above the card (hidden above the first).
    DataFlowArrow* arrowAbove(const StepCard* card) const;

public slots:
    void refresh();

private:
    struct Slot {
        DataFlowArrow* arrow;
        StepCard* card;
    };

    PipelineState& state_;
    PaneHeader* header_;
    ChromeMenuButton* addStep_;
    TransformMenu* addMenu_;
    TransformMenu* cardMenu_;
    std::optional<UUID> menuTarget_;
    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QLabel* hint_;
    std::map<UUID, Slot> slots_;
    std::vector<UUID> order_;
};

}  // namespace tinkerdesk
