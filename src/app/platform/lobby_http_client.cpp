/*
 * Runs queued GET requests one at a time, without blocking. get() stores a Job, startNext() turns
 * the oldest into the shared Pending state, and sendHop() sends it and collects the body under a
 * size limit. onHopFinished() then either sends the next hop of a redirect or hands an answer or
 * error to finish(), which frees the client, schedules the next job and runs the continuation.
 * current_ and startQueued_ keep two requests from running at once.
 */
#include "app/platform/lobby_http_client.h"

#include "core/lobby/lobby_settings.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace vantalo {

namespace {

bool IsRedirect(int status) { return status >= 300 && status < 400; }

// Errors of the connection itself, as opposed to an HTTP status.
bool IsTransportError(QNetworkReply::NetworkError error) {
    // Qt numbers connection errors from 1, proxy errors from 101 and protocol errors from 301. A
    // 404 gives code 203, so it is no transport error and gets reported by its HTTP status.
    const int code = error;
    return (code >= 1 && code < 200) || (code >= 301 && code < 400);
}

// Used for the address asked for and for each redirect target, so a redirect cannot lead to
// another scheme such as file.
bool IsWebUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

}  // namespace

QByteArray HttpAnswer::header(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

// Tells a header that is present but empty from a missing one; header() returns an empty value for
// both.
bool HttpAnswer::hasHeader(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// State of one request across all its redirect hops. current_ and the reply's connections share
// ownership, so it outlives its removal from current_ while a slot still uses it.
struct LobbyHttpClient::Pending {
    Job job;
    QUrl url;
    int redirects = 0;
    int timeoutSeconds = 0;
    // Null when no hop is under way; the slots test it to ignore signals that come late.
    QNetworkReply* reply = nullptr;
    QByteArray body;  // what the current hop's reply has brought so far
    QTimer deadline;
    bool timedOut = false;
    bool tooLarge = false;
    bool done = false;
};

LobbyHttpClient::LobbyHttpClient(Profile profile, QObject* parent)
    : QObject(parent),
      profile_(profile),
      manager_(new QNetworkAccessManager(this)),
      timeoutSeconds_(LobbySettings::kDefaultHttpTimeout) {
    // Each client keeps its own cookies.
    manager_->setCookieJar(new QNetworkCookieJar(manager_));
    // Redirects are handled in onHopFinished(), where the profile's rules, the hop count and fresh
    // cookies for each target apply.
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

LobbyHttpClient::~LobbyHttpClient() {
    // What is under way or waiting ends unanswered: its continuations
    // belong to windows that are going too.
    cancelAll();
}

// Emits no becameIdle. A startNext() already posted may still arrive; it finds the queue empty and
// returns, or starts a job queued since.
void LobbyHttpClient::cancelAll() {
    // Moved out first: a continuation's destruction may end a busy scope
    // whose window asks this client again.
    std::deque<Job> dropped = std::exchange(queue_, {});
    if (auto pending = std::exchange(current_, nullptr)) {
        pending->done = true;
        pending->deadline.stop();
        if (QNetworkReply* reply = std::exchange(pending->reply, nullptr)) {
            // abort() emits finished, which would run onHopFinished() for a request that has been
            // dropped, so the connections are cut first.
            reply->disconnect(this);
            reply->abort();
            delete reply;
        }
    }
    dropped.clear();
}

// Only the Host profile can follow redirects, and only until its first create request is started.
bool LobbyHttpClient::followsRedirects() const { return profile_ == Profile::Host && !redirectsOff_; }

// Applies to requests started from now on, including waiting ones without a time-out of their own.
// The running one keeps the value startNext() copied.
void LobbyHttpClient::setTimeoutSeconds(int seconds) {
    timeoutSeconds_ = seconds < 1 ? LobbySettings::kDefaultHttpTimeout : seconds;
}

QNetworkCookieJar* LobbyHttpClient::cookieJar() const { return manager_->cookieJar(); }

void LobbyHttpClient::get(const std::string& url, QObject* context, HttpDone done,
                          Purpose purpose, int timeoutSeconds) {
    Job job;
    job.url = url;
    job.purpose = purpose;
    job.timeoutSeconds = timeoutSeconds;
    job.context = context;
    // A QPointer to a deleted object reads as null, just like one that was never set. This flag
    // keeps them apart: without a context the continuation always runs, with a deleted one it is
    // skipped.
    job.hasContext = context != nullptr;
    job.done = std::move(done);
    queue_.push_back(std::move(job));
    // Started from the event loop, so the continuation never runs inside
    // the caller, not even for an address that is refused at once.
    if (!current_ && !startQueued_) {
        startQueued_ = true;
        QMetaObject::invokeMethod(this, &LobbyHttpClient::startNext, Qt::QueuedConnection);
    }
}

bool LobbyHttpClient::getUnlessBusy(const std::string& url, QObject* context, HttpDone done) {
    if (isBusy()) return false;
    get(url, context, std::move(done));
    return true;
}

void LobbyHttpClient::startNext() {
    startQueued_ = false;
    // Both can have changed since the call was posted, for instance through cancelAll().
    if (current_ || queue_.empty()) return;
    auto pending = std::make_shared<Pending>();
    pending->job = std::move(queue_.front());
    queue_.pop_front();
    current_ = pending;
    pending->url = QUrl::fromEncoded(QByteArray::fromStdString(pending->job.url));
    pending->timeoutSeconds =
        pending->job.timeoutSeconds >= 1 ? pending->job.timeoutSeconds : timeoutSeconds_;
    if (!IsWebUrl(pending->url)) {
        finish(pending, HttpOutcome(std::make_exception_ptr(
                            HttpError(HttpError::Kind::BadUrl,
                                      "Not a web address: " + pending->job.url))));
        return;
    }
    // Set when the create request starts, whatever its result, and never reset. A create request
    // with a bad address has already returned above and leaves redirects on.
    if (profile_ == Profile::Host && pending->job.purpose == Purpose::CreateGame)
        redirectsOff_ = true;

    // One deadline covers the whole request: sendHop() does not restart it, so 30 s is the limit
    // for all redirects together. Time spent waiting in the queue does not count.
    pending->deadline.setSingleShot(true);
    pending->deadline.setInterval(pending->timeoutSeconds * 1000);
    // Weak: the timer lives inside the pending request.
    connect(&pending->deadline, &QTimer::timeout, this,
            [weak = std::weak_ptr<Pending>(pending)] {
                auto pending = weak.lock();
                if (!pending) return;
                // Set before the abort, whose finished signal leads to onHopFinished(), where this
                // flag is read.
                pending->timedOut = true;
                if (pending->reply) pending->reply->abort();
            });
    pending->deadline.start();
    sendHop(pending);
}

void LobbyHttpClient::sendHop(const std::shared_ptr<Pending>& pending) {
    QNetworkRequest request(pending->url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("User-Agent", "T17Client/1.2");
    request.setRawHeader("Accept", "text/html, */*");
    if (profile_ == Profile::Host) {
        // The fixed cookie goes first, the jar's cookies after it.
        QByteArray cookies = "snooper=true";
        // With a jar cookie a=1 the header becomes "snooper=true; a=1". It is built anew for each
        // hop, from the cookies that fit that hop's address.
        for (const QNetworkCookie& cookie : manager_->cookieJar()->cookiesForUrl(pending->url))
            cookies += "; " + cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        // Manual keeps Qt from adding a Cookie header of its own; cookies set by answers are still
        // stored in the jar.
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setRawHeader("Cookie", cookies);
        request.setRawHeader("UserLevel", "0");
        request.setRawHeader("UserServerIdent", "2");
    }
    pending->reply = manager_->get(request);
    pending->body.clear();
    // The answer is taken in as it arrives and checked as it grows: an
    // oversized answer is dropped before it is in memory, whatever length it
    // announces.
    auto checkSize = [pending] {
        QNetworkReply* reply = pending->reply;
        if (!reply || pending->tooLarge) return;
        pending->body += reply->readAll();
        // Without a Content-Length this is 0, and only the bytes received count. The limit is
        // 4194304 bytes: exactly that many pass, one more ends the request.
        const qint64 announced =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > kMaxAnswerBytes || pending->body.size() > kMaxAnswerBytes) {
            pending->tooLarge = true;
            pending->body.clear();
            reply->abort();
        }
    };
    connect(pending->reply, &QNetworkReply::metaDataChanged, this, checkSize);
    connect(pending->reply, &QNetworkReply::readyRead, this, checkSize);
    connect(pending->reply, &QNetworkReply::finished, this,
            [this, pending] { onHopFinished(pending); });
}

void LobbyHttpClient::onHopFinished(const std::shared_ptr<Pending>& pending) {
    QNetworkReply* reply = std::exchange(pending->reply, nullptr);
    if (!reply) return;
    // Deleted later, as this runs inside a signal of the reply itself.
    reply->deleteLater();
    if (pending->done) return;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    auto fail = [&](HttpError::Kind kind, const std::string& message) {
        finish(pending, HttpOutcome(std::make_exception_ptr(HttpError(kind, message, status))));
    };
    // The size limit and the deadline both abort the reply, which leaves error code 5, a transport
    // error. They must be tested before that check, or both would be reported as Connection.
    if (pending->tooLarge) {
        return fail(HttpError::Kind::TooLarge,
                    "The lobby's answer is larger than " +
                        std::to_string(kMaxAnswerBytes / (1024 * 1024)) +
                        " MB; it was not read.");
    }
    if (pending->timedOut) {
        return fail(HttpError::Kind::Timeout, "The lobby server did not answer within " +
                                                  std::to_string(pending->timeoutSeconds) +
                                                  " s.");
    }
    if (IsTransportError(reply->error()) || status == 0)
        return fail(HttpError::Kind::Connection, reply->errorString().toStdString());

    HttpAnswer answer;
    answer.status = status;
    // Adds the bytes that checkSize() has not yet taken from the reply.
    answer.body = std::exchange(pending->body, {}) + reply->readAll();
    answer.headers = reply->rawHeaderPairs();
    answer.url = pending->url;

    if (status >= 400) {
        const QByteArray reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        return fail(HttpError::Kind::Status,
                    "The server answered " + std::to_string(status) +
                        (reason.isEmpty() ? "" : " " + reason.toStdString()) + ".");
    }
    // A 302 to a create request is its answer, and Main takes any 3xx as one. Logon fails on every
    // other redirect, as does Host once redirects are off. Otherwise Host follows while redirects
    // is 0 to 13, which makes 14 hops.
    if (IsRedirect(status)) {
        const bool create = pending->job.purpose == Purpose::CreateGame;
        if (create && status == 302) {
            // The lobby may answer the create request with a redirect.
        } else if (profile_ == Profile::Main) {
            // Not followed; the redirect reply's own body is the answer.
        } else if (!followsRedirects() || create) {
            return fail(HttpError::Kind::Redirect, "The server redirected the request.");
        } else if (pending->redirects < kMaxRedirects) {
            // Location may be relative: next.asp, received from /a/list.asp, becomes /a/next.asp
            // on the same host.
            const QUrl target = pending->url.resolved(
                QUrl::fromEncoded(reply->rawHeader("Location"), QUrl::TolerantMode));
            // The header is tested separately because a missing one resolves to the current
            // address, which would pass as a web address and be asked again.
            if (!reply->hasRawHeader("Location") || !IsWebUrl(target))
                return fail(HttpError::Kind::Redirect,
                            "The server redirected the request to no web address.");
            ++pending->redirects;
            pending->url = target;
            sendHop(pending);
            return;
        }
        // The fifteenth redirect reply ends the request as it is.
    }
    finish(pending, HttpOutcome(std::move(answer)));
}

void LobbyHttpClient::finish(const std::shared_ptr<Pending>& pending, HttpOutcome outcome) {
    pending->done = true;
    pending->deadline.stop();
    // Freed before the signal and the continuation, so with nothing waiting both see an idle
    // client and getUnlessBusy() accepts a new request.
    if (current_ == pending) current_ = nullptr;
    // The next request goes from the event loop, whatever the continuation
    // does (it may queue a follow-up, or throw to the error hook).
    if (!queue_.empty() && !startQueued_) {
        startQueued_ = true;
        QMetaObject::invokeMethod(this, &LobbyHttpClient::startNext, Qt::QueuedConnection);
    }
    if (!isBusy()) emit becameIdle();
    const Job& job = pending->job;
    // Only the continuation is skipped; the next job is already scheduled and becameIdle already
    // sent if nothing waited.
    if (job.hasContext && !job.context) return;
    if (job.done) job.done(outcome);
}

}  // namespace vantalo
