#include "VantrellUI/VantrellSymbols.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QHash>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace vantrell::VantrellSymbols {
namespace {

struct Row {
    QString icon;
    // The icon's outline filled with the colour too: the design's solid
    // variants where the line icon set has only the outline.
    bool filled = false;
};

const QHash<QString, Row>& table() {
    static const QHash<QString, Row> rows = [] {
        QHash<QString, Row> result;
        QFile file(QStringLiteral(":/vantrell/symbols.tsv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return result;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const auto columns = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            if (columns.size() >= 2)
                result.insert(columns[0].trimmed(),
                              {columns[1].trimmed(), columns.size() >= 3 && columns[2].trimmed() == QLatin1String("filled")});
        }
        return result;
    }();
    return rows;
}

const char* strokeWidth(Weight weight) {
    switch (weight) {
    case Weight::regular: return "1.75";
    case Weight::medium: return "2";
    case Weight::semibold: return "2.25";
    case Weight::bold: return "2.5";
    }
    return "2";
}

void warnOnce(const QString& symbolName) {
    static std::mutex lock;
    static QSet<QString> warned;
    std::lock_guard guard(lock);
    if (!warned.contains(symbolName)) {
        warned.insert(symbolName);
        qWarning("VantrellSymbols: no icon for symbol \"%s\"", qPrintable(symbolName));
    }
}

// The SVG text with its stroke colour and width set, so the renderer draws
// the tinted icon directly instead of tinting a black one afterwards.
QByteArray tintedSVG(const QString& path, const QColor& color, Weight weight, bool filled) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    if (filled) svg.replace("fill=\"none\"", "fill=\"currentColor\"");
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    svg.replace("stroke-width=\"2\"", QByteArray("stroke-width=\"") + strokeWidth(weight) + "\"");
    if (color.alphaF() < 1.0) {
        svg.replace("<svg", QByteArray("<svg opacity=\"") + QByteArray::number(color.alphaF()) + "\"");
    }
    return svg;
}

}  // namespace

namespace {
std::atomic<int> renders{0};
}  // namespace

bool has(const QString& symbolName) { return table().contains(symbolName); }

QString resourcePath(const QString& symbolName) {
    const auto it = table().constFind(symbolName);
    if (it == table().constEnd()) return {};
    return QStringLiteral(":/vantrell/icons/") + it->icon + QStringLiteral(".svg");
}

namespace {

// A drawn symbol is known by everything that changes its pixels.
struct DrawnKey {
    QString name;
    int pixels = 0;
    QRgb argb = 0;
    Weight weight = Weight::regular;
    qreal ratio = 1;

    bool operator==(const DrawnKey&) const = default;
};

size_t qHash(const DrawnKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.name, key.pixels, key.argb, static_cast<int>(key.weight), key.ratio);
}

// The symbols drawn so far, apart from the shared pixmap cache: the home
// cards' and the editors' pictures filled that cache and pushed the small
// symbols out, so the sidebar and the pane buttons parsed and drew the same
// SVGs again on every switch. A few kilobytes each; past the bound (a
// theme's worth many times over) the whole set is let go and redrawn on use.
class DrawnSymbols {
public:
    std::optional<QPixmap> find(const DrawnKey& key) const {
        const auto it = pixmaps_.constFind(key);
        if (it == pixmaps_.constEnd()) return std::nullopt;
        return *it;
    }

    static qint64 bytesOf(const DrawnKey& key) { return qint64(key.pixels) * key.pixels * 4; }
    bool hasRoomFor(const DrawnKey& key) const { return bytes_ + bytesOf(key) <= boundBytes; }

    void insert(DrawnKey key, const QPixmap& pixmap) {
        const qint64 bytes = bytesOf(key);
        if (bytes_ + bytes > boundBytes) clear();
        bytes_ += bytes;
        pixmaps_.insert(std::move(key), pixmap);
    }

    void clear() {
        pixmaps_.clear();
        bytes_ = 0;
        ++generation_;
    }

    // Counts the times the set was let go: what was drawn for an earlier
    // one (a theme since left) is not kept.
    quint64 generation() const { return generation_; }

    int count() const { return static_cast<int>(pixmaps_.size()); }

private:
    static constexpr qint64 boundBytes = 8 * 1024 * 1024;
    QHash<DrawnKey, QPixmap> pixmaps_;
    qint64 bytes_ = 0;
    quint64 generation_ = 0;
};

