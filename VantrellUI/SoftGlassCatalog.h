#pragma once
// The SoftGlass elements side by side on one scrolling page, each under a
// caption that names what it shows: a glass panel with an input dock, the
// capsule and icon buttons, the segmented control, a glass bar, hover and
// appear cards, and the appear transition. The elements are live.

#include <QString>
#include <QWidget>

#include <vector>

#include "VantrellUI/VantrellSnapshotCatalog.h"

class QAbstractButton;
class QScrollArea;

namespace vantrell {

class SoftCapsuleButton;
class SoftDockTextField;
class SoftGlassCard;
class SoftGlassPanel;
class SoftSegmented;

class SoftGlassCatalog final : public QWidget {
    Q_OBJECT

public:
    explicit SoftGlassCatalog(QWidget* parent = nullptr);

    const QString& segment() const { return segment_; }
    const QString& note() const { return note_; }
    bool showsCard() const { return showsCard_; }

    // The page background: sRGB grey 0.11 in dark, 0.965 in light.
    static QColor pageBackground(bool dark);

    SoftSegmented* segmented() const { return segmented_; }
    SoftDockTextField* noteField() const { return noteField_; }
    SoftCapsuleButton* disabledButton() const { return disabled_; }
    SoftCapsuleButton* toggleButton() const { return toggle_; }
    SoftGlassPanel* transitionPanel() const { return transitionPanel_; }
    const std::vector<SoftGlassCard*>& cards() const { return cards_; }
    QWidget* statusDot() const { return statusDot_; }
    QScrollArea* scrollArea() const { return scroll_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void toggleCard();

    QString segment_ = QStringLiteral("Day");
    QString note_;
    bool showsCard_ = true;

    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;
    SoftSegmented* segmented_ = nullptr;
    SoftDockTextField* noteField_ = nullptr;
    SoftCapsuleButton* disabled_ = nullptr;
    SoftCapsuleButton* toggle_ = nullptr;
    SoftGlassPanel* transitionPanel_ = nullptr;
    std::vector<SoftGlassCard*> cards_;
    QWidget* statusDot_ = nullptr;
};

// The SoftGlass catalogue, the segmented control and the appearance
// settings, as a snapshot driver renders them.
std::vector<VantrellSnapshotView> softGlassSnapshotViews();

}  // namespace vantrell
