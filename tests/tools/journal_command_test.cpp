// poster-tool journal on a journal written by the store: listing with filters, the CSV export as a spreadsheet
// reads it, the protocol made again, and the mistakes a person makes on the command line.

#include "journal/journal_fixture.h"
#include "journal/journal_schema.h"
#include "journal/local_journal.h"
#include "tool_commands.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh journal folder holding two entries and a separate out folder, so anything
// a command writes can be looked for in out alone.
class JournalCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts use comma decimals and day.month.year dates, hence the Russian
        // default. previousLocale is built with the fixture, before this line runs, so TearDown
        // puts back the locale that was in force.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        first = sampleEntry(QStringLiteral("Андреев"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)).toUTC());
        second = sampleEntry(QStringLiteral("Борисов"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)).toUTC(), 50.0f,
                             200);
        // second is the failing test: 50 % with its own success text and no group, which the list,
        // export and --group filter must cope with.
        second.successText = QStringLiteral("50,0 %");
        second.record.group.clear();
        LocalJournal journal(folder.path());
        journal.record(first);
        journal.record(second);
    }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    ToolResult run(const QStringList& args) const
    {
        // Every call is prefixed with journal and the fixture's folder, so args start at the
        // subcommand.
        return runPosterTool(QStringList{QStringLiteral("journal"), folder.path()} + args);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(out.filePath(name));
        // A file that was not written reads as empty, so a missing output compares unequal instead
        // of stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QTemporaryDir out;
    JournalEntry first;
    JournalEntry second;
    QLocale previousLocale;
};

