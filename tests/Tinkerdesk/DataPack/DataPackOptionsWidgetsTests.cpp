// The converter's option widgets over a model: the options menu built again
// when it opens and writing the model when an item is chosen, its label
// following the model, the inline bar's controls per direction, the root
// field writing on every keystroke, and snapshots of both in a small bar.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/DataPack/DataPackInlineOptions.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/DataPack/DataPackOptionsMenu.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace tinkerdesk {
namespace {

// Emits the signal Qt sends just before a menu pops up, so the menu is rebuilt without a window
// appearing on screen. Actions taken from an earlier call belong to the earlier build, so callers
// look their items up again after each opening.
QMenu* open(DataPackOptionsMenu& button) {
    emit button.menu()->aboutToShow();
    return button.menu();
}

// Matches the exact visible text, takes the first hit and returns null when there is none, which
// the tests also use to prove an item is absent. It does not descend into submenus; for those,
// pass the submenu itself.
QAction* item(QMenu* menu, const QString& title) {
    for (QAction* action : menu->actions())
        if (action->text() == title) return action;
    return nullptr;
}

// Numbering starts at 1 while positions start at 0, so the column at index 1 is named col2. A
// count of 0 gives an empty list.
std::vector<std::string> columnNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("col" + std::to_string(i + 1));
    return names;
}

// A successful-looking conversion in which only the column names matter to these tests; the text
// and the summary are fixed filler.
DataConversion tableResult(std::vector<std::string> columns) {
    DataConversion result("| a |", std::nullopt, std::string("1 row"), std::nullopt);
    result.columns = std::move(columns);
    return result;
}

TEST(DataPackOptionsMenu, OpeningRebuildsTheMenuAndChoicesWriteTheModel) {
    DataPackModel model;
    DataPackOptionsMenu button(Tool::markdownTable, model);
    EXPECT_EQ(button.text(), QStringLiteral("Options"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Options"));
    EXPECT_EQ(button.leadingSymbol(), QStringLiteral("slider.horizontal.3"));
    EXPECT_EQ(button.toolTip().endsWith(QStringLiteral(" options")), true);

    QMenu* menu = open(button);
    QAction* pad = item(menu, QStringLiteral("Pad Columns"));
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isCheckable());
    EXPECT_TRUE(pad->isChecked());
    // Nothing differs from the defaults yet, so there is nothing to restore and the item is left
    // out rather than disabled.
    EXPECT_EQ(item(menu, QStringLiteral("Restore Defaults")), nullptr);
    // Triggering a checkable action flips it first, so the checked item becomes unchecked and
    // false is written. That is one departure from the defaults, hence the (1) in the label.
    pad->trigger();
    EXPECT_FALSE(model.settings().markdownTable.pretty);
    EXPECT_EQ(button.text(), QStringLiteral("Options (1)"));

    menu = open(button);
    EXPECT_FALSE(item(menu, QStringLiteral("Pad Columns"))->isChecked());
    QAction* restore = item(menu, QStringLiteral("Restore Defaults"));
    ASSERT_NE(restore, nullptr);
    restore->trigger();
    EXPECT_EQ(model.settings(), DataPackSettings());
    EXPECT_EQ(button.text(), QStringLiteral("Options"));

    // The next opening follows the direction and the source picked elsewhere.
    DataPackSettings settings;
    // JSON is the default target, so this is a real change to the settings, yet the label checked
    // at the end must stay without a number because the target is chosen in the inline bar.
    settings.markdownTable.target = MarkdownTableTarget::csv;
    model.setSettings(settings);
    model.setDirection(DataDirection::reverse);
    menu = open(button);
    QAction* infer = item(menu, QStringLiteral("Infer Numbers and Booleans"));
    ASSERT_NE(infer, nullptr);
    // With CSV as the target the item is still listed but cannot be chosen, so it must be found
    // first and then tested for being disabled.
    EXPECT_FALSE(infer->isEnabled());
    EXPECT_EQ(item(menu, QStringLiteral("Pad Columns")), nullptr);
    EXPECT_EQ(button.text(), QStringLiteral("Options")) << "an inline field is not counted";
}

TEST(DataPackOptionsMenu, PickersAreExclusiveGroupsUnderTheirSection) {
    DataPackModel model;
    DataPackOptionsMenu button(Tool::tomlJson, model);
    QMenu* menu = open(button);
    QAction* section = item(menu, QStringLiteral("JSON Indent"));
    ASSERT_NE(section, nullptr);
    // A section heading is a separator that carries text, which is why the lookup by title finds
    // it.
    EXPECT_TRUE(section->isSeparator());
    QAction* tab = item(menu, QStringLiteral("Tab"));
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->actionGroup(), nullptr);
    EXPECT_TRUE(tab->actionGroup()->isExclusive());
    EXPECT_EQ(tab->actionGroup()->actions().size(), 3);
    EXPECT_TRUE(item(menu, QStringLiteral("2 Spaces"))->isChecked());
    // The group is exclusive, so checking Tab also unchecks 2 Spaces, the default. The write
    // counts as one changed option.
    tab->trigger();
    EXPECT_EQ(model.settings().toml.indent, JSONIndent::tab);
    EXPECT_EQ(button.text(), QStringLiteral("Options (1)"));
    // Opening again after the write builds fresh items in place of the old ones.
    menu = open(button);
    EXPECT_TRUE(item(menu, QStringLiteral("Tab"))->isChecked());
    EXPECT_EQ(menu->actions().size(), 7);  // divider, section, three choices, divider, restore
}

