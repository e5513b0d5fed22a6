#pragma once
// What every JSON pack screen is built from: the outcome of one engine run,
// the live helper that reruns the engine as the user types, and the shared
// controls (the options menu with its changed count, the swap button, the
// seed and count fields, and the issue list with its rows).
//
// The live helper follows the screen's PackToolState and its own state
// object. Their change signals are gathered until the end of the event-loop
// turn, so a step that changes several things at once (a swap sets the mode
// and then the text) costs one snapshot and one engine run. Texts enter a
// snapshot as a JSONPackText, compared by the owner's revision counter rather
// than by content, and are turned into UTF-8 only inside the run, on the pool.

#include <QAbstractListModel>
#include <QKeySequence>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include <charconv>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"

class QActionGroup;
class QShortcut;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;

namespace tinkerdesk {

class ChromeButton;
class CopyButton;
class PackToolState;
class PaneHeader;
class ToolIconButton;

// ---------------------------------------------------------------------------
// The outcome of one run

// An engine's value, or its failure, or neither (before the first run and
// for a blank input).
template <class Value>
struct JSONPackOutcome {
    std::optional<Value> value;
    std::optional<JSONPackError> error;

    bool isEmpty() const { return !value && !error; }

    friend bool operator==(const JSONPackOutcome&, const JSONPackOutcome&)
        requires std::equality_comparable<Value>
    = default;
};

// A text of a live snapshot: the text itself (shared, not copied) and the
// revision of its owner's counter, which alone decides equality, so a
// keystroke in a megabyte compares two integers on the GUI thread.
struct JSONPackText {
    quint64 revision = 0;
    QString text;

    friend bool operator==(const JSONPackText& a, const JSONPackText& b) { return a.revision == b.revision; }
};

namespace JSONPackLive {

// The text without white space and line breaks is empty.
bool isBlank(const QString& text);
bool isBlank(std::string_view utf8);

// The shape of a screen's compute over one text: a blank text gives the
// empty outcome without calling run; otherwise run() (answering
// Expected<Value, JSONPackError>) decides it, and any other exception it
// throws becomes an error with its description at line 0, column 0.
template <class Value, class Run>
JSONPackOutcome<Value> outcomeOf(const QString& text, Run&& run) {
    JSONPackOutcome<Value> out;
    if (isBlank(text)) return out;
    try {
        auto result = run();
        if (result) out.value = std::move(*result);
        else out.error = std::move(result).error();
    } catch (const std::exception& failure) {
        out.error = JSONPackError(failure.what());
    }
    return out;
}

// The same with an engine taking the untrimmed text as UTF-8.
template <class Engine>
auto outcome(const QString& text, Engine&& engine) {
    using Result = std::decay_t<std::invoke_result_t<Engine&, std::string_view>>;
    return outcomeOf<typename Result::value_type>(text, [&]() -> Result {
        const QByteArray utf8 = text.toUtf8();
        return engine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    });
}

// The size measure of a run: the text's UTF-8 byte count.
qint64 bytes(const QString& text);

}  // namespace JSONPackLive

// ---------------------------------------------------------------------------
// The live helper

// Keeps a JSON pack screen's result following its inputs. The screen makes
// one in its constructor (it then owns it) and tells it which objects to
// follow; the helper takes a snapshot at the end of each event-loop turn in
// which one of them announced a change, and starts a run only when the
// snapshot differs from the last one. Runs follow the live rules: over
// liveComputeWaitThreshold bytes the working flag rises at once and the
// engine waits the quiet period; a run of that size or less clears the flag
// left by a superseded large run; a published result clears it too.
template <class Inputs, class Value>
    requires std::equality_comparable<Inputs> && std::copy_constructible<Inputs>
class JSONPackLiveModifier final : public LiveComputeBase {
public:
    using Snapshot = std::function<Inputs()>;
    using Bytes = std::function<qint64(const Inputs&)>;
    using Compute = std::function<Value(const Inputs&)>;
    using TokenCompute = std::function<Value(const Inputs&, const CancellationToken&)>;
    using Apply = std::function<void(Value)>;

