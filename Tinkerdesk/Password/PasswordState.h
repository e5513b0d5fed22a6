#pragma once
// The password generator's state: the options and the strings generated
// from them. Generation is bounded (at most 1000 strings, 20 attempts each),
// so it runs on the GUI thread inside every assignment of the options and
// needs no live compute. One lives in each AppModel; nothing is stored, and
// nothing here reaches input history.

#include <QObject>
#include <QStringList>

#include "TinkerdeskKit/Encoding/PasswordTool.h"

namespace tinkerdesk {

class PasswordState final : public QObject {
    Q_OBJECT

public:
    // Starts from the default options and generates once, so a new state
    // already holds its strings.
    explicit PasswordState(QObject* parent = nullptr);

    const PasswordOptions& options() const { return options_; }
    // Every assignment regenerates, an equal one too: the screen's fields
    // write on each keystroke and each one gives new strings.
    void setOptions(PasswordOptions options);

    const QStringList& output() const { return output_; }
    // New strings for the same options.
    void regenerate();

    // The strings the generator gives for the options, as the screen shows
    // them.
    static QStringList compute(const PasswordOptions& options);

signals:
    void changed();

private:
    PasswordOptions options_;
    QStringList output_;
};

}  // namespace tinkerdesk
