// The local journal on real SQLite files in a temporary folder: a record read back field by field, filters, the
// idempotent insert, migrations from the first schema, and the failures a classroom meets (made for real where
// root can make them).

#include "core/poster_error.h"
#include "journal/journal_schema.h"
#include "journal/local_journal.h"
#include "journal_fixture.h"
#include "other_connection.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets a folder of its own, removed with the fixture, so journals never carry over
// between tests; the parameterised fixtures below inherit it.
class LocalJournalTest : public ::testing::Test {
protected:
    // The path is asked of LocalJournal::fileName rather than written out, so a second connection
    // opened by a test reaches the very file the journal under test uses.
    QString journalFile() const { return LocalJournal::fileName(folder.path()); }

    QTemporaryDir folder;
};

TEST_F(LocalJournalTest, RecordsReadBackFieldByField)
{
    const JournalEntry written = sampleEntry();
    {
        // The first journal lives only in this scope and is gone before the second opens the same
        // folder, so everything checked below is read back from the file.
        LocalJournal journal(folder.path());
        journal.record(written);
    }
    // The journal file is kept in a Result folder, which exists under the given folder once a
    // journal has been opened and written there.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Result"))).isDir());

    LocalJournal journal(folder.path());
    const std::optional<JournalEntry> read = journal.store().entry(written.id);
    ASSERT_TRUE(read.has_value());
    expectSameEntry(*read, written);

    const QList<JournalEntry> all = journal.store().entries();
    ASSERT_EQ(all.size(), 1);
    expectSameEntry(all.front(), written);
    EXPECT_FALSE(journal.store().entry(QUuid::createUuid()).has_value());
}

// Without print parameters the tester and organisation are null texts, and a person may have no group: SQL would
// take a null text for NULL and refuse the whole record.
TEST_F(LocalJournalTest, RecordsEmptyTextsThatWereNeverSet)
{
    JournalEntry written = sampleEntry();
    // Each of these five texts is made a null QString, the state a field is in when nothing ever
    // set it.
    for (QString* field : {&written.record.group, &written.record.testerSurname, &written.record.testerFirstName,
                           &written.record.testerPatronymic, &written.record.organization})
        *field = QString();
    LocalJournal journal(folder.path());
    journal.record(written);
    expectSameEntry(*journal.store().entry(written.id), written);
    JournalFilter noGroup;
    // An empty group in the filter must still take the one record, whose group was never set.
    noGroup.group = QString();
    EXPECT_EQ(journal.store().entries(noGroup).size(), 1);
}

TEST_F(LocalJournalTest, UsesWriteAheadLogging)
{
    LocalJournal journal(folder.path());
    QSqlQuery query(journal.store().database());
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA journal_mode")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("wal"));
}

TEST_F(LocalJournalTest, ASecondInsertOfTheSameRecordKeepsOne)
{
    const JournalEntry entry = sampleEntry();
    LocalJournal journal(folder.path());
    // insert reports whether it added the record: true for a new id, false when the id is already
    // there, even though the second copy differs in surname.
    EXPECT_TRUE(journal.store().insert(entry));
    JournalEntry changed = entry;
    changed.record.surname = QStringLiteral("Петров");
    EXPECT_FALSE(journal.store().insert(changed));

    OtherConnection other(journalFile());
    // One row in tests and ten in test_positions, one per position, show the duplicate added
    // nothing; the surname read back shows it replaced nothing either.
    EXPECT_EQ(other.count(QStringLiteral("tests")), 1);
    EXPECT_EQ(other.count(QStringLiteral("test_positions")), 10);
    EXPECT_EQ(journal.store().entry(entry.id)->record.surname, QStringLiteral("Иванов"));
}

