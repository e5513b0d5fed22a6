#pragma once
// The generator's own views: the swatch button a colour picker opens from,
// the preview box that shows the code with every module a sharp square, and
// the action row that drops its titles when the pane is too narrow for them.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;

namespace tinkerdesk {

class ChromeButton;

namespace QRViews {

// A rounded square of the colour, over a checkerboard where it lets light
// through, with a hairline edge; its name and tooltip describe the colour.
class SwatchButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit SwatchButton(QString label, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {36, 22}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    QColor color_;
};

// The rounded box (radius 6) filled with the text colour at 3.5 %: the code
// fitted inside 16 points of padding, scaled without smoothing, or the
// tertiary QR symbol at 64 points while there is none.
class PreviewBox final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumSide = 160;
    static constexpr int padding = 16;
    static constexpr int symbolSize = 64;

    explicit PreviewBox(QWidget* parent = nullptr);

    void setImage(std::shared_ptr<const QImage> image);
    const std::shared_ptr<const QImage>& image() const { return image_; }
    bool showsPlaceholder() const { return !image_; }
    // Where the code is drawn at the current size (empty without one).
    QRect imageRect() const;

    QSize sizeHint() const override { return {300, 300}; }
    QSize minimumSizeHint() const override { return {minimumSide, minimumSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const QImage> image_;
};

// The size picker and the two buttons, 8 apart: the full row with the
// picker's label and the buttons' titles, or, when that does not fit the
// width the row is given, the compact one with symbols only.
class ActionRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;

    ActionRow(QComboBox* sizePicker, ChromeButton* copy, ChromeButton* exportPNG, QWidget* parent = nullptr);

    bool isCompact() const { return compact_; }
    QLabel* sizeLabel() const { return label_; }
    // The width the full row needs.
    int fullWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void measure();
    void setCompact(bool compact);
    void applyLook();
    void place();
    int compactWidth() const;

    QLabel* label_;
    QComboBox* picker_;
    ChromeButton* copy_;
    ChromeButton* export_;
    bool compact_ = false;
    int fullWidth_ = 0;
    int compactWidth_ = 0;
};

}  // namespace QRViews

}  // namespace tinkerdesk
