#pragma once
// The explanatory texts of the settings tabs: callout type in the theme's
// secondary text colour, following light and dark.

#include <QLabel>

namespace tinkerdesk {

class SettingsExplanation final : public QLabel {
    Q_OBJECT

public:
    explicit SettingsExplanation(const QString& text, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolour();
    bool recolouring_ = false;
};

}  // namespace tinkerdesk
