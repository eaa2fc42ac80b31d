// The roles a centre's administrator sets up, on a real server: the how-to's statements run as they stand (in a
// database of the test's own), the staff's role makes the tables, and the classroom's role adds and reads records
// but can change or delete none. A role that may create nothing is told which right it lacks.

#include "central_server.h"

#include "core/win1251.h"
#include "journal/central_journal.h"
#include "journal/journal_schema.h"
#include "journal/journal_sender.h"
#include "journal/journal_sql.h"
#include "journal_central.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

namespace {

// The two roles that the how-to's statements create. The test uses these names for passwords,
// connections and expected messages, so they must match the names in the how-to's SQL.
const QString Staff = QStringLiteral("poster_staff");
const QString Classroom = QStringLiteral("poster_class");

// The SQL blocks of the how-to's section on a classroom's journal, in order, each as its statements, with the
// journal's database renamed to the test's own.
QList<QStringList> howToStatements()
{
    // The how-to is read from the source tree. If it cannot be opened, no blocks come back, and
    // SetUp's count assertion then fails.
    QFile file(QStringLiteral(POSTER_SOURCE_DIR "/docs/content-howto.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // The section runs from its "## 8. " heading to the next level-two heading. When no heading
    // follows, `to` is -1 and mid takes the rest of the text.
    const qsizetype from = text.indexOf(QStringLiteral("\n## 8. "));
    const qsizetype to = text.indexOf(QStringLiteral("\n## "), from + 1);
    const QString section = text.mid(from, to < 0 ? -1 : to - from);
    QList<QStringList> blocks;
    // The lazy match with DotMatchesEverything captures each fenced sql block across lines, up to
    // its own closing fence. Being static, the pattern is built once per run.
    static const QRegularExpression block(QStringLiteral("```sql\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Word boundaries leave longer names that contain poster_journal unchanged; only the exact
    // database name is swapped.
    static const QRegularExpression database(QStringLiteral("\\bposter_journal\\b"));
    for (auto match = block.globalMatch(section); match.hasNext();) {
        QString sql = match.next().captured(1);
        sql.replace(database, CentralServerTest::otherDatabase());
        QStringList statements;
        // Each block is split on every semicolon, and empty pieces are dropped, such as the tail
        // after the last one. For example, "CREATE ROLE a; GRANT b;\n" yields two statements.
        for (const QString& statement : sql.split(QLatin1Char(';'))) {
            if (!statement.trimmed().isEmpty())
                statements << statement.trimmed();
        }
        blocks << statements;
    }
    return blocks;
}

// A connection of a role's own, as someone at a classroom computer could make with the role's password.
class RoleConnection {
public:
    // The connection is named "role-" plus the role, so one RoleConnection per role exists at a
    // time. tableCount below reaches its connection by this same name.
    explicit RoleConnection(const JournalServer& server) : name_(QStringLiteral("role-") + server.user)
    {
        // No password is set here, so libpq looks the role up in the file named by PGPASSFILE,
        // which setUpRolesAndDatabase appends to.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(server.user);
        // EXPECT is used because a constructor cannot stop the test early. A failed open shows up
        // again as wrong codes from refusal.
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~RoleConnection() { removeConnection(name_); }

    // The SQLSTATE of the statement's failure, empty when it succeeded.
    QString refusal(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name_));
        // For PostgreSQL the native code is the SQLSTATE. An empty string means the statement ran,
        // which the rewrite loop counts as a failure against 42501.
        return query.exec(statement) ? QString() : query.lastError().nativeErrorCode();
    }

private:
    QString name_;
};

class RolesTest : public CentralServerTest {
protected:
    void SetUp() override
    {
        CentralServerTest::SetUp();
        // When the base fixture skipped (no server) or failed, blocks stay empty and the test body
        // does not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        blocks = howToStatements();
        // The blocks, in order, are the roles, the rights inside the test's database, and the
        // classroom's INSERT right, which grantAdding runs later.
        ASSERT_EQ(blocks.size(), 3) << "the how-to's roles, the database's rights, the classroom's right to add";
    }

    JournalServer as(const QString& role) const
    {
        // The cluster's host and port, but the test's own database, with the given role as the
        // user.
        return {server().host, server().port, otherDatabase(), role};
    }

    // The administrator's part before the tables exist, and the passwords the computers have.
    void setUpRolesAndDatabase()
    {
        // The first block runs in the postgres database and the second in the test's database,
        // both as superuser. The rights block names the roles, so the roles block must run first.
        administer(blocks[0], QStringLiteral("postgres"));
        administer(blocks[1], otherDatabase());
        // Each line has the pgpass shape host:port:database:role:password. It is appended to the
        // test's private password file so that connections under the role find their password.
        for (const auto& [role, secret] : {std::pair{Staff, QStringLiteral("STAFF-PASSWORD")},
                                           std::pair{Classroom, QStringLiteral("CLASS-PASSWORD")}})
            addPassword(QStringLiteral("%1:%2:%3:%4:%5").arg(server().host).arg(server().port).arg(otherDatabase(),
                                                                                                   role, secret));
    }
    // This is kept apart from the other blocks so the test can first see the classroom refused,
    // then grant and check again.
    void grantAdding() { administer(blocks[2], otherDatabase()); }

    // A content folder whose print parameters name the server under a role, for the tool's commands.
    QString folderFor(const QString& role)
    {
        const JournalServer s = as(role);
        // WriteOnly truncates the file, so each call replaces the previous role's settings in the
        // same folder.
        QFile ini(QDir(folder.path()).filePath(QStringLiteral("ResultPrintParams.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        // The settings are written in Windows-1251 with CRLF line ends.
        ini.write(toWin1251(QStringLiteral("[JOURNAL]\r\nHOST=%1\r\nPORT=%2\r\nDATABASE=%3\r\nUSER=%4\r\n")
                                .arg(s.host)
                                .arg(s.port)
                                .arg(s.database, s.user)));
        return folder.path();
    }

    QList<QStringList> blocks;
    QTemporaryDir folder;
};

TEST_F(RolesTest, TheClassroomsRoleAddsAndReadsRecordsAndCanRewriteNone)
{
    setUpRolesAndDatabase();
    // The staff role checks first. The expected line says the tables were created in schema poster
    // at the program's schema version.
    ToolResult check = runCheckCentral(folderFor(Staff));
    EXPECT_EQ(check.exitCode, 0) << check.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(check.lines.contains(QStringLiteral("таблицы: созданы в схеме poster, версия %1").arg(JournalSchemaVersion)))
        << check.lines.join(QLatin1Char('\n')).toStdString();

    // Before the right to add, the check names what is missing.
    check = runCheckCentral(folderFor(Classroom));
    // Without the third block, the classroom lacks INSERT on both tables, and the check exits with
    // 1.
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.lines.contains(QStringLiteral("права роли poster_class: ошибка: нет прав INSERT на tests, "
                                                    "INSERT на test_positions")))
        << check.lines.join(QLatin1Char('\n')).toStdString();

    grantAdding();
    check = runCheckCentral(folderFor(Classroom));
    EXPECT_EQ(check.exitCode, 0) << check.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(check.lines.last(), QStringLiteral("итог: ошибок 0, предупреждений 0"));

    QTemporaryDir computer;
    const std::vector<JournalEntry> entries = recordTests(computer.path(), 3, QStringLiteral("Класс"));
    // Many connections: none of them may try to create what is there.
    for (int round = 0; round < 3; ++round) {
        // There are three rounds, each with its own connection. The first sends all 3 records and
        // the next two send 0 because all are marked. Failure must stay empty every time, so no
        // round may try to create tables the role cannot create.
        const SendOutcome outcome = syncJournal(computer.path(), as(Classroom), {SendScope::Checked, {}, {}});
        EXPECT_EQ(outcome.failure, QString());
        EXPECT_EQ(outcome.sent, round == 0 ? 3 : 0);
    }
    {
        // The scope closes this CentralJournal before the raw role connection below is opened.
        CentralJournal central(as(Classroom));
        EXPECT_EQ(central.store().entries().size(), 3);
        EXPECT_EQ(central.schemaName(), QStringLiteral("poster"));
        const CentralRights rights = central.rights();
        // Both lists are empty: the classroom lacks no needed right and holds none that could
        // rewrite records.
        EXPECT_EQ(rights.missing, QStringList());
        EXPECT_EQ(rights.rewriting, QStringList());
    }

    RoleConnection classroom(as(Classroom));
    const QString one = idText(entries[0].id);
    // The statements cover UPDATE, DELETE, TRUNCATE, INSERT into version tables, ALTER, DROP and
    // CREATE. Each must fail with 42501, PostgreSQL's insufficient_privilege. Any other error,
    // such as a missing table, would hide whether the right exists.
    const QString rewrites[] = {
        QStringLiteral("UPDATE tests SET surname = 'Подделка'"),
        QStringLiteral("UPDATE test_positions SET score = 1"),
        QStringLiteral("DELETE FROM test_positions WHERE test_id = '%1'").arg(one),
        QStringLiteral("DELETE FROM tests WHERE id = '%1'").arg(one),
        QStringLiteral("TRUNCATE tests CASCADE"),
        QStringLiteral("TRUNCATE test_positions"),
        QStringLiteral("INSERT INTO schema_version (version) VALUES (99)"),
        QStringLiteral("UPDATE journal_identity SET journal_id = 'другой'"),
        QStringLiteral("ALTER TABLE tests ADD COLUMN note TEXT"),
        QStringLiteral("DROP TABLE test_positions"),
        QStringLiteral("CREATE TABLE poster.notes (note TEXT)"),
    };
    for (const QString& statement : rewrites)
        EXPECT_EQ(classroom.refusal(statement), QStringLiteral("42501")) << statement.toStdString();

    // The staff role reads the records back. All three are still there with the recorded surnames,
    // so none of the rewrites took effect.
    CentralJournal staff(as(Staff));
    const QList<JournalEntry> kept = staff.store().entries();
    ASSERT_EQ(kept.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kept[i].record.surname, entries[size_t(i)].record.surname);
}

// A role that may create nothing meets a journal it would have to create or update: one message, naming the role,
// the right and the schema, and nothing is created.
class CreateRightTest;

struct CreateRightCase {
    const char* name;
    std::function<void(CreateRightTest&)> prepare;
    // The %1 placeholder is filled by the test body with JournalSchemaVersion.
    const char* message;   // after "Центральный журнал <where>: "; %1 stands for the program's schema version
};

// The using-declarations make as and administer public, so the case lambdas, which get only a
// CreateRightTest&, can call them.
class CreateRightTest : public RolesTest, public ::testing::WithParamInterface<CreateRightCase> {
public:
    using RolesTest::administer;
    using RolesTest::as;
};

TEST_P(CreateRightTest, IsNamedAndNothingIsCreated)
{
    setUpRolesAndDatabase();
    GetParam().prepare(*this);
    // Each call opens a staff connection and counts the tables in schema poster, giving -1 if no
    // row comes back. The query finds the connection by RoleConnection's name "role-poster_staff".
    const auto tableCount = [&] {
        RoleConnection staff(as(Staff));
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("role-") + Staff));
        query.exec(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'poster'"));
        return query.next() ? query.value(0).toInt() : -1;
    };
    const int tablesBefore = tableCount();
    QString message = QString::fromUtf8(GetParam().message);
    // Only the older-version case carries a placeholder, so only it takes the schema version.
    if (message.contains(QStringLiteral("%1")))
        message = message.arg(JournalSchemaVersion);
    const QString expected = QStringLiteral("Центральный журнал %1: %2").arg(CentralJournal::where(as(Classroom)), message);
    try {
        // The constructor must throw PosterError; reaching the next line means the classroom
        // connected.
        CentralJournal central(as(Classroom));
        ADD_FAILURE() << "connected";
    } catch (const PosterError& error) {
        EXPECT_EQ(error.text(), expected);
    }
    // An unchanged table count shows that the refused attempt created nothing.
    EXPECT_EQ(tableCount(), tablesBefore);

    QTemporaryDir computer;
    recordTests(computer.path(), 1, QStringLiteral("Ждущий"));
    // The sender meets the same refusal. It reports the identical message as the round's failure
    // and leaves the one record unsent.
    const SendOutcome outcome = syncJournal(computer.path(), as(Classroom));
    EXPECT_EQ(outcome.unsent, 1);
    EXPECT_EQ(outcome.failure, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, CreateRightTest,
    ::testing::Values(
        CreateRightCase{"NoTablesYet", [](CreateRightTest&) {},
                        "таблиц журнала нет, а у роли poster_class нет права CREATE на схему poster; их создаёт "
                        "роль сотрудников: poster-tool journal ПАПКА check-central под ней"},
        CreateRightCase{"TablesOfAnOlderVersion",
                        [](CreateRightTest& test) {
                            const QString name = QStringLiteral("older-journal");
                            {
                                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                                const JournalServer staff = test.as(Staff);
                                db.setHostName(staff.host);
                                db.setPort(staff.port);
                                db.setDatabaseName(staff.database);
                                db.setUserName(staff.user);
                                // The warning level silences notices, as in administer.
                                db.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
                                ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
                                // The journal's tables are built at version 2 as the staff role.
                                // The grant then gives INSERT, so CREATE is the only missing right
                                // and the message speaks of updating.
                                migrateJournal(db, 2);
                            }
                            removeConnection(name);
                            test.administer({QStringLiteral("GRANT INSERT ON poster.tests, poster.test_positions "
                                                            "TO poster_class")},
                                            CentralServerTest::otherDatabase());
                        },
                        "таблицы журнала версии 2, а программе нужна версия %1, а у роли poster_class нет права "
                        "CREATE на схему poster; их обновляет роль сотрудников: poster-tool journal ПАПКА "
                        "check-central под ней"},
        CreateRightCase{"NoSchemaOnItsPath",
                        [](CreateRightTest& test) {
                            // A search path naming a schema that does not exist leaves the role no
                            // schema to create tables in.
                            test.administer({QStringLiteral("ALTER ROLE poster_class SET search_path = nowhere")},
                                            CentralServerTest::otherDatabase());
                        },
                        "таблиц журнала нет, и создать их негде: ни одной схемы из пути поиска роли poster_class "
                        "(search_path = nowhere) в базе нет; их создаёт роль сотрудников: poster-tool journal "
                        "ПАПКА check-central под ней"}),
    [](const ::testing::TestParamInfo<CreateRightCase>& row) { return std::string(row.param.name); });

} // namespace
