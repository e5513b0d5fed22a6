/*
 * Lays out a fixed-width card whose field, result lines and error all follow one umask text held
 * elsewhere. Typing goes out through setUmask_, and refresh() reads the text back through umask_
 * and redraws from it. The panel keeps no umask apart from what its field shows, so its owner has
 * to call refresh() whenever that text changes.
 */
#include "Tinkerdesk/Permissions/UmaskPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Permissions/PermissionsText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = PermissionsText;
namespace Type = vantrell::VantrellType;

}  // namespace

UmaskPanel::UmaskPanel(std::function<QString()> umask, std::function<void(const QString&)> setUmask, QWidget* parent)
    : QWidget(parent), umask_(std::move(umask)), setUmask_(std::move(setUmask)) {
    setFixedWidth(width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ResultCard;
    card->contentLayout()->setContentsMargins(inset, inset, inset, inset);
    card->contentLayout()->setSpacing(spacing);
    outer->addWidget(card);

    header_ = new PaneHeader(Text::umaskTitle);
    card->addWidget(header_);

    field_ = new QLineEdit;
    Type::apply(field_, Type::Style::mono);
    field_->setPlaceholderText(Text::umaskPlaceholder);
    field_->setAccessibleName(Text::umaskAccessibleLabel);
    // textEdited fires for the user's edits but not for setText(), so refresh() can fill the field
    // without calling setUmask_.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (setUmask_) setUmask_(text);
    });
    card->addWidget(field_);

    lines_ = new QWidget;
    auto* lines = new QVBoxLayout(lines_);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(lineSpacing);
    files_ = new QLabel;
    directories_ = new QLabel;
    for (QLabel* line : {files_, directories_}) {
        line->setTextFormat(Qt::PlainText);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Type::apply(line, Type::Style::monoSmall);
        lines->addWidget(line);
    }
    card->addWidget(lines_);
    error_ = new ErrorLabel(Text::umaskError);
    card->addWidget(error_);
    refresh();
}

void UmaskPanel::refresh() {
    const QString umask = umask_ ? umask_() : QString();
    // Skipped for an equal text, because setText() would move the cursor while the user is typing.
    if (field_->text() != umask) field_->setText(umask);
    const std::optional<Text::UmaskLines> lines = Text::umaskLines(umask);
    // For a text that is no umask the labels keep their old modes, but the widget holding them is
    // hidden below and the error shows instead.
    if (lines) {
        files_->setText(lines->files);
        directories_->setText(lines->directories);
    }
    lines_->setVisible(lines.has_value());
    error_->setVisible(!lines);
}

}  // namespace tinkerdesk

#include "moc_UmaskPanel.cpp"
