/*
 * Pairs a text label with a combo box and reports the user's choice as an index into the keyword
 * list. Choices made in code go through setIndex(), which stays silent, so a model can be shown
 * without echoing back as an edit.
 */
#include "Tinkerdesk/WebPack/WebKeywordPicker.h"

#include <QEvent>
#include <QHBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

WebKeywordPicker::WebKeywordPicker(const QString& title, const QStringList& keywords, QWidget* parent)
    : QWidget(parent), title_(title), label_(new QLabel(title, this)), combo_(new QComboBox(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    label_->setTextFormat(Qt::PlainText);
    label_->setFixedWidth(96);
    label_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    row->addWidget(label_);
    const QFont small = vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall);
    // Its pop-up list is made when it is first opened; until the picker
    // shows, its width is its items'.
    PackScreenParts::followItemWidths(combo_, small);
    for (int i = 0; i < keywords.size(); ++i) {
        combo_->addItem(keywords[i]);
        // The font is set on each item as well, so the entries of the opened list use it too.
        combo_->setItemData(i, small, Qt::FontRole);
    }
    combo_->setAccessibleName(title);
    row->addWidget(combo_);
    row->addStretch(1);
    label_->setBuddy(combo_);
    // activated comes only from the user, also when the current item is picked again.
    connect(combo_, &QComboBox::activated, this, &WebKeywordPicker::chosen);
    restyle();
}

void WebKeywordPicker::setIndex(int index) {
    if (combo_->currentIndex() == index) return;
    // Also keeps currentIndexChanged from reaching outside listeners on combo().
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(index);
}

void WebKeywordPicker::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The label's colour is set explicitly, so it has to be worked out again for a new theme.
    if (ChromeStyle::isRestyle(event)) restyle();
}

void WebKeywordPicker::restyle() {
    ChromeStyle::setTextColor(label_, ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
}

}  // namespace tinkerdesk

#include "moc_WebKeywordPicker.cpp"
