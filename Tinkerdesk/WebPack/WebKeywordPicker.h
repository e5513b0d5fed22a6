#pragma once
// The labelled drop-down of every keyword property of the flexbox builder
// (flex-direction, flex-wrap, justify-content, align-items, align-content,
// align-self): the property name in a 96-point label, then a pop-up of the
// CSS keywords, verbatim, in the keyword table's order. The picker works on
// indices into that table; keywordIndex and keywordAt map the model's
// enumerations.

#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstddef>

namespace tinkerdesk {

class WebKeywordPicker final : public QWidget {
    Q_OBJECT

public:
    WebKeywordPicker(const QString& title, const QStringList& keywords, QWidget* parent = nullptr);

    // Shows a choice without reporting it.
    void setIndex(int index);
    int index() const { return combo_->currentIndex(); }
    QComboBox* combo() const { return combo_; }
    QLabel* label() const { return label_; }
    const QString& title() const { return title_; }

signals:
    void chosen(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QString title_;
    QLabel* label_;
    QComboBox* combo_;
};

// The row of a value in a keyword table, or 0 when the table lacks it.
template <class Table, class E>
int keywordIndex(const Table& table, E value) {
    const auto it = std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.value == value; });
    return it == table.end() ? 0 : int(it - table.begin());
}
// The value of a table row, the first row for an index outside it.
template <class Table>
auto keywordAt(const Table& table, int index) {
    return index >= 0 && std::size_t(index) < table.size() ? table[std::size_t(index)].value : table[0].value;
}

}  // namespace tinkerdesk