TEST(DataPackOptionsMenu, ColumnAlignmentOffersAtMostThirtyColumns) {
    DataPackModel model;
    DataPackOptionsMenu button(Tool::markdownTable, model);
    // Each pair is the number of columns in the output and the number of submenus expected. 30 and
    // 31 sit on either side of the limit, and both must give 30.
    for (const auto& [columns, submenus] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {30, 30}, {31, 30}}) {
        model.setOutput(tableResult(columnNames(columns)));
        QMenu* menu = open(button);
        QAction* alignment = item(menu, QStringLiteral("Column Alignment"));
        if (columns == 0) {
            EXPECT_EQ(alignment, nullptr);
            // Without columns there is no submenu to look into, so the remaining checks are
            // skipped for this pair.
            continue;
        }
        ASSERT_NE(alignment, nullptr) << columns;
        ASSERT_NE(alignment->menu(), nullptr);
        const QList<QAction*> items = alignment->menu()->actions();
        // Two entries follow the column submenus, the last being the reset item: 31 columns give
        // 30 submenus and 32 entries in all.
        ASSERT_EQ(items.size(), submenus + 2) << columns;
        EXPECT_EQ(items.last()->text(), QStringLiteral("Reset All Columns"));
        EXPECT_FALSE(items.last()->isEnabled());
        EXPECT_EQ(items.first()->text(), QStringLiteral("col1"));
    }
    // The model still holds the 31 columns from the last round of the loop.
    QMenu* columns = item(open(button), QStringLiteral("Column Alignment"))->menu();
    QMenu* second = columns->actions().at(1)->menu();
    ASSERT_NE(second, nullptr);
    item(second, QStringLiteral("Right"))->trigger();
    // The map is keyed by the column's position from zero, so the second column is stored under 1.
    // Columns without a choice have no entry.
    EXPECT_EQ(model.settings().markdownTable.columnAlignments,
              (std::map<std::int64_t, TableAlignment>{{1, TableAlignment::right}}));
    EXPECT_EQ(button.text(), QStringLiteral("Options (1)"));
    columns = item(open(button), QStringLiteral("Column Alignment"))->menu();
    EXPECT_TRUE(item(columns->actions().at(1)->menu(), QStringLiteral("Right"))->isChecked());
    QAction* reset = columns->actions().last();
    // Reset is enabled only once some column has an alignment; in the loop above, with none set,
    // it was disabled.
    EXPECT_TRUE(reset->isEnabled());
    reset->trigger();
    EXPECT_TRUE(model.settings().markdownTable.columnAlignments.empty());
}

TEST(DataPackInlineOptions, ShowsTheDirectionsControlsAndWritesTheModel) {
    DataPackModel model;
    QWidget host;
    // The host owns the bar and is declared after the model, so the bar is destroyed while the
    // model it refers to still exists.
    auto* bar = new DataPackInlineOptions(Tool::markdownTable, model, &host);
    ASSERT_EQ(bar->pickers().size(), 2u);
    EXPECT_EQ(bar->pickers()[0]->accessibleName(), QStringLiteral("From"));
    EXPECT_EQ(bar->pickers()[1]->accessibleName(), QStringLiteral("Align"));
    EXPECT_EQ(bar->pickers()[1]->currentText(), QStringLiteral("Default"));
    // Its width follows its items: from its first showing until its items
    // change or it opens, then as Qt's own policy has it.
    EXPECT_TRUE(bar->pickers()[0]->sizeAdjustPolicy() == QComboBox::AdjustToContents ||
                bar->pickers()[0]->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow);
    // Qt sends activated when a user picks an entry, not when code changes the index, so emitting
    // it stands in for the pick. Entry 3 is JSON in this list.
    emit bar->pickers()[0]->activated(3);
    EXPECT_EQ(model.settings().markdownTable.source, MarkdownTableSource::json);

    model.setDirection(DataDirection::reverse);
    // The pickers are asked for again because a change of direction changes which controls exist:
    // two forward, one in reverse.
    ASSERT_EQ(bar->pickers().size(), 1u);
    EXPECT_EQ(bar->pickers()[0]->accessibleName(), QStringLiteral("To"));
    EXPECT_EQ(bar->pickers()[0]->currentText(), QStringLiteral("JSON"));
    emit bar->pickers()[0]->activated(0);
    EXPECT_EQ(model.settings().markdownTable.target, MarkdownTableTarget::csv);
    EXPECT_EQ(model.settings().markdownTable.source, MarkdownTableSource::json) << "the hidden choice stays";

    // Settings written elsewhere show at once.
    model.setSettings(DataPackSettings());
    // Restoring the settings leaves the direction alone, so the single picker is still the target,
    // back from CSV to its default.
    EXPECT_EQ(bar->pickers()[0]->currentText(), QStringLiteral("JSON"));
}

