#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <memory>

#include "Tinkerdesk/Foundation/PlainItemDelegate.h"

namespace tinkerdesk {
namespace {

// A table of the cells the delegate meets: plain, aligned every way, in its
// own font or colour, too long for its column, empty, selected and current,
// of narrow letters that may or may not fit, and short ones that fit at any
// width of the font's characters (drawn without a test for eliding).
std::unique_ptr<QStandardItemModel> cells() {
    auto model = std::make_unique<QStandardItemModel>(7, 4);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont bold = fixed;
    bold.setWeight(QFont::DemiBold);
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                        Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop};
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            auto* item = new QStandardItem(QStringLiteral("r%1 c%2").arg(row).arg(column));
            item->setTextAlignment(alignments[(row + column) % 4]);
            if (column == 1) item->setFont(row % 2 ? bold : fixed);
            if (column == 2 && row % 2) item->setForeground(QColor(200, 40, 40));
            model->setItem(row, column, item);
        }
    }
    // Too long for the column, aligned to the right and to the left.
    model->item(2, 3)->setText(QStringLiteral("A text far longer than its column can show"));
    model->item(3, 1)->setText(QStringLiteral("Another text far longer than its column"));
    model->item(3, 2)->setText(QStringLiteral("Élan ×÷ “quotes” mixed"));
    model->item(4, 0)->setText(QString());
    // Narrow letters: more of them than the font's widest character allows
    // for, fitting or just not fitting.
    model->item(5, 3)->setText(QStringLiteral("illicit lilt fill"));
    model->item(2, 2)->setText(QStringLiteral("illicit lilt fill till mill ill"));
    // Far longer than any column, and one whose first characters take no room.
    model->item(1, 3)->setText(QStringLiteral("many words ").repeated(2000));
    model->item(0, 0)->setText(QString(80, QChar(0x200B)) + QStringLiteral("then a visible text too long"));
    const QString shortOnes[] = {QStringLiteral("A"), QStringLiteral("65"), QStringLiteral("0x41"), QStringLiteral("\u00E9")};
    for (int column = 0; column < model->columnCount(); ++column) {
        model->item(6, column)->setText(shortOnes[column]);
        model->item(6, column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return model;
}

QImage drawn(QAbstractItemModel& model, bool plain) {
    QTableView view;
    view.setItemDelegate(plain ? new PlainItemDelegate(&view) : new QStyledItemDelegate(&view));
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.setShowGrid(false);
    view.setAlternatingRowColors(true);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setWordWrap(false);
    for (int c = 0; c < model.columnCount(); ++c) view.setColumnWidth(c, 90);
    view.resize(420, 280);
    view.selectionModel()->setCurrentIndex(model.index(1, 1), QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
    view.setFocus();
    return view.grab().toImage();
}

TEST(PlainItemDelegate, DrawsCellsAsTheStyleDoes) {
    const auto model = cells();
    const QImage styled = drawn(*model, false);
    const QImage plain = drawn(*model, true);
    ASSERT_FALSE(styled.isNull());
    EXPECT_EQ(plain.size(), styled.size());
    int differing = 0;
    for (int y = 0; y < std::min(plain.height(), styled.height()); ++y)
        for (int x = 0; x < std::min(plain.width(), styled.width()); ++x)
            if (plain.pixel(x, y) != styled.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels drawn differently from the style's item drawing";
}

}  // namespace
}  // namespace tinkerdesk
