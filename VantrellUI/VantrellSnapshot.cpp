/*
 * Takes a live widget, moves it into a temporary host window that never reaches the screen, lets
 * events run until layout has settled, grabs the host as a PNG and hands the widget back. The
 * public render functions differ in the palette, theme and file name they choose, and meet in
 * renderWithPalette, which first asks the name filter whether the picture is wanted. Settings are
 * read afresh on each call, so nothing is cached here. The calls block while pumping the event
 * loop, so timers and slots of the application can run in the middle of a render.
 */
#include "VantrellUI/VantrellSnapshot.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "VantrellUI/VantrellDefaults.h"

namespace vantrell::VantrellSnapshot {

namespace {

const QString directoryKey = QStringLiteral("VantrellSnapshots");
const QString onlyKey = QStringLiteral("VantrellSnapshotsOnly");
const QString activeKey = QStringLiteral("VantrellSnapshotsActive");

// Processes events until the time is up, and at least once even for zero seconds. The short sleep
// keeps the wait from spinning, and is skipped once the limit has passed.
void settle(double seconds) {
    QElapsedTimer timer;
    timer.start();
    const qint64 limit = static_cast<qint64>(seconds * 1000);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (timer.elapsed() < limit) QThread::msleep(2);
    } while (timer.elapsed() < limit);
}

// Scroll bars would show in the picture; they are switched off for the
// render and restored after it.
struct HiddenScrollBars {
    struct Saved {
        // Guarded, because events run between saving and restoring may delete an area.
        QPointer<QAbstractScrollArea> area;
        Qt::ScrollBarPolicy vertical;
        Qt::ScrollBarPolicy horizontal;
    };
    std::vector<Saved> saved;

    // Finds only areas already below root, so the view must be inside the host before this is
    // built.
    explicit HiddenScrollBars(QWidget* root) {
        for (QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
            saved.push_back({area, area->verticalScrollBarPolicy(), area->horizontalScrollBarPolicy()});
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    }
    ~HiddenScrollBars() {
        for (const Saved& s : saved) {
            if (!s.area) continue;
            s.area->setVerticalScrollBarPolicy(s.vertical);
            s.area->setHorizontalScrollBarPolicy(s.horizontal);
        }
    }
};

bool renderWithPalette(QWidget* view, QSize size, const QString& file, const QPalette& palette, bool dark,
                       const std::optional<QString>& themeID, const QString& title, double settleSeconds) {
    // The name without its last extension is what the filter sees: "list-dark.png" is tested as
    // "list-dark". A rejected name returns before the view is touched.
    const QFileInfo target(file);
    if (!wants(target.completeBaseName())) return false;
    if (!view || size.isEmpty()) return false;

    QPointer<QWidget> formerParent = view->parentWidget();
    const bool wasVisible = view->isVisible();

    // The host stands in for the design's off-screen window: it behaves as
    // shown without ever appearing on a screen.
    QWidget host(nullptr, Qt::Window | Qt::FramelessWindowHint);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.setWindowTitle(title);
    host.setFixedSize(size);
    host.setAutoFillBackground(true);
    host.setPalette(palette);
    if (themeID) host.setProperty(VantrellEnvironment::themeIDProperty, *themeID);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    view->setParent(&host);
    // Centred rather than stretched: a view whose size hint is smaller than the host keeps it,
    // with the palette's background around it.
    layout->addWidget(view, 0, Qt::AlignCenter);
    // Changing the parent hides a widget, so it has to be shown again explicitly.
    view->show();

    const bool active = VantrellDefaults::standard().boolValue(activeKey);
    host.show();
    if (active) {
        host.activateWindow();
        host.raise();
    }
    bool written = false;
    {
        HiddenScrollBars hidden(&host);
        host.layout()->activate();
        settle(settleSeconds);
        // Events handled while settling may have changed size hints, so the layout is applied
        // again and given a moment more before the grab.
        host.layout()->activate();
        settle(0.1);

        if (std::getenv("VANTRELL_SNAPSHOT_DEBUG")) {
            const bool appActive = QApplication::activeWindow() != nullptr;
            std::fprintf(stderr, "snapshot %s: active=%s windowserver=false\n", qPrintable(target.fileName()),
                         appActive ? "true" : "false");
        }
        (void)dark;
        const QPixmap picture = host.grab();
        if (!picture.isNull() && QDir().mkpath(target.absolutePath())) written = picture.save(file, "PNG");
    }
    host.hide();
    // The host lives on the stack and would delete the view as its child, so the view must leave
    // before this function returns.
    layout->removeWidget(view);
    view->setParent(formerParent);
    // A view without a parent stays hidden, as showing it would open it as a window of its own.
    view->setVisible(wasVisible && formerParent);
    return written;
}

}  // namespace

std::optional<QString> requestedDirectory() { return VantrellDefaults::standard().string(directoryKey); }

// " home, ,list*" gives "home" and "list*"; a blank setting gives an empty list, which selects
// everything just as a missing one does.
QStringList parseFilter(const QString& setting) {
    QStringList patterns;
    for (const QString& piece : setting.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) patterns << trimmed;
    }
    return patterns;
}

