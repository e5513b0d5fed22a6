#include "Tinkerdesk/Chrome/ThemedPixmap.h"

#include <QEvent>
#include <QLabel>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk::ThemedPixmap {

namespace {

class Keeper final : public QObject {
public:
    Keeper(QLabel* label, std::function<QPixmap(const QLabel*)> make) : QObject(label), make_(std::move(make)) {
        label->installEventFilter(this);
        label->setPixmap(make_(label));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ChromeStyle::isRestyle(event)) {
            auto* label = static_cast<QLabel*>(watched);
            label->setPixmap(make_(label));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QPixmap(const QLabel*)> make_;
};

}  // namespace

void keep(QLabel* label, std::function<QPixmap(const QLabel*)> make) { new Keeper(label, std::move(make)); }

}  // namespace tinkerdesk::ThemedPixmap
