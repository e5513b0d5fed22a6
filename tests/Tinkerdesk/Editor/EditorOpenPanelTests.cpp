// The one-file open panels as the user meets them: the editor's own, the
// property-list converter's and the hash screen's standard panels, each
// built by the shared open panel. Every one chooses one existing file, is
// window-modal on its window (free-standing without one), carries its
// title, accept label and filters, hands over a chosen path once and
// nothing when cancelled or when its receiver has gone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Tinkerdesk/DataPack/DataPackPlistFiles.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Hash/HashPanes.h"
#include "Tinkerdesk/Hash/HashState.h"

namespace tinkerdesk {
namespace {

// The panel opened last, if one is showing.
QFileDialog* shownPanel() {
    QFileDialog* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) shown = dialog;
    return shown;
}

// Closes the panel and lets it delete itself.
void dismiss(QFileDialog* dialog) {
    QPointer<QFileDialog> gone(dialog);
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()) << "the panel deletes itself when closed";
}

TEST(OpenPanels, EachChoosesOneFileModalOnItsWindowAndHandsOverTheChoiceOnce) {
    QWidget window;
    window.resize(400, 300);
    auto* inner = new QWidget(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    HashState hash;

    struct Panel {
        const char* name;
        // Opens the panel; the chosen path goes to `chosen`.
        std::function<void(std::optional<QString>& chosen)> open;
        QWidget* parent;
        QString title;        // empty: the dialog's own
        QString acceptLabel;  // empty: the dialog's own
        QStringList filters;  // empty: the dialog's own
    };
    const QStringList plistFilters{QStringLiteral("Property Lists (*.plist)"), QStringLiteral("XML Files (*.xml)"),
                                   QStringLiteral("All Files (*)")};
    const Panel panels[] = {
        {"editor", [&](std::optional<QString>& chosen) {
             EditorFileCommands::panels().chooseFile(inner, [&chosen](const QString& path) { chosen = path; });
         },
         &window, QString(), QString(), {}},
        {"editor without a window", [](std::optional<QString>& chosen) {
             EditorFileCommands::panels().chooseFile(nullptr, [&chosen](const QString& path) { chosen = path; });
         },
         nullptr, QString(), QString(), {}},
        {"plist", [&](std::optional<QString>& chosen) {
             DataPackPlistFiles::dialogs().chooseOpen(&window, [&chosen](const QString& path) { chosen = path; });
         },
         &window, QString(), QString(), plistFilters},
        {"hash", [&](std::optional<QString>& chosen) {
             HashFilePane::chooseFile(hash, inner);
             (void)chosen;
         },
         &window, QStringLiteral("Choose a file to hash"), QStringLiteral("Hash"), {}},
        {"screen panel with its own label",
         [&](std::optional<QString>& chosen) {
             EditorFileCommands::openOneFile(&window, QStringLiteral("Open Image"), {QStringLiteral("Images (*.png)")},
                                             nullptr, [&chosen](const QString& path) { chosen = path; },
                                             QStringLiteral("Decode"));
         },
         &window, QStringLiteral("Open Image"), QStringLiteral("Decode"), {QStringLiteral("Images (*.png)")}},
    };
    const QString path = QStringLiteral("/nonexistent/chosen.file");
    for (const Panel& panel : panels) {
        const std::string name = panel.name;
        std::optional<QString> chosen;
        panel.open(chosen);
        QFileDialog* dialog = shownPanel();
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_EQ(dialog->parentWidget(), panel.parent) << name;
        EXPECT_EQ(dialog->windowModality(), panel.parent ? Qt::WindowModal : Qt::NonModal) << name;
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile) << name;
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen) << name;
        EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose)) << name;
        if (!panel.title.isEmpty()) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), panel.title.toStdString()) << name;
        }
        if (!panel.acceptLabel.isEmpty()) {
            EXPECT_EQ(dialog->labelText(QFileDialog::Accept).toStdString(), panel.acceptLabel.toStdString()) << name;
        }
        if (!panel.filters.isEmpty()) {
            EXPECT_EQ(dialog->nameFilters(), panel.filters) << name;
        }
        // An empty answer is no choice.
        emit dialog->fileSelected(QString());
        EXPECT_FALSE(chosen.has_value()) << name;
        emit dialog->fileSelected(path);
        if (QString(panel.name) == QStringLiteral("hash")) EXPECT_EQ(hash.file().url(), QUrl::fromLocalFile(path));
        else EXPECT_EQ(chosen, path) << name;
        dismiss(dialog);
    }
}

TEST(OpenPanels, NothingIsHandedToAReceiverThatHasGone) {
    QWidget window;
    window.show();
    for (const bool cancelled : {false, true}) {
        auto receiver = std::make_unique<QObject>();
        int opened = 0;
        QFileDialog* dialog =
            EditorFileCommands::openOneFile(&window, QString(), {}, receiver.get(), [&opened](const QString&) { ++opened; });
        ASSERT_EQ(dialog, shownPanel());
        if (cancelled) {
            dismiss(dialog);
            EXPECT_EQ(opened, 0);
            continue;
        }
        receiver.reset();
        emit dialog->fileSelected(QStringLiteral("/nonexistent/late.file"));
        EXPECT_EQ(opened, 0);
        dismiss(dialog);
    }
}

}  // namespace
}  // namespace tinkerdesk
