#pragma once
// The QR tool: its two halves, the reader and the generator, as pages of one
// stack, switched by the "Read" and "Generate" tabs each page shows first in
// its tool bar. The page not shown is built the first time it is asked for.
// The mode is the process-wide reader's, so every window and a detected
// picture of a code (which opens the reader) agree on it.

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/ModeTabs.h"

class QStackedWidget;

namespace tinkerdesk {

class AppModel;
class QRCodeToolView;
class QRReaderView;
class QRState;

// The tool's two halves, in the tabs' order.
enum class QRMode { read, generate };
inline constexpr std::array<QRMode, 2> allQRModes{QRMode::read, QRMode::generate};
QString rawValue(QRMode mode);  // "Read", "Generate": the tabs' titles

// The segmented tabs over the tool's mode, named "QR mode".
class QRModeTabs final : public QWidget {
    Q_OBJECT

public:
    explicit QRModeTabs(ModeBinding<QRMode> mode, QWidget* parent = nullptr);

    ModeTabs* tabs() const { return tabs_; }

public slots:
    void refresh();

private:
    ModeTabs* tabs_;
};

class QRToolContainer final : public QWidget {
    Q_OBJECT

public:
    // model: where the reader's "Open in …" opens tools (the application's when none).
    explicit QRToolContainer(QRState& state, AppModel* model = nullptr, QWidget* parent = nullptr);
    ~QRToolContainer() override;

    QRMode mode() const;
    void setMode(QRMode mode);

    QStackedWidget* pages() const { return pages_; }
    // The pages, once built.
    QRCodeToolView* generator() const { return generator_; }
    QRReaderView* reader() const { return reader_; }

signals:
    void modeChanged();

private:
    void showMode();
    QRModeTabs* makeModeTabs();
    QRCodeToolView* makeGeneratorPage();
    QRReaderView* makeReaderPage();

    QRState& state_;
    AppModel* model_;
    QRMode shown_ = QRMode::generate;
    QStackedWidget* pages_;
    QRCodeToolView* generator_ = nullptr;
    QRReaderView* reader_ = nullptr;
    std::vector<QRModeTabs*> tabs_;
};

}  // namespace tinkerdesk
