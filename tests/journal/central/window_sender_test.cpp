// The window and the central journal its print parameters name: what the local journal holds goes at start-up, and
// the window never shows the central journal's troubles.

#include "central_server.h"
#include "tcp_relay.h"

#include "app/main_window.h"
#include "core/win1251.h"
#include "journal/central_journal.h"
#include "journal/journal_fixture.h"
#include "journal/journal_sender.h"
#include "journal/local_journal.h"
#include "support/content_fixture.h"
#include "testing/testing_flow.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a real MainWindow over a minimal content folder whose print parameters name the fixture's
// server, then watches its JournalSender through QSignalSpy on roundFinished. Each round's first
// argument is a SendOutcome, whose `sent` count is checked along with rows counted on the server
// and the local journal's unsent list. Dialogs::takeShown must come back empty after every
// scenario. The scenarios are a start-up round, a test finished during the run, a stopped server,
// a malformed section, and a send hung by TcpRelay during which the window is closed.
class WindowSenderTest : public CentralServerTest {
protected:
    void SetUp() override
    {
        CentralServerTest::SetUp();
        // If the base fixture skipped the test, nothing is written and the test body does not run.
        if (IsSkipped())
            return;
        folder.writeMinimalContent();
        // Lets Dialogs::takeShown report the dialogs the window would have shown, which each test
        // expects to be none.
        Dialogs::setScripted(true);
    }

    void nameServer(const JournalServer& s)
    {
        const QByteArray ini = readAll(folder.file(QStringLiteral("ResultPrintParams.ini")));
        // Appended after the minimal content's own ini, so its sections stay and only [JOURNAL] is
        // added.
        folder.write(QStringLiteral("ResultPrintParams.ini"),
                     ini + toWin1251(QStringLiteral("\r\n[JOURNAL]\r\nHOST=%1\r\nPORT=%2\r\nDATABASE=%3\r\nUSER=%4\r\n")
                                         .arg(s.host)
                                         .arg(s.port)
                                         .arg(s.database, s.user)));
    }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ContentFolder folder;
};

TEST_F(WindowSenderTest, StartUpSendsWhatTheLocalJournalHolds)
{
    const JournalEntry earlier = sampleEntry(QStringLiteral("Вчерашний"));
    LocalJournal(folder.path()).record(earlier);
    nameServer(server());

    MainWindow window({1280, 1024});
    ASSERT_NE(window.journalSender(), nullptr);
    QSignalSpy rounds(window.journalSender(), &JournalSender::roundFinished);
    // count() covers a round that finished between the spy's creation and the wait.
    ASSERT_TRUE(rounds.count() > 0 || rounds.wait(30000));
    EXPECT_EQ(rounds.front().front().value<SendOutcome>().sent, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 1);
    EXPECT_TRUE(unsentIn(folder.path()).isEmpty());
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

// The moment the testing module says a test is over, the window records it and the sender takes it to the server.
TEST_F(WindowSenderTest, AFinishedTestGoesToTheServer)
{
    nameServer(server());
    MainWindow window({1280, 1024});
    ASSERT_NE(window.journalSender(), nullptr);
    QSignalSpy rounds(window.journalSender(), &JournalSender::roundFinished);
    ASSERT_TRUE(rounds.wait(30000)) << "the round of the start-up";
    // The start-up round is dropped, so the next round seen is the one the finished test starts.
    rounds.clear();

    window.testRecord().surname = QStringLiteral("Закончивший");
    // Emits the signal the testing module sends at the end of a test, with the window's record
    // already carrying the surname.
    emit window.testingFlow()->testFinished(RunSummary{8, 2, 0, 120, 80.0f});
    ASSERT_TRUE(rounds.count() > 0 || rounds.wait(30000));
    EXPECT_EQ(rounds.front().front().value<SendOutcome>().sent, 1);
    const QList<JournalEntry> local = LocalJournal(folder.path()).store().entries();
    ASSERT_EQ(local.size(), 1);
    EXPECT_EQ(local.front().record.surname, QStringLiteral("Закончивший"));
    CentralJournal central(server());
    const std::optional<JournalEntry> sent = central.store().entry(local.front().id);
    ASSERT_TRUE(sent);
    // The server copy must match the local entry field for field.
    expectSameEntry(*sent, local.front());
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

TEST_F(WindowSenderTest, ADownServerOrABadSectionIsNeverShownToThePersonTested)
{
    // The server is stopped before the window starts, so the round fails. The window must still
    // show nothing.
    stopServer();
    nameServer(server());
    {
        MainWindow window({1280, 1024});
        ASSERT_NE(window.journalSender(), nullptr);
        QSignalSpy rounds(window.journalSender(), &JournalSender::roundFinished);
        window.journalSender()->sendUnsent();
        ASSERT_TRUE(rounds.wait(30000));
        EXPECT_TRUE(Dialogs::takeShown().isEmpty());
    }
    // PORT=none fails to parse, so the window starts without a sender and still shows no dialog.
    folder.write(QStringLiteral("ResultPrintParams.ini"), "[JOURNAL]\r\nHOST=db\r\nPORT=none\r\n");
    MainWindow window({1280, 1024});
    EXPECT_EQ(window.journalSender(), nullptr);
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

// Closing the program while its sender waits on a network that stopped answering: the window goes at once, and the
// test not sent goes at the next start.
TEST_F(WindowSenderTest, ClosingDuringAHangingSendDoesNotWaitForIt)
{
    // The server's host is a socket directory, and the relay connects to the standard PostgreSQL
    // socket file inside it.
    TcpRelay relay(QStringLiteral("%1/.s.PGSQL.%2").arg(server().host).arg(server().port));
    const JournalServer viaRelay{QStringLiteral("127.0.0.1"), int(relay.port()), server().database, server().user};
    // pgpass matches on host and port, so the relay's address needs its own line with the same
    // password.
    addPassword(QStringLiteral("127.0.0.1:%1:%2:%3:%4")
                    .arg(relay.port())
                    .arg(server().database, server().user, password()));
    {
        // The tables are made directly, before the relay can be involved, so the hang comes at the
        // record's INSERT and not at schema creation.
        CentralJournal tables(server());
    }
    const JournalEntry earlier = sampleEntry(QStringLiteral("Незаконченный"));
    LocalJournal(folder.path()).record(earlier);
    nameServer(viaRelay);
    // Freezes on the first INSERT into tests, which leaves the start-up send waiting for an answer
    // that never comes.
    relay.freezeOn("INSERT INTO tests", 1);

    auto window = std::make_unique<MainWindow>(QSize(1280, 1024));
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.frozen(); }, 30000));
    QElapsedTimer timer;
    timer.start();
    window.reset();
    // Destroying the window must cut the pending send instead of waiting for the network.
    EXPECT_LT(timer.elapsed(), 2000) << "the send in progress is cut, not waited for";
    // Checked against the relay's address, the server the window was given. The record is still
    // unsent there.
    EXPECT_EQ(unsentIn(folder.path(), viaRelay), QList<QUuid>{earlier.id});
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());

    // After thawing, the next window's start-up round sends the record, and the server ends up
    // holding exactly one row.
    relay.thaw();
    MainWindow next({1280, 1024});
    QSignalSpy rounds(next.journalSender(), &JournalSender::roundFinished);
    ASSERT_TRUE(rounds.count() > 0 || rounds.wait(30000));
    EXPECT_EQ(rounds.front().front().value<SendOutcome>().sent, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tests")), 1);
}

} // namespace
