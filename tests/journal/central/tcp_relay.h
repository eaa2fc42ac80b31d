#pragma once
// A TCP port on 127.0.0.1 that passes every connection on to the test server's local socket, until it is told to
// stop passing anything on in the middle of a statement: the connection stays up, as behind a relay or a firewall
// whose network went away, and nothing answers.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

class TcpRelay {
public:
    // `serverSocket`: the path of the server's local socket.
    explicit TcpRelay(const QString& serverSocket);
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;
    ~TcpRelay();

    quint16 port() const;
    // Once the client has sent `marker` `occurrence` times, that piece and everything after it, either way, stays
    // with the relay.
    void freezeOn(const QByteArray& marker, int occurrence);
    bool frozen() const;
    // Connections made from now on pass everything on again, as after the network came back.
    void thaw();

    class Worker;

private:
    std::unique_ptr<Worker> worker_;
};
