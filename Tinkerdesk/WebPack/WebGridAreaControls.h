#pragma once
// The grid builder's Areas section: the brush chips (one per area name, the
// brush when it is new, and the eraser), the new-area row, and the area
// problem. The chips are a pool of buttons that is only grown, so a stroke
// that changes the names reuses the buttons it has.

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;

namespace tinkerdesk {

class ErrorLabel;

class WebGridChip final : public QAbstractButton {
    Q_OBJECT

public:
    explicit WebGridChip(QWidget* parent = nullptr);
    void setChip(const std::string& name, int paletteIndex, bool selected);
    const std::string& name() const { return name_; }
    bool isBrush() const { return selected_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string name_;
    int paletteIndex_ = -1;
    bool selected_ = false;
};

// Chips in adaptive columns at least 76 wide, 4 apart, each as wide as its column.
class WebGridChipGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumColumnWidth = 76;
    static constexpr int spacing = 4;

    explicit WebGridChipGrid(QWidget* parent = nullptr);
    void setChips(const std::vector<std::string>& chips, const std::vector<std::string>& names, const std::string& brush);
    std::vector<WebGridChip*> visibleChips() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chosen(const std::string& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int columnsFor(int width) const;
    int chipHeight() const;
    void place();

    std::vector<WebGridChip*> pool_;
    int shown_ = 0;
};

class WebGridAreaControls final : public QWidget {
    Q_OBJECT

public:
    explicit WebGridAreaControls(QWidget* parent = nullptr);

    void refresh(const std::vector<std::string>& names, const std::string& brush, const std::optional<QString>& problem);

    WebGridChipGrid* chips() const { return chips_; }
    QLineEdit* newAreaField() const { return field_; }
    QPushButton* addButton() const { return add_; }
    ErrorLabel* problemLabel() const { return problem_; }
    // Return in the field and Add: a valid name becomes the brush.
    void commitNewArea();

signals:
    void brushChosen(const std::string& brush);

private:
    WebGridChipGrid* chips_;
    QLineEdit* field_;
    QPushButton* add_;
    ErrorLabel* problem_;
};

}  // namespace tinkerdesk
