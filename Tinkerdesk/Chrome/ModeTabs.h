#pragma once
// Two small pieces of the tool chrome:
//  - ModeTabs: the compact segmented control a screen switches its tool's
//    mode with (encode or decode, one output form or another). It is bound
//    to the screen's state: it shows the value the binding reads and writes
//    the chosen one through it. It takes only the width its titles need.
//  - DataFlowArrow: the connector between two stages data flows through: a
//    hairline with a chevron on a small round badge and, while the
//    downstream stage is working, three accent dots travelling along the
//    line. Decoration only, hidden from assistive technologies.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace vantrell {
class SoftSegmented;
}

namespace tinkerdesk {

// A two-way tie to one value of a tool state: the control reads through get
// and writes through set; the state's changed() tells the screen to refresh.
template <typename Value>
struct ModeBinding {
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

class ModeTabs final : public QWidget {
    Q_OBJECT

public:
    // Segments in the order of `options`, titled verbatim; the segment whose
    // value equals the bound value is the selected one. Value needs only ==.
    template <typename Value>
    ModeTabs(std::vector<std::pair<Value, QString>> options, ModeBinding<Value> selection, QWidget* parent = nullptr)
        : ModeTabs(titles(options), indexReader(options, selection.get), indexWriter(options, selection.set), parent) {}

    int count() const;
    QString title(int index) const;
    // Retitles the segments in their order (a screen that shows a count in
    // each); the options and the binding stay.
    void setTitles(const QStringList& titles);
    // The index of the option equal to the bound value, or -1 for none.
    int selectedIndex() const;
    vantrell::SoftSegmented* control() const { return control_; }

public slots:
    // Shows the bound value again (connected to the state's changed()).
    void refresh();

signals:
    // The user chose another mode; the binding has already been written.
    void chosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModeTabs(QStringList titles, std::function<int()> read, std::function<void(int)> write, QWidget* parent);
    void choose(int index);

    template <typename Value>
    static QStringList titles(const std::vector<std::pair<Value, QString>>& options) {
        QStringList list;
        for (const auto& option : options) list << option.second;
        return list;
    }
    template <typename Value>
    static std::function<int()> indexReader(std::vector<std::pair<Value, QString>> options,
                                            std::function<Value()> get) {
        return [options = std::move(options), get = std::move(get)]() -> int {
            if (!get) return -1;
            const Value current = get();
            for (std::size_t i = 0; i < options.size(); ++i)
                if (options[i].first == current) return static_cast<int>(i);
            return -1;
        };
    }
    template <typename Value>
    static std::function<void(int)> indexWriter(std::vector<std::pair<Value, QString>> options,
                                                std::function<void(const Value&)> set) {
        return [options = std::move(options), set = std::move(set)](int index) {
            if (set && index >= 0 && index < static_cast<int>(options.size()))
                set(options[static_cast<std::size_t>(index)].first);
        };
    }

    std::function<int()> read_;
    std::function<void(int)> write_;
    vantrell::SoftSegmented* control_;
};

// The arrow's geometry, as pure functions of its size and the clock.
namespace DataFlow {
inline constexpr double cycleSeconds = 0.9;
inline constexpr qreal dotDiameter = 4;
inline constexpr qreal lineWidth = 1;
inline constexpr qreal chevronSize = 9;
inline constexpr qreal badgePadding = 3;
inline constexpr int verticalSide = 22;
inline constexpr int horizontalHeight = 18;

// Where the dots are in one cycle: 0 at a multiple of 0.9 s of the
// wall clock, so every arrow on screen moves in step.
double phase(qint64 msecsSinceEpoch);
// The centres of the three dots, a third of the length apart, moving from
// the start of the line to its end and wrapping.
std::array<QPointF, 3> dotCentres(QSizeF size, bool vertical, double phase);
}  // namespace DataFlow

class DataFlowArrow final : public QWidget {
    Q_OBJECT

public:
    explicit DataFlowArrow(bool active = false, bool vertical = false, QWidget* parent = nullptr);

    bool isActive() const { return active_; }
    void setActive(bool active);
    bool isVertical() const { return vertical_; }
    void setVertical(bool vertical);

    // Whether the dots are drawn and redrawn every frame: active, reduce
    // motion off and on screen.
    bool isAnimating() const;
    // The chevron's symbol and colour as drawn now.
    QString chevronSymbol() const;
    QColor chevronColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    bool showsDots() const;

    bool active_;
    bool vertical_;
    QTimer frames_;
};

}  // namespace tinkerdesk
