#pragma once
// The otpauth link as a QR code, under the link while the "QR Code" toggle
// is on: a white square with the code (rendered on the computation pool,
// keyed by the link, and drawn without smoothing), a warning, and "Copy
// Image". The picture holds the secret, so its copy is marked concealed for
// clipboard managers, as the screen's text copies are.

#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

namespace tinkerdesk {

class ChromeButton;
class LiveComputeTask;

// The white square the code lies on.
class SecurityTOTPQRSquare final : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 168;
    static constexpr int margin = 8;
    static constexpr qreal radius = 6;

    explicit SecurityTOTPQRSquare(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // Where the code is drawn (empty without one).
    QRect imageRect() const;

    QSize sizeHint() const override { return {side, side}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

class SecurityTOTPQR final : public QWidget {
    Q_OBJECT

public:
    // The renderer's target: the integer scale that reaches it.
    static constexpr int targetPixels = 512;

    explicit SecurityTOTPQR(QWidget* parent = nullptr);
    ~SecurityTOTPQR() override;

    // Starts a rendering for a new link; the previous picture stays until
    // it arrives. The same link renders nothing again.
    void setUri(const QString& uri);
    const QString& uri() const { return uri_; }
    // Forgets the picture and any rendering under way, as when the view
    // goes: the next link renders from a plain square.
    void reset();

    // The link's UTF-8 bytes as a black-on-white code at correction level
    // M, at least targetPixels wide (one pixel a module beyond that); a null
    // image when the link does not fit.
    static QImage render(const QByteArray& message);

    // Puts the picture on the clipboard, marked concealed; nothing without one.
    void copyImage();

    const QImage& image() const { return square_->image(); }
    SecurityTOTPQRSquare* square() const { return square_; }
    QLabel* warningView() const { return warning_; }
    ChromeButton* copyButton() const { return copy_; }

signals:
    // A rendering was shown (or found nothing).
    void imageChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QString uri_;
    SecurityTOTPQRSquare* square_;
    QLabel* warning_;
    ChromeButton* copy_;
    LiveComputeTask* task_;
};

}  // namespace tinkerdesk
