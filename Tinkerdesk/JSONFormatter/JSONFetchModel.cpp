/*
 * Turns a typed URL or cURL command into a planned request, takes it past up to two confirmations,
 * runs it and prepares the response for display. Control runs from send() through proceed() to
 * start(), pausing while a host or -k alert waits for its answer; pendingPlan_ carries the request
 * across those pauses. The outcome comes back to fetched(), which hands the response to a pool
 * thread for JSONFetchReceived::make and publishes the result on the application object's thread.
 * A generation number ties each outcome to its send, so late results are dropped. State changes
 * are announced through changed(), and readers then derive hints and titles afresh.
 */
#include "Tinkerdesk/JSONFormatter/JSONFetchModel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThreadPool>
#include <QTimer>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/JSONFormatter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

// Four bytes in UTF-8, since the middle dot takes two; code that skips past it must count bytes,
// not characters.
constexpr const char* separator = " \u00B7 ";

std::string joined(const std::vector<std::string>& parts, std::string_view glue) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += glue;
        out += parts[i];
    }
    return out;
}

}  // namespace

// --- The received response ------------------------------------------------

JSONFetchReceived JSONFetchReceived::make(HTTPFetchResponse response) {
    JSONFetchReceived received;
    // Read before the response is moved away below; the header is needed again for the JSON
    // decision.
    const std::optional<std::string> contentTypeHeader = response.header("Content-Type");
    received.text = HTTPFetch::text(response.body, contentTypeHeader);
    received.response = std::move(response);
    // A binary body leaves with an empty preview and isJSON false, which is why bodyKind() tests
    // the text before the preview.
    if (!received.text) return received;

    const std::string& text = *received.text;
    const std::string contentType = contentTypeHeader ? Unicode::lowercased(*contentTypeHeader) : std::string();
    const std::string_view first = Unicode::firstCharacter(Unicode::trimmedStart(text));
    // Only an object or an array at the top level counts as JSON. A body of just 42 is shown as
    // plain text even when its Content-Type says JSON.
    if (first == "{" || first == "[") {
        // A declared JSON body is not validated twice: formatting checks it.
        received.isJSON = contentType.find("json") != std::string::npos || !JSONTool::validate(text);
    }
    received.preview = text;
    // Text over the limit keeps isJSON, so it is still highlighted and can be opened in the
    // formatter; only the pretty-printing is skipped.
    if (received.isJSON && text.size() <= formatByteLimit) {
        JSONFormatOptions options;
        options.minify = false;
        options.indent = JSONIndent::twoSpaces;
        options.sortKeys = false;
        options.parsing = JSONParsingMode::strict;
        options.nonFinite = JSONNonFiniteStyle::string;
        options.linesOutput = JSONLinesOutput::documents;
        JSONFormatResult formatted = JSONFormatter::format(text, options);
        // A declared JSON body that fails strict formatting keeps its raw text as the preview, and
        // isJSON stays true.
        if (!formatted.error && !formatted.output.empty()) received.preview = std::move(formatted.output);
    }
    // The limit counts characters while resize() counts bytes, so the offset is converted first;
    // cutting at byte 200,000 could split a multi-byte character. Only the preview is shortened:
    // text stays whole for copying and opening.
    const std::size_t cut = Unicode::byteOffsetOfCharacter(received.preview, previewCharacterLimit);
    if (cut < received.preview.size()) {
        received.preview.resize(cut);
        received.preview += "\n\u2026";
    }
    return received;
}

JSONFetchReceived::StatusTone JSONFetchReceived::statusTone() const noexcept {
    if (response.status >= 200 && response.status <= 299) return StatusTone::success;
    if (response.status >= 300 && response.status <= 399) return StatusTone::redirect;
    return StatusTone::failure;
}

std::string JSONFetchReceived::statusLine() const { return HTTPFetch::statusLine(response.status); }

std::string JSONFetchReceived::timingAndSize() const {
    const std::string summary = response.summary();
    const std::size_t first = summary.find(separator);
    // Drops everything up to and including the first separator. With "200 OK · 250 ms · 1.5 MB"
    // the separator is found at byte 6 and is 4 bytes long, so the result starts at byte 10: "250
    // ms · 1.5 MB".
    return first == std::string::npos ? std::string() : summary.substr(first + std::string_view(separator).size());
}

