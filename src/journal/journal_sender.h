#pragma once
// Sending the local journal's records to the central journal: each record goes once, whatever fails on the way.

#include "results/print_params.h"

#include <QAtomicInt>
#include <QObject>
#include <QString>
#include <QThread>

class JournalStore;

struct SendOutcome {
    int sent = 0;     // records the central journal has now and the local one marks sent
    int unsent = 0;   // records still to send
    QString failure;  // why the rest was not sent; empty when all went
};

// Sends every record the local journal has not marked sent, oldest first, and marks each one sent once the central
// journal has it. A record that reaches the central journal twice (a failure between the two steps, two programs at
// once) is kept there once. A failure stops the round and is told in the outcome; what was not sent stays unsent.
SendOutcome sendUnsent(JournalStore& local, JournalStore& central);

// The same for a content folder's journal and a server, connecting on the calling thread; no connection to the
// server when nothing is to be sent.
SendOutcome syncJournal(const QString& contentFolder, const JournalServer& server,
                        int connectTimeoutSeconds = -1);

class JournalSenderWorker;

// Sends on a thread of its own, with connections of its own, so that the person being tested never waits on the
// network. Rounds run one after the other; asking during a round makes one more round after it.
class JournalSender : public QObject {
    Q_OBJECT

public:
    JournalSender(const QString& contentFolder, const JournalServer& server, QObject* parent = nullptr);
    // Waits for a round in progress, which the connect and statement time-outs keep short.
    ~JournalSender() override;

    // Returns at once.
    void sendUnsent();

signals:
    // After every round, on the thread that made the sender.
    void roundFinished(const SendOutcome& outcome);

private:
    QThread thread_;
    JournalSenderWorker* worker_;
};
