/*
 * Routes the steps of an update session to two windows: a dialog for the offer, and a progress
 * window that window() creates on first use and later steps share. Both are held by QPointer, so
 * one deleted elsewhere reads as null. A new offer, a dismissal or the driver's destruction closes
 * what is open.
 */
#include <QGuiApplication>
#include <QPointer>

#include "VantrellUpdates/VantrellUpdateDialog.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"
#include "VantrellUpdates/VantrellUpdateProgress.h"

namespace vantrell::updates {

namespace {

// The update dialog for a found update; one progress window for the rest of
// the session: the download, the signature check and the outcome.
class StandardUserDriver final : public UpdateUserDriver {
public:
    ~StandardUserDriver() override { dismiss(); }

    void showUpdateFound(const FeedItem& item, const QString& runningVersion,
                         std::function<void(UpdateChoice)> reply) override {
        dismiss();
        dialog_ = presentUpdateDialog(item, runningVersion, std::move(reply));
    }

    void showUpToDate(const QString& runningVersion) override { window().showUpToDate(runningVersion); }
    void showDownloadProgress(qint64 received, qint64 total) override { window().showDownload(received, total); }
    void showVerifying() override { window().showVerifying(); }
    void showInstallStarted(const QString& packagePath) override { window().showHandedOver(packagePath); }
    void showError(const QString& message) override { window().showFailure(message); }

    void dismiss() override {
        if (dialog_) dialog_->close();
        if (progress_) {
            // Deferred deletion leaves the window alive for a while after this call. Its finished
            // handler captures this, so it is disconnected first and cannot run on a destroyed
            // driver.
            progress_->disconnect();
            progress_->hide();
            progress_->deleteLater();
            progress_.clear();
        }
    }

private:
    VantrellUpdateProgress& window() {
        if (!progress_) {
            progress_ = new VantrellUpdateProgress(QGuiApplication::applicationDisplayName());
            // Once its outcome is acknowledged the window has nothing more to say.
            QObject::connect(progress_, &QDialog::finished, progress_, [this, window = progress_.data()] {
                // A window closed while work is under way is kept, and the next step's window()
                // call returns the same one.
                if (window->isWorking()) return;
                // The handler captured its own pointer because progress_ is cleared before
                // deleteLater is called; the next window() call then builds a fresh window.
                progress_.clear();
                window->deleteLater();
            });
        }
        return *progress_;
    }

    QPointer<QDialog> dialog_;
    QPointer<VantrellUpdateProgress> progress_;
};

}  // namespace

std::unique_ptr<UpdateUserDriver> makeStandardUserDriver() { return std::make_unique<StandardUserDriver>(); }

}  // namespace vantrell::updates
