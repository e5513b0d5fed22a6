#include "Tinkerdesk/Foundation/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>
#include <QWindow>

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Tinkerdesk/Foundation/X11Selection.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

#include "TinkerdeskKit/Clipboard/ClipboardPrivacy.h"
#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"

namespace tinkerdesk::Pasteboard {

namespace {

// Counts clipboard changes and recognises the ones our own writes made. A
// platform may announce a write later than it returns (or not at all), so
// the own count follows any announcement while our data is still current.
class ChangeCounter final : public QObject {
public:
    explicit ChangeCounter(QClipboard* clipboard) : QObject(clipboard), clipboard_(clipboard) {
        connect(clipboard, &QClipboard::dataChanged, this, [this] {
            ++count_;
            if (ownData_ && clipboard_->mimeData(QClipboard::Clipboard) == ownData_) own_ = count_;
            else ownData_ = nullptr;
        });
    }

    qint64 count() const { return count_; }
    qint64 own() const { return own_; }
    void noteOwnWrite(const QMimeData* data) {
        ownData_ = data;
        own_ = count_;
    }

private:
    QClipboard* clipboard_;
    qint64 count_ = 0;
    // No count is ever -1: before our first write, no change is ours.
    qint64 own_ = -1;
    const QMimeData* ownData_ = nullptr;
};

QClipboard* clipboard() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    return QGuiApplication::clipboard();
}

ChangeCounter* counter() {
    QClipboard* board = clipboard();
    if (!board) return nullptr;
    static QPointer<ChangeCounter> made;
    if (!made) made = new ChangeCounter(board);
    return made;
}

std::string toUTF8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The one registry of the process. Its callers are on the GUI thread, but
// isSensitive's text tests may run on a worker, so access is serialised.
QMutex& registryLock() {
    static QMutex lock;
    return lock;
}

ConcealedTextRegistry& registry() {
    static ConcealedTextRegistry* made = new ConcealedTextRegistry;
    return *made;
}

bool isGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

using SelectedToolReader = std::optional<Tool> (*)();

SelectedToolReader& selectedToolReader() {
    static SelectedToolReader reader = nullptr;
    return reader;
}

// The sensitive tool on screen: the shared model's tool while a main window
// is the focused one.
bool sensitiveToolOnScreen() {
    if (!isGuiThread() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const std::optional<Tool> selection = selectedTool();
    if (!selection || !SensitivityDetector::isSensitiveTool(*selection)) return false;
    const QWindow* key = QGuiApplication::focusWindow();
    return key && key->objectName().startsWith(QLatin1String("main"));
}

// The newest read of another program's text: a worker's read that is no
// longer the newest has its text dropped, not handed over. Zero: none.
std::atomic<quint64> newestRead{0};
quint64 readsBegun = 0;
bool readPending = false;

// An owner that takes longer than this to answer a request, or to hand
// over the next piece, is given up on (Qt's own wait is as long).
constexpr std::chrono::milliseconds ownerPatience{5000};

QThreadPool& readPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        // One read at a time: an owner such as xclip serves one transfer at
        // a time and drops a request that comes during another's pieces, so
        // the newest paste, asked for beside the one it supersedes (read to
        // its end), waited out the patience and came to nothing.
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

bool concealedByFormats(const X11Selection::Contents& contents) {
    return isConcealed(OfferedFormats{contents.formats, contents.passwordManagerHint});
}

}  // namespace

void setSelectedToolReader(SelectedToolReader reader) { selectedToolReader() = reader; }

std::optional<Tool> selectedTool() {
    const SelectedToolReader reader = selectedToolReader();
    return reader ? reader() : std::nullopt;
}

bool copy(const QString& text, bool concealed, bool transient) {
    QClipboard* board = clipboard();
    ChangeCounter* changes = counter();
    if (!board || !changes) return false;
    auto* data = new QMimeData;
    data->setText(text);
    if (concealed) {
        data->setData(concealedType, QByteArray());
        data->setData(passwordManagerHintType, QByteArrayLiteral("secret"));
    }
    if (transient) data->setData(transientType, QByteArray());
    board->setMimeData(data, QClipboard::Clipboard);
    const QMimeData* current = board->mimeData(QClipboard::Clipboard);
    const bool holds = current && current->hasText() && current->text() == text;
    if (holds) changes->noteOwnWrite(current);
    return holds;
}

qint64 changeCount() {
    ChangeCounter* changes = counter();
    return changes ? changes->count() : 0;
}

qint64 ownChangeCount() {
    ChangeCounter* changes = counter();
    return changes ? changes->own() : -1;
}

void noteOwnWrite() {
    QClipboard* board = clipboard();
    ChangeCounter* changes = counter();
    if (board && changes) changes->noteOwnWrite(board->mimeData(QClipboard::Clipboard));
}

SelectionLeadReader& selectionLeadReader() {
    static SelectionLeadReader reader = nullptr;
    return reader;
}

void setSelectionLeadReader(SelectionLeadReader reader) { selectionLeadReader() = reader; }

QString exactText(const QMimeData* data) {
    if (!data) return {};
    constexpr char16_t mark = 0xFEFF;
    // A UTF-8 text offered under its own type comes as its bytes.
    static const QString utf8Type = QStringLiteral("text/plain;charset=utf-8");
    if (data->hasFormat(utf8Type)) {
        const QByteArray bytes = data->data(utf8Type);
        if (!bytes.isEmpty()) {
            QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            return decoder.decode(bytes);
        }
    }
    QString text = data->text();
    // Another program's UTF8_STRING reaches the text through a conversion
    // that drops a leading mark: its first bytes tell whether it had one.
    QClipboard* board = clipboard();
    const SelectionLeadReader reader = selectionLeadReader();
    if (!board || !reader || text.size() > leadAskedUpTo) return text;
    std::optional<QClipboard::Mode> mode;
    if (data == board->mimeData(QClipboard::Clipboard) && !board->ownsClipboard())
        mode = QClipboard::Clipboard;
    else if (board->supportsSelection() && data == board->mimeData(QClipboard::Selection) && !board->ownsSelection())
        mode = QClipboard::Selection;
    if (!mode) return text;
    if (const std::optional<QByteArray> lead = reader(*mode); lead && lead->startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(mark));
    return text;
}

std::optional<QString> readString() { return readString(QClipboard::Clipboard); }

std::optional<QString> readString(QClipboard::Mode mode) {
    QClipboard* board = clipboard();
    if (!board) return std::nullopt;
    const QMimeData* data = board->mimeData(mode);
    if (!data || !data->hasText()) return std::nullopt;
    QString text = exactText(data);
    if (isConcealed(data)) registerConcealedText(text);
    return text;
}

bool isOtherProgramsText(QClipboard::Mode mode) {
    QClipboard* board = clipboard();
    if (!board || !isGuiThread() || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    switch (mode) {
        case QClipboard::Clipboard: return !board->ownsClipboard();
        case QClipboard::Selection: return board->supportsSelection() && !board->ownsSelection();
        case QClipboard::FindBuffer: return false;
    }
    return false;
}

void readStringThen(QClipboard::Mode mode, QObject* receiver, std::function<void(std::optional<QString>)> take) {
    cancelRead();
    if (!isOtherProgramsText(mode)) {
        take(readString(mode));
        return;
    }
    const quint64 ticket = ++readsBegun;
    newestRead = ticket;
    readPending = true;
    const X11Selection::Which which =
        mode == QClipboard::Selection ? X11Selection::Which::primary : X11Selection::Which::clipboard;
    // Qt's own connection is to the display $DISPLAY names.
    const QByteArray display = qgetenv("DISPLAY");
    QPointer<QObject> guard(receiver);
    QObject* gui = QCoreApplication::instance();
    readPool().start([ticket, which, display, guard, gui, take = std::move(take)]() mutable {
        const auto superseded = [ticket] { return newestRead.load() != ticket; };
        // A superseded read still takes its text whole: an owner hands one
        // transfer at a time, and one left halfway would hold the next
        // read until the owner gives up on it.
        X11Selection::Contents contents = X11Selection::read(display, which, ownerPatience);
        // As readString does, on this side: the text's UTF-8 costs as much
        // again as its conversion.
        if (contents.text && !superseded() && concealedByFormats(contents)) registerConcealedText(*contents.text);
        QMetaObject::invokeMethod(
            gui,
            [ticket, guard, take = std::move(take), text = std::move(contents.text)]() mutable {
                // The last hold on a text of tens of megabytes goes to the
                // release thread: wherever the receiver drops its copy (a
                // paste spliced into the text before it, a receiver gone
                // meanwhile), unmapping it would hold the GUI thread for
                // milliseconds.
                QString held = text.value_or(QString());
                const std::size_t bytes = std::size_t(held.size()) * sizeof(QChar);
                if (newestRead.load() == ticket) {
                    newestRead = 0;
                    readPending = false;
                    if (guard) take(std::move(text));
                }
                text.reset();
                releaseIfLarge(std::move(held), bytes);
            },
            Qt::QueuedConnection);
    });
}

void cancelRead() {
    newestRead = 0;
    readPending = false;
}

bool isReading() { return readPending; }

std::optional<QClipboard::Mode> modeOf(const QMimeData* data) {
    QClipboard* board = clipboard();
    if (!board || !data) return std::nullopt;
    if (data == board->mimeData(QClipboard::Clipboard)) return QClipboard::Clipboard;
    if (board->supportsSelection() && data == board->mimeData(QClipboard::Selection)) return QClipboard::Selection;
    return std::nullopt;
}

bool isConcealed(const OfferedFormats& offered) {
    // The hint is a marker only when it says "secret", so it is asked apart
    // from the formats that mark by their presence alone.
    std::vector<std::string> types;
    bool hinted = false;
    for (const QString& format : offered.types) {
        if (format == passwordManagerHintType) {
            hinted = ClipboardPrivacy::isConcealedHint(ClipboardPrivacy::kdePasswordManagerHint,
                                                       offered.passwordManagerHint.trimmed().toStdString());
            continue;
        }
        types.push_back(format.toStdString());
    }
    return hinted || ClipboardPrivacy::isConcealed(types);
}

OfferedFormatsReader& offeredFormatsReader() {
    static OfferedFormatsReader reader = nullptr;
    return reader;
}

void setOfferedFormatsReader(OfferedFormatsReader reader) { offeredFormatsReader() = reader; }

bool clipboardConcealed() {
    QClipboard* board = clipboard();
    if (!board) return false;
    if (const OfferedFormatsReader reader = offeredFormatsReader(); reader && !board->ownsClipboard())
        if (const std::optional<OfferedFormats> offered = reader(QClipboard::Clipboard)) return isConcealed(*offered);
    return isConcealed(board->mimeData(QClipboard::Clipboard));
}

bool isConcealed(const QMimeData* data) {
    if (!data) return false;
    OfferedFormats offered{data->formats(), {}};
    // The hint is a marker only when it says "secret": its value is asked.
    if (offered.types.contains(passwordManagerHintType)) offered.passwordManagerHint = data->data(passwordManagerHintType);
    return isConcealed(offered);
}

ConcealedTextRegistry concealedTexts() {
    QMutexLocker locker(&registryLock());
    return registry();
}

void registerConcealedText(const QString& text) {
    const std::string bytes = toUTF8(text);
    QMutexLocker locker(&registryLock());
    registry().registerText(bytes);
}

void forgetConcealedTexts() {
    QMutexLocker locker(&registryLock());
    registry().removeAll();
}

bool isSensitive(const QString& text) {
    if (sensitiveToolOnScreen()) return true;
    const std::string bytes = toUTF8(text);
    if (SensitivityDetector::isSensitive(bytes)) return true;
    QMutexLocker locker(&registryLock());
    return registry().matches(bytes);
}

bool isSensitiveToolOnScreen() { return sensitiveToolOnScreen(); }

}  // namespace tinkerdesk::Pasteboard