    // compute takes the snapshot, or the snapshot and the run's token (an
    // engine that stops when asked; a superseded run's token is cancelled).
    // The first run starts at once.
    template <class F>
    JSONPackLiveModifier(Snapshot inputs, Bytes bytes, F compute, Apply apply, QObject* parent)
        : LiveComputeBase(parent), inputs_(std::move(inputs)), bytes_(std::move(bytes)),
          compute_(makeCompute(std::move(compute))), apply_(std::move(apply)) {
        start();
    }
    // The same on another pool with another quiet period (tests).
    template <class F>
    JSONPackLiveModifier(Snapshot inputs, Bytes bytes, F compute, Apply apply, LiveComputePool& pool,
                         std::chrono::milliseconds quietPeriod, QObject* parent)
        : LiveComputeBase(pool, quietPeriod, parent), inputs_(std::move(inputs)), bytes_(std::move(bytes)),
          compute_(makeCompute(std::move(compute))), apply_(std::move(apply)) {
        start();
    }

    // Follows an object's change signal.
    template <class Sender, class Signal>
    void follow(Sender* sender, Signal signal) {
        QObject::connect(sender, signal, this, [this] { changeAnnounced(); });
    }

    // Takes the snapshot now instead of at the end of the turn.
    void check() {
        queued_ = false;
        Inputs snapshot = inputs_();
        if (key_ && snapshot == *key_) return;
        start(std::move(snapshot));
    }

    // A change waits for the end of the turn, or a run may still publish.
    bool isPending() const { return queued_ || task_.isPending(); }
    // The snapshot of the latest run.
    const std::optional<Inputs>& key() const { return key_; }
    // Runs started so far.
    quint64 runs() const { return task_.generation(); }

private:
    using AnyCompute = std::variant<Compute, TokenCompute>;

    template <class F>
    static AnyCompute makeCompute(F compute) {
        if constexpr (std::is_invocable_v<F&, const Inputs&, const CancellationToken&>)
            return AnyCompute(std::in_place_index<1>, TokenCompute(std::move(compute)));
        else
            return AnyCompute(std::in_place_index<0>, Compute(std::move(compute)));
    }

    void changeAnnounced() {
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(this, [this] { if (queued_) check(); }, Qt::QueuedConnection);
    }

    void start() { start(inputs_()); }

    void start(Inputs snapshot) {
        const qint64 size = bytes_(snapshot);
        const std::size_t measure = size > 0 ? static_cast<std::size_t>(size) : 0;
        key_ = snapshot;
        setWorking(liveComputeWaits(measure));
        auto publish = [this](Value value) {
            apply_(std::move(value));
            setWorking(false);
        };
        if (compute_.index() == 1) {
            task_.run(measure,
                      [compute = std::get<1>(compute_), snapshot = std::move(snapshot)](const CancellationToken& token) {
                          return compute(snapshot, token);
                      },
                      std::move(publish));
        } else {
            task_.run(measure, [compute = std::get<0>(compute_), snapshot = std::move(snapshot)] { return compute(snapshot); },
                      std::move(publish));
        }
    }

