/*
 * Sends one planned HTTP request and reports a single outcome, a response or a failure message, to
 * a completion. Control runs from start() to send(), then through the reply's signals to
 * replyFinished(), which either calls send() again for a followed redirect or ends in finish().
 * reply_ names the current hop, and the handlers that read a reply compare against it so that late
 * signals from an earlier hop are ignored. Stopping early is done by setting a flag (cancelled_,
 * timedOut_, tooLarge_) and aborting; replyFinished() later turns the flag into the message.
 * Destroying the task drops the completion uncalled.
 */
#include "Tinkerdesk/JSONFormatter/JSONFetchTask.h"

#include <QAuthenticator>
#include <QCollator>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkRequest>

#include <algorithm>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// Neither keeps what servers set nor offers anything: a fetch carries only
// the cookies the user wrote into the command.
class RefusingCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
    bool insertCookie(const QNetworkCookie&) override { return false; }
    bool updateCookie(const QNetworkCookie&) override { return false; }
};

// Both conversions go through the percent-encoded form, so escapes in the address are not decoded
// on the way.
QUrl qurl(const URL& url) { return QUrl::fromEncoded(QByteArray::fromStdString(url.text())); }

std::optional<URL> url(const QUrl& url) { return URL::parse(url.toEncoded().toStdString()); }

// Header values are bytes; one that is not UTF-8 is read as Latin-1, as
// HTTP/1.1 historically allowed.
std::string headerText(const QByteArray& bytes) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The Latin-1 reading cannot fail, since each byte maps to one character: a lone byte 0xE9
    // becomes "é", stored as the two UTF-8 bytes C3 A9.
    if (Unicode::isValidUTF8(view)) return std::string(view);
    return QString::fromLatin1(bytes).toStdString();
}

// Statuses a browser follows; 300 and 304 are answers in their own right.
bool isFollowableRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Leaves out the codes that say nothing about the certificate itself, so that the advice to use -k
// is not given for, say, absent TLS support.
bool isCertificateError(QSslError::SslError error) {
    return error != QSslError::NoError && error != QSslError::NoSslSupport && error != QSslError::UnspecifiedError;
}

// The reply's error says only that the server answered with this status.
bool isStatusError(QNetworkReply::NetworkError error) {
    // Qt groups its error codes by number: 201 to 299 are content errors and 401 to 499 server
    // errors. These are not HTTP statuses: a 404 arrives as ContentNotFoundError (203) and a 500
    // as InternalServerError (401). A 400 arrives as ProtocolInvalidOperationError, outside both
    // ranges, and so is named separately.
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || error == QNetworkReply::ProxyAuthenticationRequiredError ||
           error == QNetworkReply::ProtocolInvalidOperationError || (code >= 201 && code <= 299) ||
           (code >= 401 && code <= 499);
}

}  // namespace

// Unchecked certificates need both the caller's consent and the plan's own flag. The flag is read
// from plan_ because the parameter has already been moved from, so plan_ has to be declared before
// allowInsecure_.
JSONFetchTask::JSONFetchTask(HTTPFetchPlan plan, bool allowInsecure, QObject* parent)
    : QObject(parent), plan_(std::move(plan)), allowInsecure_(allowInsecure && plan_.insecure) {
    started_.start();
    idleTimer_.setSingleShot(true);
    resourceTimer_.setSingleShot(true);
    connect(&idleTimer_, &QTimer::timeout, this, &JSONFetchTask::timedOut);
    connect(&resourceTimer_, &QTimer::timeout, this, &JSONFetchTask::timedOut);
}

JSONFetchTask::~JSONFetchTask() {
    // The awaiting side is gone: stop the transfer without reporting it.
    completion_ = nullptr;
    // With completion_ cleared first, nothing reached from here can call back into an owner that
    // may be half destroyed.
    dropReply();
}

// Starts a task that deletes itself once it has reported. It is a child of context, so destroying
// context earlier stops the transfer and the completion is not called. Outcomes come from queued
// calls, so the completion never runs before this returns.
JSONFetchTask* JSONFetchTask::run(HTTPFetchPlan plan, bool allowInsecure, QObject* context, Completion completion,
                                  Timeouts timeouts) {
    auto* task = new JSONFetchTask(std::move(plan), allowInsecure, context);
    // Must precede start(), which arms the timers with these values.
    task->setTimeouts(timeouts);
    task->start([task, completion = std::move(completion)](const Outcome& outcome) {
        // Deletion waits for the event loop, so the task still exists while the completion runs.
        task->deleteLater();
        if (completion) completion(outcome);
    });
    return task;
}

