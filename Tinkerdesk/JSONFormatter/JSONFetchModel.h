#pragma once
// What the JSON tool's "Open URL or cURL" sheet knows and decides, without
// its widgets: the received response made ready to show (decoded text, a
// pretty-printed and capped preview, whether it is JSON, the texts of its
// status row, redirect notice and body placeholders), and the sheet's state
// machine (the typed request, host and -k confirmations, the send in flight,
// the phase the response area shows). The sheet's widgets read these and
// call its operations; nothing here touches a widget.

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/JSONFormatter/JSONFetchTask.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Web/HTTPFetch.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// A response as the sheet shows it; built once (off the GUI thread, since it
// may validate and format two megabytes) and never changed.
struct JSONFetchReceived {
    // The preview keeps this many characters, then a line break and "…".
    static constexpr std::size_t previewCharacterLimit = 200'000;
    // JSON of more UTF-8 bytes than this is shown as received, unformatted.
    static constexpr std::size_t formatByteLimit = 2'000'000;

    HTTPFetchResponse response;
    // The body as text; nothing when it is binary.
    std::optional<std::string> text;
    // What the body editor shows: the pretty-printed JSON or the text, capped.
    std::string preview;
    // Highlighted as JSON and offered to the JSON formatter.
    bool isJSON = false;

    static JSONFetchReceived make(HTTPFetchResponse response);

    // The colour of the status dot: green for 2xx, orange for 3xx, red for
    // anything else.
    enum class StatusTone { success, redirect, failure };
    StatusTone statusTone() const noexcept;
    // "200 OK".
    std::string statusLine() const;
    // The summary without its status: "250 ms · 1.5 MB".
    std::string timingAndSize() const;
    // "Headers (3)".
    std::string headersButtonTitle() const;
    static std::string headersButtonHelp(bool shown);
    // What the copy button copies: the full text, or nothing for a binary body.
    std::string copyText() const { return text.value_or(std::string()); }

    // The redirect notice, only for a 3xx with a Location.
    std::optional<URL> redirectLocation() const { return response.redirectLocation(); }
    // "Redirects to https://…", and the Follow button's help.
    std::optional<std::string> redirectText() const;
    std::optional<std::string> followHelp() const;

    // What the body area holds: the read-only editor, or a placeholder.
    enum class BodyKind { editor, empty, binary };
    BodyKind bodyKind() const noexcept;
    // "Empty response body" or "Binary response (1.5 MB)"; empty for the
    // editor.
    std::string bodyPlaceholder() const;

    // The sheet offers "Open in JSON Formatter".
    bool offersOpen() const noexcept { return isJSON && text.has_value(); }
    // The sheet notes "The response isn't JSON".
    bool notesNotJSON() const noexcept { return text.has_value() && !preview.empty() && !isJSON; }
};

// The hint under the request field.
struct JSONFetchHint {
    enum class Kind { neutral, error, plan };
    Kind kind = Kind::neutral;
    // neutral and error: the sentence; plan: the summary
    // ("POST · api.example.com · 2 headers · body 1.2 KB").
    std::string text;
    // plan: the URL, shown as the summary's help.
    std::string help;
    // plan: the -k label is shown.
    bool insecure = false;
    // plan: the notes behind the info symbol.
    std::vector<std::string> notes;

    static constexpr const char* insecureLabel = "-k: certificate not checked";
    static constexpr const char* insecureHelp = "You'll be asked to confirm before connecting";

    std::string notesHelp() const;                // joined with line breaks
    std::string notesAccessibilityLabel() const;  // joined with ". "
};

