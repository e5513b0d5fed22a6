#pragma once
// The one-line footer under a tool screen's panes: the engine's located
// error, an error without a location, or the success summary (in that order
// of precedence, exactly one shown), and a trailing hint at the right edge
// that shows only when it fits whole. The line keeps its height when empty,
// so a screen does not jump when a result arrives.

#include <QString>
#include <QWidget>

#include <optional>

#include "TinkerdeskKit/Transforms/SourceError.h"

class QLabel;

namespace tinkerdesk {

struct StatusLineValues {
    std::optional<QString> ok;
    std::optional<SourceError> error;
    std::optional<QString> errorText;
    std::optional<QString> trailing;

    friend bool operator==(const StatusLineValues&, const StatusLineValues&) = default;
};

// What the main slot shows for a set of values.
struct StatusLineContent {
    enum class Kind { none, locatedError, error, success };
    Kind kind = Kind::none;
    QString location;  // "Ln 12, Col 5" for a located error, else empty
    QString text;      // the message or the success text, verbatim
    QString accessibleLabel;

    friend bool operator==(const StatusLineContent&, const StatusLineContent&) = default;
};

StatusLineContent statusLineContent(const StatusLineValues& values);

class ElidingLabel;

class StatusLine final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumLineHeight = 18;
    static constexpr int spacing = 8;

    explicit StatusLine(QWidget* parent = nullptr);

    void setValues(StatusLineValues values);
    const StatusLineValues& values() const { return values_; }
    const StatusLineContent& content() const { return content_; }
    // Whether the trailing hint is shown at the current width.
    bool isTrailingShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    // The parts' colours and the mark, from the palette and the theme.
    void refreshColors();
    void refreshIcon();
    void fitTrailing();
    int mainIdealWidth() const;
    // Makes the parts the values need that are not made yet. Most screens
    // never show an error, many no success text or hint: a part is made the
    // first time it has something to show, and kept from then on.
    void makeNeededParts();
    // Puts a new part in its place in the row: the parts keep one order
    // whatever order they were made in.
    void place(QWidget* part, int slot);

    StatusLineValues values_;
    StatusLineContent content_;
    QLabel* icon_ = nullptr;
    QLabel* location_ = nullptr;
    QLabel* message_ = nullptr;
    ElidingLabel* success_ = nullptr;
    QLabel* trailing_ = nullptr;
};

}  // namespace tinkerdesk