void JSONFetchTask::start(Completion completion) {
    // A task runs once: after it has started, a further call does nothing and its completion is
    // dropped.
    if (state_ != State::created) return;
    completion_ = std::move(completion);
    // Cancelled before it began: no request is made, and the outcome is still delivered from the
    // event loop, as in the ordinary case.
    if (cancelled_) {
        QMetaObject::invokeMethod(
            this, [this] { finish(Outcome::failure(cancelledMessage)); }, Qt::QueuedConnection);
        return;
    }
    manager_ = new QNetworkAccessManager(this);
    manager_->setCookieJar(new RefusingCookieJar(manager_));
    manager_->setCache(nullptr);
    // Redirects are handled by hand so that replyFinished() can put each target to
    // HTTPFetch::redirect() before anything is sent there.
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager_->setStrictTransportSecurityEnabled(false);
    // Replies are therefore deleted here, by dropReply() or, for a followed redirect, by
    // replyFinished().
    manager_->setAutoDeleteReplies(false);
    // No credentials are stored or offered: a challenge left unanswered ends
    // with the server's 401 or 407, which is shown as the response.
    connect(manager_, &QNetworkAccessManager::authenticationRequired, this, [](QNetworkReply*, QAuthenticator*) {});
    connect(manager_, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [](const QNetworkProxy&, QAuthenticator*) {});

    // The clock and the resource timer start once for the whole chain of redirects, while send()
    // and each sign of progress restart the idle timer.
    started_.restart();
    resourceTimer_.start(timeouts_.resource);
    setState(State::started);
    send(qurl(plan_.url), QByteArray::fromStdString(plan_.method), plan_.body);
}

// Sends one hop. The method and body are passed in, since a redirect may change them, but the
// headers come from the plan each time.
void JSONFetchTask::send(const QUrl& target, const QByteArray& method, const std::optional<std::string>& body) {
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // A repeated name sends every value, joined as HTTP joins list headers
    // (cookies with the separator of the Cookie header).
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    for (const auto& [name, value] : plan_.headers) {
        // A redirect that turned the request into a GET dropped the body and
        // what described it.
        if (!body && plan_.body && (headerNameEquals(name, "Content-Type") || headerNameEquals(name, "Content-Length")))
            continue;
        // Names are matched without regard to case and the first spelling is kept. Accept: a
        // followed by accept: b goes out as "Accept: a, b", and two cookies as "a=1; b=2". Merging
        // is needed because setRawHeader() replaces an earlier value of the same name.
        const auto same = std::find_if(headers.begin(), headers.end(), [&](const auto& entry) {
            return headerNameEquals(entry.first.toStdString(), name);
        });
        if (same == headers.end()) {
            headers.emplace_back(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        } else {
            same->second += headerNameEquals(name, "Cookie") ? QByteArrayLiteral("; ") : QByteArrayLiteral(", ");
            same->second += QByteArray::fromStdString(value);
        }
    }
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);

    QNetworkReply* reply = nullptr;
    // A GET or HEAD that carries a body goes out as a custom request with the others, because
    // these two calls pass none.
    if (method == "GET" && !body) {
        reply = manager_->get(request);
    } else if (method == "HEAD" && !body) {
        reply = manager_->head(request);
    } else {
        reply = manager_->sendCustomRequest(request, method, body ? QByteArray::fromStdString(*body) : QByteArray());
    }
    reply_ = reply;
    method_ = method;
    // Discards what an earlier hop delivered, so a redirect's own page does not end up in front of
    // the final body.
    data_.clear();
    idleTimer_.start(timeouts_.idle);

    const auto restartIdle = [this] { idleTimer_.start(timeouts_.idle); };
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == reply_) headReceived();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == reply_) bytesReceived();
    });
    connect(reply, &QNetworkReply::uploadProgress, this, restartIdle);
    connect(reply, &QNetworkReply::downloadProgress, this, restartIdle);
    connect(reply, &QNetworkReply::encrypted, this, restartIdle);
    connect(reply, &QNetworkReply::sslErrors, this, [this, reply](const QList<QSslError>& errors) {
        if (reply != reply_) return;
        // ignoreSslErrors() only works while this signal is being handled, so this connection must
        // stay direct. Without it the handshake fails, and certificateRejected_ remembers why for
        // the message.
        if (acceptsUncheckedCertificate(reply->url())) {
            reply->ignoreSslErrors(errors);
            return;
        }
        certificateRejected_ = std::any_of(errors.begin(), errors.end(),
                                           [](const QSslError& e) { return isCertificateError(e.error()); });
    });
    // Queued, so that an abort from cancel() or from a size check reports
    // from the event loop rather than from inside the caller.
    connect(
        reply, &QNetworkReply::finished, this, [this, reply] { replyFinished(reply); }, Qt::QueuedConnection);
}

