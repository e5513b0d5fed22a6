#pragma once
// A search or filter field in a screen's toolbar: rounded, at least 180
// wide with a wider ideal width, and Escape empties a non-empty query
// through the binding instead of leaving the screen. Only the user's edits
// reach the binding; the screen shows its state's query with showText.
//
// A query is a few words, so the field keeps a short field's length: without
// a cap, a megabyte pasted by mistake was laid out as one line on every
// change and matched against every row, which held the window for 1.8
// seconds (64 MB, two and a half minutes).

#include <QLineEdit>

#include "Tinkerdesk/Chrome/ToolScreen.h"

namespace tinkerdesk {

class QueryField final : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 180;

    QueryField(QString placeholder, QString accessibleName, int idealWidth, TextBinding binding,
               QWidget* parent = nullptr);

    // Shows the state's query, keeping the caret when nothing changed.
    void showText(const QString& text);
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextBinding binding_;
    int idealWidth_;
};

}  // namespace tinkerdesk