TEST(DataPackInlineOptions, TogglesAndAnEmptyBar) {
    DataPackModel model;
    QWidget host;
    auto* bar = new DataPackInlineOptions(Tool::htmlMarkdown, model, &host);
    // Showing a parent also shows its children unless they were hidden explicitly, so the bar has
    // to have hidden itself to stay out of sight here.
    host.show();
    EXPECT_TRUE(bar->isHidden()) << "HTML → Markdown shows nothing";
    model.setDirection(DataDirection::reverse);
    EXPECT_FALSE(bar->isHidden());
    ASSERT_EQ(bar->toggles().size(), 1u);
    QAbstractButton* full = bar->toggles()[0];
    EXPECT_EQ(full->text(), QStringLiteral("Full Document"));
    full->click();
    EXPECT_TRUE(model.settings().htmlMarkdown.fullDocument);
    model.setSettings(DataPackSettings());
    // The same button pointer is read after the settings change, so the bar must update its
    // controls in place when only the settings differ.
    EXPECT_FALSE(full->isChecked());

    // The INI format's first choice reads after the direction.
    DataPackModel ini;
    DataPackInlineOptions iniBar(Tool::iniJson, ini);
    EXPECT_EQ(iniBar.pickers()[0]->itemText(0), QStringLiteral("Auto-Detect"));
    ini.setDirection(DataDirection::reverse);
    EXPECT_EQ(iniBar.pickers()[0]->itemText(0), QStringLiteral("INI (Default)"));
    EXPECT_EQ(iniBar.pickers()[0]->currentIndex(), 0);
}

TEST(DataPackInlineOptions, TheRootFieldWritesOnEveryKeystroke) {
    DataPackModel model;
    // Set before the bar is built, so the bar has to take the direction from the model at
    // construction and not only from later changes.
    model.setDirection(DataDirection::reverse);
    QWidget host;
    auto* bar = new DataPackInlineOptions(Tool::xmlJson, model, &host);
    QLineEdit* field = bar->rootField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->width(), 96);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("root"));
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Root element name"));
    EXPECT_EQ(field->text(), QStringLiteral("root"));
    std::vector<std::string> written;
    // Records the name at each change signal, so the exact list expected below also proves that
    // one key sends one signal.
    QObject::connect(&model, &DataPackModel::changed, [&] { written.push_back(model.settings().xml.rootName); });
    // With the whole text selected the first key replaces it, giving "d" and not "rootd".
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("doc"));
    EXPECT_EQ(written, (std::vector<std::string>{"d", "do", "doc"}));
    EXPECT_EQ(field->cursorPosition(), 3) << "typing keeps its caret";
    for (int i = 0; i < 3; ++i) QTest::keyClick(field, Qt::Key_Backspace);
    // Three backspaces take "doc" to "do", "d" and then nothing. The placeholder shows "root" in
    // the empty field but must not be written in place of the empty name.
    EXPECT_EQ(model.settings().xml.rootName, "") << "an empty name is written as it is";
    model.setSettings(DataPackSettings());
    EXPECT_EQ(field->text(), QStringLiteral("root"));
    model.setDirection(DataDirection::forward);
    // The root name applies to the reverse direction only; going forward the accessor returns
    // null, so callers must check it.
    EXPECT_EQ(bar->rootField(), nullptr);
    EXPECT_EQ(bar->pickers().size(), 1u);
}

