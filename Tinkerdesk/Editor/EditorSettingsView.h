#pragma once
// The "Editor" page of the settings: the editor font family and size, the
// global line-number mode and soft wrapping. Every control writes straight
// into the editor settings, so open editors change while the user works the
// controls; there is no apply step.

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace tinkerdesk {

class EditorSettings;

class EditorSettingsView final : public QWidget {
    Q_OBJECT

public:
    // How the settings window names the page's tab, and its symbol.
    static inline const QString tabTitle = QStringLiteral("Editor");
    static inline const QString tabSymbol = QStringLiteral("textformat.size");

    // The first item of the font list: the desktop's monospaced font (the
    // empty family).
    static inline const QString systemFontTitle = QStringLiteral("System Monospaced");
    static inline const QString sampleText = QStringLiteral("{\"id\": 42, \"name\": \"Ada\"}");

    explicit EditorSettingsView(EditorSettings& editor, QWidget* parent = nullptr);

    // The fixed-pitch families offered: empty until the page is first shown.
    const QStringList& families() const { return families_; }

    QComboBox* fontPicker() const { return font_; }
    QSpinBox* sizeStepper() const { return size_; }
    QLabel* sample() const { return sample_; }
    QComboBox* lineNumbersPicker() const { return lineNumbers_; }
    QCheckBox* wrapToggle() const { return wrap_; }

    // Tests and snapshots: the families the page offers, as if it had been shown.
    void setFamilies(const QStringList& families);

public slots:
    // The controls from the settings.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fillFontPicker();
    void recolourFooters();

    QPointer<EditorSettings> editor_;
    QStringList families_;
    QComboBox* font_ = nullptr;
    QSpinBox* size_ = nullptr;
    QLabel* sample_ = nullptr;
    QComboBox* lineNumbers_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    bool refreshing_ = false;
    bool recolouring_ = false;
};

}  // namespace tinkerdesk
