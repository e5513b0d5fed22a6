#pragma once
// The Unix timestamp converter's input: the text being converted. A new
// state holds the moment it was made as whole Unix seconds, so the tool
// first opens on a result. The screen derives everything else from it.

#include <QObject>
#include <QString>

namespace tinkerdesk {

class TimestampState final : public QObject {
    Q_OBJECT

public:
    explicit TimestampState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    // Announces changed() only when the text changes.
    void setInput(const QString& input);

signals:
    void changed();

private:
    QString input_;
};

}  // namespace tinkerdesk
