#pragma once
// The heads-up display: a small floating card near the top centre of the
// screen holding the pointer, reporting the outcome of an action that has
// no screen of its own (a script run on the focused editor, a clipboard
// replacement). It never takes the focus, lets clicks through, fades out by
// itself and is announced to assistive technologies. There is one for the
// whole application; a new message replaces the one on screen.
//
// Qt 6.4 has no announcement call: the card has the alert role and its
// message as accessible name, and an Alert event is sent when it shows,
// which screen readers that follow alerts (Orca) read out.

#include <QLabel>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>

class QPropertyAnimation;

namespace tinkerdesk {

class Keycap;

namespace HUDText {
// The setting that silences success messages (failures always show).
inline const QString successSettingKey = QStringLiteral("instantReplaceHUD");
inline const QString pasteKeys = QStringLiteral("Ctrl+V");
// The title, then ". " and the detail when there is one (an empty one
// included).
QString announcement(const QString& title, const std::optional<QString>& detail);
// The text cut to at most `lines` lines of `width` in the font, the last
// one ending in "…" when cut.
QString limitedLines(const QString& text, const QFont& font, int width, int lines);
}  // namespace HUDText

namespace HUDTiming {
inline constexpr int successMs = 1600;
inline constexpr int failureMs = 2600;
inline constexpr int fadeInMs = 150;
inline constexpr int fadeOutMs = 250;
}  // namespace HUDTiming

namespace HUDPlacement {
// The card's top edge sits this far below the top of the available area.
inline constexpr int topOffset = 48;
// The panel's top-left corner: centred across the available area (halves
// away from zero), topOffset below its top.
QPoint origin(const QRect& available, QSize panel);
// The first screen (by its geometry) holding the point, else none.
std::optional<qsizetype> screenHolding(const QList<QRect>& screens, QPoint point);
}  // namespace HUDPlacement

// The card drawn inside the panel.
class HUDCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 260;
    static constexpr int maximumWidth = 460;
    static constexpr qreal cornerRadius = 12;

    explicit HUDCard(QWidget* parent = nullptr);

    void setMessage(const QString& title, const std::optional<QString>& detail, bool success);
    bool isSuccess() const { return success_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* detailLabel() const { return detail_; }
    QLabel* iconLabel() const { return icon_; }
    Keycap* keycap() const { return keycap_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QLabel* icon_;
    QLabel* title_;
    QLabel* detail_;
    Keycap* keycap_;
    QString detailText_;
    bool success_ = true;
};

class HUD final : public QObject {
    Q_OBJECT

public:
    static HUD& shared();
    explicit HUD(QObject* parent = nullptr);
    ~HUD() override;

    // Shows a message (GUI thread). A success is shown only while the
    // setting is on; it then stays 1.6 s, a failure 2.6 s, from its own
    // show, before fading out.
    void show(const QString& title, const std::optional<QString>& detail, bool success);

    // What tests and the benchmark look at: the panel (none before the first
    // message), the hide timer, the fade, and the messages shown so far.
    QWidget* panel() const { return panel_; }
    HUDCard* card() const { return card_; }
    QTimer* hideTimer() { return &hideTimer_; }
    QPropertyAnimation* fade() const { return fade_; }
    std::uint64_t generation() const { return generation_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makePanel();
    void hide();
    // Sizes the panel to the card of the message now set, then cuts its
    // shape and centres it.
    void fitToCard();
    void fitShapeAndPlace();

    QPointer<QWidget> panel_;
    HUDCard* card_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    QTimer hideTimer_;
    std::uint64_t generation_ = 0;
    // The fade running is a fade-out begun while this message was shown.
    bool fadingOut_ = false;
    std::uint64_t fadeGeneration_ = 0;
    // As read when the message now shown was shown.
    bool reduceMotion_ = false;
    // The available area of the screen the message went to.
    std::optional<QRect> available_;
};

}  // namespace tinkerdesk
