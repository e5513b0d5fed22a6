#pragma once
// The app icon screen: the set toggles, app name, background well and
// Export… above the source picture and the list of rendered files, and the
// status line. Built once; refresh() updates it in place on every change of
// the state.

#include <QAbstractListModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <vector>

#include "Tinkerdesk/ImagePack/ImageAppIconState.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace tinkerdesk {

class AdaptiveSplit;
class ColorWell;
class PaneHeader;
class PaneIconButton;
class QuietEmptyState;
class StatusLine;
class WorkingLabel;
class ImagePreviewCanvas;
class HexColorBinding;

// The rendered files as rows: a 24-point thumbnail from the previews, the
// name, the detail and the size. Rows are painted by one delegate, so a new
// set replaces no widgets.
class ImageIconFileModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { detailRole = Qt::UserRole + 1, sizeRole, thumbnailRole };

    using QAbstractListModel::QAbstractListModel;
    void setFiles(const std::vector<ImagePackEncoded>& files, const std::map<std::int64_t, ImagePackCGImage>& previews);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        QString name, detail, size, accessible;
        QImage thumbnail;
    };
    std::vector<Row> rows_;
};

class ImageIconFileDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int thumbnailSide = 24;
    static constexpr int sizeWidth = 64;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ImageAppIconView final : public QWidget {
    Q_OBJECT

public:
    explicit ImageAppIconView(ImageAppIconState& state, QWidget* parent = nullptr);

    ImageAppIconState& state() const { return *state_; }
    QString statusText() const;
    void exportSet();

    // For tests.
    QCheckBox* faviconToggle() const { return favicon_; }
    QCheckBox* macOSToggle() const { return macOS_; }
    QCheckBox* iOSToggle() const { return iOS_; }
    QLineEdit* appNameField() const { return appName_; }
    ColorWell* backgroundWell() const { return background_; }
    QPushButton* exportButton() const { return export_; }
    PaneIconButton* revealButton() const { return reveal_; }
    QuietEmptyState* emptyState() const { return empty_; }
    QListView* fileList() const { return list_; }
    StatusLine* statusLine() const { return status_; }
    WorkingLabel* workingLabel() const { return working_; }
    const std::vector<QLabel*>& warningLabels() const { return warningLabels_; }
    QWidget* sourcePane() const { return sourcePane_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void refreshColours();

    QPointer<ImageAppIconState> state_;
    QCheckBox* favicon_;
    QCheckBox* macOS_;
    QCheckBox* iOS_;
    QLineEdit* appName_;
    ColorWell* background_;
    WorkingLabel* working_;
    QPushButton* export_;
    AdaptiveSplit* split_;
    QWidget* sourcePane_;
    QStackedWidget* sourceStack_;
    QWidget* dropZone_;
    ImagePreviewCanvas* preview_;
    QVBoxLayout* warnings_;
    std::vector<QLabel*> warningLabels_;
    std::vector<QLabel*> warningIcons_;
    HexColorBinding* backgroundBinding_ = nullptr;
    std::uint64_t shownFiles_ = 0;
    PaneHeader* filesHeader_;
    PaneIconButton* reveal_;
    QStackedWidget* filesStack_;
    QuietEmptyState* empty_;
    QListView* list_;
    ImageIconFileModel* model_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
