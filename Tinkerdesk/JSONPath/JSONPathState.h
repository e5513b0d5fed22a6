#pragma once
// The JSONPath tool's state: the document, the expression and the last
// evaluation, ready to show. One lives in each AppModel; the document is the
// tool's input for the rest of the application, the expression is the
// screen's alone. Nothing is stored. The screen runs the evaluation (off the
// GUI thread) and hands the display back; the state computes nothing itself.

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPathTool.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// One match as the list shows it.
struct JSONPathRow {
    std::int64_t id = 0;  // the match's position among the matches, from 0
    QString path;         // normalized: $['store']['book'][0]
    QString preview;      // compact, one line, cut at previewLength characters
    JSONValue value;      // whole

    friend bool operator==(const JSONPathRow&, const JSONPathRow&) = default;
};

// An evaluation ready to show: the outcome, one row per match, and the two
// texts the copy buttons put on the clipboard, made once per evaluation.
struct JSONPathDisplay {
    JSONPathOutcome outcome{JSONPathOutcome::Empty{}};
    std::vector<JSONPathRow> rows;  // empty unless the outcome is a result
    QString valuesJSON;             // the values as one pretty JSON array; "" without matches
    QString pathsText;              // the paths, one per line, no line feed at the end

    // The display before any evaluation: made once and shared.
    static const JSONPathDisplay& empty();

    friend bool operator==(const JSONPathDisplay&, const JSONPathDisplay&) = default;
};

class JSONPathState final : public QObject {
    Q_OBJECT

public:
    static constexpr std::int64_t maxMatches = JSONPathTool::screenMaxMatches;
    static constexpr std::int64_t documentLimit = JSONPathTool::screenDocumentLimit;
    static constexpr std::int64_t previewLength = 300;

    // The bookstore the examples are written for (562 characters).
    static const QString& sampleDocument();
    static inline const QString defaultExpression = QStringLiteral("$.store.book[?(@.price < 10)].title");

    explicit JSONPathState(QObject* parent = nullptr);

    const QString& document() const { return document_; }
    void setDocument(const QString& document);
    const QString& expression() const { return expression_; }
    void setExpression(const QString& expression);

    const JSONPathDisplay& display() const { return *display_; }
    // The same display, for a view that keeps it while it shows it.
    const std::shared_ptr<const JSONPathDisplay>& sharedDisplay() const { return display_; }
    // The display a run delivered; announced even when equal to the last.
    void setDisplay(JSONPathDisplay display);

    // Pure, any thread: the display of the expression over the document.
    // The token stops a superseded evaluation early (its display is then
    // never shown).
    static JSONPathDisplay evaluate(std::string_view document, std::string_view expression,
                                    const CancellationToken& token = CancellationToken::never());
    static JSONPathDisplay evaluate(const QString& document, const QString& expression,
                                    const CancellationToken& token = CancellationToken::never());

signals:
    // The document or the expression changed.
    void changed();
    void displayChanged();

private:
    QString document_;
    QString expression_ = defaultExpression;
    std::shared_ptr<const JSONPathDisplay> display_;
};

}  // namespace tinkerdesk
