#pragma once
// The small controls every image tool shares, so quality, output format,
// file naming and previews look and behave the same in each screen: the
// quality slider, the format menu, the naming button with its popover, the
// preview canvas, the checkerboard and thumbnail drawing, and two
// utilities (a colour well bound to hex text, and copying an encoded image).
// The controls keep no model: the screen sets what they show without being
// told back, and writes what they report into its state.

#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "TinkerdeskKit/Images/ImageFormat.h"

class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QSlider;

namespace tinkerdesk {

class ChromeButton;
class ChromeMenuButton;
class ColorWell;

// "Quality 82%" in a fixed 84-point column beside a 120-point slider from 5 %
// to 100 % in steps of 1 %. Neither stretches.
class ImageQualitySlider final : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelWidth = 84;
    static constexpr int sliderWidth = 120;
    static constexpr double minimum = 0.05;
    static constexpr double maximum = 1.0;

    explicit ImageQualitySlider(QString label = QStringLiteral("Quality"), QWidget* parent = nullptr);

    double quality() const { return quality_; }
    // Shows a quality without reporting it; kept as given (0.125 reads 13%),
    // the slider at the nearest step inside its range.
    void setQuality(double quality);

    QLabel* valueLabel() const { return valueLabel_; }
    QSlider* slider() const { return slider_; }

signals:
    // Each step the user moves the slider to.
    void qualityChanged(double quality);

private:
    void showQuality();

    QString label_;
    double quality_ = 0.8;
    QLabel* valueLabel_;
    QSlider* slider_;
};

// "Format" and a menu of the offered formats, with "Same as Original" first
// when allowed; an exclusive group of checkable actions.
class ImageFormatPicker final : public QWidget {
    Q_OBJECT

public:
    ImageFormatPicker(bool allowsOriginal, std::vector<ImageFileFormat> formats, QWidget* parent = nullptr);

    // Nothing means each output keeps its input's format.
    std::optional<ImageFileFormat> format() const { return format_; }
    void setFormat(std::optional<ImageFileFormat> format);

    ChromeMenuButton* button() const { return button_; }
    QMenu* menu() const { return menu_; }
    QActionGroup* group() const { return group_; }

signals:
    void formatChosen(std::optional<ImageFileFormat> format);

private:
    void showFormat();

    bool allowsOriginal_;
    std::vector<ImageFileFormat> formats_;
    std::optional<ImageFileFormat> format_;
    ChromeMenuButton* button_;
    QMenu* menu_;
    QActionGroup* group_;
};

// The naming button's popover: the pattern field, the tokens help, the
// example and Reset.
class ImageNamingPopover final : public QFrame {
    Q_OBJECT

public:
    static constexpr int contentWidth = 260;

    explicit ImageNamingPopover(QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QLabel* example() const { return example_; }
    QPushButton* resetButton() const { return reset_; }
    // Shows the example whole, or cut in the middle to the room its label
    // has whenever that changes, so the counter and extension at its end
    // stay in sight.
    void setExample(const QString& example);

signals:
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elideExample();

    QLineEdit* field_;
    QLabel* example_;
    QPushButton* reset_;
    QString exampleText_;
};

// "Naming", or "Naming (Custom)" while the pattern differs from the default;
// a click opens the popover under it, another click, Return in the field or
// a click outside closes it.
class ImageNamingButton final : public QWidget {
    Q_OBJECT

public:
    explicit ImageNamingButton(QString defaultPattern, QWidget* parent = nullptr);

    const QString& pattern() const { return pattern_; }
    // Shows a pattern without reporting it.
    void setPattern(const QString& pattern);
    const QString& defaultPattern() const { return defaultPattern_; }
    // A new reset value, for screens whose default pattern follows a mode.
    void setDefaultPattern(const QString& defaultPattern);

    bool isShown() const { return shown_; }
    void setShown(bool shown);

    ChromeButton* button() const { return button_; }
    ImageNamingPopover* popover() const { return popover_; }

signals:
    // Every edit of the pattern, Reset included.
    void patternEdited(const QString& pattern);

private:
    void showPattern();
    void edit(const QString& pattern);

    QString defaultPattern_;
    QString pattern_;
    bool shown_ = false;
    ChromeButton* button_;
    ImageNamingPopover* popover_;
};

// Transparency drawn behind images: the text background, then squares of
// the text colour at 7 % with the one at the top left always drawn.
namespace ImageCheckerboard {
void paint(QPainter& painter, const QRectF& rect, qreal cell, const QWidget* context);
}  // namespace ImageCheckerboard

// A square thumbnail: the checkerboard (cell 6), the image letterboxed over
// it, or the "photo" symbol while there is none; rounded by 4 and outlined
// by a half-point hairline.
namespace ImageThumb {
inline constexpr qreal cell = 6;
inline constexpr qreal radius = 4;
void paint(QPainter& painter, const QRectF& rect, const QImage* image, const QWidget* context);
// Where an image of that pixel size lands inside the square, aspect kept.
QRectF imageRect(const QRectF& rect, QSize pixels);
}  // namespace ImageThumb

// A picture over the checkerboard (cell 8), fitted with its aspect kept, at
// most twice its pixel size, 8 in from the edges; the placeholder text while
// there is no picture. Rounded by 6 with a hairline inside.
class ImagePreviewCanvas final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cell = 8;
    static constexpr qreal padding = 8;
    static constexpr qreal radius = 6;

    explicit ImagePreviewCanvas(QString placeholder = QString(), QWidget* parent = nullptr);

    const std::optional<ImagePackCGImage>& image() const { return image_; }
    void setImage(std::optional<ImagePackCGImage> image);
    const QString& placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& placeholder);

    // Where a picture of that pixel size is drawn in bounds.
    static QRectF imageRect(const QRectF& bounds, QSize pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ImagePackCGImage> image_;
    QString placeholder_;
};

// Colours stored as hex text: reading parses the text (gray when it does
// not parse), writing stores upper-case hex.
namespace HexColor {
QColor color(const QString& text);
QString hex(const QColor& color);
}  // namespace HexColor

// Binds a colour well to a hex text held by the screen's state: every pick
// writes the colour's upper-case hex, and refresh() shows the text's colour.
// Owned by the well.
class HexColorBinding final : public QObject {
    Q_OBJECT

public:
    HexColorBinding(ColorWell& well, std::function<QString()> read, std::function<void(const QString&)> write);

    // Shows the current text's colour in the well, without reporting it.
    void refresh();

private:
    QPointer<ColorWell> well_;
    std::function<QString()> read_;
    std::function<void(const QString&)> write_;
};

HexColorBinding* hexColorBinding(ColorWell& well, std::function<QString()> read,
                                 std::function<void(const QString&)> write);

// Puts encoded image bytes on the clipboard under the format's MIME type,
// with the decoded picture beside them for programs that take only images,
// and notes the write as the application's own. True when the clipboard
// holds them afterwards.
bool copyImageToPasteboard(const QByteArray& bytes, ImageFileFormat format);

// Announces "Copied" to assistive technologies from the window holding
// `from` (the active window when none).
void announceCopied(QWidget* from = nullptr);

}  // namespace tinkerdesk
