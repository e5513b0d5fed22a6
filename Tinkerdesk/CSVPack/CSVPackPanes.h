#pragma once
// The input and result panes of the CSV pack screens.
//
// CSVPackInputPane edits one of the tool's texts and keeps its document
// parsed: on creation, on every change of that text and on every change of
// the document's reading options it hands the text and its revision to the
// document, which reparses only when something really changed. The parse
// menu sits in its header and a parse error shows with its location.
//
// CSVPackResultPane shows a tool's output as the grid or as read-only CSV
// text, with its size, a save and a copy button; a failed run shows its
// message instead, an empty result the screen's own hint.

#include <QWidget>

#include <functional>
#include <optional>

#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "Tinkerdesk/CSVPack/CSVPackTableView.h"
#include "TinkerdeskKit/Catalog/Tool.h"

class QStackedWidget;

namespace tinkerdesk {

class FirstFrameDeferred;

class CSVPackDocument;
class CSVPackParseMenu;
class CodeEditor;
class CopyButton;
class CopyFlash;
class InputPane;
class ModeTabs;
class PackToolState;
class PaneCopiedChip;
class PaneHeader;
class PaneIconButton;
class QuietEmptyState;

class CSVPackInputPane final : public QWidget {
    Q_OBJECT

public:
    enum class Text { input, secondary };

    // menuTitle names the parse menu (the pane's title unless given).
    CSVPackInputPane(QString title, PackToolState& io, Text text, CSVPackDocument& doc, Tool tool,
                     QWidget* parent = nullptr, std::optional<QString> menuTitle = std::nullopt);

    InputPane* pane() const { return pane_; }
    CSVPackParseMenu* parseMenu() const { return menu_; }
    // Hands the current text to the document (it skips what it has).
    void parse();
    // A screen that marks the editor itself turns the parse error off.
    void setShowsParseError(bool shows);

private:
    PackToolState& io_;
    Text text_;
    CSVPackDocument& doc_;
    InputPane* pane_;
    CSVPackParseMenu* menu_;
    bool showsParseError_ = true;
};

class CSVPackResultPane final : public QWidget {
    Q_OBJECT

public:
    CSVPackResultPane(QString title, QString fileStem, QString emptyTitle, QString emptySymbol, Tool tool,
                      QWidget* parent = nullptr);

    void setOutput(const CSVPackOutput& output);
    // The output with the grid's row labels, selection and scroll request,
    // so that a grid over a new table of many rows reloads once, not twice.
    void setOutput(const CSVPackOutput& output, CSVPackRowLabels labels, std::optional<std::int64_t> selectedRow,
                   std::int64_t scrollRequest);
    const CSVPackOutput& output() const { return output_; }
    // A screen whose result changes meaning with its mode or selection
    // renames the pane, its saved file and its empty hint.
    void setLabels(const QString& title, const QString& fileStem, const QString& emptyTitle);
    const QString& fileStem() const { return fileStem_; }
    const QString& emptyTitle() const { return emptyTitle_; }
    // The grid's row labels, selection and scroll request.
    void setGrid(CSVPackRowLabels labels, std::optional<std::int64_t> selectedRow, std::int64_t scrollRequest);
    void addAccessory(QWidget* accessory);

    bool showsCSV() const { return showCSV_; }
    void setShowCSV(bool show);
    int copies() const { return copies_; }

    PaneHeader* header() const { return header_; }
    PaneIconButton* saveButton() const { return save_; }
    CopyButton* copyButton() const { return copy_; }
    CSVPackTableView* grid() const { return grid_; }
    QuietEmptyState* messageState() const { return message_; }
    // The page shown now: the message, the grid or the CSV text.
    QWidget* currentContent() const;

signals:
    void rowSelected(std::int64_t row);

private:
    void refresh();

    QString title_;
    QString fileStem_;
    QString emptyTitle_;
    QString emptySymbol_;
    Tool tool_;
    CSVPackOutput output_;
    CSVPackRowLabels labels_;
    std::optional<std::int64_t> selectedRow_;
    std::int64_t scrollRequest_ = 0;
    bool showCSV_ = false;
    int copies_ = 0;
    PaneHeader* header_;
    int accessories_ = 0;
    ModeTabs* modes_;
    PaneIconButton* save_;
    CopyButton* copy_;
    QStackedWidget* pages_;
    QuietEmptyState* message_;
    CSVPackTableView* grid_;
    CodeEditor* editor_;
    CopyFlash* flash_;
    PaneCopiedChip* chip_;
};

// A result pane that comes the frame after a tool switch, since a grid over
// a large table would hold the switch up: `pane` is set when it is made,
// then `ready` runs (once) so the screen can show its result in it.
FirstFrameDeferred* deferredCSVPackResultPane(CSVPackResultPane*& pane, QString title, QString fileStem,
                                              QString emptyTitle, QString emptySymbol, Tool tool, QObject* receiver,
                                              std::function<void()> ready);

}  // namespace tinkerdesk
