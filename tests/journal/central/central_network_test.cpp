// A network that goes away in the middle of a send: the sender gives up within its time-outs, closing the program
// waits for it at most five seconds, and the records not sent stay for the next start.

#include "central_server.h"
#include "tcp_relay.h"

#include "journal/central_journal.h"
#include "journal/journal_sender.h"
#include "journal/local_journal.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <memory>

namespace {

class NetworkTest : public CentralServerTest {
protected:
    void SetUp() override
    {
        CentralServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        relay = std::make_unique<TcpRelay>(
            QStringLiteral("%1/.s.PGSQL.%2").arg(server().host).arg(server().port));
        addPassword(QStringLiteral("127.0.0.1:%1:%2:%3:%4")
                        .arg(relay->port())
                        .arg(server().database, server().user, password()));
        // The tables exist already, so that the statement the network stops in is a record's.
        CentralJournal central(server());
    }

    void TearDown() override
    {
        relay.reset();
        CentralServerTest::TearDown();
    }

    JournalServer viaRelay() const
    {
        return {QStringLiteral("127.0.0.1"), int(relay->port()), server().database, server().user};
    }

    // The network stops as the second record is sent.
    void stopOnTheSecondRecord() { relay->freezeOn("INSERT INTO tests", 2); }

    std::unique_ptr<TcpRelay> relay;
    QTemporaryDir folder;
};

TEST_F(NetworkTest, ASendThatGetsNoAnswerIsGivenUpWithinTheTimeOuts)
{
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 3, QStringLiteral("Сеть"));
    stopOnTheSecondRecord();
    CentralTimeouts timeouts;
    timeouts.connectSeconds = 2;
    timeouts.statementSeconds = 1;
    timeouts.replySeconds = 3;
    QElapsedTimer timer;
    timer.start();
    SendOutcome outcome = syncJournal(folder.path(), viaRelay(), {SendScope::Waiting, timeouts, {}});
    const qint64 elapsed = timer.elapsed();
    std::cout << "given up after " << elapsed << " ms\n";
    ASSERT_TRUE(relay->frozen());
    EXPECT_GE(elapsed, 3000);
    EXPECT_LT(elapsed, 3000 + 3000) << "the reply time-out of 3 s and a margin for a busy machine";
    EXPECT_EQ(outcome.sent, 1);
    EXPECT_EQ(outcome.unsent, 2);
    EXPECT_TRUE(outcome.failure.contains(QStringLiteral("сервер не ответил за 3 с"))) << outcome.failure.toStdString();
    EXPECT_EQ(unsentIn(folder.path(), viaRelay()), (QList<QUuid>{entries[1].id, entries[2].id}));

    relay->thaw();
    outcome = syncJournal(folder.path(), viaRelay(), {SendScope::Waiting, timeouts, {}});
    EXPECT_EQ(outcome.failure, QString());
    EXPECT_EQ(outcome.sent, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 3);
}

// Closing while a round hangs: on a statement the watchdog can cut (at once), and on a connection attempt that
// nothing can cut short (the full five seconds, then the round is left to end on its own).
TEST_F(NetworkTest, ClosingWaitsForAHangingSenderAtMostFiveSeconds)
{
    const std::vector<JournalEntry> entries = recordTests(folder.path(), 3, QStringLiteral("Закрытие"));
    CentralTimeouts patient;
    patient.statementSeconds = 60;
    patient.replySeconds = 60;
    {
        stopOnTheSecondRecord();
        auto sender = std::make_unique<JournalSender>(folder.path(), viaRelay(), nullptr, patient);
        sender->sendUnsent();
        ASSERT_TRUE(QTest::qWaitFor([&] { return relay->frozen(); }, 30000));
        QElapsedTimer timer;
        timer.start();
        sender.reset();
        std::cout << "a statement cut after " << timer.elapsed() << " ms\n";
        EXPECT_LT(timer.elapsed(), 2000) << "cut, not waited for";
        EXPECT_EQ(unsentIn(folder.path(), viaRelay()), (QList<QUuid>{entries[1].id, entries[2].id}));
    }
    {
        // Takes the connection and never answers; the connection attempt ends only with its own time-out.
        QTcpServer silent;
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
        patient.connectSeconds = 7;
        const JournalServer nobody{QStringLiteral("127.0.0.1"), int(silent.serverPort()), server().database,
                                   server().user};
        auto sender = std::make_unique<JournalSender>(folder.path(), nobody, nullptr, patient);
        sender->sendUnsent();
        ASSERT_TRUE(silent.waitForNewConnection(30000));
        QElapsedTimer timer;
        timer.start();
        sender.reset();
        const qint64 elapsed = timer.elapsed();
        std::cout << "a connection attempt left after " << elapsed << " ms\n";
        EXPECT_GE(elapsed, JournalSender::CloseWaitMs - 500);
        EXPECT_LT(elapsed, JournalSender::CloseWaitMs + 1000);
        // The round left behind ends with its connect time-out and sends nothing.
        QTest::qWait(4000);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 1);
    relay->thaw();
    const SendOutcome outcome = syncJournal(folder.path(), viaRelay());
    EXPECT_EQ(outcome.sent, 2) << "what was not sent went at the next start";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 3);
}

} // namespace
