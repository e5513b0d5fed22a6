#pragma once
// What a main window's toolbar and title show about the selected tool. The
// toolbar is built once per window and follows this object, which the window
// updates on every tool switch; the window title changes once, 0.25 s after
// the last switch of a burst.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "Tinkerdesk/Core/ModelServices.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class AppModel;

// The tool's title and subtitle on one line at the toolbar's leading edge:
// the title semibold, two spaces, the subtitle smaller, in quieter colours
// while the window is not the active one. Dragging it moves the window.
class ToolTitleLabel final : public QWidget {
    Q_OBJECT

public:
    explicit ToolTitleLabel(QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const QString& subtitle() const { return subtitle_; }
    // Unchanged texts change nothing.
    void set(const QString& title, const QString& subtitle);
    // The text as drawn: the title, two spaces and the subtitle.
    QString drawnText() const { return title_ + QStringLiteral("  ") + subtitle_; }

    QSize sizeHint() const override { return {220, 24}; }
    // Whether the label draws in its active colours.
    bool drawsActive() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();

    QString title_;
    QString subtitle_;
    QPointer<QWidget> watched_;
};

class ShellChrome final : public QObject {
    Q_OBJECT

public:
    static constexpr int windowTitleDelayMs = 250;
    // A link carries the input only below this many UTF-8 bytes.
    static constexpr qsizetype linkInputLimit = 8000;

    explicit ShellChrome(QObject* parent = nullptr);

    std::optional<Tool> tool() const { return tool_; }
    AppModel* states() const;
    const QString& titleSuffix() const { return titleSuffix_; }

    bool hasTool() const { return hasTool_; }
    bool canLoadSample() const { return canLoadSample_; }
    bool hasHistory() const { return hasHistory_; }

    void setOpenInNewWindow(std::function<void(Tool)> action) { openInNewWindow_ = std::move(action); }
    void setShowCommandBar(std::function<void()> action) { showCommandBar_ = std::move(action); }
    void openInNewWindow();
    void showCommandBar();

    ToolTitleLabel* titleView() const { return titleView_.data(); }
    void setTitleView(ToolTitleLabel* view);
    QWidget* window() const { return window_.data(); }
    void setWindow(QWidget* window);
    // Whether the legacy chrome is on: the window keeps its title and there
    // is no title label.
    void setLegacy(bool legacy) { legacy_ = legacy; }
    bool isLegacy() const { return legacy_; }

    // A tool switch: the tool, the window's model and the title suffix; the
    // flags, the title label and (0.25 s later) the window title follow.
    void update(std::optional<Tool> tool, AppModel* states, const QString& suffix);

    // "All Tools" or the tool's title, with the suffix.
    QString wantedTitle() const;
    void scheduleWindowTitle();
    void applyWindowTitle();
    bool windowTitlePending() const { return pendingWindowTitle_.isActive(); }

    // The tinkerdesk:// link of the tool; with the input when asked and the
    // input is not empty and short enough. Empty without a tool.
    QString link(bool includingInput) const;
    // Copies link() (concealed when it is sensitive); false when nothing
    // was copied.
    bool copyLink(bool includingInput);
    // Fills the selected tool with its sample, in the window's model.
    void loadSample();

signals:
    // One of the three flags changed.
    void flagsChanged();

private:
    std::optional<Tool> tool_;
    WeakAppModel states_;
    QString titleSuffix_;
    std::function<void(Tool)> openInNewWindow_;
    std::function<void()> showCommandBar_;
    QPointer<ToolTitleLabel> titleView_;
    QPointer<QWidget> window_;
    QTimer pendingWindowTitle_;
    bool legacy_ = false;
    bool hasTool_ = false;
    bool canLoadSample_ = false;
    bool hasHistory_ = false;
};

}  // namespace tinkerdesk
