#pragma once
// The kit's user-defaults store: stored settings under documented keys, the
// defaults an application registers for keys it has never stored, and launch
// arguments "-Key value" that win over both for one run without being saved.

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace vantrell {

class VantrellDefaults final : public QObject {
    Q_OBJECT

public:
    // The process's store, over QSettings of the application's organisation
    // and name, with the process's launch arguments. Made on first use, on
    // the GUI thread.
    static VantrellDefaults& standard();

    explicit VantrellDefaults(std::unique_ptr<QSettings> settings, QObject* parent = nullptr);
    ~VantrellDefaults() override;

    // The launch argument for key, else the stored value, else the registered
    // default; an invalid QVariant when none of them exists.
    QVariant value(const QString& key) const;
    // Whether value(key) has anything at all.
    bool contains(const QString& key) const;
    // Whether a value is stored (launch arguments and registered defaults
    // do not count), as migrations need.
    bool isStored(const QString& key) const;
    // Every stored key, and the stored value alone (no launch argument, no
    // registered default), for whoever copies the store as a whole.
    QStringList storedKeys() const;
    QVariant storedValue(const QString& key) const;
    // The default registered for key; invalid when none is.
    QVariant registeredValue(const QString& key) const;

    // Typed reads with the usual conversions: a missing key gives
    // std::nullopt, "" and false, 0 respectively. Strings "YES", "true" and
    // non-zero numbers read as true, since launch arguments are text.
    std::optional<QString> string(const QString& key) const;
    bool boolValue(const QString& key) const;
    qint64 integer(const QString& key) const;
    double doubleValue(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void registerDefaults(const QVariantMap& defaults);

    // Reads "-Key value" pairs; an argument without a following value, or
    // one that does not start with a single "-", is skipped.
    void setArguments(const QStringList& arguments);

    void sync();
    // Holds the store's writes to its file until releaseWrites(): a write
    // ends in a wait on the disk, long on a busy one, that a start-up's
    // first frame has no need of. What is set meanwhile reads back at once
    // and reaches the file on release; sync() still writes at once.
    void holdWrites();
    void releaseWrites();
    bool holdsWrites() const { return holdsWrites_; }

signals:
    void valueChanged(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QSettings> settings_;
    bool holdsWrites_ = false;
    bool heldWrite_ = false;
    QVariantMap registered_;
    QVariantMap arguments_;
};

}  // namespace vantrell
