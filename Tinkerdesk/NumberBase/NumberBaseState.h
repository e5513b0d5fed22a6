#pragma once
// The number base converter's inputs: the number as typed, the base it is
// typed in and the two display switches. One lives in each AppModel; the
// screen derives every reading from these values while it draws, so the
// state holds no result.

#include <QObject>
#include <QString>

#include "TinkerdeskKit/Encoding/NumberBaseTool.h"

namespace tinkerdesk {

class NumberBaseState final : public QObject {
    Q_OBJECT

public:
    explicit NumberBaseState(QObject* parent = nullptr);

    // Setters announce changed() only when the value changes.
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    NumberBase base() const { return base_; }
    void setBase(NumberBase base);
    bool uppercaseHex() const { return uppercaseHex_; }
    void setUppercaseHex(bool uppercase);
    bool groupDigits() const { return groupDigits_; }
    void setGroupDigits(bool group);

signals:
    void changed();

private:
    QString input_ = QStringLiteral("255");
    NumberBase base_ = NumberBase::decimal;
    bool uppercaseHex_ = true;
    bool groupDigits_ = false;
};

}  // namespace tinkerdesk
