#include "journal_central.h"

#include "current_folder.h"

#include "core/poster_error.h"
#include "journal/central_journal.h"
#include "journal/journal_sender.h"
#include "journal/local_journal.h"

#include <QFileInfo>

JournalServer journalServerOf(const QString& folder)
{
    std::optional<JournalServer> server;
    {
        const CurrentFolder current(folder);
        if (!current.ok())
            throw PosterError::file(folder, QStringLiteral("папки нет"));
        server = loadJournalServer();
    }
    if (!server)
        throw PosterError::file(QDir(folder).filePath(QStringLiteral("ResultPrintParams.ini")),
                                QStringLiteral("центральный журнал не назван (в разделе [JOURNAL] нет HOST)"));
    return *server;
}

ToolResult runJournalSync(const QString& folder)
{
    try {
        const JournalServer server = journalServerOf(folder);
        const QString file = LocalJournal::fileName(folder);
        // As the other commands: the tool never leaves an empty journal behind.
        if (!QFileInfo(file).isFile())
            throw PosterError::file(file, QStringLiteral("журнала нет"));
        const SendOutcome outcome = syncJournal(folder, server);
        const QString where = CentralJournal::where(server);
        if (!outcome.failure.isEmpty())
            return {1, {QStringLiteral("Отправлено в центральный журнал %1: %2, не отправлено: %3")
                            .arg(where)
                            .arg(outcome.sent)
                            .arg(outcome.unsent),
                        outcome.failure}};
        if (outcome.sent == 0)
            return {0, {QStringLiteral("Неотправленных записей нет (центральный журнал %1)").arg(where)}};
        return {0, {QStringLiteral("Отправлено в центральный журнал %1: %2").arg(where).arg(outcome.sent)}};
    } catch (const PosterError& error) {
        return {1, {error.text()}};
    }
}
