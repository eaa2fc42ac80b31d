/*
 * Implements the poster-tool command line, where one static table of command specifications drives
 * both parsing and help text. A top-level parser accepts only --help and --version and passes
 * everything after the command name on. The journal command goes to its own handler. Every other
 * command gets an Arguments object built from its spec, which parses, checks the positional count
 * and offers typed value readers. Each run function turns the options into a call on the matching
 * tool and returns that Report's result. Exit code 2 marks an argument problem, and the command's
 * usage is then appended.
 */
#include "tool_commands.h"

#include "content_check.h"
#include "demo_maker.h"
#include "journal_command.h"
#include "page_overlay.h"
#include "question_check.h"
#include "scramble.h"

#include "core/built_in_settings.h"

#include <QCommandLineParser>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Used as the first entry for both parsers and in the usage and version lines.
const QString ProgramName = QStringLiteral("poster-tool");

// One option as both the parser and the help text see it; a non-empty valueName makes the option
// take a value.
struct OptionSpec {
    QString name;           // without the dashes
    QString valueName;      // empty for a flag
    QString description;
};

class Arguments;

// The positional names set both the synopsis and the exact count that parse demands; run is called
// only after parsing succeeds and --help is absent.
struct CommandSpec {
    QString name;
    QStringList positional;
    QString synopsisOptions;     // e.g. "[--key N]"
    QString summary;
    QStringList details;         // more lines for the command's own help
    QList<OptionSpec> options;
    std::function<ToolResult(Arguments&)> run;
};

// Added to every command's parser and help list instead of to the specs, and recognised by its
// name in optionText.
const OptionSpec HelpOption{QStringLiteral("help"), {}, QStringLiteral("показать эту справку")};

// Example: scramble-picture gives "  poster-tool scramble-picture IN OUT [--key N]".
QString synopsis(const CommandSpec& command)
{
    QStringList parts{ProgramName, command.name};
    parts << command.positional;
    if (!command.synopsisOptions.isEmpty())
        parts << command.synopsisOptions;
    return QStringLiteral("  ") + parts.join(QLatin1Char(' '));
}

QString optionText(const OptionSpec& option)
{
    // Only help has a short form, so only it is shown as "-h, --help".
    QString text = (option.name == HelpOption.name ? QStringLiteral("-h, --") : QStringLiteral("--")) + option.name;
    if (!option.valueName.isEmpty())
        text += QLatin1Char(' ') + option.valueName;
    return text;
}

// The options of one command, as the command line gives them.
class Arguments {
public:
    // command_ is a reference, so the spec must outlive this object; the specs live in the static
    // table from commands().
    explicit Arguments(const CommandSpec& command) : command_(command)
    {
        // A single-dash word is read as a long option, so -key works like --key and letters are
        // never bundled.
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        for (const OptionSpec& option : command.options) {
            // Options are registered by their names alone, so a spec's description is used only by
            // the help text.
            QCommandLineOption parsed(option.name);
            if (!option.valueName.isEmpty())
                parsed.setValueName(option.valueName);
            parser_.addOption(parsed);
        }
        parser_.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), HelpOption.name}));
    }

    // Empty when the arguments are understood, else why not.
    QString parse(const QStringList& args)
    {
        // QCommandLineParser treats its first entry as the program name, so the program and
        // command name are put there as one string.
        if (!parser_.parse(QStringList{ProgramName + QLatin1Char(' ') + command_.name} + args))
            return parseError(args);
        // With --help set, the positional count is not checked, so "check-questions --help" works
        // without FILE.
        if (isSet(HelpOption.name))
            return {};
        // Extra or missing positional arguments both fail. Example: overlay with one argument
        // reports that DIR OUT_DIR are needed and 1 was given.
        if (parser_.positionalArguments().size() != command_.positional.size())
            return QStringLiteral("%1: нужны аргументы %2, а дано %3")
                .arg(command_.name, command_.positional.join(QLatin1Char(' ')))
                .arg(parser_.positionalArguments().size());
        return {};
    }

    bool isSet(const QString& name) const { return parser_.isSet(name); }
    QString value(const QString& name) const { return parser_.value(name); }
    // An index past the end gives an empty string.
    QString positional(qsizetype i) const { return parser_.positionalArguments().value(i); }

    // A number from low to high, or nullopt with the error set.
    std::optional<int> number(const QString& name, int low, int high)
    {
        // Text that is not an integer fails the same way as an out-of-range number; both set the
        // same message naming the range.
        bool ok = false;
        const int n = value(name).toInt(&ok);
        if (ok && n >= low && n <= high)
            return n;
        error = QStringLiteral("--%1: нужно число от %2 до %3").arg(name).arg(low).arg(high);
        return std::nullopt;
    }

    // --key when given, else the build's key.
    std::optional<quint8> key(quint8 builtIn)
    {
        // Without --key the caller's key for that kind of file is used, which is QuestionKey or
        // PictureKey.
        if (!isSet(QStringLiteral("key")))
            return builtIn;
        const auto n = number(QStringLiteral("key"), 0, 255);
        // An invalid --key gives nullopt, with error already set by number.
        return n ? std::optional<quint8>(quint8(*n)) : std::nullopt;
    }

    // Set by a command that finds a value it cannot use.
    QString error;

