#pragma once
// The one HTTP request behind the JSON tool's fetch sheet: it sends a checked
// HTTPFetchPlan and hands back exactly one outcome, the server's response
// (whatever its status) or a sentence for the user. It is the only place in
// the application that opens a connection on the user's behalf, and nothing
// of a fetch outlives it: each task has its own network manager with a
// cookie jar that keeps nothing, no cache and no credentials, which goes
// away when the task finishes.
//
// The rules it enforces on its own, whatever the sheet decided before:
// - the body is capped at HTTPFetch::maxBodyBytes, on the declared length
//   before any body arrives and again after every chunk, and a body over the
//   cap is dropped at once;
// - redirects are decided by HTTPFetch::redirect: only to the same host over
//   http or https, never from https down to http, and only when the plan
//   follows redirects;
//   any other redirect ends the fetch with the 3xx response itself;
// - a certificate is accepted unchecked only when the user allowed it, the
//   plan used -k, and the connection is to the plan's own host;
// - a transfer that stays silent for the idle time-out, or that runs longer
//   than the resource time-out, is stopped.
//
// Everything runs on the GUI thread: Qt Network is asynchronous, so there is
// no lock and no queue of our own. The completion is always called from the
// event loop, never from inside start() or cancel().

#include <QElapsedTimer>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <string>
#include <variant>

#include "TinkerdeskKit/Web/HTTPFetch.h"

class QNetworkAccessManager;

namespace tinkerdesk {

// The idle time-out restarts on every byte sent or received (and at every
// followed redirect); the resource time-out runs from the start. Both end the
// fetch with the time-out message. Tests shorten them.
struct JSONFetchTimeouts {
    std::chrono::milliseconds idle{std::chrono::seconds(HTTPFetch::requestTimeoutSeconds)};
    std::chrono::milliseconds resource{std::chrono::seconds(HTTPFetch::resourceTimeoutSeconds)};
};

class JSONFetchTask final : public QObject {
    Q_OBJECT

public:
    // The server answered with an HTTP response (any status, 3xx, 4xx and
    // 5xx included), or the request produced no usable response and the
    // text says why.
    class Outcome {
    public:
        enum class Kind { response, failure };

        static Outcome response(HTTPFetchResponse response) { return Outcome(std::move(response)); }
        static Outcome failure(std::string message) { return Outcome(std::move(message)); }

        Kind kind() const noexcept { return value_.index() == 0 ? Kind::response : Kind::failure; }
        bool isResponse() const noexcept { return kind() == Kind::response; }
        // Only for a response.
        const HTTPFetchResponse& response() const { return std::get<HTTPFetchResponse>(value_); }
        // Only for a failure: the complete message shown to the user.
        const std::string& failureText() const { return std::get<std::string>(value_); }

    private:
        explicit Outcome(HTTPFetchResponse response) : value_(std::move(response)) {}
        explicit Outcome(std::string message) : value_(std::move(message)) {}
        std::variant<HTTPFetchResponse, std::string> value_;
    };

    using Completion = std::function<void(const Outcome&)>;

    // created → started → receiving → finished; a task cancelled before it
    // starts goes from created straight to finished.
    enum class State { created, started, receiving, finished };

    using Timeouts = JSONFetchTimeouts;

    // Followed redirects of one fetch stop here, as a failure.
    static constexpr int maxRedirects = 16;

    static constexpr const char* cancelledMessage = "Cancelled";
    static constexpr const char* noHTTPResponseMessage = "The server didn't send an HTTP response";

    // allowInsecure counts only when the plan itself used -k.
    JSONFetchTask(HTTPFetchPlan plan, bool allowInsecure, QObject* parent = nullptr);
    ~JSONFetchTask() override;

    // Starts a task for the plan and calls completion with its outcome, on the
    // GUI thread, unless context has gone by then. The task belongs to
    // context and deletes itself after the completion; keep the returned
    // pointer in a QPointer to cancel it.
    static JSONFetchTask* run(HTTPFetchPlan plan, bool allowInsecure, QObject* context, Completion completion,
                              Timeouts timeouts = {});

    // Before start().
    void setTimeouts(Timeouts timeouts) { timeouts_ = timeouts; }

    // Sends the request; once only. A task already cancelled sends nothing and
    // completes with "Cancelled".
    void start(Completion completion);
    // May come at any time; the outcome is "Cancelled" unless the fetch has
    // already finished (or ended on the size cap, which wins).
    void cancel();

    const HTTPFetchPlan& plan() const noexcept { return plan_; }
    bool allowInsecure() const noexcept { return allowInsecure_; }
    State state() const noexcept { return state_; }

    // Whether a certificate error on a connection to url may be ignored: only
    // with -k allowed and only for the plan's host, in any letter case.
    bool acceptsUncheckedCertificate(const QUrl& url) const;

    // The user-facing text for a request that ended with a transport error.
    // certificateRejected: the TLS handshake failed on the server's
    // certificate (rather than on the protocol).
    static std::string message(QNetworkReply::NetworkError error, bool certificateRejected,
                               const QString& description);

    // The reply's headers as the response lists them: values as text, sorted
    // by name ignoring letter case.
    static std::vector<HeaderPair> sortedHeaders(const QList<QNetworkReply::RawHeaderPair>& raw);

signals:
    // The state changed.
    void changed();

private:
    void send(const QUrl& url, const QByteArray& method, const std::optional<std::string>& body);
    void headReceived();
    void bytesReceived();
    void replyFinished(QNetworkReply* reply);
    void timedOut();
    void finish(const Outcome& outcome);
    void setState(State state);
    void dropReply();

    const HTTPFetchPlan plan_;
    const bool allowInsecure_;
    Timeouts timeouts_;

    State state_ = State::created;
    QNetworkAccessManager* manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QByteArray method_;  // of the request in flight
    QByteArray data_;
    bool tooLarge_ = false;
    bool cancelled_ = false;
    bool timedOut_ = false;
    bool certificateRejected_ = false;
    int redirects_ = 0;
    QElapsedTimer started_;
    QTimer idleTimer_;
    QTimer resourceTimer_;
    Completion completion_;
};

}  // namespace tinkerdesk
