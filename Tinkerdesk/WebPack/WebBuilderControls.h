#pragma once
// The shared pieces every web builder is laid out from: the three-pane split
// (controls, preview, code), the preview stage and its checkerboard, titled
// sections, labelled rows, slider rows, colour wells, the code pane with its
// format tabs and the builder's status line. They hold no data: values come
// in through bindings (read on refresh()) and edits go out through them.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AdaptiveSplit;
class ColorWell;
class CopyButton;
class InputPane;
class OutputPane;
class PaneHeader;

// A two-way tie to one number or colour of a builder.
template <typename Value>
struct WebBinding {
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

// Controls on the left (never deferred), preview over code on the right;
// side by side from controlsWidth + 300 on. The preview and code are built
// after the first frame when deferral is in force, with cheap placeholders
// meanwhile; preview() and code() are null until then, and ready() says when
// each arrives.
class WebBuilderSplit final : public QWidget {
    Q_OBJECT

public:
    WebBuilderSplit(qreal controlsWidth, QWidget* controls, DeferredBuilder preview, DeferredBuilder code,
                    QWidget* parent = nullptr);
    WebBuilderSplit(qreal controlsWidth, QWidget* controls, DeferredBuilder preview, DeferredBuilder code,
                    const FirstFrameContext& context, QWidget* parent = nullptr);

    AdaptiveSplit* split() const { return split_; }
    QWidget* controls() const { return controls_; }
    QWidget* preview() const;
    QWidget* code() const;
    FirstFrameDeferred* deferredPreview() const { return preview_; }
    FirstFrameDeferred* deferredCode() const { return code_; }

signals:
    void previewReady(QWidget* preview);
    void codeReady(QWidget* code);

private:
    AdaptiveSplit* split_;
    QWidget* controls_;
    FirstFrameDeferred* preview_;
    FirstFrameDeferred* code_;
};

// The checkerboard of a builder's stage: squares of `size` in the text
// colour at 6 %, the top-left one filled, partly visible squares at the
// right and bottom edges included. Takes no clicks; hidden from assistive
// technologies.
class WebCheckerboard final : public QWidget {
    Q_OBJECT

public:
    explicit WebCheckerboard(qreal size = 8, QWidget* parent = nullptr);
    qreal squareSize() const { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal size_;
};

// The rounded stage a builder's preview sits on: its own background colour
// or the themed surface at 65 %, an optional checkerboard, the content
// padded inside, and a hairline border over everything.
class WebPreviewStage final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal surfaceOpacity = 0.65;

    WebPreviewStage(bool checkerboard, std::optional<QColor> background, QWidget* content, int padding = 0,
                    QWidget* parent = nullptr);

    bool hasCheckerboard() const { return checkerboard_ != nullptr; }
    void setBackground(std::optional<QColor> background);
    const std::optional<QColor>& background() const { return background_; }
    // The colour drawn beneath everything now.
    QColor backgroundColor() const;
    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<QColor> background_;
    WebCheckerboard* checkerboard_ = nullptr;
    QWidget* content_;
    QWidget* frame_;
};

// A pane header titled `title` (with the given trailing controls) over the
// section's rows.
class WebSection final : public QWidget {
    Q_OBJECT

public:
    explicit WebSection(const QString& title, QWidget* parent = nullptr);

    PaneHeader* header() const { return header_; }
    void addTrailing(QWidget* widget);
    void addRow(QWidget* row);
    QVBoxLayout* rows() const { return rows_; }

private:
    PaneHeader* header_;
    QVBoxLayout* rows_;
};

// The row title of forms and slider rows: secondary colour, one line, a
// fixed width.
QLabel* makeWebRowLabel(const QString& title, qreal width, QWidget* parent);

class WebFormRow final : public QWidget {
    Q_OBJECT

public:
    WebFormRow(const QString& title, qreal labelWidth, QWidget* content, QWidget* parent = nullptr);
    QLabel* label() const { return label_; }
    QWidget* content() const { return content_; }

private:
    QLabel* label_;
    QWidget* content_;
};

namespace WebSlider {
// The stored value for a slider write: the nearest whole multiple of step,
// halves away from zero; the value itself for a step of 0 or less. Never
// clamped.
double snapped(double value, double step);
// The slider's integer scale: positions are multiples of the step, or
// thousandths of the range for a step of 0 or less.
struct Scale {
    double origin = 0;
    double unit = 1;
    int minimum = 0;
    int maximum = 0;
    int position(double value) const;  // clamped to the ends
    double value(int position) const;
};
Scale scale(double lower, double upper, double step);
// The number as the field shows it: 0 to 3 fraction digits in the locale.
QString fieldText(double value, const QLocale& locale);
// The number the field holds, when it holds one.
std::optional<double> fieldValue(const QString& text, const QLocale& locale);
}  // namespace WebSlider

class WebSliderRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fieldWidth = 56;
    static constexpr int unitWidth = 22;

