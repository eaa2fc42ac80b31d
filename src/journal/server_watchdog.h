#pragma once
// Cuts a server connection that stops answering. libpq waits for a reply for as long as its socket stays up, and a
// relay, a firewall or a half-dead network can keep the socket up without passing anything on: neither the server's
// statement time-out nor TCP's keepalives end that wait. Shutting the socket down from another thread ends it at
// once with an error, and the statement fails as on a lost connection.

#include <QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class ServerWatchdog {
public:
    ServerWatchdog();
    ServerWatchdog(const ServerWatchdog&) = delete;
    ServerWatchdog& operator=(const ServerWatchdog&) = delete;
    ~ServerWatchdog();

    // The socket of an open PostgreSQL connection. Until then, and after forget(), cutting does nothing; forget()
    // must come before the connection closes, so that a socket number the system gives out again is never cut.
    void watch(const QSqlDatabase& db);
    void forget();

    // Work on the connection that must end within a limit, or the connection is cut.
    class Limit {
    public:
        Limit(ServerWatchdog& watchdog, std::chrono::milliseconds limit);
        Limit(const Limit&) = delete;
        Limit& operator=(const Limit&) = delete;
        ~Limit();

    private:
        ServerWatchdog& watchdog_;
    };

    // From any thread: cuts the connection now, and any connection watched later as soon as it is watched.
    void cut();
    // Whether the connection was cut (by a limit or by cut()), so that a failure can be told as what it was, and
    // whether cut() was called.
    bool wasCut() const;
    bool cutAsked() const;

private:
    void run();
    void cutLocked();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    qintptr socket_ = -1;
    bool cutRequested_ = false;
    bool wasCut_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