    Snapshot inputs_;
    Bytes bytes_;
    AnyCompute compute_;
    Apply apply_;
    std::optional<Inputs> key_;
    bool queued_ = false;
};

// ---------------------------------------------------------------------------
// Words

namespace JSONPackChromeText {

// "Options", or "Options (3)".
QString optionsTitle(int changed);
// A count grouped the way the locale writes it (through ICU): "1,234".
QString count(qint64 value, const QLocale& locale);
// The value in plain ASCII digits, whatever the locale.
QString plainNumber(qint64 value);
QString seedText(std::uint64_t seed);
// A typed seed: ASCII digits (spaces around allowed) reading as a value from
// 0 to 18,446,744,073,709,551,615; nothing for anything else.
std::optional<std::uint64_t> parseSeed(const QString& text);
// A typed count: the locale's digits and grouping, or plain digits, with an
// optional minus sign; nothing for anything else. Values past the 64-bit
// range saturate, so they clamp like any other value out of range.
std::optional<qint64> parseCount(const QString& text, const QLocale& locale);
qint64 clamped(qint64 value, qint64 lowest, qint64 highest);
// "location: message".
QString issueAccessibleText(const QString& location, const QString& message);

inline const QString optionsSymbol = QStringLiteral("slider.horizontal.3");
inline const QString swapTitle = QStringLiteral("Swap");
inline const QString swapSymbol = QStringLiteral("arrow.left.arrow.right");
inline const QString swapHelp = QStringLiteral("Use the output as input and convert the other way");
inline const QString seedTitle = QStringLiteral("Seed");
inline const QString seedHelp = QStringLiteral("The same seed always gives the same data");
inline const QString newSeedTitle = QStringLiteral("New Seed");
inline const QString newSeedSymbol = QStringLiteral("dice");
inline const QString issueSymbol = QStringLiteral("exclamationmark.circle.fill");
inline const QString issueHint = QStringLiteral("Reveals it in the input");
inline const QString copyMessage = QStringLiteral("Copy Message");
inline const QString copyPath = QStringLiteral("Copy Path");

}  // namespace JSONPackChromeText

// ---------------------------------------------------------------------------
// The shared controls

// A pull-down of the tool's options, titled with the number of options that
// differ from their defaults. Toggles are checkable actions, pickers inline
// exclusive groups; each reads its value again whenever the menu opens and
// on refresh().
class JSONPackOptionsMenu final : public ChromeMenuButton {
    Q_OBJECT

public:
    JSONPackOptionsMenu(QString help, QWidget* parent = nullptr);

    int changed() const { return changed_; }
    void setChanged(int changed);
    QMenu* menu() const { return menu_; }

    // A checkable item bound to a Boolean.
    QAction* addToggle(const QString& title, std::function<bool()> get, std::function<void(bool)> set);
    // An inline picker: an optional section title, then one checkable item
    // per choice, exactly one checked (the one whose value get() answers).
    QActionGroup* addPicker(const QString& title, const std::vector<std::pair<QString, int>>& choices,
                            std::function<int()> get, std::function<void(int)> set);
    void addSeparator();

    // The items' titles as the menu shows them, "[x] " before a checked one
    // and "[ ] " before an unchecked checkable one, "" for a separator.
    QStringList entries() const;

public slots:
    // Reads every item's value again.
    void refresh();

private:
    struct Binding {
        QAction* action;
        std::function<bool()> checked;
    };

    QMenu* menu_;
    std::vector<Binding> bindings_;
    int changed_ = 0;
};

// "Swap": uses the output as the input and converts the other way.
ChromeButton* makeJSONPackSwapButton(std::function<void()> action, QWidget* parent = nullptr);

// "Seed", a right-aligned field of plain digits and the "New Seed" dice.
class JSONPackSeedField final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fieldWidth = 84;
    static constexpr int spacing = 4;

    JSONPackSeedField(std::function<std::uint64_t()> get, std::function<void(std::uint64_t)> set,
                      QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    ToolIconButton* newSeedButton() const { return newSeed_; }

public slots:
    // Shows the bound seed (leaves a typed text that already reads as it).
    void refresh();

private:
    void edited(const QString& text);

    std::function<std::uint64_t()> get_;
    std::function<void(std::uint64_t)> set_;
    QLineEdit* field_;
    ToolIconButton* newSeed_;
};

// A count: a field in the locale's digits with a stepper. Every change is
// clamped to the range at once, typed values included, so "5000" in 1 to
// 1,000 shows "1,000" right after the edit.
class JSONPackCountField final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fieldWidth = 56;

