#pragma once
// Who the running application is, as the kit's help links and About view
// need to know: the identity the application registers at start-up, its
// version details, and its icon.

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

namespace vantrell {

// What the original platform read from the application bundle's
// information keys; each is absent when the application never gave it.
struct VantrellBundleInfo {
    std::optional<QString> marketingVersion;  // "CFBundleShortVersionString"
    std::optional<QString> build;             // "CFBundleVersion"
    std::optional<QString> copyright;         // "NSHumanReadableCopyright"

    friend bool operator==(const VantrellBundleInfo&, const VantrellBundleInfo&) = default;
};

namespace VantrellAppIdentity {

// Records the application's short lower-case id and display name. Called
// once at start-up, before any menu is built.
void registerApp(const QString& appID, const QString& appName);
// Before registration: the application name, lower-cased for the id.
QString appID();
QString appName();

// The build number and copyright line; an empty text leaves one absent.
void registerBundleDetails(const QString& build, const QString& copyright);
// The application's version (QCoreApplication::applicationVersion, when
// set) with the registered details, read anew on every call.
VantrellBundleInfo bundleInfo();

// The application's icon at size × size: the window icon it set, else a
// generic application icon, as the desktop shows for programs without one.
QPixmap icon(int size, qreal devicePixelRatio = 1.0);

}  // namespace VantrellAppIdentity

// The application's icon, stretched smoothly over the widget; hidden from
// assistive technology, since the name beside it says the same.
class VantrellAppIconView final : public QWidget {
    Q_OBJECT

public:
    explicit VantrellAppIconView(int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vantrell