void JSONFetchTask::headReceived() {
    idleTimer_.start(timeouts_.idle);
    if (state_ == State::started) setState(State::receiving);
    // The answer to a HEAD, and a 204 or 304, declare the length of a body
    // they never carry: a large file is not a response too large to show.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (method_ == "HEAD" || status == 204 || status == 304) return;
    const QVariant declared = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A body of exactly maxBodyBytes is accepted; one byte more ends the transfer before it is
    // downloaded. Where no length is declared, bytesReceived() enforces the limit.
    if (declared.isValid() && declared.toLongLong() > HTTPFetch::maxBodyBytes) {
        tooLarge_ = true;
        reply_->abort();
    }
}

void JSONFetchTask::bytesReceived() {
    idleTimer_.start(timeouts_.idle);
    if (state_ == State::started) setState(State::receiving);
    data_ += reply_->readAll();
    if (data_.size() > HTTPFetch::maxBodyBytes) {
        // The flag has to explain the abort, which by itself looks like a cancellation to
        // replyFinished(). Assigning a new array gives up this object's hold on the oversized
        // buffer.
        tooLarge_ = true;
        data_ = QByteArray();
        reply_->abort();
    }
}

void JSONFetchTask::timedOut() {
    if (state_ == State::finished || !reply_) return;
    // Serves both timers. A cancellation already under way keeps its own message.
    if (!cancelled_) timedOut_ = true;
    reply_->abort();
}

void JSONFetchTask::replyFinished(QNetworkReply* reply) {
    // The call is queued, so it can arrive after the hop was replaced or the task finished.
    if (reply != reply_ || state_ == State::finished) return;
    // Collects bytes not yet announced by readyRead. This can itself exceed the limit, so
    // tooLarge_ is tested only afterwards.
    if (!tooLarge_ && reply->bytesAvailable() > 0) bytesReceived();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const double elapsed = static_cast<double>(started_.nsecsElapsed()) / 1e9;

    if (tooLarge_)
        return finish(Outcome::failure(HTTPFetchError::tooLarge(HTTPFetch::maxBodyBytes).errorDescription()));
    // An abort shows up as an error, and the flags tell its cause. If the reply had already
    // completed without error, the late cancel or timeout is disregarded and the answer is used.
    if (error != QNetworkReply::NoError) {
        if (cancelled_) return finish(Outcome::failure(cancelledMessage));
        if (timedOut_) return finish(Outcome::failure(message(QNetworkReply::TimeoutError, false, {})));
    }
    // A status alone is not enough: a connection lost in mid-body may have one, yet its error is
    // no status error, so it is reported as a failure instead of a truncated response.
    if (!statusAttribute.isValid() || !isStatusError(error)) {
        if (error != QNetworkReply::NoError)
            return finish(Outcome::failure(message(error, certificateRejected_, reply->errorString())));
        return finish(Outcome::failure(noHTTPResponseMessage));
    }

    const int status = statusAttribute.toInt();
    const QUrl replyURL = reply->url();
    const std::optional<URL> source = url(replyURL);
    const QByteArray location = reply->rawHeader("Location");
    if (isFollowableRedirect(status) && source && !location.isEmpty()) {
        const std::optional<URL> target = URL::resolve(headerText(location), *source);
        if (target && HTTPFetch::redirect(*source, *target, plan_.followRedirects).kind ==
                          HTTPFetchRedirectKind::follow) {
            // Counts before comparing, so exactly maxRedirects hops are followed and the next one
            // fails.
            if (++redirects_ > maxRedirects)
                return finish(Outcome::failure("The server redirected more than " + std::to_string(maxRedirects) +
                                               " times"));
            // As browsers do: 303, and 301 or 302 after a POST, become a GET
            // without the body; 307 and 308 repeat the request as it was.
            const bool dropsBody =
                status == 303 ? method_ != "HEAD" : ((status == 301 || status == 302) && method_ == "POST");
            // A PUT answered with 301 stays a PUT, but answered with 303 it becomes a GET. A HEAD
            // stays a HEAD in either case.
            const QByteArray nextMethod = dropsBody ? QByteArrayLiteral("GET") : method_;
            const std::optional<std::string> nextBody = dropsBody ? std::nullopt : plan_.body;
            // The old reply is detached before send() installs the next. The two flags describe
            // one reply and start afresh; the redirect count and the overall timer carry on.
            reply_ = nullptr;
            reply->deleteLater();
            tooLarge_ = false;
            certificateRejected_ = false;
            send(qurl(*target), nextMethod, nextBody);
            return;
        }
    }

    // Error statuses such as 404, and redirects that were not followed, also end here as ordinary
    // responses. The elapsed time covers every hop.
    HTTPFetchResponse response;
    response.status = status;
    response.headers = sortedHeaders(reply->rawHeaderPairs());
    response.body = data_.toStdString();
    response.elapsed = elapsed;
    response.url = source.value_or(plan_.url);
    finish(Outcome::response(std::move(response)));
}

