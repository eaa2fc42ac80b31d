/*
 * Implements `poster-tool journal FOLDER COMMAND [options]`: it looks the command up in a static
 * table, parses its options, and runs it on the folder's local journal or, with --central, on the
 * central server. Each JournalCommand entry carries its synopsis, its options, whether it takes
 * the listing filters, and a function that receives the parsed JournalArgs. runJournalCommand
 * builds a fresh parser from that entry and checks the positional count and the mutually exclusive
 * outcome filters. It turns PosterError into exit 1, and exit 2 into the usage text. list, export
 * and protocol read through OpenJournal, while sync and check-central delegate to the
 * central-journal functions. The CSV writers produce semicolon-separated UTF-8 text with a byte
 * order mark.
 */
#include "journal_command.h"

#include "journal_central.h"

#include "core/poster_error.h"
#include "journal/central_journal.h"
#include "journal/local_journal.h"
#include "results/results_text.h"
#include "results/whole_file.h"
#include "testing/formatting.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

const QString Usage = QStringLiteral("poster-tool journal FOLDER КОМАНДА");

// The options every command of the journal understands.
const QString FromOption = QStringLiteral("from");
const QString ToOption = QStringLiteral("to");
const QString SurnameOption = QStringLiteral("surname");
const QString GroupOption = QStringLiteral("group");
const QString PassedOption = QStringLiteral("passed");
const QString FailedOption = QStringLiteral("failed");
const QString AbandonedOption = QStringLiteral("abandoned");
const QString CsvOption = QStringLiteral("csv");
const QString QuestionsOption = QStringLiteral("questions");
// central is registered only by list, export and protocol, and all only by sync, through their own
// option lists in journalCommands. Any other command rejects them as unknown.
const QString CentralOption = QStringLiteral("central");
const QString AllOption = QStringLiteral("all");

// Shared by list, export and protocol.
QCommandLineOption centralOption()
{
    return {CentralOption, QStringLiteral("центральный журнал, что назван в разделе [JOURNAL] файла ResultPrintParams.ini")};
}

// Filled by runJournalCommand: the folder, a parser already run on the arguments after the command
// name, and that parser's positional arguments.
struct JournalArgs {
    QString folder;
    // QCommandLineParser cannot be copied, so JournalArgs is filled in place and handed to
    // commands by reference.
    QCommandLineParser parser;
    QStringList positional;   // after the command's name
};

// The journal a command works on: the folder's own, or with --central the server its print parameters name, behind
// the same store. It is only read: neither created nor migrated.
class OpenJournal {
public:
    // Exactly one of local_ and central_ is set. journalServerOf throws when --central is given
    // but the folder names no server.
    explicit OpenJournal(const JournalArgs& args)
    {
        if (args.parser.isSet(CentralOption))
            central_ = std::make_unique<CentralJournal>(journalServerOf(args.folder), JournalAccess::Read);
        else
            local_ = std::make_unique<LocalJournal>(args.folder, JournalAccess::Read);
    }
    // Forwards to whichever journal the constructor opened.
    JournalStore& store() { return central_ ? central_->store() : local_->store(); }

    // The tests the filter takes as they are now: a test on record as running whose program is gone is abandoned,
    // whether or not a program has started since to mark it so.
    QList<JournalEntry> entries(const JournalFilter& filter, JournalStore::Detail detail)
    {
        QList<JournalEntry> found = store().entries(filter, detail);
        // Only a local journal can be asked whether a test's program is still running, so central
        // entries keep the state they were stored with.
        if (local_) {
            for (JournalEntry& e : found) {
                if (e.state == JournalState::Running && !local_->testInProgress(e.id))
                    e.state = JournalState::Abandoned;
            }
        }
        return found;
    }

private:
    std::unique_ptr<LocalJournal> local_;
    std::unique_ptr<CentralJournal> central_;
};

struct JournalCommand {
    QString name;
    // Names of the required positional arguments. runJournalCommand demands exactly this many.
    QStringList positional;
    // Text shown after the positional names in the usage line. It is not parsed.
    QString synopsisOptions;
    QString summary;
    bool filters;            // takes the listing filters
    QList<QCommandLineOption> options;
    // Receives the parsed arguments. Its exit code 2 makes runJournalCommand append the usage
    // text.
    std::function<ToolResult(JournalArgs&)> run;
};

