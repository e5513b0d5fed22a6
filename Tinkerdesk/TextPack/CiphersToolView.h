#pragma once
// The ciphers screen: ROT13, ROT47, Caesar, Atbash and Vigenère over the
// whole input, and for Caesar a table of a sample decoded with every shift,
// from which one click picks the shift.

#include <QFrame>

#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

class QAbstractButton;
class QVBoxLayout;

namespace tinkerdesk {

class ModeTabs;
class TextPackField;
class TextPackNumberField;

class CiphersToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit CiphersToolView(PackToolState& io, QWidget* parent = nullptr);
    CiphersToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    const TextPackOutcome& result() const { return result_; }
    CipherOptions options() const { return CiphersSettings::read(defaults()).options; }
    void swap();
    void toggleShifts();
    // A row of the every-shift table was chosen.
    void chooseShift(std::int64_t shift);

    ModeTabs* kindTabs() const { return kind_; }
    ModeTabs* directionTabs() const { return direction_; }
    TextPackNumberField* shiftField() const { return shift_; }
    TextPackField* keyField() const { return key_; }
    ChromeButton* allShiftsButton() const { return allShifts_; }
    ChromeButton* swapButton() const { return swap_; }
    QFrame* shiftsPopover() const { return popover_; }
    // The buttons of the table while it is open.
    QList<QAbstractButton*> shiftButtons() const;

public slots:
    void refresh() override;

private:
    void fillShifts();

    TextPackOutcome result_;
    ModeTabs* kind_;
    ModeTabs* direction_;
    TextPackNumberField* shift_;
    TextPackField* key_;
    ChromeButton* allShifts_;
    ChromeButton* swap_;
    QFrame* popover_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
};

}  // namespace tinkerdesk
