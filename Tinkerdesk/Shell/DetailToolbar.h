#pragma once
// The toolbar above the tool screens: the title label, then Sample, History,
// More and Search. It is built once per window and follows the window's
// ShellChrome, so a tool switch only changes enabled states and texts.

#include <QPointer>
#include <QToolBar>

class QAction;
class QToolButton;

namespace tinkerdesk {

class HistoryPopover;
class ShellChrome;
class ToolTitleLabel;

class DetailToolbar final : public QToolBar {
    Q_OBJECT

public:
    DetailToolbar(ShellChrome& chrome, QWidget* parent = nullptr);

    ToolTitleLabel* titleLabel() const { return title_; }
    QToolButton* sampleButton() const { return sample_; }
    QToolButton* historyButton() const { return history_; }
    QToolButton* moreButton() const { return more_; }
    QToolButton* searchButton() const { return search_; }
    QMenu* moreMenu() const { return moreMenu_; }
    // The open history popover of the window's tool, else nullptr.
    HistoryPopover* historyPopover() const;
    // Opens the popover below the History button, or closes it when open.
    void toggleHistory();

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* makeButton(const QString& label, const QString& symbol, const QString& tooltip);
    void applyMargins();
    void refreshIcons();
    void refreshMoreMenu();

    ShellChrome& chrome_;
    ToolTitleLabel* title_;
    QToolButton* sample_;
    QToolButton* history_;
    QToolButton* more_;
    QToolButton* search_;
    QMenu* moreMenu_;
    QAction* copyLink_ = nullptr;
    QAction* copyLinkWithInput_ = nullptr;
    QPointer<HistoryPopover> historyPopover_;
};

}  // namespace tinkerdesk