// The sheet's state. One lives as long as the sheet is shown; destroying it
// stops the send in flight.
class JSONFetchSheetModel final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* confirmedHostsKey = "jsonFormatter.confirmedHosts";

    // What the response area shows.
    enum class Phase { failed, received, idle, sending };

    using OpenHandler = std::function<void(const QString& text)>;

    // onOpen receives the response text when the user opens it in the JSON
    // formatter. defaults holds the confirmed hosts (the process's store when
    // null).
    JSONFetchSheetModel(QString input, bool sendOnAppear, OpenHandler onOpen,
                        vantrell::VantrellDefaults* defaults = nullptr, QObject* parent = nullptr);
    ~JSONFetchSheetModel() override;

    // Before the first send (tests shorten them).
    void setTimeouts(JSONFetchTimeouts timeouts) { timeouts_ = timeouts; }

    const QString& input() const noexcept { return input_; }
    void setInput(const QString& input);
    bool sendOnAppear() const noexcept { return sendOnAppear_; }

    Phase phase() const noexcept { return phase_; }
    // failed: the failure text.
    const std::string& failureText() const noexcept { return failureText_; }
    // received: the response.
    const JSONFetchReceived* received() const noexcept { return received_.get(); }
    // The same value shared, for a view that keeps it while it shows it.
    const std::shared_ptr<const JSONFetchReceived>& receivedValue() const noexcept { return received_; }

    // The host alert is up while this is set.
    const std::optional<std::string>& hostToConfirm() const noexcept { return hostToConfirm_; }
    // The -k alert is up.
    bool confirmInsecure() const noexcept { return confirmInsecure_; }
    const std::optional<HTTPFetchPlan>& pendingPlan() const noexcept { return pendingPlan_; }

    bool showHeaders() const noexcept { return showHeaders_; }
    void setShowHeaders(bool shown);
    void toggleHeaders() { setShowHeaders(!showHeaders_); }

    // Derived from the current input whenever read.
    Expected<HTTPFetchPlan, HTTPFetchError> planResult() const;
    // The host of the typed request, or "the server".
    std::string waitingHost() const;
    // "Waiting for api.example.com…".
    std::string waitingText() const;
    JSONFetchHint hint() const;
    bool canSend() const;
    // "Stop" while sending, else "Close".
    std::string closeButtonTitle() const;
    bool offersOpen() const { return phase_ == Phase::received && received_ && received_->offersOpen(); }
    bool notesNotJSON() const { return phase_ == Phase::received && received_ && received_->notesNotJSON(); }

    // The summary of a plan: method, host and the headers and body parts.
    static std::string summary(const HTTPFetchPlan& plan);
    static std::string hostAlertTitle(const std::string& host);
    static constexpr const char* hostAlertMessage =
        "Tinkerdesk connects to this server directly from this computer, only when you click Send. You won't be "
        "asked again for this host.";
    static constexpr const char* insecureAlertTitle = "Connect without checking the certificate?";
    static constexpr const char* insecureAlertMessage =
        "The command uses -k, so the server's identity isn't verified for this request. Only continue for your own "
        "servers.";

    // The hosts confirmed so far, newest first; an unreadable value is none.
    std::vector<std::string> confirmedHosts() const;

    // Validates, asks for the host when it is new, then goes on as proceed().
    void send();
    // The host alert's buttons.
    void confirmHost();
    void cancelHost();
    // The -k alert's buttons.
    void connectAnyway();
    void cancelInsecure();
    // Close while idle, received or failed; Stop while sending.
    void closeOrStop();
    // The response's "Follow": a plain GET to the redirect target, through
    // the host confirmation like any other send.
    void follow();
    // "Open in JSON Formatter": hands over the full text, then closes.
    void openInFormatter();
    // The sheet was shown or went away.
    void appear();
    void disappear();

signals:
    void changed();
    // The sheet should close.
    void dismissRequested();

private:
    void proceed();
    void start(const HTTPFetchPlan& plan, bool allowInsecure);
    void stopSend();
    void fetched(quint64 generation, const JSONFetchTask::Outcome& outcome);
    void setFailed(std::string text);

    QString input_;
    const bool sendOnAppear_;
    OpenHandler onOpen_;
    vantrell::VantrellDefaults* defaults_;
    JSONFetchTimeouts timeouts_;

    Phase phase_ = Phase::idle;
    std::string failureText_;
    std::shared_ptr<const JSONFetchReceived> received_;
    std::optional<std::string> hostToConfirm_;
    bool confirmInsecure_ = false;
    std::optional<HTTPFetchPlan> pendingPlan_;
    bool showHeaders_ = false;

    // The send in flight: its task, its number, and whether Stop cancelled it.
    QPointer<JSONFetchTask> sendTask_;
    quint64 sendGeneration_ = 0;
    bool sendCancelled_ = false;
};

}  // namespace tinkerdesk
