#pragma once
// The panes of the hash screen, each over the screen's HashState: the
// algorithm picker, the HMAC key row, the digest list of the typed text, the
// file pane with its drop zone and background hash, and the expected-checksum
// row. They compute nothing themselves beyond choosing what to show; the
// words come from HashText.

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/Hash/HashText.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tinkerdesk {

class ActivitySpinner;
class CopyButton;
class DataRowValue;
class ErrorLabel;
class PaneHeader;
class RowHighlight;
class StatusChip;
class ToolEmptyState;

// The rounded, faintly filled well (radius 6, the primary colour at 3.5 %)
// the digest list, the empty hint and the file result lie on.
class HashWell : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal fillOpacity = 0.035;
    explicit HashWell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Algorithm" and a menu of the thirteen algorithms in their five families.
class HashAlgorithmPicker final : public QWidget {
    Q_OBJECT

public:
    explicit HashAlgorithmPicker(HashState& state, QWidget* parent = nullptr);
    QComboBox* menu() const { return menu_; }
    // The menu's entries top to bottom: headings as they read, algorithms by
    // their display names.
    QStringList entries() const;
    // Chooses as the user would.
    void choose(HashAlgorithm algorithm);

public slots:
    void refresh();

private:
    HashState& state_;
    QComboBox* menu_;
};

// The key field, its encoding and, in the file source with an algorithm
// without HMAC, the chip saying the plain digest is shown.
class HashHMACKeyRow final : public QWidget {
    Q_OBJECT

public:
    explicit HashHMACKeyRow(HashState& state, QWidget* parent = nullptr);
    QLineEdit* keyField() const { return key_; }
    QComboBox* encodingPicker() const { return encoding_; }
    StatusChip* chip() const { return chip_; }

public slots:
    void refresh();

private:
    HashState& state_;
    QLineEdit* key_;
    QComboBox* encoding_;
    StatusChip* chip_;
};

// One shown digest: the label in a 120-wide column, the value wrapping at
// any character, and its copy button. A click anywhere selects it.
class HashDigestRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelWidth = 120;
    HashDigestRow(HashAlgorithm algorithm, QString label, QString value, std::function<void()> select,
                  QWidget* parent = nullptr);
    HashAlgorithm algorithm() const { return algorithm_; }
    QString label() const;
    QString value() const;
    bool isSelected() const;
    void setSelected(bool selected);
    // Shows another digest in the same row.
    void setContent(HashAlgorithm algorithm, const QString& label, const QString& value);
    QLabel* labelView() const { return label_; }
    DataRowValue* valueView() const { return value_; }
    CopyButton* copyButton() const { return copy_; }
    // What a click does.
    void select();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    HashAlgorithm algorithm_;
    std::function<void()> select_;
    QLabel* label_;
    DataRowValue* value_;
    CopyButton* copy_;
    RowHighlight* highlight_;
};

