/*
 * Shows one of two pages according to the mode held by the shared reader state; the container
 * itself remembers just the mode last shown. A tab click goes through the binding to setMode, a
 * change made elsewhere arrives by the reader's changed(), and both end in showMode, which builds
 * the page if needed, raises it and refreshes the tabs. Comparing with shown_ keeps modeChanged()
 * to one per switch.
 */
#include "Tinkerdesk/QR/QRToolContainer.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/QR/QRCodeToolView.h"
#include "Tinkerdesk/QR/QRReaderState.h"
#include "Tinkerdesk/QR/QRReaderView.h"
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

QRToolContainer::QRToolContainer(QRState& state, AppModel* model, QWidget* parent)
    : QWidget(parent), state_(state), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget;
    layout->addWidget(pages_);
    // A paste elsewhere (a detected picture of a code) turns to the reader.
    connect(&QRReaderState::shared(), &QRReaderState::changed, this, [this] {
        // A changed() that leaves the mode as shown ends here, without a second modeChanged().
        if (mode() == shown_) return;
        showMode();
        emit modeChanged();
    });
    // Builds the first page for whatever mode the reader is in; shown_'s initial value is
    // overwritten and no signal goes out.
    showMode();
}

QRToolContainer::~QRToolContainer() = default;

QRMode QRToolContainer::mode() const {
    return QRReaderState::shared().mode() == QRReaderState::Mode::read ? QRMode::read : QRMode::generate;
}

void QRToolContainer::setMode(QRMode mode) {
    if (mode == this->mode()) return;
    QRReaderState::shared().setMode(mode == QRMode::read ? QRReaderState::Mode::read : QRReaderState::Mode::generate);
    // When changed() is delivered inside the call above, the connected handler has already shown
    // the page and announced it, so going on would emit modeChanged() twice.
    if (shown_ == mode) return;
    showMode();
    emit modeChanged();
}

QRModeTabs* QRToolContainer::makeModeTabs() {
    auto* tabs = new QRModeTabs(ModeBinding<QRMode>{[this] { return mode(); }, [this](const QRMode& m) { setMode(m); }});
    tabs_.push_back(tabs);
    return tabs;
}

QRCodeToolView* QRToolContainer::makeGeneratorPage() { return new QRCodeToolView(state_, makeModeTabs()); }

QRReaderView* QRToolContainer::makeReaderPage() {
    auto* reader = new QRReaderView(QRReaderState::shared());
    reader->setModeTabs(makeModeTabs());
    if (model_) reader->setModel(model_);
    return reader;
}

void QRToolContainer::showMode() {
    shown_ = mode();
    if (shown_ == QRMode::read && !reader_) {
        reader_ = makeReaderPage();
        pages_->addWidget(reader_);
    }
    if (shown_ == QRMode::generate && !generator_) {
        generator_ = makeGeneratorPage();
        pages_->addWidget(generator_);
    }
    pages_->setCurrentWidget(shown_ == QRMode::read ? static_cast<QWidget*>(reader_) : static_cast<QWidget*>(generator_));
    // Each page has its own tabs, so those on the hidden page are refreshed too and are right when
    // it comes back.
    for (QRModeTabs* tabs : tabs_) tabs->refresh();
}

}  // namespace tinkerdesk

#include "moc_QRToolContainer.cpp"
