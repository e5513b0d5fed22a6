#pragma once
// How a text pack screen keeps its result following its input and options.
//
// The screen hands the helper a key function (the input's revision counter
// and the text itself, plus the screen's options), a work function and an
// apply function. The helper gathers change announcements until the end of
// the event-loop turn, takes a key, and starts a run through the screen's
// LiveComputeTask only when the key differs from the last one. The key
// compares the revision, never the text, so a keystroke in a 64 MB input
// costs an integer comparison on the GUI thread; the text travels into the
// run implicitly shared, and its UTF-8 form, the size check and the engine
// all happen on the pool (textPackRun below).
//
// Timing stays LiveComputeTask's: over liveComputeWaitThreshold bytes the
// engine waits the quiet period and the working flag rises at once; a run
// of that size or less clears a flag left by a superseded large run; an
// applied value clears it too. A superseded run's value never reaches apply.

#include <QByteArray>
#include <QMetaObject>
#include <QString>

#include <chrono>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

// The result of a text-transform tool: its output, or a message and no
// output.
struct TextPackOutcome {
    QString output;
    std::optional<QString> error;

    bool isEmpty() const { return output.isEmpty() && !error; }
    friend bool operator==(const TextPackOutcome&, const TextPackOutcome&) = default;
};

// The identity of one computation: the input (compared by its owner's
// revision counter, which every change of the text raises) and the options.
template <class Options>
struct TextPackKey {
    quint64 revision = 0;
    QString text;
    Options options{};

    friend bool operator==(const TextPackKey& a, const TextPackKey& b) {
        return a.revision == b.revision && a.options == b.options;
    }
};

// Whether a run's output is the text it read, compared inside the run (on
// the pool), with that text's revision: a screen that asks whether its
// output is its input need not compare megabytes on the GUI thread. No
// revision: not compared.
struct TextPackInputComparison {
    std::optional<quint64> revision;
    bool outputIsInput = false;

    friend bool operator==(const TextPackInputComparison&, const TextPackInputComparison&) = default;
};
template <class Options>
TextPackInputComparison compareWithInput(const QString& output, const TextPackKey<Options>& key) {
    return {key.revision, output == key.text};
}

// The size measure of a run over the text: its UTF-8 byte count, counted
// exactly only as far as the wait rule needs. A text of more UTF-16 units
// than the threshold has at least as many UTF-8 bytes, so it already waits
// and its unit count stands in for its size.
std::size_t textPackSizeMeasure(const QString& text);

// The input as the engines read it, made inside the run: its UTF-8 bytes,
// or, past TextPackLimits::maxBytes, the size message (and no bytes).
struct TextPackInput {
    QByteArray utf8;
    std::optional<QString> tooLarge;

    std::string_view view() const { return {utf8.constData(), static_cast<std::size_t>(utf8.size())}; }
};
TextPackInput textPackInput(const QString& text);

QString textPackQt(std::string_view utf8);

// The work step of a TextPackOutcome screen: a text past the limit gives its
// message and no output without calling the engine; otherwise the engine's
// text (a std::string) or its failure (an Expected<std::string,
// TextPackError>) becomes the outcome.
template <class Engine>
TextPackOutcome textPackRun(const QString& text, Engine&& engine) {
    const TextPackInput input = textPackInput(text);
    if (input.tooLarge) return {QString(), input.tooLarge};
    auto result = engine(input.view());
    using Result = std::decay_t<decltype(result)>;
    if constexpr (std::is_convertible_v<Result, std::string_view>) {
        return {textPackQt(result), std::nullopt};
    } else {
        if (result) return {textPackQt(*result), std::nullopt};
        return {QString(), textPackQt(result.error().message)};
    }
}

// The part of the helper that does not depend on its types.
class TextPackComputeBase : public LiveComputeBase {
    Q_OBJECT

public:
    // A change waits for the end of the turn, or a run may still apply.
    bool isPending() const { return queued_ || task_.isPending(); }
    // Runs started so far.
    quint64 runs() const { return task_.generation(); }
    // Takes the key now instead of at the end of the turn; starts a run when
    // it differs from the last one.
    virtual void check() = 0;

signals:
    // A run's value was applied (after apply returned).
    void applied();

protected:
    explicit TextPackComputeBase(QObject* parent) : LiveComputeBase(parent) {}
    TextPackComputeBase(LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent)
        : LiveComputeBase(pool, quietPeriod, parent) {}

    // Asks for check() at the end of the turn, once however many announce.
    void changeAnnounced() {
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(this, [this] { if (queued_) check(); }, Qt::QueuedConnection);
    }

    bool queued_ = false;
};

// The keyed helper of one text pack screen, owned by the screen: made in its
// constructor, it starts the first run at once and publishes nothing once
// the screen is gone.
template <class Key, class Value>
    requires std::equality_comparable<Key> && std::copy_constructible<Key>
class TextPackComputeModifier final : public TextPackComputeBase {
public:
    using KeyFunction = std::function<Key()>;
    using Bytes = std::function<std::size_t(const Key&)>;
    using Work = std::function<Value(const Key&, const CancellationToken&)>;
    using Apply = std::function<void(Value)>;

    TextPackComputeModifier(KeyFunction key, Bytes bytes, Work work, Apply apply, QObject* parent)
        : TextPackComputeBase(parent), key_(std::move(key)), bytes_(std::move(bytes)), work_(std::move(work)),
          apply_(std::move(apply)) {
        start(key_());
    }
    // The same on another pool with another quiet period (tests).
    TextPackComputeModifier(KeyFunction key, Bytes bytes, Work work, Apply apply, LiveComputePool& pool,
                            std::chrono::milliseconds quietPeriod, QObject* parent)
        : TextPackComputeBase(pool, quietPeriod, parent), key_(std::move(key)), bytes_(std::move(bytes)),
          work_(std::move(work)), apply_(std::move(apply)) {
        start(key_());
    }

    // Follows an object's change signal (the tool's PackToolState, the
    // defaults the options live in, a screen-local state).
    template <class Sender, class Signal>
    void follow(Sender* sender, Signal signal) {
        QObject::connect(sender, signal, this, [this] { changeAnnounced(); });
    }

    void check() override {
        queued_ = false;
        Key key = key_();
        if (current_ && key == *current_) return;
        start(std::move(key));
    }

    // The key of the latest run.
    const std::optional<Key>& key() const { return current_; }

private:
    void start(Key key) {
        const std::size_t size = bytes_(key);
        current_ = key;
        setWorking(liveComputeWaits(size));
        task_.run(
            size,
            [work = work_, key = std::move(key)](const CancellationToken& token) { return work(key, token); },
            [this](Value value) {
                apply_(std::move(value));
                setWorking(false);
                emit applied();
            });
    }

    KeyFunction key_;
    Bytes bytes_;
    Work work_;
    Apply apply_;
    std::optional<Key> current_;
};

// The helper of a screen over one text whose key is a TextPackKey: the size
// measure is the key's text's.
template <class Options, class Value>
using TextPackCompute = TextPackComputeModifier<TextPackKey<Options>, Value>;

template <class Options, class Value>
TextPackCompute<Options, Value>* makeTextPackCompute(std::function<TextPackKey<Options>()> key,
                                                     typename TextPackCompute<Options, Value>::Work work,
                                                     typename TextPackCompute<Options, Value>::Apply apply,
                                                     QObject* owner) {
    return new TextPackCompute<Options, Value>(
        std::move(key), [](const TextPackKey<Options>& k) { return textPackSizeMeasure(k.text); }, std::move(work),
        std::move(apply), owner);
}

}  // namespace tinkerdesk