class HashDigestList final : public QWidget {
    Q_OBJECT

public:
    explicit HashDigestList(HashState& state, QWidget* parent = nullptr);
    PaneHeader* header() const { return header_; }
    ErrorLabel* errorLabel() const { return error_; }
    ToolEmptyState* emptyState() const { return empty_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The rows and headings shown now, top to bottom.
    const std::vector<HashDigestRow*>& rows() const { return rows_; }
    // Whether the rows exist: they are made with the first digests shown.
    bool hasRows() const { return !sectionViews_.empty(); }
    QStringList headings() const;

public slots:
    void refresh();

private:
    struct Section {
        QLabel* heading;
        std::vector<HashDigestRow*> rows;
    };
    void buildSections();
    void drawAhead();
    // Fills the rows from the output and shows those it has, with their
    // headings; the shown ones, top to bottom.
    std::pair<std::vector<HashDigestRow*>, std::vector<QLabel*>> arrange();
    void fill();
    HashState& state_;
    PaneHeader* header_;
    ErrorLabel* error_;
    HashWell* emptyWell_;
    ToolEmptyState* empty_;
    QScrollArea* scroll_;
    QVBoxLayout* sections_;
    std::vector<HashDigestRow*> rows_;
    std::vector<QLabel*> headings_;
    // Every family's heading and rows, shown or not; none until the first
    // digests are shown.
    std::vector<Section> sectionViews_;
    // What the rows were filled from.
    std::optional<std::pair<HashTextOutput, bool>> builtFor_;
};

// The drop zone: a rounded tile that takes file drags and draws its border
// and tint from the drag state.
class HashDropZone final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumTileHeight = 168;
    explicit HashDropZone(QWidget* parent = nullptr);
    bool isDropTargeted() const { return targeted_; }
    void setDropTargeted(bool targeted);
    // Whether the dashed border is drawn (no file, or a drag over the zone).
    bool hasBorder() const { return !hasFile_ || targeted_; }
    void setHasFile(bool hasFile);

signals:
    void fileDropped(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool targeted_ = false;
    bool hasFile_ = false;
};

class HashFilePane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int restartWaitMs = 350;

    explicit HashFilePane(HashState& state, QWidget* parent = nullptr);

    // The open dialog for one existing file; choosing one accepts it. The
    // dialog is returned so that tests can see it.
    static QFileDialog* chooseFile(HashState& state, QWidget* window);
    // Switches to the file source and selects the file; a folder or another
    // file that is not a regular one fails at once, and choosing the file
    // that is selected already hashes it again at once.
    static void accept(const QUrl& url, HashState& state);

    HashDropZone* dropZone() const { return zone_; }
    ToolEmptyState* emptyState() const { return empty_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* sizeLabel() const { return size_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* percentLabel() const { return percent_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* chooseAnotherButton() const { return another_; }
    QPushButton* removeButton() const { return remove_; }
    HashDigestRow* resultRow() const { return result_; }
    QLabel* timeLabel() const { return time_; }
    QWidget* resultWell() const { return resultWell_; }
    ErrorLabel* errorLabel() const { return error_; }
    QPushButton* tryAgainButton() const { return tryAgain_; }
    QLabel* cancelledLabel() const { return cancelled_; }
    QPushButton* hashAgainButton() const { return hashAgain_; }
    // The single-shot wait before an automatic restart.
    const QTimer& restartTimer() const { return wait_; }

public slots:
    void refresh();
    // The hashing task, while the pane is not hidden: runs when the file
    // parameters differ from those of its last run.
    void followParameters();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void runTask();

    HashState& state_;
    HashDropZone* zone_;
    ToolEmptyState* empty_;
    QWidget* fileBox_;
    QLabel* name_;
    QLabel* size_;
    QWidget* running_;
    QProgressBar* progress_;
    QLabel* percent_;
    QPushButton* cancel_;
    QWidget* idle_;
    QPushButton* another_;
    QPushButton* remove_;
    HashWell* resultWell_;
    HashDigestRow* result_ = nullptr;
    QLabel* time_;
    QWidget* errorRow_;
    ErrorLabel* error_;
    QPushButton* tryAgain_;
    QWidget* cancelledRow_;
    QLabel* cancelled_;
    QPushButton* hashAgain_;
    QTimer wait_;
    std::optional<HashFileParameters> taskParameters_;
};

class HashExpectedRow final : public QWidget {
    Q_OBJECT

public:
    explicit HashExpectedRow(HashState& state, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }
    StatusChip* chip() const { return chip_; }
    ActivitySpinner* spinner() const { return spinner_; }
    const HashVerdict& verdict() const { return verdict_; }

public slots:
    void refresh();

private:
    HashState& state_;
    QLineEdit* field_;
    StatusChip* chip_;
    ActivitySpinner* spinner_;
    HashVerdict verdict_;
};

}  // namespace tinkerdesk