// Tries the day-first format, then the ISO one, and returns the first valid parse. Text matching
// neither, including an empty value, throws a PosterError that names the option and echoes the
// text.
QDate dateOption(const QCommandLineParser& parser, const QString& name)
{
    const QString text = parser.value(name);
    for (const QString& format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    throw PosterError(QStringLiteral("--%1: нужна дата ДД.ММ.ГГГГ или ГГГГ-ММ-ДД, а дано «%2»").arg(name, text));
}

// The outcome checks run in order, so a later option would override an earlier one.
// runJournalCommand rejects more than one before any command runs.
JournalFilter filterOf(const QCommandLineParser& parser)
{
    JournalFilter filter;
    if (parser.isSet(FromOption))
        filter.from = dateOption(parser, FromOption);
    if (parser.isSet(ToOption))
        filter.to = dateOption(parser, ToOption);
    // Unset options give empty strings here. They are passed on as they are.
    filter.surname = parser.value(SurnameOption);
    filter.group = parser.value(GroupOption);
    if (parser.isSet(PassedOption))
        filter.outcome = JournalFilter::Outcome::Passed;
    if (parser.isSet(FailedOption))
        filter.outcome = JournalFilter::Outcome::Failed;
    if (parser.isSet(AbandonedOption))
        filter.outcome = JournalFilter::Outcome::Abandoned;
    return filter;
}

// Used both to register the filters with the parser and to print the filters section of the usage.
QList<QCommandLineOption> filterOptions()
{
    return {
        {FromOption, QStringLiteral("тесты, начатые в этот день и позже (дата на компьютере теста)"),
         QStringLiteral("ДАТА")},
        {ToOption, QStringLiteral("тесты, начатые в этот день и раньше"), QStringLiteral("ДАТА")},
        {SurnameOption, QStringLiteral("только эта фамилия (регистр букв не важен)"), QStringLiteral("ФАМИЛИЯ")},
        {GroupOption, QStringLiteral("только эта группа"), QStringLiteral("ГРУППА")},
        {PassedOption, QStringLiteral("только пройденные (по правилу протокола)")},
        {FailedOption, QStringLiteral("только не пройденные")},
        {AbandonedOption, QStringLiteral("только прерванные (и идущие сейчас)")},
    };
}

// Dates and times of the CSV files: ISO 8601 with a space, which spreadsheets read as dates in every locale.
const QString CsvDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString CsvDateFormat = QStringLiteral("yyyy-MM-dd");

// Stored times are UTC and are written in the machine's local time. The TZ setting in
// runJournalCommand keeps these conversions cheap.
QString csvTime(const QDateTime& utc) { return utc.toLocalTime().toString(CsvDateTimeFormat); }

// The record's date (its computer's, "dd.MM.yyyy") in the CSV form; anything else as the text it is.
QString csvDate(const QString& recordDate)
{
    const QDate date = QDate::fromString(recordDate, QStringLiteral("dd.MM.yyyy"));
    // Text that does not parse, for example an empty date, is written unchanged rather than
    // dropped.
    return date.isValid() ? date.toString(CsvDateFormat) : recordDate;
}

// Drops empty parts so that a missing name leaves no double space. For example, (A, empty, C)
// gives "A C".
QString fullName(const QString& surname, const QString& firstName, const QString& patronymic)
{
    QStringList parts{surname, firstName, patronymic};
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// The level's number for a spreadsheet, as the panel wrote it ("83,3 %" gives "83,3").
QString levelNumber(const JournalEntry& e)
{
    QString text = e.successText;
    // Removes every " %" and keeps the decimal comma as written, so the field stays in the
    // notation of the test's locale.
    text.remove(QStringLiteral(" %"));
    return text;
}

// The marked slots as no spreadsheet takes for a number ("1,3" would be 1.3 in a Russian locale): "№1, №3".
QString csvMarked(const OneBased<quint8, TestRecord::MaxAnswers>& marked)
{
    // Slots run from 1 to MaxAnswers (one-based). A zero value means nothing was marked. Each
    // nonzero value is listed with a № sign, so values 1, 0, 3 give "№1, №3".
    QStringList listed;
    for (int s = 1; s <= TestRecord::MaxAnswers; ++s) {
        if (marked[s] != 0)
            listed << QStringLiteral("№") + QString::number(marked[s]);
    }
    return listed.join(QStringLiteral(", "));
}

// A field of a row: a text, or a number a spreadsheet is to read as one.
struct CsvField {
    CsvField(const QString& text) : value(text) {}   // implicit: most fields are texts
    // isNumber only skips the formula guard in csvText, so a number such as -2 is not given an
    // apostrophe.
    static CsvField number(const QString& text)
    {
        CsvField field(text);
        field.isNumber = true;
        return field;
    }
    static CsvField number(qint64 n) { return number(QString::number(n)); }

    QString value;
    bool isNumber = false;
};

// A text a spreadsheet would take for a formula (=, +, - or @ first, or a tab or carriage return that some of them
// skip before one) gets an apostrophe in front, which makes it a text; fields holding the separator, quotes or line
// ends are quoted.
QString csvText(const CsvField& field)
{
    // The apostrophe is added before the quoting check, and quoting doubles each inner quote. For
    // example, =a;b becomes "'=a;b" in quotes, and a"b becomes "a""b" in quotes.
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    QString text = field.value;
    if (!field.isNumber && !text.isEmpty() && FormulaStarts.contains(text.front()))
        text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void appendRow(QString& out, const QList<CsvField>& fields)
{
    // Fields are joined by ';' and every row, the last included, ends with CRLF.
    bool first = true;
    for (const CsvField& field : fields) {
        if (!first)
            out += QLatin1Char(';');
        out += csvText(field);
        first = false;
    }
    out += QStringLiteral("\r\n");
}

// Prepends the UTF-8 byte order mark so that spreadsheets take the file as UTF-8.
QByteArray withBom(const QString& text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }

ToolResult listCommand(JournalArgs& a)
{
    OpenJournal journal(a);
    // Summary detail is enough for one line per test. The final line gives the count, which can be
    // 0.
    const QList<JournalEntry> entries = journal.entries(filterOf(a.parser), JournalStore::Detail::Summary);
    QStringList lines;
    lines.reserve(entries.size() + 1);
    for (const JournalEntry& e : entries)
        lines << listLine(e);
    lines << QStringLiteral("записей: %1").arg(entries.size());
    return {0, lines};
}

ToolResult exportCommand(JournalArgs& a)
{
    // Exit code 2 here makes runJournalCommand append the usage text.
    if (!a.parser.isSet(CsvOption))
        return {2, {QStringLiteral("export: нужен параметр --csv FILE")}};
    OpenJournal journal(a);
    // --questions both asks for Whole detail, which the per-question rows need, and names the
    // second file.
    const bool questions = a.parser.isSet(QuestionsOption);
    const QList<JournalEntry> entries =
        journal.entries(filterOf(a.parser), questions ? JournalStore::Detail::Whole : JournalStore::Detail::Summary);
    // The tests file is written before the questions file.
    writeFileWhole(a.parser.value(CsvOption), testsCsv(entries));
    if (questions)
        writeFileWhole(a.parser.value(QuestionsOption), questionsCsv(entries));
    return {0, {QStringLiteral("выгружено тестов: %1").arg(entries.size())}};
}

ToolResult protocolCommand(JournalArgs& a)
{
    OpenJournal journal(a);
    // The first positional argument is matched as the start of a record id.
    const QString wanted = a.positional.value(0);
    const QList<QUuid> ids = journal.store().idsStartingWith(wanted);
    // An empty prefix is refused even though it would match every record.
    if (ids.isEmpty() || wanted.isEmpty())
        return {1, {QStringLiteral("%1: записи с таким номером нет").arg(wanted)}};
    // An ambiguous prefix lists every matching id so the user can give more characters.
    if (ids.size() > 1) {
        QStringList lines{QStringLiteral("%1: номер подходит к %2 записям, нужно больше знаков:")
                              .arg(wanted)
                              .arg(ids.size())};
        for (const QUuid& id : ids)
            lines << QStringLiteral("  ") + idText(id);
        return {1, lines};
    }
    const std::optional<JournalEntry> entry = journal.store().entry(ids.front());
    if (!entry)
        return {1, {QStringLiteral("%1: записи с таким номером нет").arg(wanted)}};
    // Only finished tests have a protocol. Running and abandoned ones are refused with exit 1.
    if (entry->state != JournalState::Finished)
        return {1, {QStringLiteral("%1: тест не закончен, протокола у него нет").arg(idText(entry->id))}};
    // The second positional argument names the output file. Success prints nothing.
    writeFileWhole(a.positional.value(1), remakeProtocol(*entry));
    return {0, {}};
}

const QList<JournalCommand>& journalCommands()
{
    // Built once on first use. The order here is the order of the usage text. Each entry follows
    // JournalCommand: name, positional names, synopsis options, summary, filters flag, options,
    // run.
    static const QList<JournalCommand> list = {
        {QStringLiteral("list"),
         {},
         QStringLiteral("[--central] [фильтры]"),
         QStringLiteral("список тестов журнала: номер, дата и время, тестируемый, группа, уровень, итог "
                        "(пройден, не пройден, прерван)"),
         true,
         {centralOption()},
         listCommand},
        {QStringLiteral("export"),
         {},
         QStringLiteral("--csv FILE [--questions FILE] [--central] [фильтры]"),
         QStringLiteral("выгрузить тесты в CSV (UTF-8 с BOM, разделитель «;»), по строке на тест"),
         true,
         {{CsvOption, QStringLiteral("файл тестов, по строке на тест"), QStringLiteral("FILE")},
          {QuestionsOption, QStringLiteral("второй файл, по строке на каждый вопрос каждого теста"),
           QStringLiteral("FILE")},
          centralOption()},
         exportCommand},
        {QStringLiteral("protocol"),
         {QStringLiteral("ID"), QStringLiteral("FILE")},
         QStringLiteral("[--central]"),
         QStringLiteral("записать протокол теста ID (можно начало номера) заново, байт в байт как тогда"),
         false,
         {centralOption()},
         protocolCommand},
        {QStringLiteral("sync"),
         {},
         QStringLiteral("[--all]"),
         QStringLiteral("отправить в центральный журнал записи, которых у него нет; каждую непринятую назвать "
                        "с причиной"),
         false,
         {{AllOption, QStringLiteral("отправить все записи заново (сервер хранит каждую один раз)")}},
         [](JournalArgs& a) {
             // sync and check-central pass no timeouts, so the defaults apply. They always take
             // the server from the folder's print parameters.
             return runJournalSync(a.folder, a.parser.isSet(AllOption) ? SendScope::All : SendScope::Checked);
         }},
        {QStringLiteral("check-central"),
         {},
         {},
         QStringLiteral("проверить центральный журнал: сервер, таблицы, права роли, сколько записей ждёт отправки"),
         false,
         {},
         [](JournalArgs& a) { return runCheckCentral(a.folder); }},
    };
    return list;
}

QString synopsis(const JournalCommand& command)
{
    // Produces an indented line such as "poster-tool journal FOLDER protocol ID FILE [--central]".
    QStringList parts{QStringLiteral("  poster-tool journal FOLDER"), command.name};
    parts << command.positional;
    if (!command.synopsisOptions.isEmpty())
        parts << command.synopsisOptions;
    return parts.join(QLatin1Char(' '));
}

QStringList usage()
{
    QStringList lines{QStringLiteral("использование:")};
    for (const JournalCommand& command : journalCommands())
        lines << synopsis(command) << QStringLiteral("      ") + command.summary;
    lines << QStringLiteral("  FOLDER — папка содержимого; журнал — её Result/journal.sqlite3")
          << QStringLiteral("  --central — центральный журнал (PostgreSQL), что назван в её ResultPrintParams.ini")
          << QStringLiteral("фильтры:");
    for (const QCommandLineOption& option : filterOptions()) {
        QString name = QStringLiteral("--") + option.names().first();
        if (!option.valueName().isEmpty())
            name += QLatin1Char(' ') + option.valueName();
        // The option name and its value name are padded to 18 columns so that the descriptions
        // line up.
        lines << QStringLiteral("  %1  %2").arg(name.leftJustified(18), option.description());
    }
    return lines;
}

// Exit code 2 with the problem first and the full usage after it.
ToolResult usageError(const QString& problem) { return {2, QStringList{problem} + usage()}; }

} // namespace

QStringList journalUsageSummary()
{
    // Two lines for a shorter help listing, indented like the entries of usage().
    return {QStringLiteral("  poster-tool journal FOLDER list|export|protocol|sync|check-central ..."),
            QStringLiteral("      журнал результатов: список, выгрузка в CSV, протокол заново, отправка в центральный "
                           "и его проверка")};
}

QString listLine(const JournalEntry& e)
{
    const TestRecord& r = e.record;
    // The group is appended only when the record has one.
    QString name = surnameWithInitials(r);
    if (!r.group.isEmpty())
        name += QStringLiteral(" группа № ") + r.group;
    // Fields are separated by two spaces: id, date and time, name, level, duration, outcome.
    return QStringList{idText(e.id), r.testDate + QLatin1Char(' ') + r.testTime, name, e.successText,
                       formatSeconds(e.testSeconds), outcomeText(e)}
        .join(QStringLiteral("  "));
}

QByteArray testsCsv(const QList<JournalEntry>& entries)
{
    QString out;
    // The reserve is only an estimate of about 300 characters a row. It affects allocation, not
    // output.
    out.reserve(entries.size() * 300 + 400);
    appendRow(out, {QStringLiteral("Номер"), QStringLiteral("Начало"), QStringLiteral("Конец"),
                    QStringLiteral("Дата"), QStringLiteral("Время"), QStringLiteral("Компьютер"),
                    QStringLiteral("Версия программы"), QStringLiteral("Раздел"), QStringLiteral("Название теста"),
                    QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
                    QStringLiteral("Группа"), QStringLiteral("Тестирующий"), QStringLiteral("Организация"),
                    QStringLiteral("Вопросов"), QStringLiteral("Отвечено"), QStringLiteral("Верных"),
                    QStringLiteral("Неверных"), QStringLiteral("Частично верных"), QStringLiteral("Уровень, %"),
                    QStringLiteral("Длительность, с"), QStringLiteral("Время теста"), QStringLiteral("Итог")});
    for (const JournalEntry& e : entries) {
        const TestRecord& r = e.record;
        // The fields must stay in the order of the header row above. Counts and the level are
        // numbers, and the rest are guarded texts.
        appendRow(out, {idText(e.id), csvTime(e.startedUtc), csvTime(e.finishedUtc), csvDate(r.testDate),
                        r.testTime, e.computerName, e.programVersion, e.sectionName, r.testName, r.surname,
                        r.firstName, r.patronymic, r.group,
                        fullName(r.testerSurname, r.testerFirstName, r.testerPatronymic), r.organization,
                        CsvField::number(r.questionTotal), CsvField::number(e.answeredCount()),
                        CsvField::number(r.rightTotal), CsvField::number(r.wrongTotal),
                        CsvField::number(r.partTotal), CsvField::number(levelNumber(e)),
                        CsvField::number(r.elapsedSeconds), formatSeconds(e.testSeconds), outcomeText(e)});
    }
    return withBom(out);
}

QByteArray questionsCsv(const QList<JournalEntry>& entries)
{
    QString out;
    // The reserve estimates ten questions of about 80 characters per test. It affects allocation
    // only.
    out.reserve(entries.size() * 10 * 80 + 200);
    appendRow(out, {QStringLiteral("Номер"), QStringLiteral("Фамилия"), QStringLiteral("Позиция"),
                    QStringLiteral("Вопрос базы"), QStringLiteral("Ответов"), QStringLiteral("Строка порядка"),
                    QStringLiteral("Отмечено"), QStringLiteral("Оценка"), QStringLiteral("Балл")});
    for (const JournalEntry& e : entries) {
        const TestRecord& r = e.record;
        const QString id = idText(e.id);
        // The score in the same notation as the level of its test.
        const QChar point = QLocale(e.localeName).decimalPoint().front();
        // k runs one-based over the answered questions only.
        for (int k = 1; k <= e.answeredCount(); ++k) {
            // Uses at most 6 significant digits, so 0.333333 stays 0.333333 and 1 prints as 1.
            QString score = QString::number(double(e.scores[k]), 'g', 6);
            score.replace(QLatin1Char('.'), point);
            appendRow(out, {id, r.surname, CsvField::number(k), CsvField::number(r.questionNumbers[k]),
                            CsvField::number(r.answerCounts[k]), CsvField::number(r.orderIndexes[k]),
                            csvMarked(r.markedSlots[k]), judgementText(r.results[k]), CsvField::number(score)});
        }
    }
    return withBom(out);
}

ToolResult runJournalCommand(const QStringList& args)
{
    // Every local time of a listing asks the C library for the time zone, which without TZ looks at /etc/localtime
    // on disk each time: most of an export of many thousand tests. Named once, the zone is read once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // "journal --help" and "journal FOLDER --help" both ask for the usage.
    if (!args.isEmpty() && args.size() <= 2 && (args.last() == u"--help" || args.last() == u"-h"))
        return {0, usage()};
    // A folder and a command name are both required.
    if (args.size() < 2)
        return usageError(QStringLiteral("journal: нужны папка содержимого и команда"));
    for (const JournalCommand& command : journalCommands()) {
        if (command.name != args.at(1))
            continue;
        JournalArgs a;
        a.folder = args.first();
        // Lets a single dash with a word, such as -csv, be read as --csv.
        a.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        if (command.filters)
            a.parser.addOptions(filterOptions());
        a.parser.addOptions(command.options);
        // Help is added to every command so that "--help" after the command's name shows the
        // usage.
        a.parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
        // The parser treats its first element as the program name, hence the fixed first element
        // before the command's own arguments.
        if (!a.parser.parse(QStringList{QStringLiteral("poster-tool")} + args.mid(2))) {
            // An unknown option is named directly. Other parse errors report the parser's own
            // text.
            const QStringList unknown = a.parser.unknownOptionNames();
            return usageError(unknown.isEmpty()
                                  ? QStringLiteral("journal %1: аргументы не поняты (%2)")
                                        .arg(command.name, a.parser.errorText())
                                  : QStringLiteral("--%1: такого параметра у команды journal %2 нет")
                                        .arg(unknown.first(), command.name));
        }
        if (a.parser.isSet(QStringLiteral("help")))
            return {0, usage()};
        a.positional = a.parser.positionalArguments();
        // The count must be exact: protocol needs two, and the others take none.
        if (a.positional.size() != command.positional.size())
            return usageError(QStringLiteral("journal %1: нужны аргументы %2, а дано %3")
                                  .arg(command.name, command.positional.join(QLatin1Char(' ')))
                                  .arg(a.positional.size()));
        if (command.filters) {
            QStringList outcomes;
            for (const QString& option : {PassedOption, FailedOption, AbandonedOption}) {
                if (a.parser.isSet(option))
                    outcomes << QStringLiteral("--") + option;
            }
            // More than one outcome filter is a usage error. Three given are joined as "--passed,
            // --failed" and "--abandoned".
            if (outcomes.size() > 1)
                return usageError(QStringLiteral("%1 и %2 исключают друг друга")
                                      .arg(outcomes.mid(0, outcomes.size() - 1).join(QStringLiteral(", ")),
                                           outcomes.last()));
        }
        try {
            ToolResult result = command.run(a);
            // Exit code 2 from a command is a usage problem, so the usage is appended to its
            // lines.
            if (result.exitCode == 2)
                result.lines << usage();
            return result;
        } catch (const PosterError& error) {
            // A PosterError from any command, including one from opening a journal, becomes a
            // single line with exit code 1.
            return {1, {error.text()}};
        }
    }
    // Reached only when no command name matched exactly.
    return usageError(QStringLiteral("journal: команды «%1» нет").arg(args.at(1)));
}
