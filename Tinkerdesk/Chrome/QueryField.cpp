/*
 * Typing reaches the binding through textEdited, and the state's query comes back through
 * showText, whose setText emits no textEdited, so showing a query is not reported as an edit.
 */
#include "Tinkerdesk/Chrome/QueryField.h"

#include <QKeyEvent>

#include <algorithm>

#include "Tinkerdesk/Chrome/ShortField.h"

namespace tinkerdesk {

QueryField::QueryField(QString placeholder, QString accessibleName, int idealWidth, TextBinding binding,
                       QWidget* parent)
    : QLineEdit(parent), binding_(std::move(binding)), idealWidth_(idealWidth) {
    setPlaceholderText(placeholder);
    setAccessibleName(accessibleName);
    setClearButtonEnabled(false);
    keepShort(this);
    setMinimumWidth(minimumWidth);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (binding_.set) binding_.set(text);
    });
}

void QueryField::showText(const QString& text) {
    if (this->text() != text) setText(text);
}

QSize QueryField::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    // An ideal width of 120 still gives 180; one of 240 stays 240.
    size.setWidth(std::max(idealWidth_, minimumWidth));
    return size;
}

void QueryField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !text().isEmpty()) {
        clear();
        // clear() emits no textEdited, so the binding has to be told here, or the state would keep
        // the old query.
        if (binding_.set) binding_.set(QString());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace tinkerdesk

#include "moc_QueryField.cpp"
