#pragma once
// The colour inspector's inputs: the colour text and whether listed hex
// digits are upper case. One lives in each AppModel; the screen parses the
// text and derives every view from it while it draws, so the state holds
// no result and saves nothing.

#include <QObject>
#include <QString>

namespace tinkerdesk {

class ColorState final : public QObject {
    Q_OBJECT

public:
    explicit ColorState(QObject* parent = nullptr) : QObject(parent) {}

    // Setters announce changed() only when the value changes.
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    bool uppercaseHex() const { return uppercaseHex_; }
    void setUppercaseHex(bool uppercase);

signals:
    void changed();

private:
    QString input_ = QStringLiteral("#3478F6");
    bool uppercaseHex_ = true;
};

}  // namespace tinkerdesk
