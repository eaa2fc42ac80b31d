/*
 * Stores test records, their per-question positions and the marks of what was sent to each central
 * journal, in a SQL journal read and written the same way on SQLite and PostgreSQL. Rows are
 * written through testValues and insertPositions and read back through readTest and readPosition,
 * each walking the column lists below in one fixed order. The schema version is read once into
 * schemaVersion_ and decides whether the two state columns take part; migrate and requireJournal
 * clear it. Writes of several statements, and reads of a test with its positions, each run inside
 * one SqlTransaction.
 */
#include "journal/journal_store.h"

#include "core/poster_error.h"
#include "journal/journal_schema.h"
#include "journal/journal_sql.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <iterator>

namespace {

// The columns of a test row, in the order insert binds them and readTest reads them; a journal that keeps the state
// of its tests has two more at the end.
const QString TestColumns = QStringLiteral(
    "id, started_utc, finished_utc, test_date, test_time, computer, program_version, section, locale, test_name, "
    "surname, first_name, patronymic, group_name, tester_surname, tester_first_name, tester_patronymic, "
    "organization, question_total, right_total, wrong_total, part_total, success_bits, success_percent, "
    "success_text, elapsed_seconds, test_seconds, verdict");
// Must equal the number of names in TestColumns; readTestFields and testValues assert it.
constexpr int TestColumnCount = 28;
// Starts with ", " so that it can be appended straight to TestColumns, and so that write can split
// the joined list on ", ".
const QString StateColumns = QStringLiteral(", state, drawn_questions");
constexpr int StateColumnCount = 2;

// readPosition reads these by index 0 to 7 and insertPositions binds them in this order.
const QString PositionColumns =
    QStringLiteral("test_id, position, question, answer_count, order_row, marked, judgement, score");

// Times are kept as ISO 8601 UTC texts with milliseconds: they sort as they compare on both databases.
QString timeText(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// Listing a large journal reads two times a row: the form the journal writes is read by position, anything else
// through Qt's general reader.
QDateTime timeFromText(const QString& text)
{
    // yyyy-MM-ddTHH:mm:ss.zzzZ
    static constexpr int Digits[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22};
    // The fast path takes only the exact 24-character form timeText writes, with its separators at
    // fixed indexes; Digits lists the 17 indexes that must hold digits.
    bool plain = text.size() == 24 && text[4] == u'-' && text[7] == u'-' && text[10] == u'T' && text[13] == u':'
                 && text[16] == u':' && text[19] == u'.' && text[23] == u'Z';
    for (int i = 0; plain && i < int(std::size(Digits)); ++i)
        plain = text[Digits[i]].isDigit();
    // Any other form, such as one without milliseconds or with an offset, goes through Qt's parser
    // and is then turned to UTC.
    if (!plain)
        return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
    // Reads count decimal digits starting at from; number(20, 3) on a text ending in ".045Z" gives
    // 45 milliseconds.
    const auto number = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + text[i].digitValue();
        return n;
    };
    return QDateTime(QDate(number(0, 4), number(5, 2), number(8, 2)),
                     QTime(number(11, 2), number(14, 2), number(17, 2), number(20, 3)), Qt::UTC);
}

// Gives count question marks joined by ", ": 3 gives "?, ?, ?" and 0 an empty string.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Any text QUuid cannot read gives a null id and is refused, so a damaged id never becomes a
// record.
QUuid idFromText(const QString& text)
{
    const QUuid id(text);
    if (id.isNull())
        throw PosterError(QStringLiteral("неверный номер записи «%1»").arg(text));
    return id;
}

// c is the column index shared with readTest; it arrives at 1 because the id at 0 is read first,
// and the reads below must follow TestColumns so that c is 28 after verdict.
void readTestFields(const QSqlQuery& q, JournalEntry& e, int& c, bool withState)
{
    const auto text = [&] { return q.value(c++).toString(); };
    const auto number = [&] { return q.value(c++).toLongLong(); };
    e.startedUtc = timeFromText(text());
    e.finishedUtc = timeFromText(text());
    TestRecord& r = e.record;
    r.testDate = text();
    r.testTime = text();
    e.computerName = text();
    e.programVersion = text();
    e.sectionName = text();
    e.localeName = text();
    r.testName = text();
    r.surname = text();
    r.firstName = text();
    r.patronymic = text();
    r.group = text();
    r.testerSurname = text();
    r.testerFirstName = text();
    r.testerPatronymic = text();
    r.organization = text();
    r.questionTotal = quint16(number());
    r.rightTotal = quint16(number());
    r.wrongTotal = quint16(number());
    r.partTotal = quint16(number());
    // The percentage is rebuilt from success_bits, column 22; the double in column 23 is stepped
    // over.
    r.successPercent = successFromBits(qint32(number()));
    ++c; // success_percent: the same level for people and spreadsheets; the bits are exact
    e.successText = text();
    r.elapsedSeconds = qint32(number());
    e.testSeconds = qint32(number());
    // A PosterError thrown by these conversions is given the record's id by readTest.
    e.verdict = verdictFromKey(text());
    Q_ASSERT(c == TestColumnCount);
    if (withState) {
        e.state = stateFromKey(text());
        const QString drawn = text();
        // An empty text leaves the drawn questions untouched; positions read afterwards overwrite
        // the slots of answered questions.
        if (!drawn.isEmpty())
            r.questionNumbers = drawnFromText(drawn);
    }
}

// A field a person cannot read back is said with the record it belongs to.
JournalEntry readTest(const QSqlQuery& q, bool withState)
{
    // The id is read outside the try, so a later failure can name it; a bad id itself fails with
    // idFromText's own message.
    JournalEntry e;
    e.id = idFromText(q.value(0).toString());
    int c = 1;
    try {
        readTestFields(q, e, c, withState);
    } catch (const PosterError& error) {
        throw PosterError(QStringLiteral("запись %1: %2").arg(idText(e.id), error.text()));
    }
    return e;
}

void readPosition(const QSqlQuery& q, JournalEntry& e)
{
    // Positions run from 1 to TestRecord::TestQuestions; one outside that range is refused before
    // any array is written.
    const int k = q.value(1).toInt();
    if (k < 1 || k > TestRecord::TestQuestions)
        throw PosterError(QStringLiteral("запись %1: неверный номер вопроса %2").arg(idText(e.id)).arg(k));
    TestRecord& r = e.record;
    r.questionNumbers[k] = quint8(q.value(2).toInt());
    r.answerCounts[k] = quint8(q.value(3).toInt());
    r.orderIndexes[k] = quint8(q.value(4).toInt());
    try {
        r.markedSlots[k] = markedFromText(q.value(5).toString());
    } catch (const PosterError& error) {
        throw PosterError(QStringLiteral("запись %1: %2").arg(idText(e.id), error.text()));
    }
    r.results[k] = quint8(q.value(6).toInt());
    // The score is kept as a double and narrowed to float here.
    e.scores[k] = float(q.value(7).toDouble());
}

// The date a test started on its computer, as its record shows it ("dd.MM.yyyy"), in a form that compares as dates.
QString recordDateSql(const QString& prefix)
{
    // In "dd.MM.yyyy" SQL's one-based substr takes characters 7 to 10 as the year, 4 and 5 as the
    // month, 1 and 2 as the day; joined with hyphens they give yyyy-MM-dd, which compares as text
    // like the ISO date whereOf binds.
    const QString date = prefix + QStringLiteral("test_date");
    return QStringLiteral("(substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2))").arg(date);
}

// A computer's clock is at most 14 hours ahead of UTC and 12 behind: the UTC times a local day can start at lie
// within the day before and the day after, a range the index of the start times narrows the search to.
QString utcDayStart(QDate day) { return timeText(QDateTime(day, QTime(0, 0), Qt::UTC)); }

// The WHERE clause of a filter and its values, in order. The surname is compared in the program: SQLite folds the
// case of Latin letters only.
struct Where {
    // Holds " WHERE ..." or nothing; it is pasted into statements after FROM.
    QString clause;
    // Parallel to the question marks in clause, in the same order.
    QVariantList values;
};

// Each date bound gives two conditions: a wide one on started_utc that the index can use, and the
// exact one on the record's own date. A clock 14 hours ahead starts a local day at 10:00 UTC of
// the day before; one 12 hours behind ends it at 12:00 UTC of the day after: both lie inside from
// minus one day and to plus two days.
Where whereOf(const JournalFilter& filter, const QString& table, bool withState)
{
    QStringList parts;
    Where where;
    // With the table "t" the columns name the tests table in entries' join with test_positions.
    const QString prefix = table.isEmpty() ? QString() : table + QLatin1Char('.');
    if (filter.from.isValid()) {
        parts << prefix + QStringLiteral("started_utc >= ?") << recordDateSql(prefix) + QStringLiteral(" >= ?");
        where.values << utcDayStart(filter.from.addDays(-1)) << filter.from.toString(Qt::ISODate);
    }
    if (filter.to.isValid()) {
        parts << prefix + QStringLiteral("started_utc < ?") << recordDateSql(prefix) + QStringLiteral(" <= ?");
        where.values << utcDayStart(filter.to.addDays(2)) << filter.to.toString(Qt::ISODate);
    }
    // An empty group means no condition, so a filter cannot ask for tests without a group.
    if (!filter.group.isEmpty()) {
        parts << prefix + QStringLiteral("group_name = ?");
        where.values << filter.group;
    }
    // The state key is written into the text rather than bound, so values stays aligned with the
    // question marks only.
    const QString finished = prefix + QStringLiteral("state = '") + stateKey(JournalState::Finished) + QLatin1Char('\'');
    switch (filter.outcome) {
    case JournalFilter::Outcome::Any: break;
    case JournalFilter::Outcome::Passed:
    // Failed takes every verdict other than Passed; with state columns both take only finished
    // tests, leaving running and abandoned ones out.
    case JournalFilter::Outcome::Failed:
        if (withState)
            parts << finished;
        parts << prefix
                     + (filter.outcome == JournalFilter::Outcome::Passed ? QStringLiteral("verdict = ?")
                                                                          : QStringLiteral("verdict <> ?"));
        where.values << verdictKey(ProtocolVerdict::Passed);
        break;
    case JournalFilter::Outcome::Abandoned:
        // Before tests had a state every test in a journal was a finished one.
        parts << (withState ? QStringLiteral("NOT ") + finished : QStringLiteral("1 = 0"));
        break;
    }
    // With no conditions the clause stays empty and every test matches.
    if (!parts.isEmpty())
        where.clause = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return where;
}

// Values are bound by position in list order, which must be the order of the question marks.
void bindAll(QSqlQuery& query, const QVariantList& values)
{
    for (const QVariant& value : values) {
        // An empty field (no group, no tester) may be a null QString, which the drivers bind as NULL.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
}

} // namespace

// Clearing the cached version makes the next hasTestState read it again after the schema may have
// changed.
void JournalStore::migrate()
{
    schemaVersion_ = -1;
    migrateJournal(db_);
}

void JournalStore::requireJournal()
{
    schemaVersion_ = -1;
    ::requireJournal(db_);
}

// A negative version means not read yet; it is read once and cached.
bool JournalStore::hasTestState()
{
    if (schemaVersion_ < 0)
        schemaVersion_ = journalSchemaVersion(db_);
    return schemaVersion_ >= TestStateSchemaVersion;
}

QString JournalStore::testColumns() { return hasTestState() ? TestColumns + StateColumns : TestColumns; }

namespace {

// The id comes first, which write relies on when it takes it off; both the success bits and the
// percentage are stored.
QVariantList testValues(const JournalEntry& e, bool withState)
{
    const TestRecord& r = e.record;
    QVariantList values = {
        idText(e.id), timeText(e.startedUtc), timeText(e.finishedUtc), r.testDate, r.testTime, e.computerName,
        e.programVersion, e.sectionName, e.localeName, r.testName, r.surname, r.firstName, r.patronymic, r.group,
        r.testerSurname, r.testerFirstName, r.testerPatronymic, r.organization, int(r.questionTotal),
        int(r.rightTotal), int(r.wrongTotal), int(r.partTotal), successBits(r.successPercent),
        double(r.successPercent), e.successText, r.elapsedSeconds, e.testSeconds, verdictKey(e.verdict),
    };
    Q_ASSERT(values.size() == TestColumnCount);
    if (withState) {
        values << stateKey(e.state) << drawnText(r.questionNumbers);
        Q_ASSERT(values.size() == TestColumnCount + StateColumnCount);
    }
    return values;
}

// Only positions 1 to answeredCount are written; a test with no answers gets none.
void insertPositions(QSqlQuery& query, const JournalEntry& e)
{
    const TestRecord& r = e.record;
    prepareSql(query, QStringLiteral("INSERT INTO test_positions (") + PositionColumns
                          + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int k = 1; k <= e.answeredCount(); ++k) {
        bindAll(query, {idText(e.id), k, int(r.questionNumbers[k]), int(r.answerCounts[k]), int(r.orderIndexes[k]),
                        markedText(r.markedSlots[k]), int(r.results[k]), double(e.scores[k])});
        execPrepared(query);
    }
}

// Inserts the test row and its positions unless the id is there already; returns whether it was inserted.
bool insertWhole(QSqlQuery& query, const JournalEntry& e, const QString& columns, bool withState)
{
    // ON CONFLICT DO NOTHING affects no row when the id exists, so neither the test nor its
    // positions are written a second time and false comes back.
    const QVariantList values = testValues(e, withState);
    prepareSql(query, QStringLiteral("INSERT INTO tests (") + columns + QStringLiteral(") VALUES (")
                          + placeholders(int(values.size())) + QStringLiteral(") ON CONFLICT (id) DO NOTHING"));
    bindAll(query, values);
    execPrepared(query);
    if (query.numRowsAffected() == 0)
        return false;
    insertPositions(query, e);
    return true;
}

} // namespace

// An old-schema journal has no state column and refuses any test that is not finished. When
// nothing is inserted the transaction is left uncommitted and its destructor rolls it back, as it
// does on any throw.
bool JournalStore::insert(const JournalEntry& e)
{
    const bool withState = hasTestState();
    if (!withState && e.state != JournalState::Finished)
        throw PosterError(QStringLiteral("журнал старой схемы хранит только законченные тесты"));
    // The query outlives the transaction: a prepared statement freed inside a failed transaction is refused.
    QSqlQuery query(db_);
    SqlTransaction transaction(db_);
    if (!insertWhole(query, e, testColumns(), withState))
        return false;
    transaction.commit();
    return true;
}

// Updates the row only while its state is Running; when no row is affected the test is either
// absent, so it is inserted, or already finished or abandoned, so insertWhole finds the id and
// returns false. A running test is thus written once, rewritten on each call, and frozen once a
// call stores another state.
bool JournalStore::write(const JournalEntry& e)
{
    if (!hasTestState())
        return insert(e);
    // Every column but the id: what a running test has done so far, or how it ended.
    const QStringList columns = testColumns().split(QStringLiteral(", "));
    QVariantList values = testValues(e, true);
    // Taking the id off aligns values with the SET list; it is bound again after them for the
    // WHERE.
    const QString id = values.takeFirst().toString();
    QSqlQuery query(db_);
    SqlTransaction transaction(db_);
    prepareSql(query, QStringLiteral("UPDATE tests SET ") + columns.mid(1).join(QStringLiteral(" = ?, "))
                          + QStringLiteral(" = ? WHERE id = ? AND state = ?"));
    bindAll(query, values + QVariantList{id, stateKey(JournalState::Running)});
    execPrepared(query);
    if (query.numRowsAffected() == 0) {
        if (!insertWhole(query, e, testColumns(), true))
            return false;
    } else {
        // The positions are replaced whole, so the stored set is always the one of this call.
        prepareSql(query, QStringLiteral("DELETE FROM test_positions WHERE test_id = ?"));
        query.addBindValue(id);
        execPrepared(query);
        insertPositions(query, e);
    }
    transaction.commit();
    return true;
}

// A single statement; only a running test changes, and false means there was none or the journal
// keeps no state.
bool JournalStore::markAbandoned(const QUuid& id)
{
    if (!hasTestState())
        return false;
    QSqlQuery query(db_);
    prepareSql(query, QStringLiteral("UPDATE tests SET state = ? WHERE id = ? AND state = ?"));
    bindAll(query, {stateKey(JournalState::Abandoned), idText(id), stateKey(JournalState::Running)});
    execPrepared(query);
    return query.numRowsAffected() > 0;
}

// The oldest started comes first; an old-schema journal has no running tests.
QList<QUuid> JournalStore::runningIds()
{
    QList<QUuid> ids;
    if (!hasTestState())
        return ids;
    QSqlQuery query(db_);
    prepareSql(query, QStringLiteral("SELECT id FROM tests WHERE state = ? ORDER BY started_utc, id"));
    query.addBindValue(stateKey(JournalState::Running));
    execPrepared(query);
    while (query.next())
        ids << idFromText(query.value(0).toString());
    return ids;
}

// With Detail::Whole the positions of the tests found are read by a second query within the same
// read transaction.
QList<JournalEntry> JournalStore::entries(const JournalFilter& filter, Detail detail)
{
    const bool withState = hasTestState();
    const QString columns = testColumns();
    const Where where = whereOf(filter, QString(), withState);
    // One snapshot for the tests and their positions: a test going on meanwhile is read at one moment.
    SqlTransaction snapshot(db_, SqlTransaction::Read);
    QSqlQuery query(db_);
    // Growing a list of many thousand entries step by step moves every entry again and again.
    prepareSql(query, QStringLiteral("SELECT COUNT(*) FROM tests") + where.clause);
    bindAll(query, where.values);
    execPrepared(query);
    QList<JournalEntry> found;
    if (query.next())
        found.reserve(query.value(0).toLongLong());
    query.setForwardOnly(true);
    prepareSql(query, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tests") + where.clause
                          + QStringLiteral(" ORDER BY started_utc, id"));
    bindAll(query, where.values);
    execPrepared(query);

    // Maps an id's text to its index in found, so each position row finds its test without a
    // search.
    QHash<QString, qsizetype> rows;
    while (query.next()) {
        JournalEntry e = readTest(query, withState);
        // Qt's case-insensitive comparison folds letters beyond Latin ones.
        if (!filter.surname.isEmpty() && e.record.surname.compare(filter.surname, Qt::CaseInsensitive) != 0)
            continue;
        if (detail == Detail::Whole)
            rows.insert(idText(e.id), found.size());
        found.append(std::move(e));
    }
    // Releases the first result before the positions query runs on the same connection.
    query.finish();
    if (detail == Detail::Whole && !found.isEmpty()) {
        // The same filter on the joined tests limits the positions read to matching tests; those
        // of tests dropped by surname find no row in rows and are skipped.
        const Where joined = whereOf(filter, QStringLiteral("t"), withState);
        QSqlQuery positions(db_);
        positions.setForwardOnly(true);
        prepareSql(positions, QStringLiteral("SELECT p.test_id, p.position, p.question, p.answer_count, p.order_row, "
                                             "p.marked, p.judgement, p.score FROM test_positions p JOIN tests t ON "
                                             "t.id = p.test_id")
                                  + joined.clause);
        bindAll(positions, joined.values);
        execPrepared(positions);
        while (positions.next()) {
            const auto row = rows.constFind(positions.value(0).toString());
            if (row != rows.constEnd())
                readPosition(positions, found[*row]);
        }
    }
    // Ends the read transaction; a throw before this leaves it to the destructor's rollback.
    snapshot.commit();
    return found;
}

// Returns nullopt when no test has the id; the test and its positions are read in one snapshot.
std::optional<JournalEntry> JournalStore::entry(const QUuid& id)
{
    const bool withState = hasTestState();
    SqlTransaction snapshot(db_, SqlTransaction::Read);
    QSqlQuery query(db_);
    prepareSql(query, QStringLiteral("SELECT ") + testColumns() + QStringLiteral(" FROM tests WHERE id = ?"));
    query.addBindValue(idText(id));
    execPrepared(query);
    if (!query.next())
        return std::nullopt;
    JournalEntry e = readTest(query, withState);

    prepareSql(query, QStringLiteral("SELECT ") + PositionColumns
                          + QStringLiteral(" FROM test_positions WHERE test_id = ?"));
    query.addBindValue(idText(id));
    execPrepared(query);
    while (query.next())
        readPosition(query, e);
    query.finish();
    snapshot.commit();
    return e;
}

QList<QUuid> JournalStore::idsStartingWith(const QString& prefix)
{
    QList<QUuid> ids;
    // An id holds hexadecimal digits and hyphens only, so a prefix of anything else finds nothing (and no pattern
    // characters reach LIKE).
    const QString wanted = prefix.toLower();
    // An empty prefix passes the check and its pattern "%" matches every id.
    for (const QChar ch : wanted) {
        if (!ch.isDigit() && !(ch >= QLatin1Char('a') && ch <= QLatin1Char('f')) && ch != QLatin1Char('-'))
            return ids;
    }
    QSqlQuery query(db_);
    prepareSql(query, QStringLiteral("SELECT id FROM tests WHERE id LIKE ? ORDER BY id"));
    query.addBindValue(wanted + QLatin1Char('%'));
    execPrepared(query);
    while (query.next())
        ids << idFromText(query.value(0).toString());
    return ids;
}

// Marks count only with both the journal id and the address; running tests are left out until they
// end, and the oldest finished goes first.
QList<QUuid> JournalStore::idsToSend(const CentralJournalKey& journal)
{
    QList<QUuid> ids;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    // Every journal with these marks keeps the state of its tests: a running one may still change.
    prepareSql(query, QStringLiteral("SELECT id FROM tests WHERE state <> ? AND NOT EXISTS (SELECT 1 FROM central_sent "
                                     "s WHERE s.journal_id = ? AND s.address = ? AND s.test_id = tests.id) "
                                     "ORDER BY finished_utc, id"));
    bindAll(query, {stateKey(JournalState::Running), journal.journalId, journal.address});
    execPrepared(query);
    while (query.next())
        ids << idFromText(query.value(0).toString());
    return ids;
}

// A second mark of the same record is ignored; sent_utc is what sentIds orders by.
void JournalStore::markSent(const CentralJournalKey& journal, const QUuid& id)
{
    QSqlQuery query(db_);
    prepareSql(query, QStringLiteral("INSERT INTO central_sent (journal_id, address, test_id, sent_utc) "
                                     "VALUES (?, ?, ?, ?) ON CONFLICT (journal_id, address, test_id) DO NOTHING"));
    bindAll(query, {journal.journalId, journal.address, idText(id), timeText(QDateTime::currentDateTimeUtc())});
    execPrepared(query);
}

// A negative newest lists every mark; otherwise the most recent ones, newest first, test_id
// ordering ties; newest of 0 gives none.
QList<QUuid> JournalStore::sentIds(const CentralJournalKey& journal, int newest)
{
    QList<QUuid> ids;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    QString statement = QStringLiteral("SELECT test_id FROM central_sent WHERE journal_id = ? AND address = ? "
                                       "ORDER BY sent_utc DESC, test_id");
    if (newest >= 0)
        statement += QStringLiteral(" LIMIT %1").arg(newest);
    prepareSql(query, statement);
    bindAll(query, {journal.journalId, journal.address});
    execPrepared(query);
    while (query.next())
        ids << idFromText(query.value(0).toString());
    return ids;
}

// One transaction, so either every listed mark goes or none does.
void JournalStore::forgetSent(const CentralJournalKey& journal, const QList<QUuid>& ids)
{
    QSqlQuery query(db_);
    SqlTransaction transaction(db_);
    prepareSql(query, QStringLiteral("DELETE FROM central_sent WHERE journal_id = ? AND address = ? AND test_id = ?"));
    for (const QUuid& id : ids) {
        bindAll(query, {journal.journalId, journal.address, idText(id)});
        execPrepared(query);
    }
    transaction.commit();
}

void JournalStore::forgetAllSent(const CentralJournalKey& journal)
{
    QSqlQuery query(db_);
    prepareSql(query, QStringLiteral("DELETE FROM central_sent WHERE journal_id = ? AND address = ?"));
    bindAll(query, {journal.journalId, journal.address});
    execPrepared(query);
}

// Gives an empty text when no journal was met at the address; bindAll turns it into an empty
// string, so a key built from it matches only marks kept with an empty journal id.
QString JournalStore::knownJournalId(const QString& address)
{
    QSqlQuery query(db_);
    prepareSql(query, QStringLiteral("SELECT journal_id FROM central_journals WHERE address = ?"));
    bindAll(query, {address});
    execPrepared(query);
    return query.next() ? query.value(0).toString() : QString();
}

// One row per address: a different journal met there replaces the id, and marks kept under the old
// id stop counting for that address.
void JournalStore::rememberJournal(const CentralJournalKey& journal)
{
    QSqlQuery query(db_);
    prepareSql(query, QStringLiteral("INSERT INTO central_journals (address, journal_id) VALUES (?, ?) "
                                     "ON CONFLICT (address) DO UPDATE SET journal_id = excluded.journal_id"));
    bindAll(query, {journal.address, journal.journalId});
    execPrepared(query);
}

// With several rows the smallest id is taken; with none, an empty text.
QString JournalStore::journalId()
{
    QSqlQuery query(db_);
    execSql(query, QStringLiteral("SELECT journal_id FROM journal_identity ORDER BY journal_id"));
    return query.next() ? query.value(0).toString() : QString();
}

// An empty list returns before any query, since "IN ()" is not valid SQL; the ids found come in
// the order the database gives, not the order asked.
QList<QUuid> JournalStore::idsPresent(const QList<QUuid>& ids)
{
    QList<QUuid> present;
    if (ids.isEmpty())
        return present;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    prepareSql(query, QStringLiteral("SELECT id FROM tests WHERE id IN (") + placeholders(int(ids.size()))
                          + QStringLiteral(")"));
    for (const QUuid& id : ids)
        query.addBindValue(idText(id));
    execPrepared(query);
    while (query.next())
        present << idFromText(query.value(0).toString());
    return present;
}
