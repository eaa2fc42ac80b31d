#pragma once
// Sending the local journal's records to the central journal: each record goes once to each central journal,
// whatever fails on the way, and a record the server refuses holds back no other.

#include "journal/central_journal.h"
#include "results/print_params.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>

class JournalStore;
class QThread;

// A record that did not go as it should, and why.
struct RecordProblem {
    QUuid id;
    QString reason;
    bool operator==(const RecordProblem&) const = default;
};

struct SendOutcome {
    int sent = 0;                    // records the central journal got in this round
    int unsent = 0;                  // records it still lacks, the refused ones among them
    int lost = 0;                    // records marked sent that the central journal no longer had: sent again
    QList<RecordProblem> refused;    // the server would not take them; they wait for the next round
    QList<RecordProblem> unmarked;   // the server has them, but the local journal could not note it; the next
                                     // round sends them again (the central journal keeps one) and notes it
    QString failure;                 // why the round stopped before the end; empty when it went through
};

// Which records a round sends.
enum class SendScope {
    Waiting,   // those not marked sent to this central journal; no connection when there are none
    Checked,   // the same, connecting whatever waits, so that a server restored from an older copy is noticed
    All,       // every record, whatever is marked: the central journal keeps each once
};

struct SendOptions {
    SendScope scope = SendScope::Waiting;
    CentralTimeouts timeouts;
    // Shared with the thread that may have to stop the round (JournalSender when the program closes).
    std::shared_ptr<ServerWatchdog> watchdog;
};

// Sends the records the central journal needs, oldest first, and marks each sent to it once the server has
// committed it. First it makes sure the server still has the records marked most recently; when it lacks any, every
// mark is checked and what it lacks is sent again. A record the server refuses (a constraint, a character it does
// not store) is told by its id and reason, and the round goes on with the next; a failure of the connection or of
// the local journal stops the round and is told in the outcome. What was not sent stays for the next round.
SendOutcome sendUnsent(JournalStore& local, CentralJournal& central, SendScope scope = SendScope::Waiting);

// The same for a content folder's journal and a server, connecting on the calling thread.
SendOutcome syncJournal(const QString& contentFolder, const JournalServer& server, const SendOptions& options = {});

// How many records of the local journal the server at that address lacks, by what the local journal knows of the
// journal last met there (every record when none was).
int waitingFor(JournalStore& local, const JournalServer& server);

class JournalSenderWorker;

// Sends on a thread of its own, with connections of its own, so that the person being tested never waits on the
// network. Rounds run one after the other; asking during a round makes one more round after it. The first round
// connects whatever waits (SendScope::Checked), the others only when something waits.
class JournalSender : public QObject {
    Q_OBJECT

public:
    // How long closing the program waits for a round in progress.
    static constexpr int CloseWaitMs = 5000;

    JournalSender(const QString& contentFolder, const JournalServer& server, QObject* parent = nullptr,
                  const CentralTimeouts& timeouts = {});
    // Stops a round in progress: no further record is sent, and a statement waiting on the server is cut off.
    // Waits for the round at most CloseWaitMs; a round that does not end by then (a connection attempt that no
    // time-out covers, such as a name lookup) is left to end with the program. A record not sent stays for the
    // next start.
    ~JournalSender() override;

    // Returns at once.
    void sendUnsent();

signals:
    // After every round, on the thread that made the sender.
    void roundFinished(const SendOutcome& outcome);

private:
    QThread* thread_;
    JournalSenderWorker* worker_;
    std::shared_ptr<ServerWatchdog> watchdog_;
};
