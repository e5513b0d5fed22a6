#pragma once
// The quick panel's card: a header with the transform picker and the
// recipes menu, the detections, the type-ahead row, the clipboard preview,
// the outcome (a result or a message) and the footer's buttons. Built once
// over a state and updated in place whenever the state changes.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGraphicsOpacityEffect;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace vantrell {
class SoftCapsuleButton;
class SoftShadowCache;
}

namespace tinkerdesk {

class DetectionPill;
class ErrorLabel;
class KeyHint;
class QuickPanelState;

class QuickPanelView : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 620;
    static constexpr int outerMargin = 28;
    static constexpr int maxOutputHeight = 220;

    explicit QuickPanelView(QuickPanelState& state, QWidget* parent = nullptr);
    ~QuickPanelView() override;

    QuickPanelState& state() const { return state_; }

    // The parts, for the window and the tests.
    QLabel* titleLabel() const { return title_; }
    // The recipe symbol before the title and the type-ahead's pick, shown
    // while they name a recipe.
    QLabel* titleMark() const { return titleMark_; }
    QLabel* typeAheadMark() const { return picksMark_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    QLabel* iconLabel() const { return icon_; }
    const QString& iconSymbol() const { return iconSymbol_; }
    QComboBox* picker() const { return picker_; }
    QToolButton* recipesButton() const { return recipesButton_; }
    QWidget* detectionsRow() const { return detectionsRow_; }
    DetectionPill* detectionPill() const { return pill_; }
    const std::vector<QAbstractButton*>& detectionButtons() const { return detectionButtons_; }
    QWidget* typeAheadRow() const { return typeAheadRow_; }
    QLabel* typeAheadText() const { return typed_; }
    QLabel* typeAheadChoice() const { return picks_; }
    QLabel* previewLabel() const { return preview_; }
    QWidget* resultView() const { return result_; }
    ErrorLabel* errorLabel() const { return error_; }
    QWidget* outputBox() const { return outputBox_; }
    QPlainTextEdit* outputText() const;
    // The text the output box shows, as the user would select and copy it.
    QString outputShownText() const;
    QLabel* moreLabel() const { return more_; }
    QAbstractButton* showConcealedButton() const { return showConcealed_; }
    QWidget* detailsGrid() const { return details_; }
    QWidget* messageBlock() const { return message_; }
    QLabel* messageTitle() const { return messageTitle_; }
    QLabel* messageText() const { return messageText_; }
    vantrell::SoftCapsuleButton* closeButton() const { return close_; }
    vantrell::SoftCapsuleButton* openButton() const { return open_; }
    vantrell::SoftCapsuleButton* copyButton() const { return copy_; }
    // The result's opacity: 1 while it belongs to the choice, 0.5 while a
    // newer choice is being evaluated.
    qreal resultOpacity() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildHeader(QWidget* card);
    void buildDetections(QWidget* card);
    void buildTypeAhead(QWidget* card);
    void buildOutcome(QWidget* card);
    void buildFooter(QWidget* card);
    void refresh();
    void refreshResult();
    void restyle();
    void setDetailRows(std::size_t count);

    QuickPanelState& state_;
    std::unique_ptr<vantrell::SoftShadowCache> shadow_;
    QWidget* card_ = nullptr;
    QString iconSymbol_;
    QLabel* icon_ = nullptr;
    QLabel* titleMark_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QComboBox* picker_ = nullptr;
    QToolButton* recipesButton_ = nullptr;
    QWidget* detectionsRow_ = nullptr;
    DetectionPill* pill_ = nullptr;
    std::vector<QAbstractButton*> detectionButtons_;
    QWidget* typeAheadRow_ = nullptr;
    QLabel* chevron_ = nullptr;
    QLabel* typed_ = nullptr;
    QLabel* arrow_ = nullptr;
    QLabel* picksMark_ = nullptr;
    QLabel* picks_ = nullptr;
    QLabel* preview_ = nullptr;
    QWidget* result_ = nullptr;
    QGraphicsOpacityEffect* resultOpacity_ = nullptr;
    ErrorLabel* error_ = nullptr;
    QWidget* outputBox_ = nullptr;
    class OutputText* output_ = nullptr;
    QLabel* more_ = nullptr;
    QAbstractButton* showConcealed_ = nullptr;
    QWidget* details_ = nullptr;
    QGridLayout* detailsLayout_ = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> detailRows_;
    QWidget* message_ = nullptr;
    QLabel* messageTitle_ = nullptr;
    QLabel* messageText_ = nullptr;
    vantrell::SoftCapsuleButton* close_ = nullptr;
    vantrell::SoftCapsuleButton* open_ = nullptr;
    vantrell::SoftCapsuleButton* copy_ = nullptr;
    // What the output box shows now, so an unchanged result is not laid out again.
    std::uint64_t shownSerial_ = ~std::uint64_t{0};
    bool shownConcealed_ = false;
};

}  // namespace tinkerdesk