std::string JSONFetchReceived::headersButtonTitle() const {
    return "Headers (" + std::to_string(response.headers.size()) + ")";
}

std::string JSONFetchReceived::headersButtonHelp(bool shown) {
    return shown ? "Hide response headers" : "Show response headers";
}

std::optional<std::string> JSONFetchReceived::redirectText() const {
    const auto location = redirectLocation();
    if (!location) return std::nullopt;
    return "Redirects to " + location->text();
}

std::optional<std::string> JSONFetchReceived::followHelp() const {
    const auto location = redirectLocation();
    if (!location) return std::nullopt;
    return "Send a GET request to " + HTTPFetch::normalizedHost(*location);
}

JSONFetchReceived::BodyKind JSONFetchReceived::bodyKind() const noexcept {
    if (!text) return BodyKind::binary;
    return preview.empty() ? BodyKind::empty : BodyKind::editor;
}

std::string JSONFetchReceived::bodyPlaceholder() const {
    switch (bodyKind()) {
    case BodyKind::binary:
        return "Binary response (" + HTTPFetch::byteCount(static_cast<std::int64_t>(response.body.size())) + ")";
    case BodyKind::empty: return "Empty response body";
    case BodyKind::editor: break;
    }
    return {};
}

std::string JSONFetchHint::notesHelp() const { return joined(notes, "\n"); }

std::string JSONFetchHint::notesAccessibilityLabel() const { return joined(notes, ". "); }

// --- The sheet ------------------------------------------------------------

JSONFetchSheetModel::JSONFetchSheetModel(QString input, bool sendOnAppear, OpenHandler onOpen,
                                         vantrell::VantrellDefaults* defaults, QObject* parent)
    : QObject(parent),
      input_(std::move(input)),
      sendOnAppear_(sendOnAppear),
      onOpen_(std::move(onOpen)),
      defaults_(defaults ? defaults : &vantrell::VantrellDefaults::standard()) {}

JSONFetchSheetModel::~JSONFetchSheetModel() = default;

// Leaves pendingPlan_ alone, so a request waiting on an alert goes out as it was when send()
// captured it, whatever is typed meanwhile.
void JSONFetchSheetModel::setInput(const QString& input) {
    input_ = input;
    emit changed();
}

void JSONFetchSheetModel::setShowHeaders(bool shown) {
    showHeaders_ = shown;
    emit changed();
}

Expected<HTTPFetchPlan, HTTPFetchError> JSONFetchSheetModel::planResult() const {
    return HTTPFetch::plan(input_.toStdString());
}

std::string JSONFetchSheetModel::waitingHost() const {
    const auto plan = planResult();
    return plan ? HTTPFetch::normalizedHost(plan->url) : std::string("the server");
}

std::string JSONFetchSheetModel::waitingText() const { return "Waiting for " + waitingHost() + "\u2026"; }

JSONFetchHint JSONFetchSheetModel::hint() const {
    const auto plan = planResult();
    JSONFetchHint hint;
    if (!plan) {
        // A blank field gives no plan either, but it gets the neutral sentence instead of an
        // error.
        if (Unicode::isBlank(input_.toStdString())) {
            hint.kind = JSONFetchHint::Kind::neutral;
            hint.text = "Requests go straight from this computer to the server you enter.";
        } else {
            hint.kind = JSONFetchHint::Kind::error;
            hint.text = plan.error().errorDescription();
        }
        return hint;
    }
    hint.kind = JSONFetchHint::Kind::plan;
    hint.text = summary(*plan);
    hint.help = plan->url.text();
    hint.insecure = plan->insecure;
    hint.notes = plan->notes;
    return hint;
}

bool JSONFetchSheetModel::canSend() const { return phase_ != Phase::sending && planResult().has_value(); }

std::string JSONFetchSheetModel::closeButtonTitle() const { return phase_ == Phase::sending ? "Stop" : "Close"; }

