#pragma once
// The small shared views of result panes: a labelled value whose copy button
// shows on hover (DataRow), a softly filled card that groups rows
// (ResultCard), a collapsible section under a pane header (DisclosureSection),
// a quiet centred placeholder (QuietEmptyState) and a link that loads an
// example (SampleLink). None keeps a model of its own; the only state is the
// row's hover flag, and a section's expansion belongs to its caller.

#include <QAbstractButton>
#include <QFont>
#include <QTextEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <array>
#include <optional>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tinkerdesk {

class CopyButton;
class PaneHeader;

// A data row's value: selectable text that wraps at word boundaries and,
// for unbroken values such as digests, anywhere; as tall as its lines.
class DataRowValue final : public QTextEdit {
    Q_OBJECT

public:
    explicit DataRowValue(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Measured {
        int width;
        int revision;
        QFont font;
        int height;
    };
    // The last few widths asked: a layout pass alternates between a row's
    // width now and the one it is about to get, and with one kept each
    // answer laid a copy of the document out again.
    mutable std::array<std::optional<Measured>, 4> measured_;
    mutable std::size_t nextMeasured_ = 0;
};

class DataRow final : public QWidget {
    Q_OBJECT

public:
    // Side by side with the label in a column of labelWidth, or the label
    // above the value at its natural width.
    struct Layout {
        bool isInline = false;
        double labelWidth = 0;

        static Layout inlined(double labelWidth) { return {true, labelWidth}; }
        static Layout stacked() { return {false, 0}; }
        friend bool operator==(const Layout&, const Layout&) = default;
    };

    static constexpr int spacing = 8;
    static constexpr int labelSpacing = 4;
    static constexpr int padding = 4;
    static constexpr qreal cornerRadius = 4;
    static constexpr qreal hoverOpacity = 0.04;
    static inline const QString emptyValue = QStringLiteral("\u2014");
    // A value longer than this many UTF-16 units shows its start and "…":
    // laying out a wrapped megabyte holds the window for seconds a row, and
    // no one reads it there. The copy button still copies the whole value.
    static constexpr qsizetype shownValueLimit = 4'000;
    // What the value text shows for a value.
    static QString shownValue(const QString& value);
    static inline const QString infoSymbol = QStringLiteral("info.circle");

    DataRow(QString label, QString value, Layout layout, bool code = false, std::optional<QString> info = std::nullopt,
            QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const QString& value() const { return value_; }
    void setValue(const QString& value);
    const Layout& layout() const { return layout_; }
    bool isCode() const { return code_; }
    const std::optional<QString>& info() const { return info_; }
    // A new info text for a row made with one (whose text depends on the
    // value, as a nearest match's distance does); a row made without info
    // keeps none.
    void setInfo(const QString& info);

    bool isHovering() const { return hovering_; }
    // The copy button's opacity: 1 while hovering, else 0 (it keeps its place).
    qreal copyOpacity() const;
    // The background's opacity over the primary colour.
    qreal backgroundOpacity() const { return hovering_ ? hoverOpacity : 0; }

    QLabel* labelView() const { return labelView_; }
    QLabel* infoView() const { return infoView_; }
    DataRowValue* valueView() const { return valueView_; }
    CopyButton* copyButton() const { return copy_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHovering(bool hovering);
    void refresh();
    void fitLabel();

    QString label_;
    QString value_;
    Layout layout_;
    bool code_;
    std::optional<QString> info_;
    bool hovering_ = false;
    QWidget* labelGroup_;
    QLabel* labelView_;
    QLabel* infoView_ = nullptr;
    DataRowValue* valueView_;
    CopyButton* copy_;
    QGraphicsOpacityEffect* copyEffect_;
};

// A card of rows: 8 points inside, rows 4 apart, the full width, a faint
// fill of the primary colour and a hairline edge.
class ResultCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 8;
    static constexpr int spacing = 4;
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal fillOpacity = 0.035;
    static constexpr qreal borderWidth = 0.5;

    explicit ResultCard(QWidget* parent = nullptr);

    void addWidget(QWidget* widget);
    QVBoxLayout* contentLayout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* layout_;
};

// The header of a DisclosureSection: the turning chevron and a pane header,
// all of it one button.
class DisclosureHeader final : public QAbstractButton {
    Q_OBJECT

public:
    static inline const QString chevronSymbol = QStringLiteral("chevron.right");
    static constexpr int chevronSide = 9;

    DisclosureHeader(QString title, std::optional<QString> detail, QWidget* parent = nullptr);

    PaneHeader* paneHeader() const { return header_; }
    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }
    // The chevron's turn in degrees: 90 (pointing down) while expanded.
    int chevronRotation() const { return expanded_ ? 90 : 0; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaneHeader* header_;
    bool expanded_ = false;
};

class DisclosureSection final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;

    // isExpanded and setExpanded are the caller's binding; content builds
    // the section's body the first time it is shown expanded.
    DisclosureSection(QString title, std::optional<QString> detail, std::function<bool()> isExpanded,
                      std::function<void(bool)> setExpanded, std::function<QWidget*()> content,
                      QWidget* parent = nullptr);

    DisclosureHeader* header() const { return header_; }
    // The body, once built; null while it never was.
    QWidget* content() const { return content_; }
    bool isExpanded() const { return isExpanded_(); }
    void setDetail(std::optional<QString> detail);

    static QString accessibleValue(bool expanded);  // "Expanded", "Collapsed"
    static QString accessibleHint(bool expanded);   // "Hides the section", "Shows the section"

public slots:
    // Reads the binding again (after the caller changed it).
    void refresh();

private:
    std::function<bool()> isExpanded_;
    std::function<void(bool)> setExpanded_;
    std::function<QWidget*()> build_;
    QVBoxLayout* layout_;
    DisclosureHeader* header_;
    QWidget* content_ = nullptr;
};

// A quiet placeholder: a large light symbol, a short title and optional
// actions, centred in all the room it gets.
class QuietEmptyState final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int actionSpacing = 12;
    static constexpr int padding = 16;
    static constexpr int symbolSide = 24;

    QuietEmptyState(QString symbol, QString title, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    QString title() const;
    void setTitle(const QString& title);
    void addAction(QWidget* action);

    QLabel* symbolView() const { return symbolView_; }
    QLabel* titleView() const { return titleView_; }
    QHBoxLayout* actionsLayout() const { return actions_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString symbol_;
    QLabel* symbolView_;
    QLabel* titleView_;
    QHBoxLayout* actions_;
};

// A link-style button that loads an example.
class SampleLink final : public QAbstractButton {
    Q_OBJECT

public:
    static inline const QString help = QStringLiteral("Load this example");

    SampleLink(QString title, std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The colour the title is drawn in now (pressed and disabled dim it).
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovering_ = false;
};

}  // namespace tinkerdesk
