#pragma once
// The JSON-LD screen's form column: the reader's message while the text does
// not read, one section of field rows per type (made the first time the type
// is shown and kept, so a type switch only shows another set), the list
// editor of the three list types, and the level legend. Every edit writes
// the builder model; the sync turns it into text.
//
// The list editor makes its entry rows as the column scrolls towards them,
// so a pasted FAQ of thousands of questions costs a screenful of rows.

#include <QWidget>

#include <array>
#include <vector>

#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tinkerdesk {

class PaneHeader;
class WebGrowingField;
class WebSection;

// Field values and list entries as the form edits them.
namespace WebSchemaEdits {
// An empty text removes the key; any other is stored exactly as typed.
void setValue(JSONLDForm& form, const std::string& key, std::string text);
void addItem(JSONLDForm& form);
// Nothing happens for a position out of range.
void removeItem(JSONLDForm& form, std::size_t position);
void setItemName(JSONLDForm& form, std::size_t position, std::string text);
void setItemText(JSONLDForm& form, std::size_t position, std::string text);
// The field of an entry, or the empty text out of range.
std::string itemName(const JSONLDForm& form, std::size_t position);
std::string itemText(const JSONLDForm& form, std::size_t position);
}  // namespace WebSchemaEdits

// One field: the level mark and label in a 104-point column, and its input.
class WebSchemaFieldRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelWidth = 104;
    WebSchemaFieldRow(const JSONLDField& field, QWidget* parent = nullptr);
    const JSONLDField& field() const { return field_; }
    QLabel* mark() const { return mark_; }
    QLabel* label() const { return label_; }
    QLineEdit* line() const { return line_; }
    WebGrowingField* multiline() const { return multiline_; }
    // Shows the value without reporting it as an edit.
    void setValue(const QString& text);

signals:
    void edited(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    JSONLDField field_;
    QLabel* mark_;
    QLabel* label_;
    QLineEdit* line_ = nullptr;
    WebGrowingField* multiline_ = nullptr;
};

// One list entry: its number, the name and text fields, the remove button.
class WebSchemaEntryRow final : public QWidget {
    Q_OBJECT

public:
    WebSchemaEntryRow(JSONLDListKind kind, QWidget* parent = nullptr);
    void setEntry(std::size_t position, const JSONLDListItem& item);
    std::size_t position() const { return position_; }
    QLabel* number() const { return number_; }
    QLineEdit* nameField() const { return name_; }
    WebGrowingField* textField() const { return text_; }
    QToolButton* removeButton() const { return remove_; }

signals:
    void nameEdited(std::size_t position, const QString& text);
    void textEdited(std::size_t position, const QString& text);
    void removeClicked(std::size_t position);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    JSONLDListKind kind_;
    std::size_t position_ = std::size_t(-1);
    QLabel* number_;
    QLineEdit* name_;
    WebGrowingField* text_;
    QToolButton* remove_;
};

class WebSchemaListEditor final : public QWidget {
    Q_OBJECT

public:
    // Rows made at first and on each approach to the column's end.
    static constexpr std::size_t batch = 40;

    WebSchemaListEditor(JSONLDListKind kind, WebBuilderModel<JSONLDForm>& builder, QWidget* parent = nullptr);
    JSONLDListKind kind() const { return kind_; }
    PaneHeader* header() const { return header_; }
    QToolButton* addButton() const { return add_; }
    QLabel* hint() const { return hint_; }
    // The rows made so far; the first min(made, entries) are shown.
    const std::vector<WebSchemaEntryRow*>& rows() const { return rows_; }
    std::size_t shownRows() const;
    void setScrollArea(QScrollArea* area);
    void refresh();
    // Makes another batch when the column is scrolled near the end of the rows made.
    void scrolled();

private:
    template <class F>
    void edit(F&& change);

    JSONLDListKind kind_;
    WebBuilderModel<JSONLDForm>& builder_;
    PaneHeader* header_;
    QToolButton* add_;
    QLabel* hint_;
    QVBoxLayout* rowsLayout_;
    std::vector<WebSchemaEntryRow*> rows_;
    std::size_t wanted_ = batch;
    QScrollArea* area_ = nullptr;
};

class WebSchemaForm final : public QWidget {
    Q_OBJECT

public:
    explicit WebSchemaForm(WebBuilderModel<JSONLDForm>& builder, QWidget* parent = nullptr);

    QWidget* errorRow() const { return errorRow_; }
    QLabel* errorLabel() const { return errorText_; }
    QLabel* legendLabel() const { return legend_; }
    // The type's section, or null before it was first shown.
    WebSection* section(JSONLDType type) const { return sections_[type.value].section; }
    WebSection* currentSection() const { return section(builder_.model().type); }
    const std::vector<WebSchemaFieldRow*>& fieldRows(JSONLDType type) const { return sections_[type.value].rows; }
    WebSchemaListEditor* listEditor(JSONLDType type) const { return sections_[type.value].list; }
    // How many sections were made (each type once at most).
    int sectionsMade() const;
    // Whether the controls show the text's item: not while the text is too
    // large to be read into them, when they would still hold an earlier
    // item's values (they are then not shown, only the note why).
    bool describesText() const;
    void setScrollArea(QScrollArea* area);

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct TypeSet {
        WebSection* section = nullptr;
        std::vector<WebSchemaFieldRow*> rows;
        WebSchemaListEditor* list = nullptr;
    };
    void make(JSONLDType type);
    void restyle();

    WebBuilderModel<JSONLDForm>& builder_;
    QVBoxLayout* sectionsLayout_;
    QWidget* sectionsBox_ = nullptr;
    QWidget* errorRow_;
    QLabel* errorIcon_;
    QLabel* errorText_;
    QLabel* legend_;
    std::array<TypeSet, 10> sections_{};
    QScrollArea* area_ = nullptr;
};

}  // namespace tinkerdesk
