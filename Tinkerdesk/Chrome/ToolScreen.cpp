#include "Tinkerdesk/Chrome/ToolScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

QScrollArea* makeVerticalScroll() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

void pasteClipboard(const TextBinding& binding) {
    if (auto text = Pasteboard::readString()) binding.set(*text);
}

ToolScreen::ToolScreen(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(padding, padding, padding, padding);
    layout_->setSpacing(spacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ToolScreen::addContent(QWidget* view, int stretch) { layout_->addWidget(view, stretch); }

EditorBox::EditorBox(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    layout->addWidget(content);
    content->setAutoFillBackground(false);
}

void EditorBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(outer, cornerRadius - 0.5, cornerRadius - 0.5);
    painter.fillPath(path, ChromeStyle::textBackground(this));
    painter.setPen(QPen(ChromeStyle::hairline(this), 1));
    painter.drawPath(path);
}

ErrorBadge::ErrorBadge(QWidget* parent) : QWidget(parent), icon_(new QLabel(this)), label_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    // 8 across and 2 down inside the capsule, and 8 around it, so the badge
    // sits 8 in from the corner it is placed in.
    row->setContentsMargins(8 + 8, 8 + 2, 8 + 8, 8 + 2);
    row->setSpacing(4);
    row->addWidget(icon_);
    row->addWidget(label_);
    vantrell::VantrellType::apply(label_, vantrell::VantrellType::spec(vantrell::VantrellType::Style::subheadline)
                                              .withWeight(vantrell::VantrellFontWeight::medium)
                                              .tabular(true));
    QPalette white = label_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label_->setPalette(white);
    const int side = label_->fontMetrics().ascent();
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), side,
                                                       Qt::white, vantrell::VantrellSymbols::Weight::regular,
                                                       devicePixelRatioF()));
    icon_->setFixedSize(side, side);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    LayoutIntent::markPaintedBackground(this, fill());
}

QColor ErrorBadge::fill() const {
    // Dark enough under its white text for 4.5:1 (the system red is near 3:1).
    return ReadableColor::against(ChromeStyle::systemRed(vantrell::VantrellEnvironment::isDark(this)), Qt::white);
}

void ErrorBadge::setError(const SourceError& error) {
    label_->setText(QStringLiteral("Ln %1:%2").arg(error.line).arg(error.column));
    const QString message = QString::fromStdString(error.message);
    setToolTip(message);
    setAccessibleName(QStringLiteral("Error at line %1, column %2: %3").arg(error.line).arg(error.column).arg(message));
    adjustSize();
}

QString ErrorBadge::text() const { return label_->text(); }

QSize ErrorBadge::sizeHint() const { return layout()->sizeHint(); }

void ErrorBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(8, 8, -8, -8);
    const QColor fill = this->fill();
    LayoutIntent::markPaintedBackground(this, fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
}

}  // namespace tinkerdesk
