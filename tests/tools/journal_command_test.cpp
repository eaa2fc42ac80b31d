// poster-tool journal on a journal written by the store: listing with filters, the CSV export as a spreadsheet
// reads it, the protocol made again, and the mistakes a person makes on the command line.

#include "journal/journal_fixture.h"
#include "journal/local_journal.h"
#include "tool_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class JournalCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        first = sampleEntry(QStringLiteral("Андреев"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)).toUTC());
        second = sampleEntry(QStringLiteral("Борисов"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)).toUTC(), 50.0f,
                             200);
        second.successText = QStringLiteral("50,0 %");
        second.record.group.clear();
        LocalJournal journal(folder.path());
        journal.record(first);
        journal.record(second);
    }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    ToolResult run(const QStringList& args) const
    {
        return runPosterTool(QStringList{QStringLiteral("journal"), folder.path()} + args);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(out.filePath(name));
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
    EXPECT_EQ(all.lines[0], idText(first.id) + QStringLiteral("  14.03.2026 12:26:53  Андреев И.П. группа № 101-б  "
                                                              "83,3 %  00:05:21  Пройден"));
    EXPECT_TRUE(all.lines[1].startsWith(idText(second.id)));
    EXPECT_TRUE(all.lines[1].endsWith(QStringLiteral("Не пройден (превышен лимит ошибок)")));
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
    ASSERT_TRUE(tests.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(tests.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(rows.size(), 4) << "header, two tests, and the empty rest after the last line end";
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Номер;Начало;Конец;Дата;Время;Компьютер;")));
    EXPECT_TRUE(rows[3].isEmpty());
    // The organisation holds ";" and quotes: quoted, quotes doubled, so the columns stay in place.
    EXPECT_EQ(rows[1],
              idText(first.id) + QStringLiteral(";") + first.startedUtc.toLocalTime().toString("dd.MM.yyyy HH:mm:ss")
                  + QStringLiteral(";") + first.finishedUtc.toLocalTime().toString("dd.MM.yyyy HH:mm:ss")
                  + QStringLiteral(";14.03.2026;12:26:53;класс-3;0.9.1;Электробезопасность;Электробезопасность;"
                                   "Андреев;Иван;Петрович;101-б;Сидорова Анна Львовна;"
                                   "\"ООО «Ток; и \"\"напряжение\"\"»\";10;7;2;1;83,3;321;00:05:21;Пройден"));
    EXPECT_TRUE(rows[2].contains(QStringLiteral(";Борисов;Иван;Петрович;;Сидорова")));
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral(";50,0;200;00:03:20;Не пройден (превышен лимит ошибок)")));

    const QByteArray questions = read("questions.csv");
    ASSERT_TRUE(questions.startsWith("\xEF\xBB\xBF"));
    const QStringList qrows = QString::fromUtf8(questions.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(qrows.size(), 1 + 20 + 1);
    EXPECT_EQ(qrows[0], QStringLiteral("Номер;Фамилия;Позиция;Вопрос базы;Ответов;Строка порядка;Отмечено;Оценка;"
                                       "Балл"));
    // Position 1 of the sample: question 13, 3 answers, row 12, slot 1 and 3 marked, right.
    EXPECT_EQ(qrows[1], idText(first.id) + QStringLiteral(";Андреев;1;13;3;12;1,3;верно;1"));
    EXPECT_EQ(qrows[10], idText(first.id) + QStringLiteral(";Андреев;10;40;4;21;2,4;частично верно;0,33"));
    EXPECT_TRUE(qrows[11].startsWith(idText(second.id)));
}

TEST_F(JournalCommandTest, ExportWithoutQuestionsWritesOneFileAndFiltersLikeTheList)
{
    const ToolResult result =
        run({QStringLiteral("export"), QStringLiteral("--failed"), QStringLiteral("--csv"), out.filePath("t.csv")});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.csv")});
    EXPECT_EQ(read("t.csv").count("\r\n"), 2);
}

TEST_F(JournalCommandTest, MakesTheProtocolAgainFromAnIdOrItsBeginning)
{
    const QString file = out.filePath("p.rtf");
    const ToolResult result = run({QStringLiteral("protocol"), idText(second.id).left(6), file});
    ASSERT_EQ(result.exitCode, 0) << result.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(read("p.rtf"), remakeProtocol(second));
    EXPECT_EQ(remakeProtocol(second),
              protocolFile(second.record, second.testSeconds, QStringLiteral("0.9.1"), QLocale(QLocale::Russian)));
}

TEST_F(JournalCommandTest, SaysWhatIsWrongAndWritesNothing)
{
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
    EXPECT_TRUE(QDir(out.path()).isEmpty());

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
    EXPECT_FALSE(QDir(empty.path()).exists(QStringLiteral("Result")));
}

} // namespace