TEST_F(LocalJournalTest, AFailureInTheMiddleLeavesNoPartOfTheRecord)
{
    LocalJournal journal(folder.path());
    {
        OtherConnection other(journalFile());
        // The trigger refuses only the row for position 5, so the rows before it are already
        // inserted when the failure comes.
        other.exec(QStringLiteral("CREATE TRIGGER fail_fifth BEFORE INSERT ON test_positions WHEN NEW.position = 5 "
                                  "BEGIN SELECT RAISE(ABORT, 'fifth position refused'); END"));
    }
    EXPECT_THROW(journal.record(sampleEntry()), PosterError);

    OtherConnection other(journalFile());
    // No tests row and no position rows at all: the rows written before the refused one were
    // undone with it.
    EXPECT_EQ(other.count(QStringLiteral("tests")), 0);
    EXPECT_EQ(other.count(QStringLiteral("test_positions")), 0);
}

// What was sent is kept per central journal: a mark for one journal says nothing of another journal, nor of the
// same journal reached at another address.
TEST_F(LocalJournalTest, RecordsToSendAreThoseNotMarkedSentToThatJournal)
{
    const JournalEntry first = sampleEntry(QStringLiteral("Первый"));
    // The second starts an hour after the first yet is recorded before it, so the order checked
    // next comes from the start time, not from the order of recording.
    const JournalEntry second = sampleEntry(QStringLiteral("Второй"), first.startedUtc.addSecs(3600));
    LocalJournal journal(folder.path());
    journal.record(second);
    journal.record(first);
    JournalStore& store = journal.store();
    // A key is a journal id and an address together; a sent mark counts only for a key equal in
    // both.
    const CentralJournalKey server{QStringLiteral("j-1"), QStringLiteral("db:5432/poster")};
    const QList<QUuid> both{first.id, second.id};
    EXPECT_EQ(store.idsToSend(server), both) << "oldest first";

    store.markSent(server, first.id);
    // Marking the same record twice is allowed and still leaves just the second to send.
    store.markSent(server, first.id);
    EXPECT_EQ(store.idsToSend(server), QList<QUuid>{second.id});
    struct Case { const char* what; CentralJournalKey journal; };
    // Each case differs from the marked key in one part, or is empty, and still sees both records
    // as unsent.
    const Case others[] = {
        {"a database made anew at the same address", {QStringLiteral("j-2"), server.address}},
        {"the same journal reached elsewhere", {server.journalId, QStringLiteral("10.0.0.5:5432/poster")}},
        {"no journal", {}},
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store.idsToSend(c.journal), both);
    }

    store.markSent(server, second.id);
    EXPECT_TRUE(store.idsToSend(server).isEmpty());
    EXPECT_EQ(store.sentIds(server).size(), 2);
    // forgetSent clears the marks of the listed ids only; forgetAllSent then clears every mark of
    // that key.
    store.forgetSent(server, {first.id});
    EXPECT_EQ(store.idsToSend(server), QList<QUuid>{first.id});
    store.forgetAllSent(server);
    EXPECT_EQ(store.idsToSend(server), both);
}

TEST_F(LocalJournalTest, RemembersTheJournalLastMetAtAnAddress)
{
    LocalJournal journal(folder.path());
    JournalStore& store = journal.store();
    const QString address = QStringLiteral("db:5432/poster");
    EXPECT_EQ(store.knownJournalId(address), QString());
    store.rememberJournal({QStringLiteral("j-1"), address});
    // A later journal at the same address replaces the earlier one: the last remembered id is
    // returned, and an address never remembered gives an empty text.
    store.rememberJournal({QStringLiteral("j-2"), address});
    EXPECT_EQ(store.knownJournalId(address), QStringLiteral("j-2"));
    EXPECT_EQ(store.knownJournalId(QStringLiteral("other:5432/poster")), QString());

    // Every journal has an id of its own, the one a central journal is known by.
    QTemporaryDir otherFolder;
    // A journal in another folder, open at the same time, gets an id that differs from this one's.
    LocalJournal other(otherFolder.path());
    EXPECT_FALSE(store.journalId().isEmpty());
    EXPECT_NE(store.journalId(), other.store().journalId());
}

