/*
 * Looks a key up in layers and converts what it finds to the type asked for. The typed reads go
 * through value() and share its order, while the stored reads ask QSettings directly. setValue()
 * and remove() change QSettings and then emit valueChanged; registering defaults or setting
 * arguments emits nothing. While writes are held, the object filters its own QSettings' events.
 */
#include "VantrellUI/VantrellDefaults.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace vantrell {

// The store is never deleted, so it can still be read while other statics are destroyed. Launch
// arguments are taken only on the first call, and only if the application object exists by then.
VantrellDefaults& VantrellDefaults::standard() {
    static VantrellDefaults* store = [] {
        auto* defaults = new VantrellDefaults(std::make_unique<QSettings>());
        if (QCoreApplication::instance()) defaults->setArguments(QCoreApplication::arguments());
        return defaults;
    }();
    return *store;
}

VantrellDefaults::VantrellDefaults(std::unique_ptr<QSettings> settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

VantrellDefaults::~VantrellDefaults() = default;

QVariant VantrellDefaults::value(const QString& key) const {
    if (auto it = arguments_.constFind(key); it != arguments_.constEnd()) return *it;
    if (settings_->contains(key)) return settings_->value(key);
    if (auto it = registered_.constFind(key); it != registered_.constEnd()) return *it;
    return {};
}

bool VantrellDefaults::contains(const QString& key) const { return value(key).isValid(); }

bool VantrellDefaults::isStored(const QString& key) const { return settings_->contains(key); }

QStringList VantrellDefaults::storedKeys() const { return settings_->allKeys(); }

QVariant VantrellDefaults::storedValue(const QString& key) const { return settings_->value(key); }

QVariant VantrellDefaults::registeredValue(const QString& key) const { return registered_.value(key); }

std::optional<QString> VantrellDefaults::string(const QString& key) const {
    const QVariant v = value(key);
    // A value with no conversion to text, such as a map, counts as missing.
    if (!v.isValid() || !v.canConvert<QString>()) return std::nullopt;
    return v.toString();
}

bool VantrellDefaults::boolValue(const QString& key) const {
    const QVariant v = value(key);
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    // Other text counts by its number: "2.5" is true, while "0" and "on" are false.
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber && number != 0;
}

qint64 VantrellDefaults::integer(const QString& key) const {
    const QVariant v = value(key);
    if (!v.isValid()) return 0;
    // A bool's text is "true" or "false", which would parse as no number and give 0.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    bool ok = false;
    // Whole numbers are tried first because a double cannot hold every 64-bit value:
    // 9007199254740993 would come back as 9007199254740992. Text such as "3.9" falls through to
    // the double and is cut to 3.
    const qint64 whole = v.toString().trimmed().toLongLong(&ok);
    if (ok) return whole;
    const double number = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(number) : 0;
}

double VantrellDefaults::doubleValue(const QString& key) const {
    const QVariant v = value(key);
    if (!v.isValid()) return 0;
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    bool ok = false;
    const double number = v.toString().trimmed().toDouble(&ok);
    return ok ? number : 0;
}

void VantrellDefaults::setValue(const QString& key, const QVariant& value) {
    settings_->setValue(key, value);
    // Emitted after the change, so a directly connected slot reads the new state. It fires even
    // for an equal value, or when a launch argument still hides the stored one.
    emit valueChanged(key);
}

void VantrellDefaults::remove(const QString& key) {
    settings_->remove(key);
    emit valueChanged(key);
}

void VantrellDefaults::registerDefaults(const QVariantMap& defaults) {
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) registered_.insert(it.key(), it.value());
}

void VantrellDefaults::setArguments(const QStringList& arguments) {
    arguments_.clear();
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        // The value is not examined: "-Size 12 --x -Mode -5" gives Size "12" and Mode "-5", and
        // skips "--x".
        const QString& flag = arguments[i];
        if (flag.size() < 2 || flag[0] != QLatin1Char('-') || flag[1] == QLatin1Char('-')) continue;
        arguments_.insert(flag.mid(1), arguments[i + 1]);
        ++i;
    }
}

void VantrellDefaults::sync() { settings_->sync(); }

void VantrellDefaults::holdWrites() {
    // A flag, not a count: one release ends any number of holds.
    if (std::exchange(holdsWrites_, true)) return;
    settings_->installEventFilter(this);
}

void VantrellDefaults::releaseWrites() {
    if (!std::exchange(holdsWrites_, false)) return;
    settings_->removeEventFilter(this);
    if (std::exchange(heldWrite_, false)) settings_->sync();
}

bool VantrellDefaults::eventFilter(QObject* watched, QEvent* event) {
    // QSettings writes its file on the UpdateRequest it posts itself after a
    // change, and posts no other until it has written: the one held here is
    // made good by the sync on release.
    if (watched == settings_.get() && event->type() == QEvent::UpdateRequest && holdsWrites_) {
        heldWrite_ = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vantrell

#include "moc_VantrellDefaults.cpp"