std::string JSONFetchSheetModel::summary(const HTTPFetchPlan& plan) {
    std::vector<std::string> details;
    if (!plan.headers.empty())
        details.push_back(std::to_string(plan.headers.size()) + (plan.headers.size() == 1 ? " header" : " headers"));
    // Tests whether a body is present, not its length, so an empty body that was given still gets
    // its own part.
    if (plan.body) details.push_back("body " + HTTPFetch::byteCount(static_cast<std::int64_t>(plan.body->size())));
    std::string text = plan.method + separator + HTTPFetch::normalizedHost(plan.url);
    if (!details.empty()) text += separator + joined(details, separator);
    return text;
}

std::string JSONFetchSheetModel::hostAlertTitle(const std::string& host) { return "Send requests to " + host + "?"; }

// Reads two stored forms: a string list, and the JSON array text that confirmHost() writes. Text
// that doesn't parse gives an empty array, and array items that aren't strings are skipped.
std::vector<std::string> JSONFetchSheetModel::confirmedHosts() const {
    const QVariant value = defaults_->value(QString::fromLatin1(confirmedHostsKey));
    QStringList hosts;
    if (value.typeId() == QMetaType::QStringList) {
        hosts = value.toStringList();
    } else if (value.typeId() == QMetaType::QString) {
        const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
        for (const QJsonValue& item : document.array())
            if (item.isString()) hosts.append(item.toString());
    }
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(hosts.size()));
    for (const QString& host : hosts) out.push_back(host.toStdString());
    return out;
}

void JSONFetchSheetModel::send() {
    if (phase_ == Phase::sending) return;
    auto plan = planResult();
    if (!plan) return;
    // The plan is kept in a member because the alerts are answered in later calls, by
    // confirmHost() or connectAnyway().
    pendingPlan_ = std::move(*plan);
    if (HTTPFetch::needsConfirmation(*pendingPlan_, confirmedHosts())) {
        hostToConfirm_ = HTTPFetch::normalizedHost(pendingPlan_->url);
        emit changed();
        return;
    }
    proceed();
}