// A menu as it draws itself, in this widget's palette, for a picture.
class MenuPicture final : public QWidget {
public:
    // The fixed policy keeps a layout from stretching the picture beyond the menu's own size.
    explicit MenuPicture(QMenu* menu) : menu_(menu) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return menu_->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        // Every role as set, so the menu takes this picture's theme.
        QPalette colours = palette();
        // Inverting an empty mask sets every bit, which marks all roles as chosen explicitly.
        // Roles not marked would be filled in from the menu's inherited palette instead.
        colours.setResolveMask(~QPalette::ResolveMask(0));
        // Done at each paint, so the same picture follows a palette that changes between the light
        // and the dark rendering.
        menu_->setPalette(colours);
        // The menu never pops up here, so nothing else gives it its proper size before it is
        // grabbed.
        menu_->resize(sizeHint());
        QPainter painter(this);
        painter.drawPixmap(0, 0, menu_->grab());
    }

private:
    // Borrowed and never deleted here; it must stay alive for as long as the picture can be
    // painted.
    QMenu* menu_;
};

// The two widgets in a small bar, the way the converter's tool bar holds
// them, and below it the menu and one of its submenus as they open: a popup
// is a window of its own, which a picture of one widget cannot hold.
struct Bar {
    // Declared before the picture so that it is destroyed after it, since the widgets inside the
    // picture hold on to this model.
    DataPackModel model;
    QWidget picture;
    DataPackInlineOptions* inlineOptions;
    DataPackOptionsMenu* options;
    QHBoxLayout* menus;

    explicit Bar(Tool tool) {
        auto* layout = new QVBoxLayout(&picture);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* row = new QWidget(&picture);
        // With margins of 8 above and below, 28 pixels of height remain for the widgets.
        row->setFixedHeight(44);
        auto* bar = new QHBoxLayout(row);
        bar->setContentsMargins(12, 8, 12, 8);
        bar->setSpacing(8);
        inlineOptions = new DataPackInlineOptions(tool, model, row);
        options = new DataPackOptionsMenu(tool, model, row);
        bar->addWidget(inlineOptions);
        // Takes up the spare width, pushing the options button to the right edge.
        bar->addStretch(1);
        bar->addWidget(options);
        layout->addWidget(row);
        menus = new QHBoxLayout;
        menus->setContentsMargins(0, 0, 12, 12);
        menus->setSpacing(0);
        // Pushes the menus to the right as well; the right margin of 12 equals the bar's, so they
        // line up under the options button.
        menus->addStretch(1);
        // The stretch factor gives this area all the height below the bar: 206 of the 250 pixels
        // in the first snapshot.
        layout->addLayout(menus, 1);
    }

    // Call this after the model has its output and settings, because the menu is built from them
    // at this moment. With no submenu named, only the main menu is added.
    void showMenu(const QString& submenu = {}) {
        QMenu* menu = open(*options);
        menus->addWidget(new MenuPicture(menu), 0, Qt::AlignTop);
        if (submenu.isEmpty()) return;
        QAction* opened = item(menu, submenu);
        ASSERT_NE(opened, nullptr);
        // Highlights the row, as it looks while its submenu is open.
        menu->setActiveAction(opened);
        auto* place = new QVBoxLayout;
        // The top margin is the row's own offset within the menu, so the submenu starts level with
        // the row it opens from.
        place->setContentsMargins(0, menu->actionGeometry(opened).top(), 0, 0);
        place->addWidget(new MenuPicture(opened->menu()), 0, Qt::AlignTop);
        place->addStretch(1);
        menus->addLayout(place);
    }
};

TEST(DataPackOptionsWidgets, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    {
        Bar bar(Tool::xmlJson);
        DataPackSettings settings;
        // Two options leave their defaults here, the namespaces and the indent, which gives the
        // (2) in the label.
        settings.xml.stripNamespaces = true;
        settings.xml.indent = JSONIndent::fourSpaces;
        bar.model.setSettings(settings);
        ASSERT_EQ(bar.options->text(), QStringLiteral("Options (2)"));
        bar.showMenu();
        const QSize size(560, 250);
        bar.picture.setFixedSize(size);
        tinkerdesk::testing::renderBothChecked(&bar.picture, size, QStringLiteral("data-pack-options-xml"), folder);
    }
    {
        Bar bar(Tool::markdownTable);
        // The last column has an empty name, so the picture also covers how a nameless column is
        // listed.
        bar.model.setOutput(tableResult({"name", "price", ""}));
        DataPackSettings settings;
        // Key 1 is the second column, "price". The settings are written before the menu opens so
        // that the picture includes them.
        settings.markdownTable.columnAlignments[1] = TableAlignment::right;
        bar.model.setSettings(settings);
        bar.showMenu(QStringLiteral("Column Alignment"));
        const QSize size(640, 200);
        bar.picture.setFixedSize(size);
        tinkerdesk::testing::renderBothChecked(&bar.picture, size, QStringLiteral("data-pack-options-markdown"),
                                               folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