DrawnSymbols& drawnSymbols() {
    static DrawnSymbols symbols;
    return symbols;
}

// Pixmaps belong to the GUI thread; a symbol asked for elsewhere is drawn
// every time.
bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Any thread: an image, unlike a pixmap, may be drawn anywhere.
QImage renderImage(const QString& symbolName, int pixels, const QColor& color, Weight weight) {
    renders.fetch_add(1, std::memory_order_relaxed);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QString path = resourcePath(symbolName);
    if (path.isEmpty()) {
        warnOnce(symbolName);
    } else {
        QSvgRenderer renderer(tintedSVG(path, color, weight, table().value(symbolName).filled));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    return image;
}

QPixmap toPixmap(QImage image, qreal devicePixelRatio) {
    QPixmap result = QPixmap::fromImage(std::move(image));
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QPixmap render(const QString& symbolName, int pixels, const QColor& color, Weight weight, qreal devicePixelRatio) {
    return toPixmap(renderImage(symbolName, pixels, color, weight), devicePixelRatio);
}

}  // namespace

QPixmap pixmap(const QString& symbolName, int size, const QColor& color, Weight weight, qreal devicePixelRatio) {
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    if (!onGuiThread()) return render(symbolName, pixels, color, weight, devicePixelRatio);
    DrawnKey key{symbolName, pixels, color.rgba(), weight, devicePixelRatio};
    if (std::optional<QPixmap> drawn = drawnSymbols().find(key)) return *drawn;
    QPixmap result = render(symbolName, pixels, color, weight, devicePixelRatio);
    drawnSymbols().insert(std::move(key), result);
    return result;
}

QPixmap pixmap(const Request& request) {
    return pixmap(request.name, request.size, request.color, request.weight, request.devicePixelRatio);
}

void clearDrawnSymbols() {
    if (onGuiThread()) drawnSymbols().clear();
}

int drawnSymbolCount() { return onGuiThread() ? drawnSymbols().count() : 0; }

namespace {

std::atomic<int> prepared{0};
int underWay = 0;
std::atomic<int> drawing{0};

struct DrawnImage {
    DrawnKey key;
    QImage image;
};

// Where a preparation's drawing stands, shared by its GUI-thread end and the
// pool's job. The end waits for a drawing under way when it goes: a symbol's
// fill may hand parts of itself to the toolkit's own thread pool, which the
// application takes down after its windows, and a drawing still running
// then waited for those parts forever.
struct Flight {
    enum class State { queued, drawing, done };
    std::mutex lock;
    std::condition_variable ended;
    State state = State::queued;
    std::atomic<bool> stop{false};

    // The job's start: false if the preparation went before it began.
    bool begin() {
        std::lock_guard guard(lock);
        if (stop.load(std::memory_order_relaxed)) {
            state = State::done;
            return false;
        }
        state = State::drawing;
        drawing.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    void finish() {
        {
            std::lock_guard guard(lock);
            state = State::done;
            drawing.fetch_sub(1, std::memory_order_relaxed);
        }
        ended.notify_all();
    }
    void stopAndWait() {
        std::unique_lock guard(lock);
        stop.store(true, std::memory_order_relaxed);
        ended.wait(guard, [this] { return state != State::drawing; });
    }
};

// One preparation's GUI-thread end, a child of its owner: it keeps what the
// pool drew and stops the pool's job once it is gone.
class Preparation final : public QObject {
public:
    Preparation(QObject* owner, std::function<bool()> stillWanted)
        : QObject(owner), stillWanted_(std::move(stillWanted)), generation_(drawnSymbols().generation()),
          flight_(std::make_shared<Flight>()) {
        ++underWay;
    }
    ~Preparation() override {
        flight_->stopAndWait();
        --underWay;
    }

    std::shared_ptr<Flight> flight() const { return flight_; }

    void keep(QList<DrawnImage> batch, bool last) {
        if (drawnSymbols().generation() != generation_ || (stillWanted_ && !stillWanted_())) {
            delete this;
            return;
        }
        for (DrawnImage& drawn : batch) {
            // Drawn on the GUI thread meanwhile, or no room left without
            // letting go of what is in use.
            if (drawnSymbols().find(drawn.key) || !drawnSymbols().hasRoomFor(drawn.key)) continue;
            QPixmap pixmap = toPixmap(std::move(drawn.image), drawn.key.ratio);
            drawnSymbols().insert(std::move(drawn.key), pixmap);
            prepared.fetch_add(1, std::memory_order_relaxed);
        }
        if (last) delete this;
    }

private:
    std::function<bool()> stillWanted_;
    quint64 generation_;
    std::shared_ptr<Flight> flight_;
};

// A thread of its own that runs only when a CPU would otherwise idle: the
// preparation is never worth delaying what the user does now, and the
// shared pool's threads are not lowered for other work's sake.
QThreadPool* preparationPool() {
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setThreadPriority(QThread::IdlePriority);
    }
    return pool;
}

// Small enough that keeping one batch (a pixmap made from each image) is a
// fraction of a millisecond on the GUI thread.
constexpr qsizetype batchSize = 12;

}  // namespace

void prepare(QObject* owner, QList<Request> requests, std::function<bool()> stillWanted) {
    if (!owner || !onGuiThread()) return;
    struct Job {
        DrawnKey key;
        QColor color;
    };
    QList<Job> jobs;
    QSet<DrawnKey> asked;
    for (Request& request : requests) {
        const int pixels = qMax(1, qRound(request.size * request.devicePixelRatio));
        DrawnKey key{std::move(request.name), pixels, request.color.rgba(), request.weight, request.devicePixelRatio};
        if (asked.contains(key) || drawnSymbols().find(key)) continue;
        asked.insert(key);
        jobs.push_back({std::move(key), request.color});
    }
    if (jobs.isEmpty()) return;
    auto* preparation = new Preparation(owner, std::move(stillWanted));
    const QPointer<Preparation> receiver = preparation;
    QCoreApplication* app = QCoreApplication::instance();
    preparationPool()->start(
        [jobs = std::move(jobs), flight = preparation->flight(), receiver, app] {
            if (!flight->begin()) return;
            const std::unique_ptr<Flight, void (*)(Flight*)> finished(flight.get(), [](Flight* f) { f->finish(); });
            QList<DrawnImage> batch;
            for (qsizetype at = 0; at < jobs.size(); ++at) {
                if (flight->stop.load(std::memory_order_relaxed)) return;
                const Job& job = jobs[at];
                batch.push_back({job.key, renderImage(job.key.name, job.key.pixels, job.color, job.key.weight)});
                const bool last = at + 1 == jobs.size();
                if (batch.size() < batchSize && !last) continue;
                QMetaObject::invokeMethod(
                    app,
                    [receiver, batch = std::exchange(batch, {}), last]() mutable {
                        if (receiver) receiver->keep(std::move(batch), last);
                    },
                    Qt::QueuedConnection);
            }
        });
}

int preparedSymbols() { return prepared.load(std::memory_order_relaxed); }

int preparationsUnderWay() { return underWay; }

int preparedDrawingsUnderWay() { return drawing.load(std::memory_order_relaxed); }

namespace {

// Draws the symbol at the size a view asks for, when it asks: an icon made
// for a button that shows it at one size no longer renders four sizes in two
// modes up front (each an SVG parse), and no longer crowds the pixmap cache
// that the other icons are drawn from.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString symbolName, QColor color, Weight weight)
        : name_(std::move(symbolName)), color_(color), weight_(weight) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = qMax(1, qMin(size.width(), size.height()));
        QColor color = color_;
        if (mode == QIcon::Disabled) color.setAlphaF(color_.alphaF() * 0.4);
        QPixmap drawn = VantrellSymbols::pixmap(name_, side, color, weight_);
        // Active and selected look as the style makes them from the normal one.
        if ((mode == QIcon::Active || mode == QIcon::Selected) && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(name_, color_, weight_); }
    QString key() const override { return QStringLiteral("vantrell-symbol"); }

private:
    QString name_;
    QColor color_;
    Weight weight_;
};

}  // namespace

QIcon icon(const QString& symbolName, const QColor& color, Weight weight) {
    return QIcon(new SymbolIconEngine(symbolName, color, weight));
}

int renderedPixmaps() { return renders.load(std::memory_order_relaxed); }

}  // namespace vantrell::VantrellSymbols
