#include "tool_commands.h"

#include "built_in_settings.h"
#include "content_check.h"
#include "demo_maker.h"
#include "page_overlay.h"
#include "question_check.h"
#include "scramble.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace {

const QStringList Usage = {
    QStringLiteral("использование:"),
    QStringLiteral("  poster-tool check-questions FILE [--scrambled | --plain] [--key N] [--section NAME] "
                   "[--content DIR]"),
    QStringLiteral("      проверить базу вопросов; вид базы определяется по ней самой, ключ — ключ сборки"),
    QStringLiteral("  poster-tool check-content DIR"),
    QStringLiteral("      проверить папку содержимого по настройкам этой сборки"),
    QStringLiteral("  poster-tool overlay DIR OUT_DIR [--page N]"),
    QStringLiteral("      записать рисунки страниц с нанесёнными областями щелчков"),
    QStringLiteral("  poster-tool scramble-picture IN OUT [--key N]"),
    QStringLiteral("      зашифровать рисунок страницы"),
    QStringLiteral("  poster-tool scramble-questions IN OUT [--plain] [--key N]"),
    QStringLiteral("      записать текст базы вопросов в виде файла базы (Windows-1251, CR LF, зашифрованный)"),
    QStringLiteral("  poster-tool make-demo SOURCE_DIR OUT_DIR"),
    QStringLiteral("      собрать демонстрационное содержимое"),
};

ToolResult usage(const QString& problem = {})
{
    ToolResult result{2, {}};
    if (!problem.isEmpty())
        result.lines << problem;
    result.lines << Usage;
    return result;
}

// Positional arguments, options with a value and flags, as one command allows them.
struct Arguments {
    QStringList positional;
    QHash<QString, QString> values;
    QSet<QString> flags;
    QString error;

    Arguments(const QStringList& args, const QSet<QString>& valueOptions, const QSet<QString>& flagOptions)
    {
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& arg = args[i];
            if (valueOptions.contains(arg)) {
                if (i + 1 == args.size()) {
                    error = QStringLiteral("%1: не задано значение").arg(arg);
                    return;
                }
                values.insert(arg, args[++i]);
            } else if (flagOptions.contains(arg)) {
                flags.insert(arg);
            } else if (arg.startsWith(QLatin1String("--"))) {
                error = QStringLiteral("%1: такого параметра у команды нет").arg(arg);
                return;
            } else {
                positional << arg;
            }
        }
    }

    // A number from low to high, or nullopt with the error set.
    std::optional<int> number(const QString& option, int low, int high)
    {
        bool ok = false;
        const int value = values.value(option).toInt(&ok);
        if (ok && value >= low && value <= high)
            return value;
        error = QStringLiteral("%1: нужно число от %2 до %3").arg(option).arg(low).arg(high);
        return std::nullopt;
    }

    std::optional<quint8> key(quint8 builtIn)
    {
        if (!values.contains(QStringLiteral("--key")))
            return builtIn;
        const auto value = number(QStringLiteral("--key"), 0, 255);
        return value ? std::optional<quint8>(quint8(*value)) : std::nullopt;
    }
};

ToolResult checkQuestions(const QStringList& args)
{
    Arguments a(args, {QStringLiteral("--key"), QStringLiteral("--section"), QStringLiteral("--content")},
                {QStringLiteral("--scrambled"), QStringLiteral("--plain")});
    const auto key = a.error.isEmpty() ? a.key(QuestionKey) : std::nullopt;
    if (!a.error.isEmpty() || a.positional.size() != 1)
        return usage(a.error);
    if (a.flags.contains(QStringLiteral("--scrambled")) && a.flags.contains(QStringLiteral("--plain")))
        return usage(QStringLiteral("--scrambled и --plain исключают друг друга"));
    QuestionCheckOptions options{a.positional[0], std::nullopt, *key, a.values.value(QStringLiteral("--section")),
                                 a.values.value(QStringLiteral("--content"))};
    if (a.flags.contains(QStringLiteral("--scrambled")))
        options.scrambled = true;
    if (a.flags.contains(QStringLiteral("--plain")))
        options.scrambled = false;
    Report report;
    checkQuestionBase(options, report);
    return report.result();
}

ToolResult checkContentCommand(const QStringList& args)
{
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        return usage();
    Report report;
    checkContent(args[0], report);
    return report.result();
}

ToolResult overlay(const QStringList& args)
{
    Arguments a(args, {QStringLiteral("--page")}, {});
    std::optional<int> page;
    if (a.error.isEmpty() && a.values.contains(QStringLiteral("--page"))) {
        bool ok = false;
        page = a.values.value(QStringLiteral("--page")).toInt(&ok);
        if (!ok)
            a.error = QStringLiteral("--page: нужен номер страницы");
    }
    if (!a.error.isEmpty() || a.positional.size() != 2)
        return usage(a.error);
    Report report;
    writeOverlays(a.positional[0], a.positional[1], page, report);
    return report.result();
}

ToolResult scramblePictureCommand(const QStringList& args)
{
    Arguments a(args, {QStringLiteral("--key")}, {});
    const auto key = a.error.isEmpty() ? a.key(PictureKey) : std::nullopt;
    if (!a.error.isEmpty() || a.positional.size() != 2)
        return usage(a.error);
    Report report;
    scramblePicture(a.positional[0], a.positional[1], *key, report);
    return report.result();
}

ToolResult scrambleQuestionsCommand(const QStringList& args)
{
    Arguments a(args, {QStringLiteral("--key")}, {QStringLiteral("--plain")});
    const auto key = a.error.isEmpty() ? a.key(QuestionKey) : std::nullopt;
    if (!a.error.isEmpty() || a.positional.size() != 2)
        return usage(a.error);
    Report report;
    scrambleQuestions(a.positional[0], a.positional[1], !a.flags.contains(QStringLiteral("--plain")), *key, report);
    return report.result();
}

} // namespace

ToolResult runPosterTool(const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    const QString command = args.first();
    const QStringList rest = args.mid(1);
    if (command == u"check-questions")
        return checkQuestions(rest);
    if (command == u"check-content")
        return checkContentCommand(rest);
    if (command == u"overlay")
        return overlay(rest);
    if (command == u"scramble-picture")
        return scramblePictureCommand(rest);
    if (command == u"scramble-questions")
        return scrambleQuestionsCommand(rest);
    if (command == u"make-demo" && rest.size() == 2)
        return {makeDemo(rest[0], rest[1]), {}};
    return usage(command == u"make-demo" ? QString() : QStringLiteral("%1: такой команды нет").arg(command));
}
