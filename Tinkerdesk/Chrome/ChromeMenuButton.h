#pragma once
// A button that opens its menu at once, drawn borderless like the chrome's
// buttons: its name, then a small chevron. The style's own menu arrow sits
// in a corner on the name's baseline, which reads as a stray mark. Its text
// is read as Qt reads a button's ("&&" shows one "&"), so a name made from
// data goes through literalTitle() as for any button.

#include <QToolButton>

namespace tinkerdesk {

class ChromeMenuButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr int indicatorSide = 9;
    static constexpr int indicatorSpacing = 3;

    explicit ChromeMenuButton(QWidget* parent = nullptr);

    // A symbol drawn before the name (none by default).
    const QString& leadingSymbol() const { return leadingSymbol_; }
    void setLeadingSymbol(const QString& symbol);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int leadingWidth() const;
    // The text as drawn: "&&" as "&", a mnemonic's mark left out.
    QString shownText() const;

    QString leadingSymbol_;
};

}  // namespace tinkerdesk
