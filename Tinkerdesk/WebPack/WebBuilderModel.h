#pragma once
// The structured side of a web builder: the value its controls edit, the
// message of the last failed read of the tool's text, and the bookkeeping
// the text sync needs to recognise its own writes. One model per tool is kept
// in the pack registry for the model's life, so leaving a builder and coming
// back finds the same form, the same error and the same bookkeeping.
//
// Signals cannot live in a class template, so the signals and the untyped
// fields sit in WebBuilderModelBase and the typed value in WebBuilderModel.

#include <QObject>
#include <QString>

#include <optional>
#include <utility>

namespace tinkerdesk {

class PackToolState;

class WebBuilderModelBase : public QObject {
    Q_OBJECT

public:
    explicit WebBuilderModelBase(QObject* parent = nullptr) : QObject(parent) {}

    const std::optional<QString>& parseError() const { return parseError_; }
    // Emits parseErrorChanged only when the message changes.
    void setParseError(std::optional<QString> message);

    // The last text the sync read or wrote. Not published: writing it never
    // redraws a screen.
    const std::optional<QString>& syncedText() const { return syncedText_; }
    void setSyncedText(std::optional<QString> text) { syncedText_ = std::move(text); }

    // The commit step: remembers the text as the sync's own, clears the error
    // and writes the pack's input only when it differs. Screens whose text
    // also depends on a setting commit the regenerated text when it changes.
    void commit(const QString& text, PackToolState& pack);

signals:
    // The structured value changed (never for an equal value).
    void modelChanged();
    void parseErrorChanged();

private:
    std::optional<QString> parseError_;
    std::optional<QString> syncedText_;
};

template <class Model>
class WebBuilderModel final : public WebBuilderModelBase {
public:
    explicit WebBuilderModel(Model initial, QObject* parent = nullptr)
        : WebBuilderModelBase(parent), model_(std::move(initial)) {}

    const Model& model() const { return model_; }
    // Stores and reports a value that differs from the current one; an equal
    // value changes nothing, so no control or preview is refreshed for it.
    void setModel(Model model) {
        if (model == model_) return;
        model_ = std::move(model);
        emit modelChanged();
    }

    // Stores change applied to a copy of the value, by setModel's rule.
    template <class Change>
    void edit(const Change& change) {
        Model model = model_;
        change(model);
        setModel(std::move(model));
    }

    // The value of the last successful read that changed the model, held
    // until the sync's model-change step has seen it.
    const std::optional<Model>& parsedModel() const { return parsedModel_; }
    void setParsedModel(std::optional<Model> model) { parsedModel_ = std::move(model); }

private:
    Model model_;
    std::optional<Model> parsedModel_;
};

}  // namespace tinkerdesk
