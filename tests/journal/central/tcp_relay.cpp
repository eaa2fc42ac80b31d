#include "tcp_relay.h"

#include <QLocalSocket>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// Runs the relay's sockets on a thread of its own: the test's thread waits in the program's own blocking calls.
class TcpRelay::Worker : public QThread {
public:
    // The socket path is only stored here. Each accepted client opens its own connection to it.
    explicit Worker(const QString& serverSocket) : serverSocket_(serverSocket) {}

    quint16 port = 0;
    QSemaphore listening;
    // Atomic because the worker sets it while the test thread reads it through frozen().
    std::atomic<bool> frozen{false};

    // For example, with occurrence 2 the first marker seen only decrements `remaining_` to 1; the
    // second reaches 0 and freezes the relay.
    void freezeOn(const QByteArray& marker, int occurrence)
    {
        const QMutexLocker lock(&mutex_);
        marker_ = marker;
        remaining_ = occurrence;
    }

    // Clears the marker so that no new freeze can start, and resumes forwarding on every
    // connection, since the flag is shared by all of them.
    void thaw()
    {
        const QMutexLocker lock(&mutex_);
        marker_.clear();
        frozen = false;
    }

protected:
    void run() override
    {
        // Created inside run(), so the server and the sockets it accepts belong to the worker
        // thread and its event loop. If listening fails, `port` stays 0.
        QTcpServer server;
        if (server.listen(QHostAddress::LocalHost))
            port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* client = server.nextPendingConnection())
                relay(client);
        });
        // Released only once `port` is set, so the constructor can wait on it before anyone reads
        // port().
        listening.release();
        exec();
    }

private:
    void relay(QTcpSocket* client)
    {
        // The upstream socket is a child of the client socket, so it is destroyed when the client
        // is deleted after disconnecting.
        auto* upstream = new QLocalSocket(client);
        upstream->connectToServer(serverSocket_);
        // Blocks the worker thread for up to five seconds while the local socket connects.
        upstream->waitForConnected(5000);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, upstream] {
            const QByteArray bytes = client->readAll();
            // Bytes that trigger the freeze, and every chunk read after it, are dropped here and
            // never reach the server.
            if (freezesWith(bytes))
                return;
            upstream->write(bytes);
        });
        QObject::connect(upstream, &QLocalSocket::readyRead, client, [this, client, upstream] {
            const QByteArray bytes = upstream->readAll();
            // The server's answers are also read and dropped while frozen, so the client waits
            // with its connection still up.
            if (!frozen)
                client->write(bytes);
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }

    bool freezesWith(const QByteArray& bytes)
    {
        if (frozen)
            return true;
        const QMutexLocker lock(&mutex_);
        if (marker_.isEmpty())
            return false;
        // Every occurrence in the chunk is counted, including overlapping ones, because the search
        // resumes one byte after each match.
        for (qsizetype at = bytes.indexOf(marker_); at >= 0; at = bytes.indexOf(marker_, at + 1)) {
            if (--remaining_ == 0) {
                frozen = true;
                return true;
            }
        }
        return false;
    }

    const QString serverSocket_;
    QMutex mutex_;
    QByteArray marker_;
    int remaining_ = 0;
};

TcpRelay::TcpRelay(const QString& serverSocket) : worker_(std::make_unique<Worker>(serverSocket))
{
    worker_->start();
    // The constructor returns only after the worker has listened, so port() is already valid.
    worker_->listening.acquire();
}

TcpRelay::~TcpRelay()
{
    // Ends the worker's event loop and joins the thread. The sockets and the server, which are
    // local to run(), go with it.
    worker_->quit();
    worker_->wait();
}

quint16 TcpRelay::port() const { return worker_->port; }

void TcpRelay::thaw() { worker_->thaw(); }

void TcpRelay::freezeOn(const QByteArray& marker, int occurrence) { worker_->freezeOn(marker, occurrence); }

bool TcpRelay::frozen() const { return worker_->frozen; }
