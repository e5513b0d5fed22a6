#pragma once
// The flexbox item editor's flex-basis field: a short text field checked as
// it is typed, written back to the model only on Return (or a choice from
// the menu of common values), and only when it is a value the field takes:
// "auto", "0", a percentage or a pixel length. The model's basis may hold
// more (rem values read from pasted CSS); the field shows those but does not
// offer them.

#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QWidget>

namespace tinkerdesk {

namespace WebBasisRules {
struct Check {
    bool acceptable = false;  // the trimmed, lower-cased text is storable
    bool invalid = false;     // shown in red: not acceptable and not empty
    QString value;            // the trimmed, lower-cased text
    friend bool operator==(const Check&, const Check&) = default;
};
// Spaces and tabs at both ends removed, then lower case; acceptable are
// "auto", "0", a number followed by "%" and a number followed by "px".
Check check(const QString& text);
}  // namespace WebBasisRules

class WebBasisField final : public QWidget {
    Q_OBJECT

public:
    explicit WebBasisField(QWidget* parent = nullptr);

    // The model's basis changed from outside (another item, a reset, a
    // preset, a parse): the field follows unless it already shows it.
    void setBasis(const QString& basis);
    QString text() const { return field_->text(); }
    bool isInvalid() const { return invalid_; }
    QLineEdit* field() const { return field_; }
    QToolButton* menuButton() const { return menuButton_; }

    // Types the text as the user would, then presses Return when asked.
    void enter(const QString& text, bool apply);

signals:
    // An accepted basis to store in the model.
    void basisEdited(const QString& basis);

protected:
    void changeEvent(QEvent* event) override;

private:
    void runCheck(bool apply);
    void restyle();

    QLineEdit* field_;
    QToolButton* menuButton_;
    bool invalid_ = false;
};

}  // namespace tinkerdesk