TEST_F(LocalJournalTest, FindsIdsByTheirFirstCharacters)
{
    const JournalEntry entry = sampleEntry();
    LocalJournal journal(folder.path());
    journal.record(entry);
    journal.record(sampleEntry());
    const QString id = idText(entry.id);
    // A prefix of the id in upper case still finds it, so the match ignores case; the whole id
    // text is a prefix of itself.
    EXPECT_EQ(journal.store().idsStartingWith(id.left(13).toUpper()), QList<QUuid>{entry.id});
    EXPECT_EQ(journal.store().idsStartingWith(id), QList<QUuid>{entry.id});
    // An empty prefix takes every record and a percent sign takes none, so the sign is matched as
    // a plain character, not as a wildcard.
    EXPECT_EQ(journal.store().idsStartingWith(QString()).size(), 2);
    EXPECT_TRUE(journal.store().idsStartingWith(QStringLiteral("%")).isEmpty());
}

// Filters: four tests, taken or not by each filter.
struct FilterCase {
    const char* name;
    JournalFilter filter;
    QStringList surnames;   // the surnames listed, oldest first
};

class JournalFilterTest : public LocalJournalTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(JournalFilterTest, ListsTheTestsTheFilterTakes)
{
    // Local start days 1, 2, 2 and 5 March; levels and times give passed, too many errors, too slow, passed.
    const auto local = [](int day, int hour) { return QDateTime(QDate(2026, 3, day), QTime(hour, 0)).toUTC(); };
    // Read with the expected outcomes, 75 points in 600 passes, while 50 points, or 80 points in
    // 601, fails.
    JournalEntry a = sampleEntry(QStringLiteral("Андреев"), local(1, 9), 90.0f, 300);
    JournalEntry b = sampleEntry(QStringLiteral("Борисов"), local(2, 0), 50.0f, 300);
    JournalEntry c = sampleEntry(QStringLiteral("андреев"), local(2, 23), 80.0f, 601);
    JournalEntry d = sampleEntry(QStringLiteral("Васильев"), local(5, 12), 75.0f, 600);
    b.record.group = QStringLiteral("202");
    LocalJournal journal(folder.path());
    // Recorded out of order, d, b, a and c, so the oldest-first listing is the journal's own
    // ordering.
    for (const JournalEntry* e : {&d, &b, &a, &c})
        journal.record(*e);

    // Both levels of detail must list the same records in the same order; only the whole level is
    // checked for question numbers, where the eleventh number of sampleEntry is 40.
    for (const JournalStore::Detail detail : {JournalStore::Detail::Summary, JournalStore::Detail::Whole}) {
        QStringList listed;
        for (const JournalEntry& e : journal.store().entries(GetParam().filter, detail)) {
            listed << e.record.surname;
            if (detail == JournalStore::Detail::Whole) {
                EXPECT_EQ(e.record.questionNumbers[10], 40);
            }
        }
        EXPECT_EQ(listed, GetParam().surnames);
    }
}

// Lets each case below build its filter in place, setting only the fields it tests and leaving the
// rest unset.
JournalFilter filterOf(std::function<void(JournalFilter&)> set)
{
    JournalFilter filter;
    set(filter);
    return filter;
}

// Oldest first: 1 March, 2 March at 0:00, 2 March at 23:00, 5 March.
const QStringList AllFour = {QStringLiteral("Андреев"), QStringLiteral("Борисов"), QStringLiteral("андреев"),
                             QStringLiteral("Васильев")};

