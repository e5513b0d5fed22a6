#pragma once
// The key field of the JWT screen's verify section and encode pane: a pane
// header (the title, the key's byte count, the screen's accessories, Paste
// and Clear) over a code editor that shows the key in full, with a
// placeholder over the empty editor. And the menu that says how a typed
// secret becomes bytes.

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <functional>

#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "TinkerdeskKit/Encoding/SecretEncoding.h"

class QLabel;

namespace tinkerdesk {

class CodeEditor;
class EditorBox;
class FirstFrameEditor;
class PaneHeader;
class PaneIconButton;

class JWTKeyEditor final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int placeholderHorizontalPadding = 8;
    static constexpr int placeholderVerticalPadding = 4;

    JWTKeyEditor(QString title, TextBinding text, QString placeholder, QString axLabel, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const QString& placeholder() const { return placeholder_; }
    const QString& axLabel() const { return axLabel_; }
    // The verify section's title and placeholder follow the token's algorithm,
    // the encode pane's the chosen one.
    void setTitle(const QString& title);
    void setPlaceholder(const QString& placeholder);
    void setAxLabel(const QString& axLabel);
    // Controls of the screen's own, before Paste and Clear.
    void addAccessory(QWidget* accessory);

    PaneHeader* header() const { return header_; }
    PaneIconButton* pasteButton() const { return paste_; }
    PaneIconButton* clearButton() const { return clear_; }
    EditorBox* editorBox() const { return box_; }
    QLabel* placeholderLabel() const { return placeholderLabel_; }
    // The code editor, once made (it may wait for the first frame).
    CodeEditor* codeEditor() const { return editor_; }

    // Drops the editor's undo history, so a key that was forgotten cannot
    // come back with Ctrl+Z.
    void forgetHistory();

public slots:
    // Takes the bound key again.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adoptEditor(QWidget* content);
    void placePlaceholder();
    void applyNames();

    QString title_;
    TextBinding text_;
    QString placeholder_;
    QString axLabel_;
    PaneHeader* header_;
    QWidget* accessories_;
    PaneIconButton* paste_;
    PaneIconButton* clear_;
    FirstFrameEditor* deferred_;
    CodeEditor* editor_ = nullptr;
    EditorBox* box_;
    QLabel* placeholderLabel_;
};

// "Secret encoding": UTF-8, Base64 or Hex, as a menu at its ideal size.
class SecretEncodingMenu final : public QComboBox {
    Q_OBJECT

public:
    SecretEncodingMenu(std::function<SecretEncoding()> get, std::function<void(SecretEncoding)> set,
                       QWidget* parent = nullptr);

    SecretEncoding selection() const;

public slots:
    void refresh();

private:
    std::function<SecretEncoding()> get_;
    std::function<void(SecretEncoding)> set_;
};

}  // namespace tinkerdesk
