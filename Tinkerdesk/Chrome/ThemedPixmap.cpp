/*
 * Draws an image for a widget once at the call and again whenever a watched widget is restyled.
 * Both entry points create a Keeper, whose event filter reruns the stored maker and hands the
 * result to the setter.
 */
#include "Tinkerdesk/Chrome/ThemedPixmap.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk::ThemedPixmap {

namespace {

// Shows make(target) through `show` now and after every restyle of the
// watched widget (the target itself, unless told).
template <typename Target, typename Made>
class Keeper final : public QObject {
public:
    using Make = std::function<Made(const Target*)>;
    using Show = void (*)(Target*, const Made&);

    // The target is the parent, so the keeper is deleted with it and needs no other owner;
    // whatever make captures has to live as long as the target.
    Keeper(Target* target, Make make, Show show, QWidget* watched)
        : QObject(target), target_(target), make_(std::move(make)), show_(show) {
        (watched ? watched : target)->installEventFilter(this);
        show_(target, make_(target));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ChromeStyle::isRestyle(event)) show_(target_, make_(target_));
        // The base returns false, so the watched widget still receives its own event.
        return QObject::eventFilter(watched, event);
    }

private:
    Target* target_;
    Make make_;
    Show show_;
};

}  // namespace

void keep(QLabel* label, std::function<QPixmap(const QLabel*)> make) {
    new Keeper<QLabel, QPixmap>(
        label, std::move(make), [](QLabel* shown, const QPixmap& pixmap) { shown->setPixmap(pixmap); }, nullptr);
}

void keepIcon(QAbstractButton* button, std::function<QIcon(const QAbstractButton*)> make, QWidget* watched) {
    new Keeper<QAbstractButton, QIcon>(
        button, std::move(make), [](QAbstractButton* shown, const QIcon& icon) { shown->setIcon(icon); }, watched);
}

}  // namespace tinkerdesk::ThemedPixmap
