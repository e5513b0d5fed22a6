#pragma once
// The window that follows an install after the update dialog: the download
// (a bar that fills when the package's length is known, else one that
// runs), the signature check, and then the outcome in the same place: the
// package handed to the system, or why it was not (the engine's message as
// plain text) with an OK button. The engine cannot stop a download, so the
// window offers no Cancel: closing it while the work goes on only hides it
// until the outcome, which always shows.

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantrell::updates {

class UpdateSymbolLabel;

class VantrellUpdateProgress final : public QDialog {
    Q_OBJECT

public:
    enum class Stage { downloading, verifying, handedOver, failed, upToDate };

    explicit VantrellUpdateProgress(const QString& appName, QWidget* parent = nullptr);

    // Each moves the window to its stage and shows it, unless the person
    // closed it during the work and this is more of the work.
    void showDownload(qint64 received, qint64 total);
    void showVerifying();
    void showHandedOver(const QString& packagePath);
    void showFailure(const QString& message);
    void showUpToDate(const QString& runningVersion);

    Stage stage() const { return stage_; }
    bool isWorking() const { return stage_ == Stage::downloading || stage_ == Stage::verifying; }

    UpdateSymbolLabel* symbolLabel() const { return symbol_; }
    QLabel* headlineLabel() const { return headline_; }
    QLabel* detailLabel() const { return detail_; }
    QProgressBar* progressBar() const { return bar_; }
    QPushButton* okButton() const { return ok_; }

    // The bar's value out of barRange for that much of the package;
    // -1 while the whole is unknown.
    static constexpr int barRange = 1000;
    static int barValue(qint64 received, qint64 total);

public slots:
    void reject() override;

private:
    void setContent(Stage stage, const QString& headline, const QString& detail);
    void enter(Stage stage, const QString& headline, const QString& detail);

    QString appName_;
    Stage stage_ = Stage::downloading;
    bool hiddenDuringWork_ = false;
    UpdateSymbolLabel* symbol_;
    QLabel* headline_;
    QLabel* detail_;
    QProgressBar* bar_;
    QPushButton* ok_;
};

}  // namespace vantrell::updates