// Only requests the stop: the outcome follows from the event loop, through the aborted reply or,
// if not yet started, through start().
void JSONFetchTask::cancel() {
    if (state_ == State::finished) return;
    cancelled_ = true;
    if (reply_) reply_->abort();
}

bool JSONFetchTask::acceptsUncheckedCertificate(const QUrl& url) const {
    if (!allowInsecure_) return false;
    // Consent is tied to the host in the plan. If that is a.example and a redirect leads to
    // b.example, the certificate of b.example is checked as usual. An empty host never matches.
    const QString planHost = qurl(plan_.url).host();
    return !planHost.isEmpty() && url.host().compare(planHost, Qt::CaseInsensitive) == 0;
}

std::string JSONFetchTask::message(QNetworkReply::NetworkError error, bool certificateRejected,
                                   const QString& description) {
    // Comes first because the accompanying network error would only give a general handshake
    // failure.
    if (certificateRejected)
        return "The server's certificate isn't trusted. Add -k to the cURL command to connect anyway.";
    switch (error) {
    case QNetworkReply::TimeoutError:
        return "The request timed out after " + std::to_string(HTTPFetch::requestTimeoutSeconds) + " s";
    case QNetworkReply::HostNotFoundError: return "The host couldn't be found";
    case QNetworkReply::ConnectionRefusedError: return "Couldn't connect to the server";
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError: return "This computer is offline";
    case QNetworkReply::OperationCanceledError: return cancelledMessage;
    default: break;
    }
    return description.toStdString();
}

std::vector<HeaderPair> JSONFetchTask::sortedHeaders(const QList<QNetworkReply::RawHeaderPair>& raw) {
    std::vector<std::pair<QString, HeaderPair>> keyed;
    keyed.reserve(static_cast<std::size_t>(raw.size()));
    for (const auto& [name, value] : raw) {
        HeaderPair pair{headerText(name), headerText(value)};
        // std::move() is only a cast here; the pair is emptied inside emplace_back(), after the
        // key has been made from its name.
        keyed.emplace_back(QString::fromStdString(pair.first), std::move(pair));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stability matters for repeated names: two Set-Cookie headers stay in the order the server
    // sent them.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    std::vector<HeaderPair> out;
    out.reserve(keyed.size());
    for (auto& entry : keyed) out.push_back(std::move(entry.second));
    return out;
}

void JSONFetchTask::finish(const Outcome& outcome) {
    if (state_ == State::finished) return;
    // Taken out of the member so that it is called at most once and last, after the timers, reply
    // and manager are let go and the state reads finished. Nothing touches the task after the
    // call.
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    idleTimer_.stop();
    resourceTimer_.stop();
    dropReply();
    if (manager_) {
        manager_->deleteLater();
        manager_ = nullptr;
    }
    setState(State::finished);
    if (completion) completion(outcome);
}

void JSONFetchTask::dropReply() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // Disconnecting before the abort keeps the resulting finished signal from queueing another
    // replyFinished(). Deletion is deferred because this may run within one of the reply's own
    // signals.
    reply->disconnect(this);
    if (reply->isRunning()) reply->abort();
    reply->deleteLater();
}

void JSONFetchTask::setState(State state) {
    // Set before the signal, so listeners to changed() read the new state.
    state_ = state;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_JSONFetchTask.cpp"
