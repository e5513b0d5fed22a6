/*
 * Builds sample widgets that show the kit's components with fixed text, and lists each under a
 * name with a size. The list holds the builder functions themselves, so no widget is made until
 * one of them is called. Each call makes a fresh root without a parent, which the caller then
 * owns.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellSnapshotCatalog.h"

namespace vantrell {

namespace {

QWidget* buttonsView() {
    auto* root = new QWidget;
    auto* layout = new QHBoxLayout(root);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(new VantrellButton(VantrellButton::Kind::prominent, QStringLiteral("Continue")));
    layout->addWidget(new VantrellButton(VantrellButton::Kind::quiet, QStringLiteral("Cancel")));
    auto* disabled = new VantrellButton(VantrellButton::Kind::prominent, QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    // This pill sets the image and the tint while the next leaves both at their defaults, so the
    // row shows the two looks.
    layout->addWidget(new VantrellPill(QStringLiteral("New"), QStringLiteral("sparkles"), true));
    layout->addWidget(new VantrellPill(QStringLiteral("Beta")));
    layout->addWidget(new VantrellPulseDot(QColor(0x22, 0xC5, 0x5E), 6));
    layout->addStretch(1);
    return root;
}

QWidget* cardView() {
    auto* root = new QWidget;
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(new VantrellSectionHeader(QStringLiteral("Recent tools"), new QLabel(QStringLiteral("3"))));
    auto* content = new QLabel(QStringLiteral("A card lifts a little when the pointer rests on it."));
    // Unwrapped, the sentence would ask for its full length on one line; of the 420 px listed for
    // this view, the margins leave 372.
    content->setWordWrap(true);
    layout->addWidget(new VantrellCard(true, 16, content));
    // Takes the spare height that the header and card would otherwise share.
    layout->addStretch(1);
    return root;
}

QWidget* emptyStateView() {
    auto* actions = new VantrellButton(VantrellButton::Kind::prominent, QStringLiteral("Load Sample"));
    return new VantrellEmptyState(QStringLiteral("doc.text"), QStringLiteral("Nothing to show yet"),
                                  QStringLiteral("Paste some text or drop a file, and the result appears here as you type."),
                                  actions);
}

}  // namespace

std::vector<VantrellSnapshotView> componentSnapshotViews() {
    return {
        {QStringLiteral("components-buttons"), QSize(560, 90), buttonsView},
        {QStringLiteral("components-card"), QSize(420, 180), cardView},
        {QStringLiteral("components-empty-state"), QSize(480, 340), emptyStateView},
    };
}

}  // namespace vantrell
