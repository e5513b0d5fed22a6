#pragma once
// The time-zone converter's passing interface state, kept by the pack's
// factory for the model's life and never stored: the add-zone popup's
// query, which outlives the popup, and whether the popup is open.

#include <QObject>
#include <QString>

namespace tinkerdesk {

class MiscTimeZoneState final : public QObject {
    Q_OBJECT

public:
    explicit MiscTimeZoneState(QObject* parent = nullptr) : QObject(parent) {}

    const QString& search() const { return search_; }
    void setSearch(const QString& search);
    bool showAdd() const { return showAdd_; }
    void setShowAdd(bool show);

signals:
    void changed();

private:
    QString search_;
    bool showAdd_ = false;
};

}  // namespace tinkerdesk
