#pragma once
// The compact overlay's window: a transform or recipe picker with a paste
// button, the argument field of a transform that takes one, the input, and
// the output (or the failed step's message) with its copy button. It keeps
// the output following the input, choice, argument and the saved recipes
// through one live computation, so a newer edit drops an older run's result.

#include <QString>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

#include "Tinkerdesk/Integrations/OverlayState.h"

class QComboBox;
class QLineEdit;
class QStandardItemModel;

namespace tinkerdesk {

class CodeEditor;
class CopiedChip;
class CopyButton;
class CopyFlash;
class DotGrid;
class LiveComputeTask;
class PaneHeader;
class RecipeBook;
class UserScriptService;

namespace OverlayText {
inline const QString windowTitle = QStringLiteral("Tinkerdesk Overlay");
inline const QString pickerName = QStringLiteral("Transform");
inline const QString recipesHeading = QStringLiteral("Recipes");
inline const QString pasteHelp = QStringLiteral("Paste");
inline const QString pasteName = QStringLiteral("Paste clipboard into overlay");
inline const QString inTitle = QStringLiteral("In");
inline const QString outTitle = QStringLiteral("Out");
inline const QString errorDetail = QStringLiteral("error");
inline const QString inputName = QStringLiteral("Overlay input");
inline const QString outputName = QStringLiteral("Overlay output");
inline const QString copyName = QStringLiteral("Copy overlay output");
// A recipe's row in the picker: the chain sign, a space, its name.
QString recipeTitle(const QString& name);
// The "In" header's detail: the input's UTF-8 size, none when empty.
std::optional<QString> inputDetail(const QString& input);
}  // namespace OverlayText

// One row of the picker: a group or "Recipes" heading (not selectable) or a
// choice with its title.
struct OverlayPickerRow {
    QString title;
    std::optional<OverlayChoice> choice;  // none for a heading
    friend bool operator==(const OverlayPickerRow&, const OverlayPickerRow&) = default;
};
// The groups in order, each with its transforms (never the script
// transform), then "Recipes" with the recipes when there are any.
std::vector<OverlayPickerRow> overlayPickerRows(std::span<const Recipe> recipes);

class CompactOverlayView final : public QWidget {
    Q_OBJECT

public:
    CompactOverlayView(OverlayState& state, RecipeBook& recipes, const UserScriptService& scripts,
                       QWidget* parent = nullptr);
    ~CompactOverlayView() override;

    QComboBox* picker() const { return picker_; }
    QLineEdit* argumentField() const { return argument_; }
    CodeEditor* inputEditor() const { return input_; }
    CodeEditor* outputEditor() const { return output_; }
    PaneHeader* inHeader() const { return inHeader_; }
    PaneHeader* outHeader() const { return outHeader_; }
    CopyButton* copyButton() const { return copy_; }
    int copies() const { return copies_; }
    // The live computation's runs (tests wait on it).
    const LiveComputeTask& task() const { return *task_; }

    // Reads the clipboard into the input; nothing when it holds no text.
    void paste();

private:
    struct Key {
        QString input;
        OverlayChoice choice;
        QString argument;
        std::vector<Recipe> recipes;
        friend bool operator==(const Key&, const Key&) = default;
    };

    void refresh();
    void refillPicker();
    void startRunIfNeeded();
    void pickerChosen(int index);

    OverlayState& state_;
    RecipeBook& recipes_;
    const UserScriptService& scripts_;
    QComboBox* picker_;
    QStandardItemModel* pickerItems_;
    std::vector<OverlayPickerRow> rows_;
    QLineEdit* argument_;
    PaneHeader* inHeader_;
    CodeEditor* input_;
    PaneHeader* outHeader_;
    CopyButton* copy_;
    CodeEditor* output_;
    DotGrid* grid_;
    CopyFlash* flash_ = nullptr;
    CopiedChip* chip_ = nullptr;
    LiveComputeTask* task_;
    std::optional<Key> key_;
    int copies_ = 0;
};

}  // namespace tinkerdesk
