#pragma once
// The cron explainer's inputs: the expression or macro and how many upcoming
// runs to list. One lives in each AppModel; the screen parses, describes and
// searches runs while it draws, so the state holds no result and saves
// nothing.

#include <QObject>
#include <QString>

namespace tinkerdesk {

class CronState final : public QObject {
    Q_OBJECT

public:
    explicit CronState(QObject* parent = nullptr) : QObject(parent) {}

    // Setters announce changed() only when the value changes.
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    // The screen offers 5, 10 and 25.
    int runCount() const { return runCount_; }
    void setRunCount(int count);

signals:
    void changed();

private:
    QString input_ = QStringLiteral("*/15 9-17 * * 1-5");
    int runCount_ = 5;
};

}  // namespace tinkerdesk
