#pragma once
// The list compare tool's state: the two lists, the four comparison
// options, the result shown and the last comparison with its four texts.
// One lives in each AppModel; List A is the tool's input for the rest of the
// application. Nothing is stored.
//
// It is a cancellable live tool. The result shown is not part of the
// snapshot: choosing another result never compares again.

#include <QHash>
#include <QObject>
#include <QString>

#include <cstddef>
#include <map>
#include <memory>

#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Text/ListCompareTool.h"

namespace tinkerdesk {

struct ListCompareOutput {
    ListCompareResult result;
    // Each operation's items joined by line feeds, made once per run.
    std::map<ListCompareOperation, QString> texts;

    // Four empty lists and no texts.
    static const ListCompareOutput& empty();
    friend bool operator==(const ListCompareOutput&, const ListCompareOutput&) = default;
};

class ListCompareState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString left;
        QString right;
        ListCompareOptions options;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = ListCompareOutput;

    explicit ListCompareState(QObject* parent = nullptr);

    // --- Published properties. A setter given the value held announces
    // nothing.
    const QString& left() const { return left_; }
    void setLeft(const QString& text);
    const QString& right() const { return right_; }
    void setRight(const QString& text);
    bool caseInsensitive() const { return caseInsensitive_; }
    void setCaseInsensitive(bool on);
    bool trim() const { return trim_; }
    void setTrim(bool on);
    bool ignoreEmpty() const { return ignoreEmpty_; }
    void setIgnoreEmpty(bool on);
    bool sort() const { return sort_; }
    void setSort(bool on);
    ListCompareOperation operation() const { return operation_; }
    void setOperation(ListCompareOperation operation);

    const ListCompareOutput& output() const { return *output_; }
    // Announces even an equal output.
    void setOutput(ListCompareOutput output);

    // Both lists are empty: the screen shows its empty state.
    bool isEmpty() const { return left_.isEmpty() && right_.isEmpty(); }
    // The text the output pane shows for the chosen operation.
    QString shownText() const;

    ListCompareOptions options() const { return {caseInsensitive_, trim_, ignoreEmpty_, sort_}; }
    Inputs inputs() const { return {left_, right_, options()}; }
    // The UTF-8 sizes of both lists together.
    std::size_t inputSize() const;
    // Stops early once the token is cancelled; such a partial output is
    // never shown.
    static ListCompareOutput compute(const Inputs& inputs, const CancellationToken& token);

    // Exchanges the lists; options and the chosen result stay.
    void swapLists();

signals:
    void changed();
    void outputChanged();

private:
    QString left_;
    QString right_;
    bool caseInsensitive_ = false;
    bool trim_ = true;
    bool ignoreEmpty_ = true;
    bool sort_ = false;
    ListCompareOperation operation_ = ListCompareOperation::onlyA;
    std::shared_ptr<const ListCompareOutput> output_;
};

}  // namespace tinkerdesk
