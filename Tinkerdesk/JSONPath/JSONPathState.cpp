/*
 * Keeps the two texts and the last display, and turns a pair of texts into a display. The setters
 * store and signal but start no evaluation; whoever hears changed() calls the static evaluate,
 * which touches no member, and returns its result through setDisplay.
 */
#include "Tinkerdesk/JSONPath/JSONPathState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

namespace {

// Two books under 10 (the first and the third), the third and fourth with an
// ISBN, and a bicycle whose price no book filter reaches.
constexpr std::string_view bookstore = R"({
  "store": {
    "book": [
      { "category": "reference", "author": "Ada Lovelace", "title": "Engine Notes", "price": 8.95 },
      { "category": "fiction", "author": "Mary Shelley", "title": "Frankenstein", "price": 12.99 },
      { "category": "fiction", "author": "Jules Verne", "title": "Journey to the Centre of the Earth", "isbn": "0-14-044197-4", "price": 8.99 },
      { "category": "fiction", "author": "H. G. Wells", "title": "The Time Machine", "isbn": "0-451-52822-9", "price": 22.99 }
    ],
    "bicycle": { "color": "red", "price": 399 }
  }
})";

}  // namespace

const JSONPathDisplay& JSONPathDisplay::empty() {
    static const JSONPathDisplay shared;
    return shared;
}

const QString& JSONPathState::sampleDocument() {
    static const QString text = LiveUTF8::qt(bookstore);
    return text;
}

// The first display points at a static object, so its deleter does nothing; a real delete would
// free memory that never came from new.
JSONPathState::JSONPathState(QObject* parent)
    : QObject(parent),
      document_(sampleDocument()),
      display_(std::shared_ptr<const JSONPathDisplay>(&JSONPathDisplay::empty(), [](const JSONPathDisplay*) {})) {}

void JSONPathState::setDocument(const QString& document) {
    if (!StateFields::assign(document_, document)) return;
    emit changed();
}

void JSONPathState::setExpression(const QString& expression) {
    if (!StateFields::assign(expression_, expression)) return;
    emit changed();
}

void JSONPathState::setDisplay(JSONPathDisplay display) {
    // The display replaced can hold a thousand large values.
    releaseOnPool(std::exchange(display_, std::make_shared<const JSONPathDisplay>(std::move(display))));
    // Sent after the exchange, so a listener that reads display() gets the new one.
    emit displayChanged();
}

JSONPathDisplay JSONPathState::evaluate(std::string_view document, std::string_view expression,
                                        const CancellationToken& token) {
    // The tool takes the expression first, this function the document first; both are string
    // views, so a swap would still compile.
    JSONPathOutcome outcome = JSONPathTool::run(expression, document, maxMatches, documentLimit, token);
    JSONPathResult* result = std::get_if<JSONPathResult>(&outcome.value);
    // Without a result the outcome travels alone: no rows and two empty texts.
    if (!result) return JSONPathDisplay{std::move(outcome), {}, {}, {}};

    JSONPathDisplay display;
    // No matches leave "" here rather than an empty array, because the screen enables Copy Values
    // by whether this text is empty.
    if (!result->matches.empty()) display.valuesJSON = LiveUTF8::qt(JSONPathTool::valuesJSON(*result, JSONIndent::twoSpaces));
    display.rows.reserve(result->matches.size());
    QString paths;
    for (const JSONPathMatch& match : result->matches) {
        JSONPathRow row;
        row.id = match.id;
        row.path = LiveUTF8::qt(match.path());
        row.preview = LiveUTF8::qt(match.preview(previewLength));
        row.value = match.value;  // values share their storage: no deep copy
        // Tested before the row is added, so the first path gets no line feed before it: paths a
        // and b give "a\nb".
        if (!display.rows.empty()) paths += QLatin1Char('\n');
        paths += row.path;
        display.rows.push_back(std::move(row));
    }
    display.pathsText = std::move(paths);
    // result points into outcome, so the move has to wait until the matches have been read.
    display.outcome = std::move(outcome);
    return display;
}

JSONPathDisplay JSONPathState::evaluate(const QString& document, const QString& expression,
                                        const CancellationToken& token) {
    // The views passed on point into these two strings, which live until the evaluation returns.
    const std::string documentText = LiveUTF8::utf8(document);
    const std::string expressionText = LiveUTF8::utf8(expression);
    return evaluate(documentText, expressionText, token);
}

}  // namespace tinkerdesk

#include "moc_JSONPathState.cpp"