// From and to both include their day; a surname matches in any case but only whole, so Андр takes
// nothing; Passed and Failed split the four two and two.
INSTANTIATE_TEST_SUITE_P(
    Filters, JournalFilterTest,
    ::testing::Values(
        FilterCase{"None", {}, AllFour},
        FilterCase{"OneDay", filterOf([](JournalFilter& f) { f.from = f.to = QDate(2026, 3, 2); }),
                   {QStringLiteral("Борисов"), QStringLiteral("андреев")}},
        FilterCase{"FromADay", filterOf([](JournalFilter& f) { f.from = QDate(2026, 3, 3); }),
                   {QStringLiteral("Васильев")}},
        FilterCase{"ToADay", filterOf([](JournalFilter& f) { f.to = QDate(2026, 3, 1); }),
                   {QStringLiteral("Андреев")}},
        FilterCase{"SurnameInAnyCase", filterOf([](JournalFilter& f) { f.surname = QStringLiteral("АНДРЕЕВ"); }),
                   {QStringLiteral("Андреев"), QStringLiteral("андреев")}},
        FilterCase{"SurnameIsWhole", filterOf([](JournalFilter& f) { f.surname = QStringLiteral("Андр"); }), {}},
        FilterCase{"Group", filterOf([](JournalFilter& f) { f.group = QStringLiteral("202"); }),
                   {QStringLiteral("Борисов")}},
        FilterCase{"Passed", filterOf([](JournalFilter& f) { f.outcome = JournalFilter::Outcome::Passed; }),
                   {QStringLiteral("Андреев"), QStringLiteral("Васильев")}},
        FilterCase{"FailedOnErrorsOrTime",
                   filterOf([](JournalFilter& f) { f.outcome = JournalFilter::Outcome::Failed; }),
                   {QStringLiteral("Борисов"), QStringLiteral("андреев")}},
        FilterCase{"Combined", filterOf([](JournalFilter& f) {
                       // From 2 March drops Андреев, the surname drops Борисов and Васильев, and
                       // Failed keeps андреев, who was too slow.
                       f.from = QDate(2026, 3, 2);
                       f.surname = QStringLiteral("андреев");
                       f.outcome = JournalFilter::Outcome::Failed;
                   }),
                   {QStringLiteral("андреев")}}),
    [](const ::testing::TestParamInfo<FilterCase>& row) { return std::string(row.param.name); });

// The days of the filters are those of the test's computer, the date its record shows, whatever the time zone of
// the computer that lists: a computer three hours ahead of UTC starts its 2 March at 21:00 UTC of the 1st, one
// twelve hours behind ends its 1 March at 12:00 UTC of the 2nd.
TEST_F(LocalJournalTest, DaysAreThoseOfTheTestsComputer)
{
    // Each record's start in UTC and the date text its computer showed are set apart, so the
    // filter's choice shows which of the two it goes by.
    const auto at = [](const QString& surname, const char* utc, const char* computerDate) {
        JournalEntry e = sampleEntry(surname, QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate));
        e.record.testDate = QString::fromLatin1(computerDate);
        return e;
    };
    LocalJournal journal(folder.path());
    // 22:30 UTC on 1 March and 03:30 UTC on 3 March, both dated 2 March, are listed; the two dated
    // 1 and 3 March are not, though both started on 2 March UTC.
    journal.record(at(QStringLiteral("Восточный"), "2026-03-01T22:30:00Z", "02.03.2026"));
    journal.record(at(QStringLiteral("Западный"), "2026-03-03T03:30:00Z", "02.03.2026"));
    journal.record(at(QStringLiteral("Вчерашний"), "2026-03-02T11:00:00Z", "01.03.2026"));
    journal.record(at(QStringLiteral("Завтрашний"), "2026-03-02T11:30:00Z", "03.03.2026"));
    JournalFilter secondOfMarch;
    secondOfMarch.from = secondOfMarch.to = QDate(2026, 3, 2);
    QStringList listed;
    for (const JournalEntry& e : journal.store().entries(secondOfMarch, JournalStore::Detail::Whole))
        listed << e.record.surname;
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Восточный"), QStringLiteral("Западный")}));
}

// A record changed by hand or by a damaged disk into something this program cannot read back: the failure names the
// record and the value, and the record stays as it is for someone to mend.
struct DamagedRecordCase {
    const char* name;
    const char* update;   // run on the record's rows
    // Text the error must contain; the position case gives the bare number, the others quote the
    // value in «».
    const char* value;
};

class DamagedRecordTest : public LocalJournalTest, public ::testing::WithParamInterface<DamagedRecordCase> {};

