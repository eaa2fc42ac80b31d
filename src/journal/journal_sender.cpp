#include "journal/journal_sender.h"

#include "core/poster_error.h"
#include "journal/journal_store.h"
#include "journal/local_journal.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QSet>
#include <QThread>

#include <optional>

namespace {

// How many of the records marked most recently a round asks the server for. A server restored from a copy older
// than the last send lacks the newest first; a few rather than one, since two programs sending from one journal
// may mark in another order than the server committed.
constexpr int NewestChecked = 16;

// Forgets the marks of records the central journal does not have (a server restored from an older copy, records
// deleted there), so that they are sent again; returns how many.
int forgetWhatTheServerLacks(JournalStore& local, CentralJournal& central)
{
    const CentralJournalKey& key = central.key();
    const QList<QUuid> newest = local.sentIds(key, NewestChecked);
    if (newest.isEmpty() || central.idsPresent(newest).size() == newest.size())
        return 0;
    const QList<QUuid> marked = local.sentIds(key);
    const QList<QUuid> presentList = central.idsPresent(marked);
    const QSet<QUuid> present(presentList.cbegin(), presentList.cend());
    QList<QUuid> lacking;
    for (const QUuid& id : marked) {
        if (!present.contains(id))
            lacking << id;
    }
    local.forgetSent(key, lacking);
    return int(lacking.size());
}

void warn(const SendOutcome& outcome)
{
    for (const RecordProblem& problem : outcome.refused)
        qWarning().noquote() << "Центральный журнал: запись" << idText(problem.id) << "не принята:" << problem.reason;
    for (const RecordProblem& problem : outcome.unmarked)
        qWarning().noquote() << "Центральный журнал: запись" << idText(problem.id)
                             << "отправлена, но не отмечена отправленной:" << problem.reason;
    if (!outcome.failure.isEmpty())
        qWarning().noquote() << "Центральный журнал: не отправлено записей:" << outcome.unsent << "—"
                             << outcome.failure;
}

} // namespace

SendOutcome sendUnsent(JournalStore& local, CentralJournal& central, SendScope scope)
{
    SendOutcome outcome;
    const CentralJournalKey& key = central.key();
    QList<QUuid> ids;
    try {
        local.rememberJournal(key);
        if (scope == SendScope::All)
            local.forgetAllSent(key);
        else
            outcome.lost = forgetWhatTheServerLacks(local, central);
        ids = local.idsToSend(key);
    } catch (const PosterError& error) {
        outcome.failure = error.text();
        try {
            outcome.unsent = int(local.idsToSend(key).size());
        } catch (const PosterError&) {
            // The local journal failed already; the count is what cannot be told.
        }
        return outcome;
    }
    outcome.unsent = int(ids.size());
    for (const QUuid& id : ids) {
        if (central.stopAsked()) {
            outcome.failure = QStringLiteral("отправка остановлена: программа закрывается");
            break;
        }
        try {
            const std::optional<JournalEntry> entry = local.entry(id);
            if (!entry) {
                --outcome.unsent;   // gone from the local journal since it was listed: nothing to send or mark
                continue;
            }
            // Marked only once the server has committed it: a failure in between sends it again, and the central
            // journal keeps one.
            central.send(*entry);
        } catch (const RecordRefused& refusal) {
            outcome.refused << RecordProblem{id, refusal.text()};
            continue;
        } catch (const PosterError& error) {
            outcome.failure = error.text();
            break;
        }
        ++outcome.sent;
        --outcome.unsent;
        try {
            local.markSent(key, id);
        } catch (const PosterError& error) {
            outcome.unmarked << RecordProblem{id, error.text()};
        }
    }
    return outcome;
}

int waitingFor(JournalStore& local, const JournalServer& server)
{
    const QString address = CentralJournal::address(server);
    return int(local.idsToSend({local.knownJournalId(address), address}).size());
}

SendOutcome syncJournal(const QString& contentFolder, const JournalServer& server, const SendOptions& options)
{
    try {
        LocalJournal local(contentFolder);
        const int waiting = waitingFor(local.store(), server);
        if (waiting == 0 && options.scope == SendScope::Waiting)
            return {};
        try {
            CentralJournal central(server, JournalAccess::Write, options.timeouts, options.watchdog);
            return sendUnsent(local.store(), central, options.scope);
        } catch (const PosterError& error) {
            SendOutcome outcome;
            outcome.unsent = waiting;
            outcome.failure = error.text();
            return outcome;
        }
    } catch (const PosterError& error) {
        SendOutcome outcome;
        outcome.failure = error.text();
        return outcome;
    }
}

class JournalSenderWorker : public QObject {
    Q_OBJECT

public:
    JournalSenderWorker(const QString& contentFolder, const JournalServer& server, const SendOptions& options)
        : contentFolder_(contentFolder), server_(server), options_(options)
    {
    }

    // From any thread: one round is queued unless one is queued already.
    void request()
    {
        if (queued_.testAndSetOrdered(0, 1))
            QMetaObject::invokeMethod(this, &JournalSenderWorker::onRoundDue, Qt::QueuedConnection);
    }

signals:
    void roundFinished(const SendOutcome& outcome);

private slots:
    void onRoundDue()
    {
        queued_.storeRelease(0);
        // The first round, at the program's start, connects whatever waits: a server made anew or restored from an
        // older copy gets what it lacks without waiting for the next test.
        SendOptions options = options_;
        if (firstRound_)
            options.scope = SendScope::Checked;
        firstRound_ = false;
        const SendOutcome outcome = syncJournal(contentFolder_, server_, options);
        warn(outcome);
        emit roundFinished(outcome);
    }

private:
    const QString contentFolder_;
    const JournalServer server_;
    const SendOptions options_;
    QAtomicInt queued_;
    bool firstRound_ = true;
};

JournalSender::JournalSender(const QString& contentFolder, const JournalServer& server, QObject* parent,
                             const CentralTimeouts& timeouts)
    : QObject(parent), thread_(new QThread), watchdog_(std::make_shared<ServerWatchdog>())
{
    qRegisterMetaType<SendOutcome>();
    worker_ = new JournalSenderWorker(contentFolder, server, {SendScope::Waiting, timeouts, watchdog_});
    thread_->setObjectName(QStringLiteral("journal-sender"));
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &JournalSenderWorker::roundFinished, this, &JournalSender::roundFinished);
    thread_->start();
}

JournalSender::~JournalSender()
{
    watchdog_->cut();
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(CloseWaitMs))) {
        delete thread_;
        return;
    }
    qWarning().noquote() << "Центральный журнал: отправка не закончилась за" << CloseWaitMs / 1000
                         << "с и оставлена; неотправленное уйдёт при следующем запуске";
    // Destroying a running thread would end the program at once; it is deleted when it ends, or with the program.
    QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    if (thread_->isFinished())
        delete thread_;   // it ended meanwhile; the deletion it may have asked for goes with it
}

void JournalSender::sendUnsent()
{
    worker_->request();
}

#include "journal_sender.moc"
