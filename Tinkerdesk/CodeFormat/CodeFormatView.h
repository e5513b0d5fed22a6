#pragma once
// What the SQL, XML and web formatter screens are built on: a tool screen of
// a toolbar (the Format/Minify tabs bound to the state's minify switch, the
// screen's option controls, the working label), the input pane beside the
// output pane, and the status line. The screen fills the toolbar and keeps
// the parts up to date in its refresh().

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "Tinkerdesk/CodeFormat/CodeFormatText.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class ModeTabs;
class OutputPane;
class StatusLine;
class ToolBarRow;
class ToolScreen;
class WorkingLabel;
struct TextBinding;

class CodeFormatView : public QWidget {
    Q_OBJECT

public:
    ~CodeFormatView() override;

    ModeTabs* modeTabs() const { return modeTabs_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return inputPane_; }
    // Nothing while the output pane waits for the first frame (web only).
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return statusLine_; }

protected:
    explicit CodeFormatView(QWidget* parent);

    // The tabs "<first>" and "Minify", bound to the minify switch.
    void addModeTabs(const QString& first, std::function<bool()> minify, std::function<void(bool)> setMinify);
    // A picker of the toolbar's leading controls over the choices, writing
    // the chosen value through choose.
    template <class Value, std::size_t N>
    QComboBox* addPicker(const QString& title, const std::array<CodeFormatText::Choice<Value>, N>& choices,
                         std::function<void(Value)> choose) {
        QComboBox* picker = addPicker(title);
        for (const auto& choice : choices) addChoice(picker, QString::fromUtf8(choice.first));
        connectPicker(picker, [choices, choose = std::move(choose)](int index) {
            if (index >= 0 && index < static_cast<int>(N)) choose(choices[static_cast<std::size_t>(index)].second);
        });
        return picker;
    }
    QComboBox* addPicker(const QString& title);
    static void addChoice(QComboBox* picker, const QString& label);
    void connectPicker(QComboBox* picker, std::function<void(int)> chosen);
    void addLeading(QWidget* control);
    // The working label, first of the trailing controls.
    void addWorkingLabel();
    void addTrailing(QWidget* control);

    // Ends the toolbar, then the panes side by side and the status line.
    // output is the output pane, or a wrapper that makes it later.
    void addPanes(InputPane* input, QWidget* output);
    InputPane* makeInputPane(const QString& title, const QString& label, TextBinding text, SyntaxLanguage language,
                             Tool tool);
    OutputPane* makeOutputPane(const QString& title, const QString& label, SyntaxLanguage language, Tool tool);

    // Selects the index unless it is selected already.
    static void select(QComboBox* picker, int index);

    ToolScreen* screen_;
    ToolBarRow* toolbar_;
    ModeTabs* modeTabs_ = nullptr;
    WorkingLabel* workingLabel_ = nullptr;
    AdaptiveSplit* split_ = nullptr;
    InputPane* inputPane_ = nullptr;
    OutputPane* outputPane_ = nullptr;
    StatusLine* statusLine_ = nullptr;
};

}  // namespace tinkerdesk
