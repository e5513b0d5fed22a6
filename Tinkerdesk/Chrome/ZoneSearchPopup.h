#pragma once
// The zone search popup both zone lists open from their "Add Zone" button
// (the timestamp screen's extra zones and the time-zone converter): a
// search field over a list of the matching zones, each drawn as its city,
// identifier and current offset, with a place of the owner's below the list
// for the no-match state. Return takes the first match; a click takes its
// row. The owner says what matches a query and what Escape does, and hears
// of each search so that its own texts follow.

#include <QFrame>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListView;
class QStandardItemModel;
class QVBoxLayout;

namespace tinkerdesk {

struct ZoneSearchPopupSetup {
    QString placeholder;
    QString accessibleLabel;
    // The identifiers to list for a query, in order and already capped.
    std::function<std::vector<std::string>(const QString& query)> matches;
    // Escape: close at once, or first clear a non-empty search.
    bool escapeClearsFirst = false;
    // A row's text for assistive technologies; the city when absent.
    std::function<QString(const std::string& identifier)> rowAccessibleText;
    QSize size{360, 360};
    QString initialText;
};

class ZoneSearchPopup : public QFrame {
    Q_OBJECT

public:
    static constexpr int identifierRole = Qt::UserRole;
    static constexpr int offsetRole = Qt::UserRole + 1;

    ZoneSearchPopup(ZoneSearchPopupSetup setup, std::function<void(const QString&)> choose, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QListView* list() const { return list_; }
    const std::vector<std::string>& shown() const { return shown_; }

    // Takes the first match, if any (Return in the field).
    void chooseFirst();
    void chooseAt(int row);
    // What Escape does: clears a non-empty search when the setup says so,
    // else closes the popup.
    void cancel();

    // The owner's no-match widget, shown in place of the list while nothing
    // matches; and widgets under both (hints).
    void setEmptyPlace(QWidget* place);
    void addFooter(QWidget* footer);

    // Shows the popup centred under the anchor with the field focused; it
    // deletes itself once closed.
    void popUpUnder(QWidget* anchor);

signals:
    // After each search has filled the list.
    void searched(const QString& query);

private:
    void search(const QString& query);

    ZoneSearchPopupSetup setup_;
    std::function<void(const QString&)> choose_;
    QVBoxLayout* column_;
    QLineEdit* field_;
    QListView* list_;
    QStandardItemModel* model_;
    QWidget* emptyPlace_ = nullptr;
    std::vector<std::string> shown_;
};

}  // namespace tinkerdesk
