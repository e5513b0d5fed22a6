#include <QMessageBox>
#include <QPointer>

#include "VantrellUpdates/VantrellUpdateDialog.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"

namespace vantrell::updates {

namespace {

// The update dialog for a found update; plain message boxes for the rest.
class StandardUserDriver final : public UpdateUserDriver {
public:
    ~StandardUserDriver() override { dismiss(); }

    void showUpdateFound(const FeedItem& item, const QString& runningVersion,
                         std::function<void(UpdateChoice)> reply) override {
        dismiss();
        box_ = presentUpdateDialog(item, runningVersion, std::move(reply));
    }

    void showUpToDate(const QString& runningVersion) override {
        note(QStringLiteral("You're up to date!"),
             QStringLiteral("Tinkerdesk %1 is the newest version available.").arg(runningVersion));
    }
    void showDownloadProgress(qint64, qint64) override {}
    void showVerifying() override {}
    void showInstallStarted(const QString&) override {}
    void showError(const QString& message) override { note(QStringLiteral("Update Error"), message); }

    void dismiss() override {
        if (box_) box_->close();
    }

private:
    void note(const QString& title, const QString& text) {
        dismiss();
        auto* box = new QMessageBox(QMessageBox::Information, title, text);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box_ = box;
        box->show();
    }

    QPointer<QDialog> box_;
};

}  // namespace

std::unique_ptr<UpdateUserDriver> makeStandardUserDriver() { return std::make_unique<StandardUserDriver>(); }

}  // namespace vantrell::updates
