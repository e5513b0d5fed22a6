#pragma once
// The kit's ready-made settings section for appearance: a segmented picker
// for the appearance mode and a grid of theme tiles, each a small preview of
// the theme's colours. A click goes straight to the theme store, which
// stores the choice and applies it at once; there is no confirm step.

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <vector>

#include "VantrellUI/VantrellTheme.h"

class QLabel;

namespace vantrell {

class SoftSegmented;
class VantrellThemeStore;

// The grid's columns: as many as fit at the minimum width, sharing the
// width up to the maximum each; at least one.
struct VantrellAdaptiveColumns {
    int count = 1;
    qreal width = 0;
    friend bool operator==(const VantrellAdaptiveColumns&, const VantrellAdaptiveColumns&) = default;
};
VantrellAdaptiveColumns vantrellAdaptiveColumns(qreal available, qreal minimum, qreal maximum, qreal spacing);

// One theme's tile: the preview and the theme's name under it.
class ThemeSwatch final : public QAbstractButton {
    Q_OBJECT

public:
    struct Colors {
        QColor background;
        QColor surface;
        QColor text;
        QColor accent;
        friend bool operator==(const Colors&, const Colors&) = default;
    };

    static constexpr qreal tileHeight = 58;
    static constexpr qreal cornerRadius = 8;

    explicit ThemeSwatch(const VantrellTheme& theme, QWidget* parent = nullptr);

    const VantrellTheme& theme() const { return theme_; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }

    // The theme's palette for the scheme (its only palette for a one-scheme
    // theme); a colour it lacks is the desktop's colour for the role in that
    // scheme: window background, control background, label, accent.
    static Colors colors(const VantrellTheme& theme, bool dark);
    Colors currentColors() const;
    // The border: the accent at 2 pt when selected, the text colour at 0.12
    // and 1 pt otherwise.
    QColor borderColor() const;
    qreal borderWidth() const { return isSelected() ? 2 : 1; }
    // The name as drawn (cut to one line) and its colour.
    QString shownName() const;
    QColor nameColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    VantrellTheme theme_;
};

class VantrellAppearanceSettings final : public QWidget {
    Q_OBJECT

public:
    // Over the shared theme store.
    explicit VantrellAppearanceSettings(QWidget* parent = nullptr);
    explicit VantrellAppearanceSettings(VantrellThemeStore& store, QWidget* parent = nullptr);

    VantrellThemeStore& store() const { return store_; }
    SoftSegmented* picker() const { return picker_; }
    const std::vector<ThemeSwatch*>& swatches() const { return swatches_; }
    ThemeSwatch* swatch(const QString& themeID) const;
    // The footer: shown only for a theme with one scheme.
    QLabel* footer() const { return footer_; }
    // "Nord is a dark-only theme.", or empty for a theme with both schemes.
    static QString footerText(const VantrellTheme& theme);

public slots:
    void refresh();

private:
    void build();
    VantrellThemeStore& store_;
    SoftSegmented* picker_ = nullptr;
    QLabel* footer_ = nullptr;
    std::vector<ThemeSwatch*> swatches_;
};

}  // namespace vantrell
