#pragma once
// The content of an application's About window: icon, name, descriptor,
// version, the short help links and the copyright line.

#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "VantrellUI/VantrellAppIdentity.h"
#include "VantrellUI/VantrellHelp.h"

class QBoxLayout;

namespace vantrell {

namespace VantrellAbout {
inline constexpr int width = 340;
// "Version 1.2 (45)": the build only when it differs; "1.0" without a version.
QString versionText(const VantrellBundleInfo& info);
// The help links of the row: every link but the website's home.
std::vector<VantrellHelpLink> rowLinks(const QString& appID, const QString& appName);
}  // namespace VantrellAbout

class VantrellAboutView final : public QWidget {
    Q_OBJECT

public:
    using InfoSource = std::function<VantrellBundleInfo()>;

    // descriptor: one line that says what the application is.
    VantrellAboutView(QString appName, QString descriptor, QWidget* parent = nullptr);
    // The same over other version details than the running application's.
    VantrellAboutView(QString appName, QString descriptor, InfoSource info, QWidget* parent = nullptr);

    QLabel* nameLabel() const { return name_; }
    QLabel* descriptorLabel() const { return descriptor_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* copyrightLabel() const { return copyright_; }
    // The link row's buttons, in order.
    QList<QWidget*> links() const;
    // What a click on a link does with its address; without one the
    // workspace opens it (VantrellWorkspace::open).
    void setLinkOpener(std::function<void(const QUrl&)> opener) { linkOpener_ = std::move(opener); }

    QSize sizeHint() const override;

public slots:
    // Reads the version details and the identity again.
    void refresh();

private:
    QString appName_;
    InfoSource info_;
    QLabel* name_ = nullptr;
    QLabel* descriptor_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QWidget* linkRow_ = nullptr;
    QBoxLayout* linkLayout_ = nullptr;
    std::function<void(const QUrl&)> linkOpener_;
};

}  // namespace vantrell
