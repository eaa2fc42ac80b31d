#include "journal/journal_sender.h"

#include "core/poster_error.h"
#include "journal/central_journal.h"
#include "journal/journal_store.h"
#include "journal/local_journal.h"

#include <QDebug>

#include <optional>

SendOutcome sendUnsent(JournalStore& local, JournalStore& central)
{
    SendOutcome outcome;
    QList<QUuid> ids;
    try {
        ids = local.unsentIds();
        outcome.unsent = int(ids.size());
        for (const QUuid& id : ids) {
            const std::optional<JournalEntry> entry = local.entry(id);
            if (!entry) {
                --outcome.unsent;   // gone from the local journal since it was listed: nothing to send or mark
                continue;
            }
            central.insert(*entry);
            // Marked only once the central journal has it: a failure in between sends it again, and the
            // central journal keeps one.
            local.markSent(id);
            ++outcome.sent;
            --outcome.unsent;
        }
    } catch (const PosterError& error) {
        outcome.failure = error.text();
    }
    return outcome;
}

SendOutcome syncJournal(const QString& contentFolder, const JournalServer& server, int connectTimeoutSeconds)
{
    try {
        LocalJournal local(contentFolder);
        const int unsent = int(local.store().unsentIds().size());
        if (unsent == 0)
            return {};
        try {
            CentralJournal central(server, connectTimeoutSeconds < 0 ? CentralJournal::DefaultConnectTimeoutSeconds
                                                                     : connectTimeoutSeconds);
            return sendUnsent(local.store(), central.store());
        } catch (const PosterError& error) {
            return {0, unsent, error.text()};
        }
    } catch (const PosterError& error) {
        return {0, 0, error.text()};
    }
}

class JournalSenderWorker : public QObject {
    Q_OBJECT

public:
    JournalSenderWorker(const QString& contentFolder, const JournalServer& server)
        : contentFolder_(contentFolder), server_(server)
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
        const SendOutcome outcome = syncJournal(contentFolder_, server_);
        if (!outcome.failure.isEmpty())
            qWarning().noquote() << "Центральный журнал: не отправлено записей:" << outcome.unsent << "—"
                                 << outcome.failure;
        emit roundFinished(outcome);
    }

private:
    const QString contentFolder_;
    const JournalServer server_;
    QAtomicInt queued_;
};

JournalSender::JournalSender(const QString& contentFolder, const JournalServer& server, QObject* parent)
    : QObject(parent), worker_(new JournalSenderWorker(contentFolder, server))
{
    qRegisterMetaType<SendOutcome>();
    thread_.setObjectName(QStringLiteral("journal-sender"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &JournalSenderWorker::roundFinished, this, &JournalSender::roundFinished);
    thread_.start();
}

JournalSender::~JournalSender()
{
    thread_.quit();
    thread_.wait();
}

void JournalSender::sendUnsent()
{
    worker_->request();
}

#include "journal_sender.moc"
