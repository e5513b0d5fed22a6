#pragma once
// The search field of the sidebar and the home grid: a line edit kept in
// step with its owner's text, focused whenever the owner raises a request
// counter, with Return as submit, the arrow keys as list moves and Escape
// as clear-then-leave.

#include <QLineEdit>

#include "Tinkerdesk/Foundation/KeptDrawing.h"

namespace tinkerdesk {

class NativeSearchField final : public QLineEdit {
    Q_OBJECT

public:
    // The accessible name and the tooltip are set here once.
    NativeSearchField(const QString& prompt, const QString& accessibilityLabel, const QString& tooltip,
                      QWidget* parent = nullptr);

    // Brings the field in line with its owner's text, leaving an equal text
    // (and with it the caret and selection) alone.
    void setBoundText(const QString& text);
    void setPrompt(const QString& prompt);

    int focusRequest() const { return lastFocusRequest_; }
    // A changed value focuses the field and puts the caret at the end: at
    // once when the field is shown, else on the next turn of the event loop
    // (when it is in a shown window then); the value a field is created
    // with is only recorded.
    void setFocusRequest(int request);
    void setInitialFocusRequest(int request) { lastFocusRequest_ = request; }

    // How many times the field's well was drawn: a field painted again
    // unchanged over unchanged pixels puts back the pixels it made.
    int wellsDrawn() const { return well_.drawn(); }
    // Off, the well is drawn at every paint (a reference for the kept one).
    void setKeepsWell(bool keeps) {
        well_.setKeeps(keeps);
        update();
    }

signals:
    // The user changed the text (typing, Escape, the clear button).
    void boundTextEdited(const QString& text);
    void submitted();
    // +1 for the down arrow, -1 for the up arrow.
    void moveRequested(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void leave();
    void refreshIcon();

    int lastFocusRequest_ = 0;
    QAction* icon_ = nullptr;
    KeptDrawing well_;
};

}  // namespace tinkerdesk