    WebSliderRow(const QString& title, WebBinding<double> value, double lower, double upper, double step,
                 const QString& unit, qreal labelWidth, QWidget* parent = nullptr);
    ~WebSliderRow() override;

    QSlider* slider() const { return slider_; }
    QLineEdit* field() const { return field_; }
    QLabel* unitLabel() const { return unit_; }
    QLabel* label() const { return label_; }

public slots:
    // Shows the bound value again (the slider at its clamped position).
    void refresh();

private:
    void sliderMoved(int position);
    void fieldCommitted();

    WebBinding<double> value_;
    double step_;
    QString unitText_;
    WebSlider::Scale scale_;
    QLabel* label_;
    QSlider* slider_;
    QLineEdit* field_;
    QLabel* unit_ = nullptr;
    bool refreshing_ = false;
};

// The colour of an RGBA value, in sRGB.
QColor webColor(const RGBAColor& color);

class WebColorWell final : public QWidget {
    Q_OBJECT

public:
    WebColorWell(const QString& title, WebBinding<RGBAColor> color, bool supportsOpacity, QWidget* parent = nullptr);

    ColorWell* well() const { return well_; }
    // A colour the dialog reports: stored when it converts to sRGB.
    void pick(const QColor& color);

public slots:
    void refresh();

private:
    WebBinding<RGBAColor> color_;
    ColorWell* well_;
};

struct WebCodeAlternative {
    QString title;
    QString code;
    SyntaxLanguage language = SyntaxLanguage::plain;
};

namespace WebCode {
// Whether the selection shows an alternative (1 … count) rather than the
// editable input.
bool showsAlternative(int selection, int alternativeCount);
// The code tab kept in the setting under key (0, the tool's own text, when
// unset), for every window alike.
ModeBinding<int> storedTab(vantrell::VantrellDefaults& defaults, const QString& key);
// The selection of a screen without alternatives: always its own text.
ModeBinding<int> ownTextOnly();
}  // namespace WebCode

// Tab 0 is the tool's own text, editable and kept in sync with the model;
// the alternatives are read-only texts the screen derives from the model.
// Without alternatives there are no tabs.
class WebCodeTabs final : public QWidget {
    Q_OBJECT

public:
    WebCodeTabs(TextBinding input, const QString& inputTitle, SyntaxLanguage language,
                std::vector<QString> alternativeTitles, ModeBinding<int> selection, QWidget* parent = nullptr);

    // New texts of the alternatives, in the order of their titles.
    void setAlternatives(const std::vector<WebCodeAlternative>& alternatives);
    const std::vector<WebCodeAlternative>& alternatives() const { return alternatives_; }

    ModeTabs* tabs() const { return tabs_; }
    InputPane* inputPane() const { return input_; }
    // The read-only pane of the alternatives, made when first shown or asked for.
    OutputPane* outputPane();
    bool hasOutputPane() const { return output_ != nullptr; }
    CopyButton* copyButton() const { return copy_; }
    // Whether the read-only pane is the one shown.
    bool showsAlternative() const;

public slots:
    // Shows the bound selection and text again.
    void refresh();

private:
    TextBinding inputText_;
    ModeBinding<int> selection_;
    std::vector<QString> titles_;
    std::vector<WebCodeAlternative> alternatives_;
    ModeTabs* tabs_ = nullptr;
    InputPane* input_;
    OutputPane* output_ = nullptr;
    CopyButton* copy_;
    int shownAlternative_ = -1;
};

// What the builder's status line shows: a parse error with the note that
// the controls keep their value (the screen's own trailing text left out),
// else the success text and the screen's trailing text.
StatusLineValues webBuilderStatusValues(const std::optional<QString>& parseError, const QString& ok,
                                        const std::optional<QString>& trailing);

class WebBuilderStatus final : public QWidget {
    Q_OBJECT

public:
    explicit WebBuilderStatus(QWidget* parent = nullptr);
    void setValues(const std::optional<QString>& parseError, const QString& ok,
                   const std::optional<QString>& trailing = std::nullopt);
    StatusLine* line() const { return line_; }

private:
    StatusLine* line_;
};

}  // namespace tinkerdesk
