/*
 * Sets up the shared zone search popup for the converter: it supplies the matches, the text for an
 * empty result and a footer hint, and passes the query and the chosen zone on to its owner through
 * callbacks.
 */
#include "Tinkerdesk/MiscPack/MiscZonePicker.h"

#include <QLabel>
#include <QLineEdit>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

// The list of existing zones is moved into the match function and stays fixed for the popup's
// life, which is enough since one opening adds at most one zone. Either callback may be empty and
// is then skipped.
MiscZonePicker::MiscZonePicker(const QString& search, MiscZoneList existing,
                               std::function<void(const QString&)> searchChanged,
                               std::function<void(const std::string&)> add, QWidget* parent)
    : ZoneSearchPopup(
          ZoneSearchPopupSetup{
              .placeholder = MiscPackText::zonePickerPlaceholder,
              .accessibleLabel = MiscPackText::zonePickerAccessibleLabel,
              .matches = [existing = std::move(existing)](const QString& query) {
                  return MiscPackText::zonePickerMatches(query, existing);
              },
              .escapeClearsFirst = true,
              .rowAccessibleText = {},
              .size = QSize(width, height),
              .initialText = search,
          },
          // One opening adds one zone: the popup closes after each add.
          [this, add = std::move(add)](const QString& identifier) {
              if (add) add(identifier.toStdString());
              close();
          },
          parent) {
    // Starts from the field's text, as a reopened popup can begin with a query.
    empty_ = new EmptyHint(MiscPackText::zonePickerEmptyText(field()->text()), QStringLiteral("globe"));
    empty_->setFixedHeight(200);
    setEmptyPlace(empty_);
    hint_ = new QLabel(MiscPackText::zonePickerHint);
    vantrell::VantrellType::apply(hint_, vantrell::VantrellType::Style::footnote);
    HintForeground::apply(hint_);
    addFooter(hint_);
    // Each edit updates the empty text first, then tells the owner.
    connect(this, &ZoneSearchPopup::searched, this, [this, searchChanged = std::move(searchChanged)](const QString& query) {
        empty_->setText(MiscPackText::zonePickerEmptyText(query));
        if (searchChanged) searchChanged(query);
    });
}

}  // namespace tinkerdesk

#include "moc_MiscZonePicker.cpp"
