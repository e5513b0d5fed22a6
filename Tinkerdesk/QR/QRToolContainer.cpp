#include "Tinkerdesk/QR/QRToolContainer.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/QR/QRCodeToolView.h"
#include "Tinkerdesk/QR/QRState.h"
#include "Tinkerdesk/QR/QRText.h"

namespace tinkerdesk {

QString rawValue(QRMode mode) { return mode == QRMode::read ? QRText::readTitle : QRText::generateTitle; }

QRModeTabs::QRModeTabs(ModeBinding<QRMode> mode, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    std::vector<std::pair<QRMode, QString>> options;
    for (const QRMode option : allQRModes) options.emplace_back(option, rawValue(option));
    tabs_ = new ModeTabs(std::move(options), std::move(mode));
    tabs_->setAccessibleName(QRText::modeAccessibleLabel);
    layout->addWidget(tabs_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QRModeTabs::refresh() { tabs_->refresh(); }

QRToolContainer::QRToolContainer(QRState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget;
    layout->addWidget(pages_);
    showMode();
}

QRToolContainer::~QRToolContainer() = default;

QRMode QRToolContainer::mode() const { return mode_; }

void QRToolContainer::setMode(QRMode mode) {
    const QRMode before = mode_;
    if (before == mode) return;
    mode_ = mode;
    showMode();
    if (mode_ != before) emit modeChanged();
}

QRModeTabs* QRToolContainer::makeModeTabs() {
    auto* tabs = new QRModeTabs(ModeBinding<QRMode>{[this] { return mode(); }, [this](const QRMode& m) { setMode(m); }});
    tabs_.push_back(tabs);
    return tabs;
}

QRCodeToolView* QRToolContainer::makeGeneratorPage() { return new QRCodeToolView(state_, makeModeTabs()); }

QWidget* QRToolContainer::makeReaderPage() { return nullptr; }

void QRToolContainer::showMode() {
    if (mode_ == QRMode::read && !reader_) {
        reader_ = makeReaderPage();
        if (reader_) pages_->addWidget(reader_);
    }
    if (mode_ == QRMode::read && !reader_) mode_ = QRMode::generate;
    if (mode_ == QRMode::generate && !generator_) {
        generator_ = makeGeneratorPage();
        pages_->addWidget(generator_);
    }
    pages_->setCurrentWidget(mode_ == QRMode::read ? reader_ : static_cast<QWidget*>(generator_));
    for (QRModeTabs* tabs : tabs_) tabs->refresh();
}

}  // namespace tinkerdesk
