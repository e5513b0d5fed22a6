#pragma once
// The batch screens' action bar: while a run goes, its progress and Cancel
// (Escape); then Show in File Manager and the export of every output
// (Ctrl+Shift+E), which waits until the run is over. The screen places the
// bar in its own tool row and shows ImagePackText::summaryText beside it.

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace tinkerdesk {

class ImageBatchState;
class PaneIconButton;

class ImageBatchActions final : public QWidget {
    Q_OBJECT

public:
    static constexpr int progressWidth = 80;

    ImageBatchActions(ImageBatchState& batch, QString exportTitle, QWidget* parent = nullptr);

    QWidget* progressGroup() const { return progressGroup_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* progressText() const { return progressText_; }
    QPushButton* cancelButton() const { return cancel_; }
    PaneIconButton* revealButton() const { return reveal_; }
    QPushButton* exportButton() const { return export_; }

    void refresh();

private:
    QPointer<ImageBatchState> batch_;
    QWidget* progressGroup_;
    QProgressBar* progress_;
    QLabel* progressText_;
    QPushButton* cancel_;
    PaneIconButton* reveal_;
    QPushButton* export_;
    QShortcut* cancelShortcut_;
    QShortcut* exportShortcut_;
};

}  // namespace tinkerdesk
