#pragma once
// A search or filter field in a screen's toolbar: rounded, at least 180
// wide with a wider ideal width, and Escape empties a non-empty query
// through the binding instead of leaving the screen. Only the user's edits
// reach the binding; the screen shows its state's query with showText.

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