std::optional<QStringList> onlyFilter() {
    const auto setting = VantrellDefaults::standard().string(onlyKey);
    if (!setting) return std::nullopt;
    return parseFilter(*setting);
}

bool wants(const QString& name, const std::optional<QStringList>& filter) {
    if (!filter || filter->isEmpty()) return true;
    QString base = name;
    // "home-dark" is compared as "home", so the pattern "home" selects both variants while
    // "home-dark" does not match that file. A lone "*" matches every name.
    if (base.endsWith(QLatin1String("-light"))) base.chop(6);
    if (base.endsWith(QLatin1String("-dark"))) base.chop(5);
    for (const QString& pattern : *filter) {
        if (pattern.endsWith(QLatin1Char('*'))) {
            if (base.startsWith(pattern.left(pattern.size() - 1))) return true;
        } else if (base == pattern) {
            return true;
        }
    }
    return false;
}

bool wants(const QString& name) { return wants(name, onlyFilter()); }

bool render(QWidget* view, QSize size, const QString& file, VantrellColorScheme scheme, const QString& title,
            double settleSeconds) {
    const bool dark = scheme == VantrellColorScheme::dark;
    return renderWithPalette(view, size, file, VantrellThemeStore::qtPalette(VantrellThemeCache::current(), dark), dark,
                             std::nullopt, title, settleSeconds);
}

bool renderBoth(QWidget* view, QSize size, const QString& name, const QString& folder, const QString& title) {
    const QDir dir(folder);
    const bool light = render(view, size, dir.filePath(name + QStringLiteral("-light.png")), VantrellColorScheme::light,
                              title, 0.6);
    // Rendered before the results are combined, so a failed light picture does not skip the dark
    // one.
    const bool dark = render(view, size, dir.filePath(name + QStringLiteral("-dark.png")), VantrellColorScheme::dark,
                             title, 0.6);
    return light && dark;
}

bool renderThemed(QWidget* view, QSize size, const QString& name, const QString& themeID, const QString& folder,
                  const QString& title) {
    const VantrellTheme& theme = VantrellTheme::named(themeID);
    // The cache is switched as well as the palette, for code that reads the current theme while
    // drawing. Afterwards it is set from the store's theme id, not from what the cache held
    // before.
    VantrellThemeCache::replace(theme);
    const bool dark = !theme.light().has_value();
    const bool written = renderWithPalette(view, size, QDir(folder).filePath(name + QStringLiteral(".png")),
                                           VantrellThemeStore::qtPalette(theme, dark), dark, themeID, title, 0.6);
    VantrellThemeCache::replace(VantrellTheme::named(VantrellThemeStore::shared().themeID()));
    return written;
}

void finish() {
    // Only asks the event loop to end with code 0; control returns to the caller.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

}  // namespace vantrell::VantrellSnapshot
