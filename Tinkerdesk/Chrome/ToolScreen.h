#pragma once
// The frame every tool screen is built in: the screen container with its
// padding, the vertical scroll its cards go in, the rounded well around
// editors and tables, and the badge that marks a located input error over
// the input editor.

#include <QString>
#include <QWidget>

#include <functional>

#include "TinkerdeskKit/Transforms/SourceError.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tinkerdesk {

// A two-way tie to one text of a tool state: the pane reads through get and
// writes through set; the state's changed() tells the screen to refresh.
struct TextBinding {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

// Replaces the whole bound text with the clipboard's text; leaves it alone
// when the clipboard holds no text. Another program's text is set once it
// has arrived (Pasteboard::readStringThen), while `receiver` lives.
void pasteClipboard(const TextBinding& binding, QObject* receiver);

// The outer container of a screen: a column 8 apart, 12 in from every edge,
// taking all the room it is offered.
class ToolScreen final : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 12;
    static constexpr int spacing = 8;

    explicit ToolScreen(QWidget* parent = nullptr);

    void addContent(QWidget* view, int stretch = 0);
    QVBoxLayout* contentLayout() const { return layout_; }

private:
    QVBoxLayout* layout_;
};

// A vertical scroll over the screen's own background, its indicator always
// shown and nothing to scroll sideways: where a screen's cards or rows go.
QScrollArea* makeVerticalScroll();

// The rounded well (radius 6) on the text background with a hairline
// border, around one content view. The content draws no background of its
// own, so the rounded corners stay clean.
class EditorBox final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr int inset = 2;

    explicit EditorBox(QWidget* content, QWidget* parent = nullptr);
    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content_;
};

// "Ln 3:7" on a red capsule; its tooltip is the message.
class ErrorBadge final : public QWidget {
    Q_OBJECT

public:
    explicit ErrorBadge(QWidget* parent = nullptr);

    void setError(const SourceError& error);
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The capsule's red, dark enough under the white text.
    QColor fill() const;

    QLabel* icon_;
    QLabel* label_;
};

}  // namespace tinkerdesk
