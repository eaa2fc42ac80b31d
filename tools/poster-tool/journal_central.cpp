/*
 * Resolves the central journal server that a content folder's print parameters name, and runs the
 * two commands that talk to that server. journalServerOf reads the server while the folder is held
 * by a CurrentFolder. runJournalSync hands the folder and server to syncJournal and turns the
 * SendOutcome into lines and an exit code. runCheckCentral opens the server for writing, which
 * creates or updates its tables. It then reports the schema version, the role's rights and how
 * many local records the server lacks, gathering faults and warnings in a Report. Failures travel
 * as PosterError.
 */
#include "journal_central.h"

#include "current_folder.h"

#include "core/poster_error.h"
#include "journal/central_journal.h"
#include "journal/journal_schema.h"
#include "journal/local_journal.h"

#include <QFileInfo>
#include <QSet>

#include <memory>

namespace {

// The folder's own journal, without making one where there is none.
std::unique_ptr<LocalJournal> existingLocalJournal(const QString& folder)
{
    // Only an existing file is opened, so a folder without a journal gives null and callers report
    // it as having none.
    if (!QFileInfo(LocalJournal::fileName(folder)).isFile())
        return nullptr;
    return std::make_unique<LocalJournal>(folder);
}

// Gives one line per problem, with the record's id, the kind of problem passed in and its reason.
// An empty list gives no lines.
QStringList problemLines(const QList<RecordProblem>& problems, const QString& what)
{
    QStringList lines;
    for (const RecordProblem& problem : problems)
        lines << QStringLiteral("запись %1: %2: %3").arg(idText(problem.id), what, problem.reason);
    return lines;
}

} // namespace

JournalServer journalServerOf(const QString& folder)
{
    // Declared outside the block so that the value outlives the CurrentFolder scope below.
    std::optional<JournalServer> server;
    {
        // loadJournalServer takes no folder argument and is called while current exists. The inner
        // block keeps current alive only for that call.
        const CurrentFolder current(folder);
        if (!current.ok())
            throw PosterError::file(folder, QStringLiteral("папки нет"));
        server = loadJournalServer();
    }
    // An empty optional means the JOURNAL section named no host. The error points at the folder's
    // ResultPrintParams.ini.
    if (!server)
        throw PosterError::file(QDir(folder).filePath(QStringLiteral("ResultPrintParams.ini")),
                                QStringLiteral("центральный журнал не назван (в разделе [JOURNAL] нет HOST)"));
    return *server;
}

ToolResult runJournalSync(const QString& folder, SendScope scope, const CentralTimeouts& timeouts)
{
    try {
        // The server is resolved first, so a folder whose parameters name no server fails before
        // the journal file is checked.
        const JournalServer server = journalServerOf(folder);
        const QString file = LocalJournal::fileName(folder);
        // As the other commands: the tool never leaves an empty journal behind.
        if (!QFileInfo(file).isFile())
            throw PosterError::file(file, QStringLiteral("журнала нет"));
        const SendOutcome outcome = syncJournal(folder, server, {scope, timeouts, {}});
        const QString where = CentralJournal::where(server);
        QStringList lines;
        // lost counts records marked as sent that the server did not have. They were sent again,
        // so this line alone does not make the result fail.
        if (outcome.lost > 0)
            lines << QStringLiteral("На сервере нет записей, отмеченных отправленными ему: %1 (сервер восстановлен из "
                                    "старой копии?); они отправлены снова")
                         .arg(outcome.lost);
        // Full success needs no transport failure, no refused records and no sent-but-unmarked
        // records. Then the exit code is 0, and the line reports either nothing to send (sent is
        // 0) or the count.
        const bool wholly = outcome.failure.isEmpty() && outcome.refused.isEmpty() && outcome.unmarked.isEmpty();
        if (wholly) {
            lines << (outcome.sent == 0
                          ? QStringLiteral("Неотправленных записей нет (центральный журнал %1)").arg(where)
                          : QStringLiteral("Отправлено в центральный журнал %1: %2").arg(where).arg(outcome.sent));
            return {0, lines};
        }
        // Otherwise the exit code is 1. The totals come first, then one line per refused record,
        // then one line per record sent but not marked, then the failure text last.
        lines << QStringLiteral("Отправлено в центральный журнал %1: %2, не отправлено: %3")
                     .arg(where)
                     .arg(outcome.sent)
                     .arg(outcome.unsent);
        lines << problemLines(outcome.refused, QStringLiteral("не принята"));
        lines << problemLines(outcome.unmarked,
                              QStringLiteral("отправлена, но не отмечена отправленной (отметится при следующей "
                                             "отправке)"));
        if (!outcome.failure.isEmpty())
            lines << outcome.failure;
        return {1, lines};
    } catch (const PosterError& error) {
        // Any PosterError, including a missing server or a missing journal file, becomes a single
        // line with exit code 1.
        return {1, {error.text()}};
    }
}