private:
    // The parser's own messages are English; these name the option as it was typed.
    QString parseError(const QStringList& args) const
    {
        // The first unknown name is reported. A one-letter name is shown with one dash and a
        // longer one with two, whatever the user typed.
        const QStringList unknown = parser_.unknownOptionNames();
        if (!unknown.isEmpty())
            return QStringLiteral("%1%2: такого параметра у команды %3 нет")
                .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.first(),
                     command_.name);
        for (const OptionSpec& option : command_.options) {
            const QString typed = QStringLiteral("--") + option.name;
            // A value option standing last has nothing after it, so it is reported as lacking a
            // value; both --name and -name are matched.
            if (!option.valueName.isEmpty() && !args.isEmpty()
                && (args.last() == typed || args.last() == typed.mid(1)))
                return QStringLiteral("%1: не задано значение").arg(typed);
            // A flag written as --plain=... is reported as taking no value; every argument is
            // scanned for it.
            if (option.valueName.isEmpty()
                && std::any_of(args.begin(), args.end(),
                               [&](const QString& a) { return a.startsWith(typed + QLatin1Char('=')); }))
                return QStringLiteral("%1: у этого параметра нет значения").arg(typed);
        }
        // Anything else falls back to the parser's own English text inside a local message.
        return QStringLiteral("%1: аргументы не поняты (%2)").arg(command_.name, parser_.errorText());
    }

    const CommandSpec& command_;
    QCommandLineParser parser_;
};

// The key is checked first, then the clash between --scrambled and --plain; each failure returns
// exit 2 with one message line.
ToolResult checkQuestions(Arguments& a)
{
    const auto key = a.key(QuestionKey);
    if (!key)
        return {2, {a.error}};
    if (a.isSet(QStringLiteral("scrambled")) && a.isSet(QStringLiteral("plain")))
        return {2, {QStringLiteral("--scrambled и --plain исключают друг друга")}};
    // value() is empty for an absent option, so an unset --section or --content leaves the choice
    // to the checker.
    QuestionCheckOptions options{a.positional(0), std::nullopt, *key, a.value(QStringLiteral("section")),
                                 a.value(QStringLiteral("content"))};
    // Both flags together were refused above, so at most one of these assignments runs.
    if (a.isSet(QStringLiteral("scrambled")))
        options.scrambled = true;
    if (a.isSet(QStringLiteral("plain")))
        options.scrambled = false;
    Report report;
    checkQuestionBase(options, report);
    return report.result();
}

ToolResult checkContentCommand(Arguments& a)
{
    Report report;
    checkContent(a.positional(0), report);
    return report.result();
}

ToolResult overlay(Arguments& a)
{
    std::optional<int> page;
    if (a.isSet(QStringLiteral("page"))) {
        bool ok = false;
        // Any integer is accepted for --page; without the option page stays unset.
        page = a.value(QStringLiteral("page")).toInt(&ok);
        if (!ok)
            return {2, {QStringLiteral("--page: нужен номер страницы")}};
    }
    Report report;
    writeOverlays(a.positional(0), a.positional(1), page, report);
    return report.result();
}

ToolResult scramblePictureCommand(Arguments& a)
{
    // Picture commands default to PictureKey, and question commands to QuestionKey.
    const auto key = a.key(PictureKey);
    if (!key)
        return {2, {a.error}};
    Report report;
    scramblePicture(a.positional(0), a.positional(1), *key, report);
    return report.result();
}

ToolResult unscramblePictureCommand(Arguments& a)
{
    const auto key = a.key(PictureKey);
    if (!key)
        return {2, {a.error}};
    Report report;
    unscramblePicture(a.positional(0), a.positional(1), *key, report);
    return report.result();
}

ToolResult scrambleQuestionsCommand(Arguments& a)
{
    const auto key = a.key(QuestionKey);
    if (!key)
        return {2, {a.error}};
    Report report;
    // A scrambled base is written unless --plain is given.
    scrambleQuestions(a.positional(0), a.positional(1), !a.isSet(QStringLiteral("plain")), *key, report);
    return report.result();
}

