#pragma once
// The HTTP client of one lobby profile (log-on, main window, host dialog):
// its own network manager and cookie jar, the profile's headers and
// redirect rules, a time-out, and blocking GETs that keep the message
// loop turning so timers and clicks still arrive while a request waits.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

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
    enum class Kind { BadUrl, Connection, Timeout, Status, Redirect, Closing, TooLarge };
    HttpError(Kind kind, const std::string& message, int status = 0)
        : std::runtime_error(message), kind_(kind), status_(status) {}
    Kind kind() const { return kind_; }
    int status() const { return status_; }

private:
    Kind kind_;
    int status_;
};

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

    // A user's request: waits for a running request of this client first,
    // then blocks until its own answer. Throws HttpError on failure.
    HttpAnswer get(const std::string& url, Purpose purpose = Purpose::Ordinary);
    // A timer's poll: skipped (no answer) while the client is busy.
    std::optional<HttpAnswer> getUnlessBusy(const std::string& url);

    bool isBusy() const { return busy_; }
    bool followsRedirects() const;

    // Whole seconds a request may take; below 1 means the default (30).
    void setTimeoutSeconds(int seconds);
    int timeoutSeconds() const { return timeoutSeconds_; }

    QNetworkCookieJar* cookieJar() const;

signals:
    // A request has ended; a waiting request may go.
    void becameIdle();

private:
    struct Pending;
    HttpAnswer run(const std::string& url, Purpose purpose);
    void sendHop(const std::shared_ptr<Pending>& pending);
    void onHopFinished(const std::shared_ptr<Pending>& pending);
    void finish(const std::shared_ptr<Pending>& pending);

    Profile profile_;
    QNetworkAccessManager* manager_;
    bool busy_ = false;
    bool redirectsOff_ = false;  // host client, from its first create request on
    int timeoutSeconds_;
};

}  // namespace vantalo
