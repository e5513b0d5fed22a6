#pragma once
// The identifier screen's right half: the kind and its options, the
// generated identifiers and a button that decodes the first of them. The
// pane generates nothing itself: Generate runs the screen's regenerate
// action, and the screen regenerates when an option shown here changes.

#include <QSpinBox>
#include <QWidget>

#include <functional>

#include "Tinkerdesk/Identifiers/IDText.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tinkerdesk {

class IDState;
class IDToolOptions;
class ModeTabs;
class OutputPane;
class PaneHeader;

// A count field whose arrows stop at 1 and 1000 while typing may go past
// them, so the screen can bring a typed 0 or 5000 back into range.
class IDCountField final : public QSpinBox {
    Q_OBJECT

public:
    explicit IDCountField(QWidget* parent = nullptr);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};

class IDGeneratePane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int nameMaximumLines = 4;

    IDGeneratePane(IDState& state, IDToolOptions& extras, std::function<void()> regenerate,
                   std::function<void(const QString&)> decode, QWidget* parent = nullptr);

    PaneHeader* header() const { return header_; }
    QPushButton* generateButton() const { return generate_; }
    QComboBox* kindPicker() const { return kind_; }
    IDCountField* countField() const { return count_; }
    QCheckBox* uppercaseToggle() const { return uppercase_; }
    QCheckBox* hyphensToggle() const { return hyphens_; }
    // The name-based kinds' block and the Nano ID row, each made when its
    // kind is first chosen; asking for one (or a part of it) makes it then.
    QWidget* namespaceBlock();
    ModeTabs* namespaceTabs() { return namespaceBlock(), namespaces_; }
    QLineEdit* customNamespaceField() { return namespaceBlock(), customNamespace_; }
    QPlainTextEdit* nameField() { return namespaceBlock(), name_; }
    QWidget* nanoRow();
    QSpinBox* nanoSizeStepper() { return nanoRow(), nanoSize_; }
    QLineEdit* alphabetField() { return nanoRow(), alphabet_; }
    QPushButton* resetButton() { return nanoRow(), reset_; }
    bool hasNamespaceBlock() const { return namespaceBlock_ != nullptr; }
    bool hasNanoRow() const { return nanoRow_ != nullptr; }
    OutputPane* outputPane() const { return output_; }
    QPushButton* decodeButton() const { return decode_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildNamespaceBlock();
    void buildNanoRow();
    void refreshNamespaceBlock();
    void refreshNanoRow();
    void fitNameField();
    void recolor();

    IDState& state_;
    IDToolOptions& extras_;
    std::function<void()> regenerate_;
    std::function<void(const QString&)> decodeAction_;
    PaneHeader* header_;
    QPushButton* generate_;
    QComboBox* kind_;
    IDCountField* count_;
    QCheckBox* uppercase_;
    QCheckBox* hyphens_;
    QVBoxLayout* column_;
    QWidget* options_;
    QWidget* namespaceBlock_ = nullptr;
    ModeTabs* namespaces_ = nullptr;
    QLineEdit* customNamespace_ = nullptr;
    QPlainTextEdit* name_ = nullptr;
    QWidget* nanoRow_ = nullptr;
    QSpinBox* nanoSize_ = nullptr;
    QLineEdit* alphabet_ = nullptr;
    QPushButton* reset_ = nullptr;
    OutputPane* output_;
    QPushButton* decode_;
};

}  // namespace tinkerdesk