TEST_F(JournalCommandTest, ListsTestsWithTheirFilters)
{
    const ToolResult all = run({QStringLiteral("list")});
    ASSERT_EQ(all.exitCode, 0) << all.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(all.lines.size(), 3);
    EXPECT_EQ(all.lines[0], idText(first.id) + QStringLiteral("  02.03.2026 12:26:53  Андреев И.П. группа № 101-б  "
                                                              "83,3 %  00:05:21  Пройден"));
    EXPECT_TRUE(all.lines[1].startsWith(idText(second.id)));
    EXPECT_TRUE(all.lines[1].endsWith(QStringLiteral("Не пройден (превышен лимит ошибок)")));
    // The last line of a listing is always the record count.
    EXPECT_EQ(all.lines[2], QStringLiteral("записей: 2"));

    const struct {
        const char* name;
        QStringList options;
        QList<QUuid> listed;
    } cases[] = {
        {"from", {QStringLiteral("--from"), QStringLiteral("03.03.2026")}, {second.id}},
        {"to in ISO form", {QStringLiteral("--to"), QStringLiteral("2026-03-02")}, {first.id}},
        {"surname", {QStringLiteral("--surname"), QStringLiteral("борисов")}, {second.id}},
        {"group", {QStringLiteral("--group"), QStringLiteral("101-б")}, {first.id}},
        {"passed", {QStringLiteral("--passed")}, {first.id}},
        {"failed", {QStringLiteral("--failed")}, {second.id}},
        {"nothing", {QStringLiteral("--surname"), QStringLiteral("Васильев")}, {}},
    };
    // Every line except the closing count starts with the 36-character id. Reading the ids back in
    // order checks both which tests the filter lets through and their order. Note that --to
    // includes the day given and --surname ignores letter case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult result = run(QStringList{QStringLiteral("list")} + c.options);
        ASSERT_EQ(result.exitCode, 0) << result.lines.join(QLatin1Char('\n')).toStdString();
        QList<QUuid> listed;
        for (const QString& line : result.lines.mid(0, result.lines.size() - 1))
            listed << QUuid(line.left(36));
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_F(JournalCommandTest, ExportsTestsAndQuestionsForASpreadsheet)
{
    const ToolResult result = run({QStringLiteral("export"), QStringLiteral("--csv"), out.filePath("tests.csv"),
                                   QStringLiteral("--questions"), out.filePath("questions.csv")});
    ASSERT_EQ(result.exitCode, 0) << result.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.lines, QStringList{QStringLiteral("выгружено тестов: 2")});

    const QByteArray tests = read("tests.csv");
    // Both files start with the same three bytes, which mid(3) skips before decoding.
    ASSERT_TRUE(tests.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(tests.mid(3)).split(QStringLiteral("\r\n"));
    // Rows are split on CRLF, and the file ends with one, so the last piece is empty.
    ASSERT_EQ(rows.size(), 4) << "header, two tests, and the empty rest after the last line end";
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Номер;Начало;Конец;Дата;Время;Компьютер;")));
    EXPECT_TRUE(rows[3].isEmpty());
    // Start and end in the computer's local time, and the test's day, all in the one form spreadsheets read as
    // dates anywhere. The organisation holds ";" and quotes: quoted, quotes doubled, so the columns stay in place.
    EXPECT_EQ(rows[1],
              idText(first.id) + QStringLiteral(";") + first.startedUtc.toLocalTime().toString("yyyy-MM-dd HH:mm:ss")
                  + QStringLiteral(";") + first.finishedUtc.toLocalTime().toString("yyyy-MM-dd HH:mm:ss")
                  + QStringLiteral(";2026-03-02;12:26:53;класс-3;0.9.1;Электробезопасность;Электробезопасность;"
                                   "Андреев;Иван;Петрович;101-б;Сидорова Анна Львовна;"
                                   "\"ООО «Ток; и \"\"напряжение\"\"»\";10;10;7;2;1;83,3;321;00:05:21;Пройден"));
    EXPECT_TRUE(rows[2].contains(QStringLiteral(";Борисов;Иван;Петрович;;Сидорова")));
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral(";50,0;200;00:03:20;Не пройден (превышен лимит ошибок)")));

    const QByteArray questions = read("questions.csv");
    ASSERT_TRUE(questions.startsWith("\xEF\xBB\xBF"));
    const QStringList qrows = QString::fromUtf8(questions.mid(3)).split(QStringLiteral("\r\n"));
    // Header, ten positions for each of the two tests, and the empty tail after the last CRLF.
    ASSERT_EQ(qrows.size(), 1 + 20 + 1);
    EXPECT_EQ(qrows[0], QStringLiteral("Номер;Фамилия;Позиция;Вопрос базы;Ответов;Строка порядка;Отмечено;Оценка;"
                                       "Балл"));
    // Position 1 of the sample: question 13, 3 answers, row 12, slot 1 and 3 marked (in a form no spreadsheet takes
    // for the number 1.3), right.
    EXPECT_EQ(qrows[1], idText(first.id) + QStringLiteral(";Андреев;1;13;3;12;№1, №3;верно;1"));
    // Row 10 is the first test's last position, and row 11 starts the second test.
    EXPECT_EQ(qrows[10], idText(first.id) + QStringLiteral(";Андреев;10;40;4;21;№2, №4;частично верно;0,33"));
    EXPECT_TRUE(qrows[11].startsWith(idText(second.id)));
}

TEST_F(JournalCommandTest, ExportWithoutQuestionsWritesOneFileAndFiltersLikeTheList)
{
    // With --failed only the second test is exported, so the file holds header plus one row, hence
    // two CRLF. No questions file appears because --questions was not given.
    const ToolResult result =
        run({QStringLiteral("export"), QStringLiteral("--failed"), QStringLiteral("--csv"), out.filePath("t.csv")});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.csv")});
    EXPECT_EQ(read("t.csv").count("\r\n"), 2);
}

