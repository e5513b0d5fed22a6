#pragma once
// The states of the three code-format tools: the SQL formatter, the XML
// formatter and the HTML, CSS and JavaScript formatter. Each holds its text,
// its options and the last result; one of each lives in every AppModel and
// nothing is stored, so every option starts at its default in a new model.
// The computes run on the live pool over a snapshot and convert the editor's
// UTF-16 there, never on the GUI thread.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

#include "TinkerdeskKit/Text/SQLFormatter.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

namespace tinkerdesk {

class SQLState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        bool minify = false;
        int indent = 2;
        SQLKeywordCase keywordCase = SQLKeywordCase::upper;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = LocatedOutcome;

    explicit SQLState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    bool minify() const { return minify_; }
    void setMinify(bool minify);
    int indent() const { return indent_; }
    void setIndent(int indent);
    SQLKeywordCase keywordCase() const { return keywordCase_; }
    void setKeywordCase(SQLKeywordCase keywordCase);

    const LocatedOutcome& output() const { return output_; }
    void setOutput(LocatedOutcome output);

    Inputs inputs() const { return {input_, minify_, indent_, keywordCase_}; }
    std::size_t inputSize() const;
    static LocatedOutcome compute(const Inputs& inputs);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    bool minify_ = false;
    int indent_ = 2;
    SQLKeywordCase keywordCase_ = SQLKeywordCase::upper;
    LocatedOutcome output_;
};

class XMLState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        bool minify = false;
        int indent = 2;
        bool keepComments = true;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = LocatedOutcome;

    explicit XMLState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    bool minify() const { return minify_; }
    void setMinify(bool minify);
    // 0 indents with one tab per level.
    int indent() const { return indent_; }
    void setIndent(int indent);
    bool keepComments() const { return keepComments_; }
    void setKeepComments(bool keep);

    const LocatedOutcome& output() const { return output_; }
    void setOutput(LocatedOutcome output);

    Inputs inputs() const { return {input_, minify_, indent_, keepComments_}; }
    std::size_t inputSize() const;
    // The formatter bounds its input itself; the minifier does not, so the
    // same live bound is applied to it here, with the formatter's message.
    static LocatedOutcome compute(const Inputs& inputs);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    bool minify_ = false;
    int indent_ = 2;
    bool keepComments_ = true;
    LocatedOutcome output_;
};

// The web formatter's result and the language it was made in: the chosen
// one, else the one detected, else HTML.
struct WebOutput {
    LocatedOutcome outcome;
    WebLanguage language = WebLanguage::html;
    // The UTF-8 size of the input the outcome was made from, counted by the
    // run that encoded it.
    std::size_t inputBytes = 0;

    friend bool operator==(const WebOutput&, const WebOutput&) = default;
};

class WebState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        std::optional<WebLanguage> language;
        bool minify = false;
        int indent = 2;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = WebOutput;

    explicit WebState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    // Nothing: detect the language from the text.
    const std::optional<WebLanguage>& language() const { return language_; }
    void setLanguage(std::optional<WebLanguage> language);
    bool minify() const { return minify_; }
    void setMinify(bool minify);
    // 0 indents with one tab per level.
    int indent() const { return indent_; }
    void setIndent(int indent);

    const WebOutput& output() const { return output_; }
    void setOutput(WebOutput output);

    Inputs inputs() const { return {input_, language_, minify_, indent_}; }
    std::size_t inputSize() const;
    static WebOutput compute(const Inputs& inputs);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    std::optional<WebLanguage> language_;
    bool minify_ = false;
    int indent_ = 2;
    WebOutput output_;
};

}  // namespace tinkerdesk
