#pragma once
// The titled editor panes of a tool screen. An input pane edits one text of
// the tool state through its binding; an output pane shows the computed
// output read-only. Neither keeps a copy of the text or computes anything:
// they lay out, label and offer the pane commands (paste, open, clear; save,
// copy). A pane's name (its accessible name and the name its buttons speak)
// is the explicit label, else the title followed by " input" or " output".

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace tinkerdesk {

class EditorBox;
class ErrorBadge;

QString paneName(const QString& title, const std::optional<QString>& axLabel, bool isInput);
// The header's size detail: nothing for an empty text, else its UTF-8 size
// in the file-style byte count.
QString paneSizeDetail(const QString& text);

// The header row every pane shares: the title, the size detail and, at the
// trailing end, the screen's accessory followed by the pane's own buttons.
class PaneHeaderRow final : public QWidget {
    Q_OBJECT

public:
    explicit PaneHeaderRow(const QString& title, QWidget* parent = nullptr);

    void setDetail(const QString& detail);
    QString detail() const;
    void addAccessory(QWidget* accessory);
    QToolButton* addButton(const QString& symbol, const QString& help, const QString& accessibleName);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshIcons();

    QLabel* title_;
    QLabel* detail_;
    QHBoxLayout* accessories_;
    QHBoxLayout* buttons_;
};

struct InputPaneOptions {
    std::optional<QString> axLabel = std::nullopt;
    SyntaxLanguage language = SyntaxLanguage::plain;
    std::optional<bool> lineNumbers = std::nullopt;
    std::optional<bool> wrap = std::nullopt;
};

class InputPane final : public QWidget {
    Q_OBJECT

public:
    InputPane(QString title, TextBinding text, InputPaneOptions options = {}, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QString name() const { return paneName(title_, options_.axLabel, true); }
    const InputPaneOptions& options() const { return options_; }

    void setError(std::optional<SourceError> error);
    const std::optional<SourceError>& error() const { return error_; }
    // Controls of the screen's own, shown before the pane's buttons.
    void addAccessory(QWidget* accessory);

    QPlainTextEdit* editor() const { return editor_; }
    PaneHeaderRow* header() const { return header_; }
    QToolButton* pasteButton() const { return paste_; }
    QToolButton* openButton() const { return open_; }
    QToolButton* clearButton() const { return clear_; }
    ErrorBadge* errorBadge() const { return badge_; }

public slots:
    // Takes the bound text again (after the state changed).
    void refresh();

signals:
    // The Open button: the file commands answer it with the chosen file's text.
    void openFileRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBadge();

    QString title_;
    TextBinding text_;
    InputPaneOptions options_;
    std::optional<SourceError> error_;
    PaneHeaderRow* header_;
    QToolButton* paste_;
    QToolButton* open_;
    QToolButton* clear_;
    QPlainTextEdit* editor_;
    EditorBox* box_;
    ErrorBadge* badge_;
    bool writing_ = false;
};

struct OutputPaneOptions {
    std::optional<QString> axLabel = std::nullopt;
    SyntaxLanguage language = SyntaxLanguage::plain;
    bool primary = false;
    std::optional<bool> lineNumbers = std::nullopt;
    std::optional<bool> wrap = std::nullopt;
};

class OutputPane final : public QWidget {
    Q_OBJECT

public:
    explicit OutputPane(QString title, OutputPaneOptions options = {}, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QString name() const { return paneName(title_, options_.axLabel, false); }
    const OutputPaneOptions& options() const { return options_; }

    void setText(const QString& text);
    QString text() const { return text_; }
    void setError(std::optional<QString> message);
    const std::optional<QString>& error() const { return error_; }
    void addAccessory(QWidget* accessory);

    // How many copies the pane's copy button made; it drives the copy flash
    // and the copied chip.
    int copies() const { return copies_; }

    QPlainTextEdit* editor() const { return editor_; }
    PaneHeaderRow* header() const { return header_; }
    QToolButton* saveButton() const { return save_; }
    QToolButton* copyButton() const { return copy_; }
    QLabel* errorLabel() const { return errorLabel_; }

signals:
    // The Save button: the file commands answer it with a save panel.
    void saveRequested(const QString& text);
    void copiesChanged(int copies);

private:
    void copyOutput();
    void refresh();

    QString title_;
    OutputPaneOptions options_;
    QString text_;
    std::optional<QString> error_;
    int copies_ = 0;
    PaneHeaderRow* header_;
    QToolButton* save_;
    QToolButton* copy_;
    QPlainTextEdit* editor_;
    EditorBox* box_;
    QLabel* errorLabel_;
};

}  // namespace tinkerdesk
