#pragma once
// The result's instant in the extra zones the user chose: a "Zones" header
// with "Add Zone", then one row per chosen zone with its city, UTC offset
// and the date and time there; pointing at a row shows its copy and remove
// buttons. "Add Zone" opens the zone picker under the button: a search over
// every zone of the database, leaving out the zones already listed. The list
// reads and changes the zones only through the shared options.

#include <QFrame>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "Tinkerdesk/Chrome/ZoneSearchPopup.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;
class QVBoxLayout;

namespace tinkerdesk {

class CopyButton;
class PaneHeader;
class QuietEmptyState;
class TimestampToolOptions;

namespace TimestampZoneText {
inline const QString title = QStringLiteral("Zones");
inline const QString addTitle = QStringLiteral("Add Zone");
inline const QString addHelp = QStringLiteral("Show this time in another zone");
inline const QString searchPlaceholder = QStringLiteral("Search cities or zones");
inline const QString searchAccessibleLabel = QStringLiteral("Search time zones");
inline const QString noMatch = QStringLiteral("No matching zone");
inline const QString timePattern = QStringLiteral("EEE, d MMM yyyy HH:mm:ss");
inline constexpr std::size_t maximumMatches = 300;
// The header's detail: the number of stored entries, none for an empty list.
std::optional<QString> headerDetail(const QStringList& zones);
// The picker's offer for a search: the engine's ordered matches over the
// database's zones, without those listed, at most 300.
std::vector<std::string> matches(const QString& query, const std::set<QString>& existing);
// "Add Tokyo, Asia/Tokyo"
QString addAccessibleLabel(const std::string& identifier);
}  // namespace TimestampZoneText

// One zone of the list; the copy and remove buttons show while hovered.
class ZoneRow final : public QWidget {
    Q_OBJECT

public:
    ZoneRow(QString id, TimeZone zone, TimestampInstant date, std::function<void()> remove, QWidget* parent = nullptr);

    const QString& id() const { return id_; }
    void setDate(TimestampInstant date);
    bool isHovering() const { return hovering_; }

    QLabel* cityLabel() const { return city_; }
    QLabel* offsetLabel() const { return offset_; }
    QLabel* timeLabel() const { return time_; }
    CopyButton* copyButton() const { return copy_; }
    QPushButton* removeButton() const { return remove_; }
    // 1 while hovering, else 0; the buttons keep their place.
    qreal actionsOpacity() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);
    void recolor();

    QString id_;
    TimeZone zone_;
    std::function<void()> removeAction_;
    bool hovering_ = false;
    QLabel* city_;
    QLabel* offset_;
    QLabel* time_;
    CopyButton* copy_;
    QPushButton* remove_;
    QWidget* actions_;
};

// The search popup of "Add Zone": a field over a list of at most 300 zones;
// Return takes the first.
class ZonePicker final : public ZoneSearchPopup {
    Q_OBJECT

public:
    ZonePicker(std::set<QString> existing, std::function<void(const QString&)> choose, QWidget* parent = nullptr);

    QuietEmptyState* emptyState() const { return empty_; }

private:
    QuietEmptyState* empty_;
};

class TimestampZoneList final : public QWidget {
    Q_OBJECT

public:
    TimestampZoneList(TimestampToolOptions& options, TimestampInstant date, QWidget* parent = nullptr);
    ~TimestampZoneList() override;

    // A new instant: every row shows its time and offset again, in place.
    void setDate(TimestampInstant date);

    PaneHeader* header() const { return header_; }
    QPushButton* addButton() const { return add_; }
    const std::vector<ZoneRow*>& rows() const { return rows_; }
    // The open picker, else null.
    ZonePicker* picker() const { return picker_; }
    bool isPicking() const { return picker_ != nullptr; }
    void openPicker();

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    TimestampToolOptions& options_;
    TimestampInstant date_;
    PaneHeader* header_;
    QPushButton* add_;
    QVBoxLayout* rowsLayout_;
    std::vector<ZoneRow*> rows_;
    QStringList shownZones_;
    ZonePicker* picker_ = nullptr;
};

}  // namespace tinkerdesk
