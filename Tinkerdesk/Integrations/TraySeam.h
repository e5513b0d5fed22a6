#pragma once
// The desktop's tray as the status item sees it: whether there is one, an
// icon with a tooltip and a context menu, and the clicks on it. The real
// seam is QSystemTrayIcon (a StatusNotifierItem when a watcher is on the
// session bus, else the X11 tray); tests use TrayDouble.

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace tinkerdesk {

class TraySeam : public QObject {
    Q_OBJECT

public:
    enum class Click { primary, middle, context };

    using QObject::QObject;
    ~TraySeam() override = default;

    // Whether the desktop offers a tray at all.
    virtual bool isAvailable() const = 0;
    // Shows the icon with its tooltip and context menu (the menu stays the
    // caller's), or hides it.
    virtual void show(const QIcon& icon, const QString& toolTip, QMenu* menu) = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // The keyboard modifiers held right now, asked of the window system.
    virtual Qt::KeyboardModifiers heldModifiers() const = 0;
    // Pops the menu up at the pointer.
    virtual void popUp(QMenu* menu) = 0;
    // Whether the shown menu goes to the tray host over D-Bus (dbusmenu),
    // whose texts mark mnemonics otherwise than Qt's.
    virtual bool exportsMenu() const = 0;

signals:
    void clicked(TraySeam::Click click);
};

class SystemTray final : public TraySeam {
    Q_OBJECT

public:
    explicit SystemTray(QObject* parent = nullptr);
    ~SystemTray() override;

    bool isAvailable() const override;
    void show(const QIcon& icon, const QString& toolTip, QMenu* menu) override;
    void hide() override;
    bool isVisible() const override;
    Qt::KeyboardModifiers heldModifiers() const override;
    void popUp(QMenu* menu) override;
    bool exportsMenu() const override { return exported_; }

private:
    QSystemTrayIcon* icon_ = nullptr;
    bool exported_ = false;
};

// A tray for tests: available or not as told, records what is shown and
// popped up, and clicks when asked.
class TrayDouble final : public TraySeam {
    Q_OBJECT

public:
    explicit TrayDouble(bool available = true, QObject* parent = nullptr) : TraySeam(parent), available_(available) {}

    bool isAvailable() const override { return available_; }
    void show(const QIcon& icon, const QString& toolTip, QMenu* menu) override;
    void hide() override { visible_ = false; }
    bool isVisible() const override { return visible_; }
    Qt::KeyboardModifiers heldModifiers() const override { return modifiers_; }
    void popUp(QMenu* menu) override;
    bool exportsMenu() const override { return exports_; }
    void setExportsMenu(bool exports) { exports_ = exports; }

    void setAvailable(bool available) { available_ = available; }
    void setHeldModifiers(Qt::KeyboardModifiers modifiers) { modifiers_ = modifiers; }
    void click(Click click, Qt::KeyboardModifiers modifiers = {});

    int showCount() const { return showCount_; }
    int popUpCount() const { return popUpCount_; }
    QString toolTip() const { return toolTip_; }
    QIcon icon() const { return icon_; }
    QMenu* menu() const { return menu_; }

private:
    bool available_;
    bool visible_ = false;
    Qt::KeyboardModifiers modifiers_;
    bool exports_ = false;
    int showCount_ = 0;
    int popUpCount_ = 0;
    QString toolTip_;
    QIcon icon_;
    QPointer<QMenu> menu_;
};

}  // namespace tinkerdesk