    JSONPackCountField(QString title, std::function<qint64()> get, std::function<void(qint64)> set, qint64 lowest,
                       qint64 highest, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QLineEdit* field() const { return field_; }
    ChromeButton* upButton() const { return up_; }
    ChromeButton* downButton() const { return down_; }
    // One step up or down, within the range.
    void step(int direction);

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void edited(const QString& text);
    void write(qint64 value);

    QString title_;
    std::function<qint64()> get_;
    std::function<void(qint64)> set_;
    qint64 lowest_;
    qint64 highest_;
    QLineEdit* field_;
    ChromeButton* up_;
    ChromeButton* down_;
};

// One listed problem: its location (a path or "Line 12"), its message and an
// optional extra.
struct JSONPackIssueItem {
    QString location;
    QString message;
    std::optional<QString> detail;

    friend bool operator==(const JSONPackIssueItem&, const JSONPackIssueItem&) = default;
};

namespace JSONPackIssueRoles {
// What the rows' context menu offers: alternating item titles and the texts
// they copy (a QStringList). Models of other rows answer it too.
inline constexpr int copyItems = Qt::UserRole + 1;
inline constexpr int location = Qt::UserRole + 2;
inline constexpr int message = Qt::UserRole + 3;
inline constexpr int detail = Qt::UserRole + 4;
// Whether the row is the screen's selected one (a bool).
inline constexpr int selected = Qt::UserRole + 5;
}  // namespace JSONPackIssueRoles

// The issues of one list, up to a thousand, with the one the screen selected.
class JSONPackIssueModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit JSONPackIssueModel(QObject* parent = nullptr);

    void setItems(std::vector<JSONPackIssueItem> items);
    const std::vector<JSONPackIssueItem>& items() const { return items_; }
    void setSelectedRow(std::optional<int> row);
    std::optional<int> selectedRow() const { return selected_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<JSONPackIssueItem> items_;
    std::optional<int> selected_;
};

// Draws an issue row: the red mark, the location in the small mono style in
// the accent (middle-elided within 64 to 220 pixels), the message in up to
// two lines, the detail in the hint colour; the row highlight's tints behind.
class JSONPackIssueDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int spacing = 8;
    static constexpr int minLocationWidth = 64;
    static constexpr int maxLocationWidth = 220;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The width the location takes: its natural width within the bounds.
    static int locationWidth(const QString& location, const QFontMetrics& metrics);
    // The location as drawn: middle-elided to locationWidth().
    static QString shownLocation(const QString& location, const QFontMetrics& metrics);
    // How many lines (one or two) the message takes when laid out in width.
    static int messageLineCount(const QString& message, int width);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A titled list of issues: a pane header with the count and a compact copy
// button, over a framed list view. The list holds a JSONPackIssueModel and
// its delegate; a screen with rows of its own sets its model and delegate on
// view() (its model answers the roles above).
class JSONPackIssueList final : public QWidget {
    Q_OBJECT

public:
    explicit JSONPackIssueList(QString title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setDetail(std::optional<QString> detail);
    void setCopyText(const QString& text);
    void setItems(std::vector<JSONPackIssueItem> items) { model_->setItems(std::move(items)); }

    PaneHeader* header() const { return header_; }
    CopyButton* copyButton() const { return copy_; }
    QListView* view() const { return view_; }
    JSONPackIssueModel* model() const { return model_; }
    // The context menu of a row, built as it would open.
    QMenu* contextMenu(const QModelIndex& index, QWidget* parent);

signals:
    // A row was clicked (or activated from the keyboard).
    void rowActivated(int row);

private:
    PaneHeader* header_;
    CopyButton* copy_;
    QListView* view_;
    JSONPackIssueModel* model_;
};

// Ctrl+R on the screen (and everything inside it) runs the generator again:
// "Generate" of the seeded screens. The screen owns the shortcut.
QShortcut* makeJSONPackGenerateShortcut(QWidget* screen, std::function<void()> action);
inline const QKeySequence generateKeys{Qt::CTRL | Qt::Key_R};

// Copies the text as a list row copies: concealed when the text is
// sensitive, never transient.
bool copyFromList(const QString& text);

}  // namespace tinkerdesk