void JSONFetchSheetModel::confirmHost() {
    if (hostToConfirm_) {
        QJsonArray stored;
        for (const std::string& host : HTTPFetch::confirming(*hostToConfirm_, confirmedHosts()))
            stored.append(QString::fromStdString(host));
        defaults_->setValue(QString::fromLatin1(confirmedHostsKey),
                            QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    }
    // Cleared and announced before going on, so the host alert's state is already gone when
    // proceed() moves to the next step.
    hostToConfirm_.reset();
    emit changed();
    proceed();
}

void JSONFetchSheetModel::cancelHost() {
    hostToConfirm_.reset();
    pendingPlan_.reset();
    emit changed();
}

void JSONFetchSheetModel::proceed() {
    if (!pendingPlan_) return;
    if (pendingPlan_->insecure) {
        // On the next turn, so that the host alert has gone before the -k
        // alert comes up.
        QTimer::singleShot(0, this, [this] {
            // The plan may have been cancelled or sent before this turn came; without the check
            // the alert would come up with nothing to send.
            if (!pendingPlan_) return;
            confirmInsecure_ = true;
            emit changed();
        });
        return;
    }
    const HTTPFetchPlan plan = std::move(*pendingPlan_);
    // Moving the plan out leaves the optional still holding a moved-from value, so the reset is
    // what marks it as no longer pending.
    pendingPlan_.reset();
    start(plan, false);
}

void JSONFetchSheetModel::connectAnyway() {
    // Not announced here: start() emits changed() itself, and the path without a plan does so at
    // the end.
    confirmInsecure_ = false;
    if (pendingPlan_) {
        const HTTPFetchPlan plan = std::move(*pendingPlan_);
        pendingPlan_.reset();
        start(plan, true);
        return;
    }
    emit changed();
}

void JSONFetchSheetModel::cancelInsecure() {
    confirmInsecure_ = false;
    pendingPlan_.reset();
    emit changed();
}

void JSONFetchSheetModel::start(const HTTPFetchPlan& plan, bool allowInsecure) {
    // A superseded send is stopped and its outcome dropped, so it cannot
    // overwrite the phase of the send that replaced it.
    stopSend();
    // stopSend() has already raised the number once, so the first send runs as generation 2 and
    // the next as 4. An outcome is accepted only while its number is still the current one.
    const quint64 generation = ++sendGeneration_;
    // A Stop pressed during an earlier send must not make this one end as cancelled.
    sendCancelled_ = false;
    // received_ still holds the previous response during a send, so its readers have to check the
    // phase first, as offersOpen() does.
    phase_ = Phase::sending;
    showHeaders_ = false;
    const auto deliver = [this, generation](const JSONFetchTask::Outcome& outcome) { fetched(generation, outcome); };
    sendTask_ = JSONFetchTask::run(plan, allowInsecure, this, deliver, timeouts_);
    emit changed();
}

void JSONFetchSheetModel::stopSend() {
    // Raised before the cancel, so whatever the old task reports from here on no longer matches in
    // fetched().
    ++sendGeneration_;
    if (sendTask_) sendTask_->cancel();
    sendTask_ = nullptr;
}

void JSONFetchSheetModel::fetched(quint64 generation, const JSONFetchTask::Outcome& outcome) {
    if (generation != sendGeneration_) return;
    sendTask_ = nullptr;
    // Stop wins even when a full response arrived before the cancellation took effect.
    if (sendCancelled_) return setFailed(JSONFetchTask::cancelledMessage);
    if (!outcome.isResponse()) return setFailed(outcome.failureText());
    // Validating and formatting up to two megabytes stays off the GUI thread;
    // the phase stays "sending" until the value is ready.
    QPointer<JSONFetchSheetModel> self(this);
    // The worker only carries self along and works on its own copy of the response. The model may
    // be destroyed meanwhile, so the result is queued to the application object and self is
    // checked there.
    LiveComputePool::shared().pool().start([self, generation, response = outcome.response()]() mutable {
        auto received = std::make_shared<const JSONFetchReceived>(JSONFetchReceived::make(std::move(response)));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, received = std::move(received)]() mutable {
                // Both checks from fetched() are repeated because a Stop or a newer send can come
                // in while the response is being formatted.
                if (!self || generation != self->sendGeneration_) return;
                if (self->sendCancelled_) return self->setFailed(JSONFetchTask::cancelledMessage);
                self->received_ = std::move(received);
                self->phase_ = Phase::received;
                emit self->changed();
            },
            Qt::QueuedConnection);
    });
}

void JSONFetchSheetModel::setFailed(std::string text) {
    failureText_ = std::move(text);
    phase_ = Phase::failed;
    emit changed();
}

void JSONFetchSheetModel::closeOrStop() {
    if (phase_ != Phase::sending) {
        emit dismissRequested();
        return;
    }
    // The phase turns to "Cancelled" when the fetch reports back.
    sendCancelled_ = true;
    // While the response is being formatted the task pointer is already null, so the flag alone
    // carries the Stop and the queued result turns into the cancelled message.
    if (sendTask_) sendTask_->cancel();
}

void JSONFetchSheetModel::follow() {
    if (phase_ != Phase::received || !received_) return;
    const auto location = received_->redirectLocation();
    if (!location) return;
    // Replaces the typed request with the bare target URL, so the method, headers and body of the
    // earlier request are not carried over.
    setInput(QString::fromStdString(location->text()));
    send();
}

void JSONFetchSheetModel::openInFormatter() {
    if (!offersOpen()) return;
    // offersOpen() has established that received_ and its text exist, so both can be dereferenced.
    // The full text is passed, not the capped preview.
    if (onOpen_) onOpen_(QString::fromStdString(*received_->text));
    emit dismissRequested();
}

void JSONFetchSheetModel::appear() {
    if (sendOnAppear_) send();
}

// Also outdates a response still being formatted, so it is dropped when it returns.
void JSONFetchSheetModel::disappear() { stopSend(); }

}  // namespace tinkerdesk

#include "moc_JSONFetchModel.cpp"
