#pragma once
// A label of one plain line that measures and draws its text from the
// kept store (VantrellUI/KeptText.h). A QLabel shapes its text three
// times for its size hints and again at every paint, and a screen's labels
// are made anew at every visit; this one shapes each text once for the
// process. It stays a QLabel (the same accessible role and name), and any
// label it cannot draw exactly as QLabel does (rich or wrapped text, a
// pixmap, a frame, a buddy, selectable text, a style sheet, disabled) is
// left to QLabel. Plain text that wraps is measured from kept boxes too (a
// wrapped label is asked its height at every width the layouts try, at
// every visit) and drawn by QLabel.

#include <QLabel>

namespace tinkerdesk {

class KeptLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isPlainLine() const;
    bool isPlainWrap() const;
    QSize sizeForWidth(int width) const;
    QSize wrappedSizeForWidth(int width) const;
    Qt::LayoutDirection textDirection() const;
};

}  // namespace tinkerdesk
