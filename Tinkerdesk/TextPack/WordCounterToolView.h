/*
 * Declares the widgets that show a text's figures: a row that pairs one keyword with the top count
 * it is set with, and a screen that holds the cards, the rows and their headers. The screen keeps
 * figures for the whole text in stats_, while those of a selection are optional, and
 * selectionMode() is true exactly while they exist. A caller that wants the figures in force
 * therefore checks selectionStats() first.
 */
#pragma once
// The word counter screen: ten stat cards and the top keywords of the text,
// or of the part of it selected in the screen's own editor, with the report
// to copy.

#include <array>

#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackWordScreenText.h"

// Qt's classes are declared outside tinkerdesk; inside it they would name new, unrelated types.
// This header uses pointers to them, so code that calls into them includes their own headers.
class QGridLayout;
class QLabel;
class QScrollArea;

namespace tinkerdesk {

class CopyButton;
class EditorBox;
class EditorTextView;
class PackOptionsMenu;
class PaneHeader;
class QuietEmptyState;
class ResultCard;
class TextPackStatCard;
class WordCounterSelection;

// One keyword: the word (middle-truncated), its bar, its count and its
// density, spoken as one element.
class WordCounterKeywordRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int countWidth = 44;
    static constexpr int densityWidth = 52;
    static constexpr int barHeight = 6;

    explicit WordCounterKeywordRow(QWidget* parent = nullptr);

    void setKeyword(const WordCounterKeyword& keyword, std::int64_t top);
    // The reference is to the row's own copy, so the next setKeyword() changes what a holder of it
    // sees.
    const WordCounterKeyword& keyword() const { return keyword_; }
    QLabel* wordLabel() const { return word_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int wordWidth() const;
    void placeWord();

    QLabel* word_;
    WordCounterKeyword keyword_;
    std::int64_t top_ = 1;
};

class WordCounterToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit WordCounterToolView(PackToolState& io, QWidget* parent = nullptr);
    WordCounterToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);
    ~WordCounterToolView() override;

    // Read from the defaults at each call: there is no cached copy to keep in step with a changed
    // setting.
    WordCounterSettings settings() const { return WordCounterSettings::read(defaults()); }
    const WordCounterStats& stats() const { return stats_; }
    const std::optional<WordCounterStats>& selectionStats() const;
    bool selectionMode() const { return selectionStats().has_value(); }
    WordCounterSelection* selection() const { return selection_; }

    QLabel* modeLabel() const { return mode_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    CopyButton* copyButton() const { return copy_; }
    PaneHeader* resultHeader() const { return header_; }
    EditorBox* figuresBox() const { return box_; }
    QuietEmptyState* emptyState() const { return empty_; }
    // at() throws std::out_of_range for an index of 10 or more.
    TextPackStatCard* card(std::size_t index) const { return cards_.at(index); }
    PaneHeader* keywordsHeader() const { return keywordsHeader_; }
    // The keyword rows shown now, in order.
    std::vector<WordCounterKeywordRow*> keywordRows() const;

public slots:
    void refresh() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeResultPane();
    void applyModeColor();
    void layoutCards();
    void followEditor(EditorTextView* editor);
    void selectionChanged(EditorTextView* editor);

    WordCounterStats stats_;
    // No default value here nor on the four members that follow: a constructor has to set them
    // before they are read.
    WordCounterSelection* selection_;
    quint64 revision_;
    QLabel* mode_;
    PackOptionsMenu* options_;
    CopyButton* copy_;
    PaneHeader* header_ = nullptr;
    EditorBox* box_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int columns_ = 0;
    std::array<TextPackStatCard*, 10> cards_{};
    PaneHeader* keywordsHeader_ = nullptr;
    ResultCard* keywords_ = nullptr;
    // A fixed number of slots, whereas keywordRows() returns the rows shown now, so the two can
    // differ in length.
    std::array<WordCounterKeywordRow*, WordCounterScreenText::topKeywords> rows_{};
};

}  // namespace tinkerdesk