TEST_F(JournalCommandTest, MakesTheProtocolAgainFromAnIdOrItsBeginning)
{
    const QString file = out.filePath("p.rtf");
    // The id is given by its first six characters. The written RTF must equal remakeProtocol,
    // which in turn must equal protocolFile built from the stored record and test time.
    const ToolResult result = run({QStringLiteral("protocol"), idText(second.id).left(6), file});
    ASSERT_EQ(result.exitCode, 0) << result.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(read("p.rtf"), remakeProtocol(second));
    EXPECT_EQ(remakeProtocol(second),
              protocolFile(second.record, second.testSeconds, QStringLiteral("0.9.1"), QLocale(QLocale::Russian)));
}

TEST_F(JournalCommandTest, SaysWhatIsWrongAndWritesNothing)
{
    // A folder with no journal, used for the last check.
    QTemporaryDir empty;
    const struct {
        const char* name;
        QStringList args;
        int exitCode;
        QString firstLine;
    } cases[] = {
        {"unknown id", {QStringLiteral("protocol"), QStringLiteral("zz"), out.filePath("p.rtf")}, 1,
         QStringLiteral("zz: записи с таким номером нет")},
        {"empty id", {QStringLiteral("protocol"), QString(), out.filePath("p.rtf")}, 1,
         QStringLiteral(": записи с таким номером нет")},
        {"export without --csv", {QStringLiteral("export")}, 2, QStringLiteral("export: нужен параметр --csv FILE")},
        {"passed and failed", {QStringLiteral("list"), QStringLiteral("--passed"), QStringLiteral("--failed")}, 2,
         QStringLiteral("--passed и --failed исключают друг друга")},
        {"bad date", {QStringLiteral("list"), QStringLiteral("--from"), QStringLiteral("32.01.2026")}, 1,
         QStringLiteral("--from: нужна дата ДД.ММ.ГГГГ или ГГГГ-ММ-ДД, а дано «32.01.2026»")},
        {"unknown command", {QStringLiteral("sort")}, 2, QStringLiteral("journal: команды «sort» нет")},
        {"unknown option", {QStringLiteral("list"), QStringLiteral("--csv"), QStringLiteral("x")}, 2,
         QStringLiteral("--csv: такого параметра у команды journal list нет")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        ASSERT_FALSE(result.lines.isEmpty());
        EXPECT_EQ(result.lines.front(), c.firstLine);
    }
    // None of the failing commands may leave anything in out.
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // --help is accepted after journal, after the folder, or after the subcommand, and each time
    // prints the usage heading with exit code 0.
    for (const QStringList& help : {QStringList{QStringLiteral("journal"), QStringLiteral("--help")},
                                    QStringList{QStringLiteral("journal"), folder.path(), QStringLiteral("--help")},
                                    QStringList{QStringLiteral("journal"), folder.path(), QStringLiteral("list"),
                                                QStringLiteral("--help")}}) {
        const ToolResult usage = runPosterTool(help);
        EXPECT_EQ(usage.exitCode, 0);
        EXPECT_EQ(usage.lines.value(0), QStringLiteral("использование:"));
    }

    // A folder without a journal is looked at, not given one.
    const ToolResult none = runPosterTool({QStringLiteral("journal"), empty.path(), QStringLiteral("list")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.lines, QStringList{LocalJournal::fileName(empty.path()) + QStringLiteral(": журнала нет")});
    // Listing a folder without a journal creates no Result subfolder in it.
    EXPECT_FALSE(QDir(empty.path()).exists(QStringLiteral("Result")));
}

// The fields of one CSV row as a spreadsheet splits them: ";" between fields, quoted fields with quotes doubled.
QStringList csvFields(const QString& row)
{
    // Starting with one empty field means a row without separators gives one field and "a;" gives
    // two.
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row[i];
        // Inside quotes a doubled quote is kept once and its second half skipped; any other quote
        // opens or closes quoting and is not kept. Example: "a;""b""";c gives a;"b" and c.
        if (quoted && c == u'"' && i + 1 < row.size() && row[i + 1] == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

QStringList csvRows(const QByteArray& file)
{
    QStringList rows;
    QString row;
    bool quoted = false;
    // Skips the three leading bytes, then splits on CRLF only outside quotes, so a field holding a
    // line break stays in its row. A doubled quote flips the state twice and so changes nothing.
    const QString text = QString::fromUtf8(file.mid(3));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'"')
            quoted = !quoted;
        // The extra ++i skips the LF of the pair. Text after the last CRLF is never appended,
        // which drops the empty tail a complete file ends with.
        if (!quoted && text.mid(i, 2) == QStringLiteral("\r\n")) {
            rows << row;
            row.clear();
            ++i;
        } else {
            row += text[i];
        }
    }
    return rows;
}

// A test that never finished: listed, exported and filtered as abandoned with the questions it answered, and no
// protocol made for it. One left running by a program that is gone is abandoned as well; one whose program still
// has it is going on.
TEST_F(JournalCommandTest, ShowsTestsThatNeverFinished)
{
    // The three new tests start one, two and three days after second, so they list after the
    // fixture's pair in that order; they answered 3, 3 and 1 questions.
    JournalEntry abandoned = sampleEntry(QStringLiteral("Ушедший"), second.startedUtc.addDays(1));
    abandoned.state = JournalState::Abandoned;
    abandoned.record.rightTotal = 2;
    abandoned.record.wrongTotal = 1;
    abandoned.record.partTotal = 0;
    JournalEntry orphan = sampleEntry(QStringLiteral("Выключенный"), second.startedUtc.addDays(2));
    orphan.state = JournalState::Running;
    orphan.record.rightTotal = 3;
    orphan.record.wrongTotal = orphan.record.partTotal = 0;
    JournalEntry going = sampleEntry(QStringLiteral("Идущий"), second.startedUtc.addDays(3));
    going.state = JournalState::Running;
    going.record.rightTotal = 1;
    going.record.wrongTotal = going.record.partTotal = 0;
    LocalJournal journal(folder.path());
    for (const JournalEntry* e : {&abandoned, &orphan, &going})
        journal.record(*e);
    // Holding the lock from lockRunningTest marks going as still owned by a live program. orphan
    // is also Running but has no lock, so the list shows it as interrupted; the lock lasts to the
    // end of the test.
    const std::unique_ptr<QLockFile> goingOn = journal.lockRunningTest(going.id);

    const ToolResult all = run({QStringLiteral("list")});
    ASSERT_EQ(all.lines.size(), 6);
    EXPECT_TRUE(all.lines[2].endsWith(QStringLiteral("  Прерван (отвечено 3 из 10)"))) << all.lines[2].toStdString();
    EXPECT_TRUE(all.lines[3].endsWith(QStringLiteral("  Прерван (отвечено 3 из 10)"))) << all.lines[3].toStdString();
    EXPECT_TRUE(all.lines[4].endsWith(QStringLiteral("  Идёт (отвечено 1 из 10)"))) << all.lines[4].toStdString();

    const auto listed = [&](const QString& option) {
        QList<QUuid> ids;
        const ToolResult result = run({QStringLiteral("list"), option});
        for (const QString& line : result.lines.mid(0, result.lines.size() - 1))
            ids << QUuid(line.left(36));
        return ids;
    };
    // --abandoned takes in the abandoned, the orphaned and the running test alike, while --failed
    // and --passed still name only the fixture's own tests.
    EXPECT_EQ(listed(QStringLiteral("--abandoned")), (QList<QUuid>{abandoned.id, orphan.id, going.id}));
    EXPECT_EQ(listed(QStringLiteral("--failed")), QList<QUuid>{second.id});
    EXPECT_EQ(listed(QStringLiteral("--passed")), QList<QUuid>{first.id});

    ASSERT_EQ(run({QStringLiteral("export"), QStringLiteral("--abandoned"), QStringLiteral("--csv"),
                   out.filePath("tests.csv"), QStringLiteral("--questions"), out.filePath("questions.csv")})
                  .exitCode,
              0);
    const QStringList rows = csvRows(read("tests.csv"));
    ASSERT_EQ(rows.size(), 4);
    const QStringList header = csvFields(rows[0]);
    const QStringList fields = csvFields(rows[1]);
    ASSERT_EQ(fields.size(), header.size());
    EXPECT_EQ(fields[header.indexOf(QStringLiteral("Вопросов"))], QStringLiteral("10"));
    EXPECT_EQ(fields[header.indexOf(QStringLiteral("Отвечено"))], QStringLiteral("3"));
    EXPECT_EQ(fields[header.indexOf(QStringLiteral("Итог"))], QStringLiteral("Прерван (отвечено 3 из 10)"));
    // Header, three positions each for abandoned and orphan, and one for going: only the questions
    // answered are exported.
    EXPECT_EQ(csvRows(read("questions.csv")).size(), 1 + 3 + 3 + 1) << "the questions answered, no more";

    const ToolResult protocol = run({QStringLiteral("protocol"), idText(abandoned.id), out.filePath("p.rtf")});
    EXPECT_EQ(protocol.exitCode, 1);
    // No protocol is made for an unfinished test, with exit code 1, and no file is written.
    EXPECT_EQ(protocol.lines, QStringList{idText(abandoned.id) + QStringLiteral(": тест не закончен, протокола у него нет")});
    EXPECT_FALSE(QFile::exists(out.filePath("p.rtf")));

    const ToolResult both = run({QStringLiteral("list"), QStringLiteral("--failed"), QStringLiteral("--abandoned")});
    // --failed and --abandoned are refused together as a usage error, like --passed with --failed.
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.lines.value(0), QStringLiteral("--failed и --abandoned исключают друг друга"));
}

// Texts a spreadsheet would run as a formula, in names, group, tester and organisation: written with an apostrophe
// in front in both files, while number columns stay numbers.
struct HostileText {
    const char* name;
    QString text;
    // Compared with what csvFields returns, so the CSV quoting is already undone.
    QString written;   // the field as a spreadsheet gets it
};

class HostileTextTest : public JournalCommandTest, public ::testing::WithParamInterface<HostileText> {};

TEST_P(HostileTextTest, IsWrittenAsText)
{
    // The text is put into surname, first name, group, organisation and tester surname. The
    // tester's other names are cleared so the tester column holds the text alone.
    JournalEntry e = sampleEntry(GetParam().text, second.startedUtc.addDays(1));
    e.record.group = e.record.firstName = e.record.organization = e.record.testerSurname = GetParam().text;
    e.record.testerFirstName.clear();
    e.record.testerPatronymic.clear();
    LocalJournal(folder.path()).record(e);
    // The --surname=VALUE form filters to this entry only, so tests.csv holds header plus one row.
    ASSERT_EQ(run({QStringLiteral("export"), QStringLiteral("--surname=") + GetParam().text, QStringLiteral("--csv"),
                   out.filePath("tests.csv"), QStringLiteral("--questions"), out.filePath("questions.csv")})
                  .exitCode,
              0);

    const QStringList rows = csvRows(read("tests.csv"));
    ASSERT_EQ(rows.size(), 2);
    const QStringList header = csvFields(rows[0]);
    const QStringList fields = csvFields(rows[1]);
    ASSERT_EQ(fields.size(), header.size()) << rows[1].toStdString();
    for (const char* column : {"Фамилия", "Имя", "Группа", "Тестирующий", "Организация"})
        EXPECT_EQ(fields[header.indexOf(QString::fromUtf8(column))], GetParam().written) << column;
    // Number columns of the same row stay plain numbers with no apostrophe.
    EXPECT_EQ(fields[header.indexOf(QStringLiteral("Верных"))], QStringLiteral("7"));
    EXPECT_EQ(fields[header.indexOf(QStringLiteral("Уровень, %"))], QStringLiteral("83,3"));

    const QStringList questionRows = csvRows(read("questions.csv"));
    // One row per question of the single exported test, after the header.
    ASSERT_EQ(questionRows.size(), 1 + TestRecord::TestQuestions);
    for (const QString& row : questionRows.mid(1)) {
        const QStringList q = csvFields(row);
        // Nine columns: index 1 is the surname and index 8 the score.
        ASSERT_EQ(q.size(), 9) << row.toStdString();
        EXPECT_EQ(q[1], GetParam().written);
        EXPECT_FALSE(q[8].startsWith(u'\'')) << "the score is a number";
    }
}

// Covers a leading =, +, -, @, tab and carriage return, and a formula holding separators and
// quotes; an equals sign inside a name and plain text are written unchanged. The last argument
// names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Csv, HostileTextTest,
    ::testing::Values(
        HostileText{"Formula", QStringLiteral("=1+2"), QStringLiteral("'=1+2")},
        HostileText{"Plus", QStringLiteral("+79001234567"), QStringLiteral("'+79001234567")},
        HostileText{"Minus", QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        HostileText{"At", QStringLiteral("@SUM(A1:A9)"), QStringLiteral("'@SUM(A1:A9)")},
        HostileText{"Tab", QStringLiteral("\t=1+2"), QStringLiteral("'\t=1+2")},
        HostileText{"CarriageReturn", QStringLiteral("\r=1+2"), QStringLiteral("'\r=1+2")},
        HostileText{"FormulaWithSeparatorAndQuotes", QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"),
                    QStringLiteral("'=HYPERLINK(\"http://x\";\"y\")")},
        HostileText{"SignInside", QStringLiteral("Петров=Иванов"), QStringLiteral("Петров=Иванов")},
        HostileText{"Plain", QStringLiteral("Петров"), QStringLiteral("Петров")}),
    [](const auto& row) { return std::string(row.param.name); });

// list, export and protocol read a journal of the first schema as it is, and leave it so.
TEST(JournalReadingCommandTest, NeverMigrate)
{
    QTemporaryDir folder;
    QTemporaryDir out;
    const JournalEntry old = sampleEntry(QStringLiteral("Старый"));
    const QString name = QStringLiteral("first-schema");
    // Reads schema_version through the test's own named connection; returns -1 when the query
    // fails or finds no row.
    const auto version = [&] {
        QSqlQuery query(QSqlDatabase::database(name));
        return query.exec(QStringLiteral("SELECT version FROM schema_version")) && query.next() ? query.value(0).toInt()
                                                                                               : -1;
    };
    {
        // Builds a schema-1 journal by hand: the Result folder, the SQLite file at the path
        // LocalJournal uses, migrateJournal up to version 1, and one entry. The handle is closed
        // at the end of the block, but the named connection stays registered.
        QDir(folder.path()).mkpath(QStringLiteral("Result"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(LocalJournal::fileName(folder.path()));
        ASSERT_TRUE(db.open());
        migrateJournal(db, 1);
        JournalStore(db).insert(old);
    }
    const QList<QStringList> commands = {
        {QStringLiteral("list")},
        {QStringLiteral("export"), QStringLiteral("--csv"), out.filePath("t.csv"), QStringLiteral("--questions"),
         out.filePath("q.csv")},
        {QStringLiteral("protocol"), idText(old.id), out.filePath("p.rtf")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        const ToolResult result = runPosterTool(QStringList{QStringLiteral("journal"), folder.path()} + command);
        EXPECT_EQ(result.exitCode, 0) << result.lines.join(QLatin1Char('\n')).toStdString();
        // The version is read after every command, so the first one that upgrades the file fails
        // here.
        EXPECT_EQ(version(), 1);
    }
    QFile protocol(out.filePath("p.rtf"));
    ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
    EXPECT_EQ(protocol.readAll(), remakeProtocol(old));
    // Closing and removing the named connection last, with no QSqlDatabase objects for it still
    // alive, lets removeDatabase release it cleanly.
    QSqlDatabase::database(name).close();
    QSqlDatabase::removeDatabase(name);
}

} // namespace