ToolResult unscrambleQuestionsCommand(Arguments& a)
{
    const auto key = a.key(QuestionKey);
    if (!key)
        return {2, {a.error}};
    // UTF-8 is the default, and names are compared in lower case. Example: --encoding CP1251
    // selects Windows-1251, while --encoding latin1 returns exit 2.
    TextEncoding encoding = TextEncoding::Utf8;
    if (a.isSet(QStringLiteral("encoding"))) {
        const QString name = a.value(QStringLiteral("encoding")).toLower();
        if (name == u"windows-1251" || name == u"cp1251")
            encoding = TextEncoding::Windows1251;
        else if (name != u"utf-8" && name != u"utf8")
            return {2, {QStringLiteral("--encoding: нужно utf-8 или windows-1251")}};
    }
    Report report;
    unscrambleQuestions(a.positional(0), a.positional(1), *key, encoding, report);
    return report.result();
}

// makeDemo's return value becomes the exit code, with no lines to print.
ToolResult makeDemoCommand(Arguments& a) { return {makeDemo(a.positional(0), a.positional(1)), {}}; }

// Shared by every command that takes --key, so the help text reads the same in each.
const OptionSpec KeyOption{QStringLiteral("key"), QStringLiteral("N"),
                           QStringLiteral("ключ 0..255 вместо ключа этой сборки")};

const QList<CommandSpec>& commands()
{
    // Built once on the first call and kept for the program's life, which Arguments' reference to
    // its spec relies on. The fields follow CommandSpec's order: name, positional, synopsis
    // options, summary, details, options and run.
    static const QList<CommandSpec> list = {
        {QStringLiteral("check-questions"),
         {QStringLiteral("FILE")},
         QStringLiteral("[--scrambled | --plain] [--key N] [--section NAME] [--content DIR]"),
         QStringLiteral("проверить базу вопросов; вид базы определяется по ней самой, ключ — ключ сборки"),
         {QStringLiteral("Читает базу так же, как её читают тестирование, самоподготовка и просмотр теста,"),
          QStringLiteral("и называет каждую ошибку строкой файла.")},
         {{QStringLiteral("scrambled"), {}, QStringLiteral("база зашифрована")},
          {QStringLiteral("plain"), {}, QStringLiteral("база не зашифрована")},
          KeyOption,
          {QStringLiteral("section"), QStringLiteral("NAME"),
           QStringLiteral("название раздела, по которому названы папки рисунков (иначе имя файла)")},
          {QStringLiteral("content"), QStringLiteral("DIR"), QStringLiteral("папка содержимого с папкой Images")}},
         checkQuestions},
        {QStringLiteral("check-content"),
         {QStringLiteral("DIR")},
         {},
         QStringLiteral("проверить папку содержимого по настройкам этой сборки"),
         {},
         {},
         checkContentCommand},
        {QStringLiteral("overlay"),
         {QStringLiteral("DIR"), QStringLiteral("OUT_DIR")},
         QStringLiteral("[--page N]"),
         QStringLiteral("записать рисунки страниц с нанесёнными областями щелчков"),
         {},
         {{QStringLiteral("page"), QStringLiteral("N"), QStringLiteral("только страница N")}},
         overlay},
        {QStringLiteral("scramble-picture"),
         {QStringLiteral("IN"), QStringLiteral("OUT")},
         QStringLiteral("[--key N]"),
         QStringLiteral("зашифровать рисунок страницы"),
         {QStringLiteral("Рисунок PNG сохраняет свои байты, рисунок другого вида сначала записывается как PNG.")},
         {KeyOption},
         scramblePictureCommand},
        {QStringLiteral("unscramble-picture"),
         {QStringLiteral("IN"), QStringLiteral("OUT")},
         QStringLiteral("[--key N]"),
         QStringLiteral("расшифровать рисунок страницы обратно в файл PNG"),
         {QStringLiteral("Записывает ровно тот файл PNG, из которого был сделан зашифрованный рисунок.")},
         {KeyOption},
         unscramblePictureCommand},
        {QStringLiteral("scramble-questions"),
         {QStringLiteral("IN"), QStringLiteral("OUT")},
         QStringLiteral("[--plain] [--key N]"),
         QStringLiteral("записать текст базы вопросов в виде файла базы (Windows-1251, CR LF, зашифрованный)"),
         {QStringLiteral("Текст может быть в UTF-8 или Windows-1251, со строками LF или CR LF.")},
         {{QStringLiteral("plain"), {}, QStringLiteral("записать незашифрованную базу (*.txt)")}, KeyOption},
         scrambleQuestionsCommand},
        {QStringLiteral("unscramble-questions"),
         {QStringLiteral("IN"), QStringLiteral("OUT")},
         QStringLiteral("[--key N] [--encoding utf-8|windows-1251]"),
         QStringLiteral("расшифровать файл базы вопросов обратно в текст для правки"),
         {QStringLiteral("По умолчанию пишет текст UTF-8 со строками LF: его правит любой редактор в Linux,"),
          QStringLiteral("а scramble-questions снова делает из него файл базы. С --encoding windows-1251 пишет"),
          QStringLiteral("Windows-1251 со строками CR LF, то есть незашифрованный файл базы (*.txt).")},
         {KeyOption,
          {QStringLiteral("encoding"), QStringLiteral("NAME"),
           QStringLiteral("кодировка текста: utf-8 (по умолчанию) или windows-1251")}},
         unscrambleQuestionsCommand},
        {QStringLiteral("make-demo"),
         {QStringLiteral("SOURCE_DIR"), QStringLiteral("OUT_DIR")},
         {},
         QStringLiteral("собрать демонстрационное содержимое"),
         {QStringLiteral("Папка собирается рядом с OUT_DIR и переименовывается в него только целиком;"),
          QStringLiteral("при ошибке OUT_DIR остаётся как был.")},
         {},
         makeDemoCommand},
    };
    return list;
}

