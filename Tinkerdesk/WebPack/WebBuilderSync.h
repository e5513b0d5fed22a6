#pragma once
// Keeps a builder's two forms in step: the tool's text (its PackToolState
// input) and the structured value the controls edit (its WebBuilderModel).
// Text the user types or pastes is read into the model at once; every change
// of the model that did not come from the text rewrites the whole text from
// the model. A text that does not read never touches the model, so the
// controls keep the last valid value while the status line says why.
//
// The sync is owned by the screen and attached to its root widget: every
// show that is not the window system's own (a kept screen shown again
// included) is an appearance, and the chrome's first-frame probe reports the
// first drawn frame. It watches the input's revision, so a change of the
// pack's second text never reads anything, and it listens to the model's
// change signal, so neither observer fires for the initial values. Reading
// and writing run on the GUI thread, bounded by the 200,000-byte limit.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "TinkerdeskKit/CSS/WebCSS.h"

class QWidget;

namespace tinkerdesk {

class PackToolState;

// Whether the text is empty after trimming white space and line breaks.
bool isBlankBuilderText(const QString& text);
// Whether the text is over WebCSS::builderInputLimit UTF-8 bytes. A text of
// more UTF-16 units than the limit is over it without being converted (each
// unit takes at least one byte).
bool exceedsBuilderInputLimit(const QString& text);

class WebBuilderSyncBase : public QObject {
    Q_OBJECT

public:
    // deferral: whether first-frame deferral is in force for the screen (the
    // process's switches unless a test says).
    WebBuilderSyncBase(PackToolState& pack, WebBuilderModelBase& builder, bool deferral, QObject* parent = nullptr);
    ~WebBuilderSyncBase() override;

    // Watches the screen's shows and its first drawn frame.
    void attach(QWidget* screen);
    // The same with the event-queue hop in place of the drawing probe.
    void attach(QWidget* screen, bool mainQueueDeferral);

    // The four steps of the sync, public so that tests drive them without
    // widgets.
    void appeared();
    void firstFrameDrawn();
    void textChanged(const QString& text);
    void modelChanged();
    void regenerate();

    bool isDeferral() const { return deferral_; }
    PackToolState& pack() const { return pack_; }

    // How often the text was handed to the reader and the model written out;
    // what tests and the fuzzer count, never shown.
    int parseCount() const { return parses_; }
    int regenerateCount() const { return regenerations_; }
    // Reads or writes that started while another one was under way. The
    // design has none; the fuzzer checks it stays so.
    int nestedRuns() const { return nested_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Reads the text into the model: nothing on success (the model changed or
    // was already equal), else the message to show.
    virtual std::optional<QString> readIntoModel(const QString& text) = 0;
    // Step 1 of the model-change step: whether the model holds the value the
    // last read produced. Clears that value either way.
    virtual bool takeParsedModel() = 0;
    // The text of the current model.
    virtual QString generated() const = 0;

private:
    void packChanged();

    PackToolState& pack_;
    WebBuilderModelBase& builder_;
    bool deferral_;
    quint64 seenRevision_;
    QPointer<QObject> screen_;
    bool busy_ = false;
    int parses_ = 0;
    int regenerations_ = 0;
    int nested_ = 0;
};

template <class Model>
class WebBuilderSync final : public WebBuilderSyncBase {
public:
    using Parse = std::function<Expected<Model, WebPackError>(std::string_view)>;
    using Generate = std::function<std::string(const Model&)>;

    WebBuilderSync(PackToolState& pack, WebBuilderModel<Model>& builder, Parse parse, Generate generate,
                   bool deferral, QObject* parent = nullptr)
        : WebBuilderSyncBase(pack, builder, deferral, parent),
          builder_(builder),
          parse_(std::move(parse)),
          generate_(std::move(generate)) {}

    WebBuilderModel<Model>& builder() const { return builder_; }

protected:
    std::optional<QString> readIntoModel(const QString& text) override {
        const QByteArray utf8 = text.toUtf8();
        Expected<Model, WebPackError> read = parse_(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        if (!read) return errorText(read.error());
        builder_.setParseError(std::nullopt);
        if (read.value() == builder_.model()) return std::nullopt;
        builder_.setParsedModel(read.value());
        builder_.setModel(std::move(read.value()));
        return std::nullopt;
    }

    bool takeParsedModel() override {
        const bool fromText = builder_.parsedModel() && *builder_.parsedModel() == builder_.model();
        builder_.setParsedModel(std::nullopt);
        return fromText;
    }

    QString generated() const override { return QString::fromStdString(generate_(builder_.model())); }

private:
    static QString errorText(const WebPackError& error);

    WebBuilderModel<Model>& builder_;
    Parse parse_;
    Generate generate_;
};

// The message of a failed read; a failure without one is named plainly.
QString webBuilderErrorText(const WebPackError& error);

template <class Model>
QString WebBuilderSync<Model>::errorText(const WebPackError& error) {
    return webBuilderErrorText(error);
}

// The deferral switch of the process's tool screens.
bool webBuilderDeferral();

}  // namespace tinkerdesk
