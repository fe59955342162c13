#pragma once
// The HTTP client of one lobby profile (log-on, main window, host dialog):
// its own network manager and cookie jar, the profile's headers and
// redirect rules, a time-out, and asynchronous GETs, one at a time: a
// request waits in a queue behind the running one, and its continuation
// runs from the event loop when its answer is in. Nothing here ever blocks
// or runs an event loop of its own, so IRC lines keep flowing meanwhile.
#include "app/platform/outcome.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class QNetworkAccessManager;
class QNetworkCookieJar;

namespace vantalo {

struct HttpAnswer {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // as received, in order
    QUrl url;                                      // where the answer came from

    // The first header of that name (any letter case), or an empty value.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

// A failed request; what() says why in plain words.
class HttpError : public std::runtime_error {
public:
    enum class Kind { BadUrl, Connection, Timeout, Status, Redirect, TooLarge };
    HttpError(Kind kind, const std::string& message, int status = 0)
        : std::runtime_error(message), kind_(kind), status_(status) {}
    Kind kind() const { return kind_; }
    int status() const { return status_; }

private:
    Kind kind_;
    int status_;
};

using HttpOutcome = Outcome<HttpAnswer>;
// A request's continuation: outcome.get() is the answer or throws HttpError.
using HttpDone = std::function<void(const HttpOutcome& outcome)>;

class LobbyHttpClient : public QObject {
    Q_OBJECT
public:
    enum class Profile { Logon, Main, Host };
    // The create request accepts a 302 answer and ends redirect following
    // on the host client for good.
    enum class Purpose { Ordinary, CreateGame };

    static constexpr int kMaxRedirects = 14;
    // No lobby answer comes near this; a larger one is refused unread.
    static constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;

    explicit LobbyHttpClient(Profile profile, QObject* parent = nullptr);
    ~LobbyHttpClient() override;

    Profile profile() const { return profile_; }

    // Queues a request behind the one running. `done` runs from the event
    // loop once the request has ended (never inside this call), unless
    // `context` is gone by then. timeoutSeconds below 1: the client's own.
    void get(const std::string& url, QObject* context, HttpDone done,
             Purpose purpose = Purpose::Ordinary, int timeoutSeconds = 0);
    // A timer's poll: refused (false, nothing queued) while the client has
    // a request running or waiting.
    bool getUnlessBusy(const std::string& url, QObject* context, HttpDone done);

    // Ends the running request and drops the waiting ones; no
    // continuation runs.
    void cancelAll();

    // A request is running or waiting.
    bool isBusy() const { return current_ != nullptr || !queue_.empty(); }
    bool followsRedirects() const;

    // Whole seconds a request may take; below 1 means the default (30).
    void setTimeoutSeconds(int seconds);
    int timeoutSeconds() const { return timeoutSeconds_; }

    QNetworkCookieJar* cookieJar() const;

signals:
    // The last request has ended and none waits.
    void becameIdle();

private:
    struct Job {
        std::string url;
        Purpose purpose = Purpose::Ordinary;
        int timeoutSeconds = 0;
        QPointer<QObject> context;
        bool hasContext = false;
        HttpDone done;
    };
    struct Pending;
    void startNext();
    void sendHop(const std::shared_ptr<Pending>& pending);
    void onHopFinished(const std::shared_ptr<Pending>& pending);
    void finish(const std::shared_ptr<Pending>& pending, HttpOutcome outcome);

    Profile profile_;
    QNetworkAccessManager* manager_;
    std::deque<Job> queue_;
    std::shared_ptr<Pending> current_;
    bool startQueued_ = false;
    bool redirectsOff_ = false;  // host client, from its first create request on
    int timeoutSeconds_;
};

}  // namespace vantalo
