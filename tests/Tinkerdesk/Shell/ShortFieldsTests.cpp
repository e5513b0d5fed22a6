// The one-line fields that hold a short value, on the screens that have
// them: a document pasted by mistake stops at a short field's length, so
// that the field never lays out the 32,767 characters Qt would keep.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"

using namespace tinkerdesk;

TEST(ShortFields, APastedDocumentStopsAtAShortFieldsLength) {
    const struct {
        Tool tool;
        const char* field;  // its accessible name
    } cases[] = {
        {Tool::uuid, "ID to decode"},
        {Tool::color, "Colour input"},
        {Tool::cron, "Cron expression"},
        {Tool::permissions, "Mode: octal, symbolic or chmod expression"},
        {Tool::password, "Symbols"},
        {Tool::colorShades, "Base colour"},
        {Tool::appIcon, "App name"},
        {Tool::totp, "Issuer"},
        {Tool::keyPair, "Comment"},
        {Tool::httpStatus, "Search"},
        {Tool::asciiTable, "Filter ASCII table"},
    };
    const QString document(1'000'000, QLatin1Char('7'));
    for (const auto& c : cases) {
        tinkerdesk::testing::ModelEnvironment environment;
        auto model = environment.makeOwnedModel();
        ToolScreenContext context;
        context.states = model.get();
        std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(c.tool, context));
        screen->resize(1100, 720);
        screen->show();
        ASSERT_TRUE(waitUntilShown(screen.get())) << c.field;
        // Parts of some screens are built after their first frame.
        const auto find = [&]() -> QLineEdit* {
            for (QLineEdit* candidate : screen->findChildren<QLineEdit*>())
                if (candidate->accessibleName() == QLatin1String(c.field)) return candidate;
            return nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return find() != nullptr; }, 5000)) << c.field;
        QLineEdit* field = find();
        QGuiApplication::clipboard()->setText(document);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text().size(), shortFieldLength) << c.field;
    }
    QGuiApplication::clipboard()->clear();
}