// The damage is done through a second connection after the record is written, so the journal under
// test meets it only when it reads.
TEST_P(DamagedRecordTest, IsNamedWithTheValue)
{
    const JournalEntry entry = sampleEntry();
    LocalJournal journal(folder.path());
    journal.record(entry);
    {
        OtherConnection other(journalFile());
        other.exec(QString::fromUtf8(GetParam().update));
    }
    // Both ways of reading, the whole list and one entry, go through the same checks.
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { journal.store().entries(); }, [&] { journal.store().entry(entry.id); }}) {
        try {
            read();
            // ADD_FAILURE, not FAIL, so a read that does not throw still lets the other read be
            // checked.
            ADD_FAILURE() << "read";
        } catch (const PosterError& error) {
            // The text starts with the record's id, so the one damaged record among many can be
            // found.
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("запись ") + idText(entry.id) + QStringLiteral(": ")))
                << error.text().toStdString();
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(GetParam().value))) << error.text().toStdString();
        }
    }
    OtherConnection other(journalFile());
    // Still one tests row and a full set of position rows: the failed reads deleted nothing.
    EXPECT_EQ(other.count(QStringLiteral("tests")), 1);
    EXPECT_EQ(other.count(QStringLiteral("test_positions")), TestRecord::TestQuestions);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, DamagedRecordTest,
    ::testing::Values(DamagedRecordCase{"State", "UPDATE tests SET state = 'paused'", "«paused»"},
                      DamagedRecordCase{"DrawnQuestions", "UPDATE tests SET drawn_questions = '13,16'", "«13,16»"},
                      DamagedRecordCase{"Verdict", "UPDATE tests SET verdict = 'maybe'", "«maybe»"},
                      DamagedRecordCase{"Marked", "UPDATE test_positions SET marked = '9' WHERE position = 4", "«9»"},
                      DamagedRecordCase{"Position", "UPDATE test_positions SET position = 11 WHERE position = 4",
                                        "11"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LocalJournalTest, MigratesAJournalOfTheFirstSchema)
{
    // The record is written the first schema's way: a raw connection migrated only to version 1,
    // with JournalStore inserting through it.
    const JournalEntry old = sampleEntry();
    {
        const QString name = QStringLiteral("first-schema");
        {
            // The journal file sits in Result, and SQLite does not create missing folders, so the
            // folder is made before the connection opens.
            QDir(folder.path()).mkpath(QStringLiteral("Result"));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(journalFile());
            ASSERT_TRUE(db.open());
            // A target of 1 leaves the file at the first schema, as the next check confirms.
            migrateJournal(db, 1);
            EXPECT_EQ(journalSchemaVersion(db), 1);
            JournalStore(db).insert(old);
            // Closed and out of scope before removeDatabase, since Qt reports a connection still
            // in use if it is removed while a QSqlDatabase handle to it is alive.
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Opening through LocalJournal brings the file up to JournalSchemaVersion, as the check below
    // requires.
    LocalJournal journal(folder.path());
    EXPECT_EQ(journalSchemaVersion(journal.store().database()), JournalSchemaVersion);
    expectSameEntry(*journal.store().entry(old.id), old);
    QSqlQuery query(journal.store().database());
    // The four indexes on tests, listed by name, must exist after the upgrade.
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE "
                                          "'tests_%' ORDER BY name")));
    QStringList indexes;
    while (query.next())
        indexes << query.value(0).toString();
    EXPECT_EQ(indexes, (QStringList{QStringLiteral("tests_group"), QStringLiteral("tests_started"),
                                    QStringLiteral("tests_state"), QStringLiteral("tests_surname")}));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM schema_version")));
    ASSERT_TRUE(query.next());
    // The version table keeps a single row after the upgrade, not one per step.
    EXPECT_EQ(query.value(0).toInt(), 1);
}

// A journal that cannot be written: each made for real, except the read-only medium.
struct FailureCase {
    const char* name;
    std::function<void(const QString& folder)> breakIt;   // before the journal is opened
    const char* reason;                                   // part of the text the box shows
    bool failsOnOpen;                                     // else the write fails and the file is as it was
};

