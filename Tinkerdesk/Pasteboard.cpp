#include "Tinkerdesk/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>
#include <QPointer>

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
    qint64 own_ = 0;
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

}  // namespace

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
    return changes ? changes->own() : 0;
}

void noteOwnWrite() {
    QClipboard* board = clipboard();
    ChangeCounter* changes = counter();
    if (board && changes) changes->noteOwnWrite(board->mimeData(QClipboard::Clipboard));
}

std::optional<QString> readString() {
    QClipboard* board = clipboard();
    if (!board) return std::nullopt;
    const QMimeData* data = board->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText()) return std::nullopt;
    // Texts that arrive concealed are to be remembered as sensitive by the
    // registry of concealed texts, which is not in the application yet.
    return data->text();
}

bool isConcealed(const QMimeData* data) {
    if (!data) return false;
    const QStringList formats = data->formats();
    if (formats.contains(concealedType) || formats.contains(transientType)) return true;
    return formats.contains(passwordManagerHintType) && data->data(passwordManagerHintType).trimmed() == "secret";
}

bool isSensitive(const QString& /*text*/) { return false; }

}  // namespace tinkerdesk::Pasteboard
