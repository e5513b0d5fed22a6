#pragma once
// A small capsule that states a level or an outcome in a word or two
// ("AAA", "Expired"): the text in the caption style at semibold weight on a
// faint wash of its colour. The text is the colour itself in dark windows
// and a darker mix of it in light ones, so a status green stays readable on
// its own wash. Painted as one piece; assistive technologies read its text.

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace tinkerdesk {

class Badge final : public QWidget {
    Q_OBJECT

public:
    // The desktop's status colours, resolved in the badge's own appearance;
    // gray for a state that is neither good nor bad.
    enum class Tint { green, orange, red, gray };

    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr qreal fillOpacity = 0.15;

    Badge(QString text, Tint tint, QWidget* parent = nullptr);
    // A fixed colour, the same in light and dark.
    Badge(QString text, QColor color, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setTint(Tint tint);
    void setColor(const QColor& color);
    std::optional<Tint> tint() const { return tint_; }

    // What is drawn now: the badge's colour in its appearance, the text's
    // colour derived from it and the capsule's fill.
    QColor color() const;
    QColor textColor() const;
    QColor fillColor() const;

    static QColor tintColor(Tint tint, bool dark);
    // Light: 35 % toward black (50 % under increased contrast); dark: the
    // colour itself (20 % toward white under increased contrast).
    static QColor textColor(const QColor& color, bool dark, bool increaseContrast);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont textFont() const;

    QString text_;
    std::optional<Tint> tint_;
    QColor color_;
};

}  // namespace tinkerdesk
