#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "VantrellUpdates/VantrellUpdateEngine.h"

namespace vantrell::updates {

namespace {

// Plain message boxes, until the application gives its own dialog.
class StandardUserDriver final : public UpdateUserDriver {
public:
    ~StandardUserDriver() override { dismiss(); }

    void showUpdateFound(const FeedItem& item, const QString& runningVersion,
                         std::function<void(UpdateChoice)> reply) override {
        dismiss();
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Software Update"),
                                    QStringLiteral("Tinkerdesk %1 is available. You have %2.")
                                        .arg(item.displayVersion, runningVersion));
        box->setTextFormat(Qt::PlainText);
        box->setInformativeText(item.releaseNotes);
        QPushButton* install = box->addButton(QStringLiteral("Install Update"), QMessageBox::AcceptRole);
        QPushButton* later = box->addButton(QStringLiteral("Remind Me Later"), QMessageBox::RejectRole);
        QPushButton* skip = box->addButton(QStringLiteral("Skip This Version"), QMessageBox::DestructiveRole);
        box->setDefaultButton(install);
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(box, &QMessageBox::finished, box, [box, install, later, skip, reply] {
            QAbstractButton* clicked = box->clickedButton();
            reply(clicked == install ? UpdateChoice::install
                  : clicked == skip  ? UpdateChoice::skip
                                     : UpdateChoice::remindLater);
            (void)later;
        });
        box_ = box;
        box->show();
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

    QPointer<QMessageBox> box_;
};

}  // namespace

std::unique_ptr<UpdateUserDriver> makeStandardUserDriver() { return std::make_unique<StandardUserDriver>(); }

}  // namespace vantrell::updates