ToolResult runCheckCentral(const QString& folder, const CentralTimeouts& timeouts)
{
    // This call sits outside both try blocks, so its PosterError reaches the caller rather than
    // the report.
    const JournalServer server = journalServerOf(folder);
    Report report;
    report.note(QStringLiteral("Центральный журнал %1").arg(CentralJournal::where(server)));
    // An empty user name is shown as a placeholder in the rights subject.
    const QString role = server.user.isEmpty() ? QStringLiteral("(имя пользователя)") : server.user;
    const QString rightsSubject = QStringLiteral("права роли %1").arg(role);
    // Null when the folder has no journal. No local journal is created here.
    const std::unique_ptr<LocalJournal> local = existingLocalJournal(folder);
    const auto waitingLine = [&](int waiting, const QString& basis) {
        report.note(QStringLiteral("ждут отправки с этого компьютера: %1%2").arg(waiting).arg(basis));
    };

    std::unique_ptr<CentralJournal> central;
    try {
        // As the classroom's computers connect, so that the tables are created or brought up to date here.
        central = std::make_unique<CentralJournal>(server, JournalAccess::Write, timeouts);
    } catch (const PosterError& error) {
        // The server could not be opened, so the waiting count comes from what the local store
        // records about this server, and the report ends early.
        report.fault(QStringLiteral("сервер"), error.text());
        if (local)
            waitingLine(waitingFor(local->store(), server), QStringLiteral(" (по тому, что известно об этом сервере)"));
        report.note(QStringLiteral("итог: ") + countsText(report.faults(), report.warnings()));
        return report.result();
    }

    try {
        report.note(QStringLiteral("сервер: соединение есть, PostgreSQL %1").arg(central->serverVersion()));
        const QString schema = central->schemaName();
        // versionFound 0 means the tables were just created. A value below JournalSchemaVersion
        // means the write open updated them. Anything else is reported as found.
        if (central->versionFound() == 0)
            report.note(QStringLiteral("таблицы: созданы в схеме %1, версия %2").arg(schema).arg(JournalSchemaVersion));
        else if (central->versionFound() < JournalSchemaVersion)
            report.note(QStringLiteral("таблицы: схема %1, обновлены с версии %2 до %3")
                            .arg(schema)
                            .arg(central->versionFound())
                            .arg(JournalSchemaVersion));
        else
            report.note(QStringLiteral("таблицы: схема %1, версия %2").arg(schema).arg(central->versionFound()));

        const CentralRights rights = central->rights();
        // Lacking read or insert rights is a fault. Rights to change or delete records give only a
        // warning.
        if (rights.missing.isEmpty())
            report.note(rightsSubject + QStringLiteral(": чтение журнала и добавление записей есть"));
        else
            report.fault(rightsSubject, QStringLiteral("нет прав ") + rights.missing.join(QStringLiteral(", ")));
        if (!rights.rewriting.isEmpty())
            report.warning(rightsSubject,
                           QStringLiteral("роль может изменять или удалять записи (%1); компьютерам класса нужна роль, "
                                          "что только добавляет")
                               .arg(rights.rewriting.join(QStringLiteral(", "))));

        if (!local) {
            waitingLine(0, QStringLiteral(" (журнала на этом компьютере ещё нет)"));
        } else {
            // What the server really lacks, whatever the marks say; nothing is changed on either side.
            const QList<QUuid> candidates = local->store().idsToSend(CentralJournalKey{});
            // The server is asked which candidates it actually holds, so a record whose local mark
            // says sent but which the server lacks still counts. For example, 5 candidates with 3
            // present give waiting 2.
            const QList<QUuid> presentList = central->idsPresent(candidates);
            const QSet<QUuid> present(presentList.cbegin(), presentList.cend());
            int waiting = 0;
            for (const QUuid& id : candidates)
                waiting += present.contains(id) ? 0 : 1;
            waitingLine(waiting, QString());
        }
    } catch (const PosterError& error) {
        report.fault(QStringLiteral("сервер"), error.text());
    }
    // The summary counts the faults and warnings. report.result() supplies the exit code.
    report.note(QStringLiteral("итог: ") + countsText(report.faults(), report.warnings()));
    return report.result();
}
