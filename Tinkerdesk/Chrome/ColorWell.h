#pragma once
// The one colour well of the application: a small swatch button that opens
// the desktop's colour dialog, window-modal, and reports each colour the
// user moves through, so a preview can follow the dialog live. The well
// keeps no model of its own: the screen sets the colour it shows and writes
// what the well reports into its state. Builders store colours as RGBA,
// image tools as hex text; both sit on top of this one control.

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include <optional>

#include "TinkerdeskKit/Color/RGBAColor.h"

namespace tinkerdesk {

// A colour chosen in a well or the colour dialog as the engine's colour (its
// sRGB components, clamped); nothing for an invalid colour.
std::optional<RGBAColor> rgbaColor(const QColor& color);

class ColorWell final : public QToolButton {
    Q_OBJECT

public:
    // title: tooltip, accessible name and the dialog's title.
    // supportsOpacity: the dialog edits alpha; otherwise picks are opaque.
    explicit ColorWell(QString title, bool supportsOpacity = false, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    // Shows a colour without reporting it (the state changed, not the user).
    void setColor(const QColor& color);
    bool supportsOpacity() const { return supportsOpacity_; }
    const QString& title() const { return title_; }

    // The open dialog, if any (tests drive it).
    QColorDialog* dialog() const { return dialog_; }

    QSize sizeHint() const override;

public slots:
    void openDialog();

signals:
    // Every colour the user picks or moves through in the dialog, already
    // opaque when the well has no opacity.
    void colorPicked(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pick(QColor color);

    QString title_;
    bool supportsOpacity_;
    QColor color_{Qt::gray};
    QPointer<QColorDialog> dialog_;
};

}  // namespace tinkerdesk
