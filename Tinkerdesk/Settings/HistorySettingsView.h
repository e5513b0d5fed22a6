#pragma once
// The "History" tab of the settings: the three switches the history
// controller reads ("historyEnabled", "historyRecordSensitive",
// "restoreSession"), what is stored and where, and the clears. Each switch
// writes its key at once and follows the key when another window writes it;
// the clears ask first in a window-modal box whose buttons name the action,
// and go through the history controller.

#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;

namespace tinkerdesk {

class HistoryController;

namespace HistorySettingsText {
inline const QString enabledKey = QStringLiteral("historyEnabled");
inline const QString recordSensitiveKey = QStringLiteral("historyRecordSensitive");
inline const QString restoreSessionKey = QStringLiteral("restoreSession");

inline const QString neverKept =
    QStringLiteral("JWT, password and hash tools, and text with keys or tokens, are never kept.");
inline const QString secretsKept =
    QStringLiteral("JWTs, private keys and API tokens will be written to the history file.");
inline const QString limits = QString::fromUtf8("30 per tool \u00B7 200 KB each \u00B7 4 MB total \u00B7 30 days");

inline const QString disableTitle = QStringLiteral("Also delete existing history?");
inline const QString clearTitle = QStringLiteral("Delete all history and saved session inputs?");
inline const QString deleteHistory = QStringLiteral("Delete History");
inline const QString keep = QStringLiteral("Keep");
inline const QString clearAllButPinned = QStringLiteral("Clear All but Pinned");
inline const QString clearAll = QStringLiteral("Clear All");
inline const QString cancel = QStringLiteral("Cancel");
}  // namespace HistorySettingsText

class HistorySettingsView final : public QWidget {
    Q_OBJECT

public:
    static inline const QString tabTitle = QStringLiteral("History");
    static inline const QString tabSymbol = QStringLiteral("clock.arrow.circlepath");
    static constexpr int minimumPageHeight = 420;

    // Over the application's history controller.
    explicit HistorySettingsView(QWidget* parent = nullptr);
    explicit HistorySettingsView(HistoryController& history, QWidget* parent = nullptr);

    // The history file as the row shows it, the home folder as "~".
    QString filePath() const;

    QCheckBox* enabledToggle() const { return enabled_; }
    QCheckBox* restoreSessionToggle() const { return restoreSession_; }
    QCheckBox* recordSensitiveToggle() const { return recordSensitive_; }
    QLabel* sensitivityNote() const { return note_; }
    // Whether the note warns (orange): secrets are being kept.
    bool noteWarns() const { return noteWarns_; }
    QLabel* entryCount() const { return count_; }
    QLabel* limitsLabel() const { return limits_; }
    QLabel* fileLabel() const { return file_; }
    QPushButton* clearAllButton() const { return clearAll_; }
    // The confirmation on screen, if any.
    QMessageBox* confirmation() const { return confirmation_; }

public slots:
    void refresh();
    // "Clear All History…".
    void confirmClearAll();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void settingChanged(const QString& key);
    void confirmDisable();
    QMessageBox* makeConfirmation(const QString& title, const QString& message);
    void restyle();
    void fitPath();

    HistoryController& history_;
    QCheckBox* enabled_ = nullptr;
    QCheckBox* restoreSession_ = nullptr;
    QCheckBox* recordSensitive_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* limits_ = nullptr;
    QLabel* file_ = nullptr;
    QPushButton* clearAll_ = nullptr;
    QPointer<QMessageBox> confirmation_;
    QString path_;
    bool noteWarns_ = false;
    bool restyling_ = false;
};

}  // namespace tinkerdesk