class JournalFailureTest : public LocalJournalTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // The read-only switch is static in LocalJournal, so it is turned off after every case, and a
    // case that sets it cannot leave later tests on a read-only journal.
    void TearDown() override { LocalJournal::injectReadOnly(false); }
};

TEST_P(JournalFailureTest, FailsWithTheFileAndTheReason)
{
    const FailureCase& c = GetParam();
    c.breakIt(folder.path());
    // The file's bytes before opening, or empty when there is no file yet, are what the file must
    // still hold after the failure.
    const QByteArray before = [&] {
        QFile file(journalFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    try {
        LocalJournal journal(folder.path(), 100);
        // A case expected to fail on opening is reported here but still goes on to the write,
        // which must fail as well.
        EXPECT_FALSE(c.failsOnOpen) << "opened";
        journal.record(sampleEntry());
        FAIL() << "the record was written";
    } catch (const PosterError& error) {
        // Every failure text names the Result folder along with the case's reason.
        EXPECT_TRUE(error.text().contains(QStringLiteral("Result"))) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.reason))) << error.text().toStdString();
    }
    QFile file(journalFile());
    if (file.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(file.readAll(), before);
    }
}

// Leaves a real journal with one record, for the read-only case that must open an existing file
// and fail only when it writes.
void makeJournal(const QString& folder)
{
    LocalJournal journal(folder);
    journal.record(sampleEntry());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, JournalFailureTest,
    ::testing::Values(
        FailureCase{"ResultIsAFile",
                    [](const QString& folder) {
                        // An empty file named Result stands where the journal's folder must be
                        // made.
                        QFile file(folder + QStringLiteral("/Result"));
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    },
                    "папка не создаётся", true},
        FailureCase{"JournalIsAFolder",
                    [](const QString& folder) {
                        // A folder is made at the journal's own file path, so the file cannot be
                        // opened as a database.
                        QDir(folder).mkpath(QStringLiteral("Result/journal.sqlite3"));
                    },
                    "на месте файла журнала папка", true},
        FailureCase{"Corrupt",
                    [](const QString& folder) {
                        QDir(folder).mkpath(QStringLiteral("Result"));
                        QFile file(LocalJournal::fileName(folder));
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                        // 4096 identical bytes: the file exists and has a size but is not a SQLite
                        // database.
                        file.write(QByteArray(4096, '\x5a'));
                    },
                    "файл повреждён", true},
        FailureCase{"ReadOnlyMedium",
                    [](const QString& folder) {
                        makeJournal(folder);
                        // The journal exists with one record before writes are refused, so opening
                        // succeeds and only the write fails.
                        LocalJournal::injectReadOnly(true);
                    },
                    "запись запрещена", false},
        FailureCase{"ReadOnlyMediumWithoutAJournal",
                    [](const QString&) { LocalJournal::injectReadOnly(true); }, "файл не открывается", true}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST_F(LocalJournalTest, ALockHeldByAnotherProgramFailsTheWriteAndKeepsTheJournal)
{
    // A first record is written and the journal closed, so the file exists before another
    // connection locks it.
    const JournalEntry first = sampleEntry();
    {
        LocalJournal journal(folder.path());
        journal.record(first);
    }
    {
        OtherConnection other(journalFile());
        // The other connection holds an exclusive transaction, under which the journal cannot
        // write until the ROLLBACK below.
        other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            LocalJournal journal(folder.path(), 100);
            journal.record(sampleEntry());
            FAIL() << "written under another program's lock";
        } catch (const PosterError& error) {
            EXPECT_TRUE(error.text().contains(QStringLiteral("файл занят другой программой")))
                << error.text().toStdString();
        }
        other.exec(QStringLiteral("ROLLBACK"));
    }
    LocalJournal journal(folder.path());
    const QList<JournalEntry> all = journal.store().entries();
    ASSERT_EQ(all.size(), 1);
    // Only the first record is there: the refused write left nothing behind.
    EXPECT_EQ(all.front().id, first.id);
}

} // namespace
