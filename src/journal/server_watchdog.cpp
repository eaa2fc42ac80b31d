#include "journal/server_watchdog.h"

#include <QLibrary>
#include <QSqlDriver>
#include <QVariant>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

using SocketOf = int (*)(const void* connection);

// libpq's PQsocket, from the library Qt's PostgreSQL driver has loaded already; the program does not link libpq.
SocketOf socketFunction()
{
    static const SocketOf function = [] {
#ifdef Q_OS_WIN
        QLibrary library(QStringLiteral("libpq"));
#else
        QLibrary library(QStringLiteral("pq"), 5);
#endif
        return reinterpret_cast<SocketOf>(library.resolve("PQsocket"));
    }();
    return function;
}

// A socket number of the watchdog's own, so that the number it cuts is never one the system has given out again
// after libpq closed its own. Windows hands out socket handles afresh, and the handle itself is kept there.
qintptr ownCopy(qintptr socket)
{
#ifdef Q_OS_WIN
    return socket;
#else
    return ::dup(int(socket));
#endif
}

void release(qintptr socket)
{
#ifndef Q_OS_WIN
    ::close(int(socket));
#else
    Q_UNUSED(socket);
#endif
}

void shutDown(qintptr socket)
{
#ifdef Q_OS_WIN
    ::shutdown(SOCKET(socket), SD_BOTH);
#else
    ::shutdown(int(socket), SHUT_RDWR);
#endif
}

} // namespace

ServerWatchdog::ServerWatchdog() : thread_([this] { run(); }) {}

ServerWatchdog::~ServerWatchdog()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    forget();
}

void ServerWatchdog::watch(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    const SocketOf socketOf = socketFunction();
    // Qt names libpq's connection by its struct (PGconn is a typedef of it).
    if (!socketOf || !handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return;
    const void* connection = *static_cast<void* const*>(handle.constData());
    const int socket = connection ? socketOf(connection) : -1;
    if (socket < 0)
        return;
    const std::lock_guard lock(mutex_);
    if (socket_ >= 0)
        release(socket_);
    socket_ = ownCopy(socket);
    wasCut_ = false;
    if (cutRequested_)
        cutLocked();
}

void ServerWatchdog::forget()
{
    const std::lock_guard lock(mutex_);
    if (socket_ >= 0)
        release(socket_);
    socket_ = -1;
}

void ServerWatchdog::cut()
{
    const std::lock_guard lock(mutex_);
    cutRequested_ = true;
    cutLocked();
}

bool ServerWatchdog::wasCut() const
{
    const std::lock_guard lock(mutex_);
    return wasCut_;
}

bool ServerWatchdog::cutAsked() const
{
    const std::lock_guard lock(mutex_);
    return cutRequested_;
}

void ServerWatchdog::cutLocked()
{
    if (socket_ < 0 || wasCut_)
        return;
    shutDown(socket_);
    wasCut_ = true;
}

void ServerWatchdog::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!deadline_) {
            changed_.wait(lock);
            continue;
        }
        changed_.wait_until(lock, *deadline_);
        if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
            cutLocked();
            deadline_.reset();
        }
    }
}

ServerWatchdog::Limit::Limit(ServerWatchdog& watchdog, std::chrono::milliseconds limit) : watchdog_(watchdog)
{
    {
        const std::lock_guard lock(watchdog_.mutex_);
        watchdog_.deadline_ = std::chrono::steady_clock::now() + limit;
    }
    watchdog_.changed_.notify_all();
}

ServerWatchdog::Limit::~Limit()
{
    {
        const std::lock_guard lock(watchdog_.mutex_);
        watchdog_.deadline_.reset();
    }
    watchdog_.changed_.notify_all();
}
