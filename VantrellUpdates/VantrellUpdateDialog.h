#pragma once
// The dialog that offers one update: what is new against what runs, the
// release notes as plain text (never rendered as markup: they come from the
// network), and the three answers. It only reports the answer; downloading,
// skipping and reminding belong to the updater.

#include <QDialog>
#include <QString>

#include <functional>

#include "VantrellUpdates/VantrellUpdateEngine.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantrell::updates {

struct VantrellUpdateOffer {
    QString appName;
    QString newVersion;
    QString currentVersion;
    QString releaseNotes;
};

class VantrellUpdateDialog final : public QDialog {
    Q_OBJECT

public:
    explicit VantrellUpdateDialog(const VantrellUpdateOffer& offer, QWidget* parent = nullptr);

    QLabel* versionsLabel() const { return versions_; }
    QPlainTextEdit* notesView() const { return notes_; }
    QPushButton* installButton() const { return install_; }
    QPushButton* remindButton() const { return remind_; }
    QPushButton* skipButton() const { return skip_; }

signals:
    // Once per dialog: a button, or Escape and closing the window, which
    // read as "Remind Me Later".
    void chosen(vantrell::updates::UpdateChoice choice);

protected:
    void done(int result) override;

private:
    void choose(UpdateChoice choice);

    QLabel* versions_;
    QPlainTextEdit* notes_;
    QPushButton* install_;
    QPushButton* remind_;
    QPushButton* skip_;
    bool answered_ = false;
};

// The engine's "update found" step as this dialog: opened without blocking,
// deleted when closed, the answer handed to reply once.
VantrellUpdateDialog* presentUpdateDialog(const FeedItem& item, const QString& runningVersion,
                                          std::function<void(UpdateChoice)> reply, QWidget* parent = nullptr);

}  // namespace vantrell::updates