// One synopsis line and one summary line per command in table order, then the journal's lines,
// then the help and version lines.
QStringList generalUsage()
{
    QStringList lines{QStringLiteral("использование:")};
    for (const CommandSpec& command : commands())
        lines << synopsis(command) << QStringLiteral("      ") + command.summary;
    lines << journalUsageSummary();
    lines << QStringLiteral("  %1 КОМАНДА --help").arg(ProgramName)
          << QStringLiteral("      справка по команде")
          << QStringLiteral("  %1 --version").arg(ProgramName)
          << QStringLiteral("      версия программы");
    return lines;
}

// Help for one command: the synopsis, the summary and the detail lines, then every option with
// --help last and the descriptions in one aligned column.
QStringList commandUsage(const CommandSpec& command)
{
    QStringList lines{QStringLiteral("использование:"), synopsis(command),
                      QStringLiteral("      ") + command.summary};
    for (const QString& line : command.details)
        lines << QStringLiteral("  ") + line;
    QList<OptionSpec> options = command.options;
    options << HelpOption;
    // width is the longest option text, and leftJustified pads the shorter ones to it. Example:
    // for scramble-picture "-h, --help" has 10 characters, so "--key N" gets three spaces of
    // padding.
    qsizetype width = 0;
    for (const OptionSpec& option : options)
        width = std::max(width, optionText(option).size());
    lines << QStringLiteral("параметры:");
    for (const OptionSpec& option : options)
        lines << QStringLiteral("  %1  %2").arg(optionText(option).leftJustified(width), option.description);
    return lines;
}

// Exit 2, with the problem first and the usage after it.
ToolResult usageError(const QString& problem, const QStringList& usage)
{
    return {2, QStringList{problem} + usage};
}

} // namespace

// The exit code and the lines to print come back as a ToolResult; this function prints nothing
// itself.
ToolResult runPosterTool(const QStringList& args)
{
    QCommandLineParser top;
    top.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Everything after the command is the command's own.
    top.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    top.addOption(help);
    top.addOption(version);
    // Only options before the command name reach this parser, so an unknown option here is
    // reported as a general one.
    if (!top.parse(QStringList{ProgramName} + args)) {
        const QStringList unknown = top.unknownOptionNames();
        return usageError(unknown.isEmpty()
                              ? QStringLiteral("аргументы не поняты (%1)").arg(top.errorText())
                              : QStringLiteral("--%1: такого параметра нет").arg(unknown.first()),
                          generalUsage());
    }
    // --help wins over --version when both are given.
    if (top.isSet(help))
        return {0, generalUsage()};
    if (top.isSet(version))
        return {0, {QStringLiteral("%1 %2").arg(ProgramName, ProgramVersion)}};
    const QStringList rest = top.positionalArguments();
    // No command at all gives exit 2 with the general usage and no problem line.
    if (rest.isEmpty())
        return {2, generalUsage()};
    // The journal's commands come after its folder: a table of their own.
    if (rest.first() == u"journal")
        return runJournalCommand(rest.mid(1));
    // Names must match exactly, case included.
    for (const CommandSpec& command : commands()) {
        if (command.name != rest.first())
            continue;
        Arguments arguments(command);
        const QString problem = arguments.parse(rest.mid(1));
        if (!problem.isEmpty())
            return usageError(problem, commandUsage(command));
        // Help exits 0 without running the command.
        if (arguments.isSet(HelpOption.name))
            return {0, commandUsage(command)};
        ToolResult result = command.run(arguments);
        // A command's own exit 2, from a bad option value, gets that command's usage appended; any
        // other code passes through unchanged.
        if (result.exitCode == 2)
            result.lines << commandUsage(command);
        return result;
    }
    // An unknown command name falls back to the general usage.
    return usageError(QStringLiteral("%1: такой команды нет").arg(rest.first()), generalUsage());
}
