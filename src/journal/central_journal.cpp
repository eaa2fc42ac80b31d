#include "journal/central_journal.h"

#include "core/poster_error.h"
#include "journal/journal_schema.h"
#include "journal/journal_sql.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

const QString Driver = QStringLiteral("QPSQL");

// Every computer of a classroom may start at once against a server without tables; the migrations of one at a time
// keep the others from failing on tables being created beside them. Any fixed number would do.
constexpr qint64 MigrationLockKey = 0x506f73746572;   // "Poster"

// The tables the program reads and the rights it needs on each: a classroom's computers read (the schema version,
// the journal's id, the listings) and add records; nothing else.
const QStringList JournalTables = {QStringLiteral("schema_version"), QStringLiteral("journal_identity"),
                                   QStringLiteral("tests"), QStringLiteral("test_positions")};
const QStringList AddedTables = {QStringLiteral("tests"), QStringLiteral("test_positions")};

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("central-journal-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The file libpq reads the password from, as libpq finds it.
QString passwordFile()
{
    const QString named = qEnvironmentVariable("PGPASSFILE");
    if (!named.isEmpty())
        return named;
#ifdef Q_OS_WIN
    return QDir(qEnvironmentVariable("APPDATA")).filePath(QStringLiteral("postgresql/pgpass.conf"));
#else
    return QDir(QDir::homePath()).filePath(QStringLiteral(".pgpass"));
#endif
}

// Why libpq found no password, from what it would have read.
QString missingPasswordReason(const JournalServer& server)
{
    const QString file = passwordFile();
    const QFileInfo info(file);
    const QString role = server.user.isEmpty() ? QStringLiteral("(имя пользователя)") : server.user;
    if (!info.exists())
        return QStringLiteral("нет пароля роли %1: файла паролей %2 нет").arg(role, file);
#ifndef Q_OS_WIN
    // libpq ignores a password file that others may read.
    if (info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther))
        return QStringLiteral("нет пароля роли %1: файл паролей %2 открыт не только владельцу, и libpq его не "
                              "читает (нужно chmod 600 %2)")
            .arg(role, file);
#endif
    if (!info.isFile() || !info.isReadable())
        return QStringLiteral("нет пароля роли %1: файл паролей %2 не читается").arg(role, file);
    return QStringLiteral("нет пароля роли %1: в файле паролей %2 нет строки для этого сервера "
                          "(%3:%4:%5:%1:ПАРОЛЬ)")
        .arg(role, file, server.host, QString::number(server.port),
             server.database.isEmpty() ? QStringLiteral("*") : server.database);
}

// libpq's and the server's reasons for a refused connection in words, matched in English and in the Russian of
// their own translations (a server or a computer in a Russian locale answers in Russian).
QString connectReason(const QString& driverText, const JournalServer& server, const CentralTimeouts& timeouts)
{
    const auto has = [&](std::initializer_list<const char*> fragments) {
        for (const char* fragment : fragments) {
            if (driverText.contains(QString::fromUtf8(fragment), Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    const QString role = server.user.isEmpty() ? QStringLiteral("(имя пользователя)") : server.user;
    QString words;
    if (has({"no password supplied"}))
        words = missingPasswordReason(server);
    else if (has({"password authentication failed", "не прошёл проверку подлинности"}))
        words = QStringLiteral("сервер не принял роль %1 с паролем из файла %2: пароль неверен или такой роли нет")
                    .arg(role, passwordFile());
    else if (has({"no pg_hba.conf entry", "в pg_hba.conf нет записи"}))
        words = QStringLiteral("сервер не пускает этот компьютер: в его pg_hba.conf нет строки для роли %1 и базы %2")
                    .arg(role, server.database);
    else if (has({"database \"", "база данных \""}) && has({"does not exist", "не существует"}))
        words = QStringLiteral("на сервере нет базы данных %1").arg(server.database);
    else if (has({"role \"", "роль \""}) && has({"does not exist", "не существует"}))
        words = QStringLiteral("на сервере нет роли %1").arg(role);
    else if (has({"timeout expired", "тайм-аут", "timed out", "Время ожидания"}))
        words = QStringLiteral("сервер не ответил за %1 с").arg(timeouts.connectSeconds);
    else if (has({"could not translate host name", "преобразовать имя"}))
        words = QStringLiteral("имя сервера %1 не находится").arg(server.host);
    else if (has({"Connection refused", "В соединении отказано", "No such file or directory",
                  "Нет такого файла или каталога", "No route to host", "Нет маршрута до узла"}))
        words = QStringLiteral("сервер не принимает соединений (не запущен или не слушает этот адрес и порт)");
    if (words.isEmpty())
        return driverText;
    return driverText.isEmpty() ? words : words + QStringLiteral(" (") + driverText + QLatin1Char(')');
}

// A text field PostgreSQL cannot store as it is: it keeps no U+0000 in text, and UTF-16 that is not whole (half of
// a surrogate pair) could reach it only changed.
QString unstorableReason(const JournalEntry& e)
{
    const TestRecord& r = e.record;
    const std::pair<const char*, const QString*> fields[] = {
        {"фамилия", &r.surname},
        {"имя", &r.firstName},
        {"отчество", &r.patronymic},
        {"группа", &r.group},
        {"фамилия тестирующего", &r.testerSurname},
        {"имя тестирующего", &r.testerFirstName},
        {"отчество тестирующего", &r.testerPatronymic},
        {"организация", &r.organization},
        {"название теста", &r.testName},
        {"раздел", &e.sectionName},
        {"компьютер", &e.computerName},
    };
    for (const auto& [name, text] : fields) {
        if (text->contains(QChar(0)))
            return QStringLiteral("поле «%1» содержит символ U+0000, который PostgreSQL не хранит")
                .arg(QString::fromUtf8(name));
        if (!text->isValidUtf16())
            return QStringLiteral("поле «%1» содержит половину суррогатной пары UTF-16, которую PostgreSQL не хранит")
                .arg(QString::fromUtf8(name));
    }
    return {};
}

// A failure of this record alone: its data (class 22), a constraint (23) or a trigger's refusal (P0). Anything
// else, a lost connection or a missing right, fails every record alike.
bool refusesTheRecordOnly(const QString& state)
{
    return state.startsWith(u"22") || state.startsWith(u"23") || state.startsWith(u"P0");
}

} // namespace

QString CentralJournal::where(const JournalServer& server)
{
    QString text;
    if (!server.user.isEmpty())
        text += server.user + QLatin1Char('@');
    return text + address(server);
}

QString CentralJournal::address(const JournalServer& server)
{
    QString text = server.host + QLatin1Char(':') + QString::number(server.port);
    if (!server.database.isEmpty())
        text += QLatin1Char('/') + server.database;
    return text;
}

CentralJournal::CentralJournal(const JournalServer& server, JournalAccess access, const CentralTimeouts& timeouts,
                               std::shared_ptr<ServerWatchdog> watchdog)
    : where_(where(server)), connectionName_(nextConnectionName()), timeouts_(timeouts),
      watchdog_(watchdog ? std::move(watchdog) : std::make_shared<ServerWatchdog>())
{
    try {
        open(server);
        versionFound_ = withinReplyTime([&] { return journalSchemaVersion(store_->database()); });
        if (access == JournalAccess::Read) {
            // A journal older than the journal's id has none; reading needs none.
            withinReplyTime([&] { store_->requireJournal(); });
        } else {
            if (versionFound_ != JournalSchemaVersion)
                migrateAlone();
            key_ = {withinReplyTime([&] { return readJournalId(); }), address(server)};
        }
    } catch (const PosterError& error) {
        close();
        throw PosterError(QStringLiteral("Центральный журнал %1: %2").arg(where_, error.text()));
    }
}

CentralJournal::~CentralJournal()
{
    close();
}

void CentralJournal::open(const JournalServer& server)
{
    if (!QSqlDatabase::isDriverAvailable(Driver))
        throw PosterError(QStringLiteral("нет драйвера PostgreSQL для Qt (пакет libqt6sql6-psql)"));
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, connectionName_);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(server.user);
        // No password is set: libpq takes it from the pgpass file, so it is never in the program's hands or texts.
        // The keepalives and the time-out for unacknowledged data let the system notice a network that went away
        // under a waiting statement. The server's notices ("already exists, skipping") are of no use to anyone
        // reading the program's output.
        db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=training-poster;keepalives=1;"
                                            "keepalives_idle=%2;keepalives_interval=%3;keepalives_count=%4;"
                                            "tcp_user_timeout=%5;"
                                            "options='-c statement_timeout=%6s -c client_min_messages=warning'")
                                 .arg(timeouts_.connectSeconds)
                                 .arg(timeouts_.keepaliveIdleSeconds)
                                 .arg(timeouts_.keepaliveIntervalSeconds)
                                 .arg(timeouts_.keepaliveCount)
                                 .arg(timeouts_.unacknowledgedSeconds * 1000)
                                 .arg(timeouts_.statementSeconds));
        if (db.open()) {
            store_ = std::make_unique<JournalStore>(db);
            watchdog_->watch(db);
        } else {
            const QSqlError error = db.lastError();
            failure = error.databaseText().simplified();
            if (failure.isEmpty())
                failure = error.text().simplified();
        }
    }
    if (!store_)
        throw PosterError(connectReason(failure, server, timeouts_));
}

void CentralJournal::migrateAlone()
{
    if (versionFound_ < JournalSchemaVersion)
        withinReplyTime([&] { requireCreateRight(); });
    QSqlQuery lock(store_->database());
    withinReplyTime([&] { execSql(lock, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(MigrationLockKey)); });
    try {
        withinReplyTime([&] { store_->migrate(); });
    } catch (const SqlError& error) {
        // Closing the connection releases the lock as well, should the unlock fail with it.
        lock.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLockKey));
        if (error.state() != u"42501")
            throw;
        throw PosterError(QStringLiteral("у роли %1 недостаточно прав, чтобы обновить таблицы журнала до версии %2: %3")
                              .arg(store_->database().userName())
                              .arg(JournalSchemaVersion)
                              .arg(error.text()));
    } catch (...) {
        lock.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLockKey));
        throw;
    }
    withinReplyTime([&] { execSql(lock, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLockKey)); });
}

// A classroom's role usually may not create tables; it is told so by name, instead of the first CREATE's refusal.
void CentralJournal::requireCreateRight()
{
    QSqlQuery query(store_->database());
    execSql(query, QStringLiteral("SELECT current_user, current_schema(), "
                                  "has_schema_privilege(current_schema(), 'CREATE'), current_setting('search_path')"));
    if (!query.next())
        throw PosterError(QStringLiteral("сервер не ответил, какие права у роли"));
    const QString role = query.value(0).toString();
    const QString schema = query.value(1).toString();
    const QString searchPath = query.value(3).toString();
    const QString need = versionFound_ == 0
                             ? QStringLiteral("таблиц журнала нет")
                             : QStringLiteral("таблицы журнала версии %1, а программе нужна версия %2")
                                   .arg(versionFound_)
                                   .arg(JournalSchemaVersion);
    const QString who = QStringLiteral("; их %1 роль сотрудников: poster-tool journal ПАПКА check-central под ней")
                            .arg(versionFound_ == 0 ? QStringLiteral("создаёт") : QStringLiteral("обновляет"));
    if (query.value(1).isNull())
        throw PosterError(QStringLiteral("%1, и создать их негде: ни одной схемы из пути поиска роли %2 "
                                         "(search_path = %3) в базе нет%4")
                              .arg(need, role, searchPath, who));
    if (!query.value(2).toBool())
        throw PosterError(QStringLiteral("%1, а у роли %2 нет права CREATE на схему %3%4").arg(need, role, schema, who));
}

QString CentralJournal::readJournalId()
{
    const QString id = store_->journalId();
    if (id.isEmpty())
        throw PosterError(QStringLiteral("в таблице journal_identity нет номера журнала"));
    return id;
}

template <typename Step>
auto CentralJournal::withinReplyTime(Step step) -> decltype(step())
{
    try {
        const ServerWatchdog::Limit limit(*watchdog_, std::chrono::seconds(timeouts_.replySeconds));
        return step();
    } catch (const PosterError& error) {
        if (!watchdog_->wasCut())
            throw;
        const QString reason = watchdog_->cutAsked()
                                   ? QStringLiteral("соединение прервано: программа закрывается")
                                   : QStringLiteral("сервер не ответил за %1 с, соединение прервано")
                                         .arg(timeouts_.replySeconds);
        // The class of a lost connection: the round stops here, whatever the driver said.
        throw SqlError(reason + QStringLiteral(" (") + error.text() + QLatin1Char(')'), QStringLiteral("08006"));
    }
}

bool CentralJournal::send(const JournalEntry& entry)
{
    const QString unstorable = unstorableReason(entry);
    if (!unstorable.isEmpty())
        throw RecordRefused(unstorable);
    try {
        return withinReplyTime([&] { return store_->insert(entry); });
    } catch (const SqlError& error) {
        if (refusesTheRecordOnly(error.state()))
            throw RecordRefused(error.text());
        throw;
    }
}

QList<QUuid> CentralJournal::idsPresent(const QList<QUuid>& ids)
{
    QList<QUuid> present;
    constexpr int Batch = 500;
    for (qsizetype from = 0; from < ids.size(); from += Batch)
        present += withinReplyTime([&] { return store_->idsPresent(ids.mid(from, Batch)); });
    return present;
}

QString CentralJournal::serverVersion()
{
    return withinReplyTime([&] {
        QSqlQuery query(store_->database());
        execSql(query, QStringLiteral("SELECT current_setting('server_version')"));
        return query.next() ? query.value(0).toString() : QString();
    });
}

QString CentralJournal::schemaName()
{
    return withinReplyTime([&] {
        QSqlQuery query(store_->database());
        execSql(query, QStringLiteral("SELECT n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                      "WHERE c.oid = to_regclass('tests')"));
        return query.next() ? query.value(0).toString() : QString();
    });
}

CentralRights CentralJournal::rights()
{
    return withinReplyTime([&] {
        CentralRights rights;
        QSqlQuery query(store_->database());
        for (const QString& table : JournalTables) {
            for (const QString& right : {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                         QStringLiteral("DELETE"), QStringLiteral("TRUNCATE")}) {
                prepareSql(query, QStringLiteral("SELECT has_table_privilege(?, ?)"));
                query.addBindValue(table);
                query.addBindValue(right);
                execPrepared(query);
                const bool held = query.next() && query.value(0).toBool();
                const QString name = right + QStringLiteral(" на ") + table;
                const bool needed = right == u"SELECT" || (right == u"INSERT" && AddedTables.contains(table));
                if (needed && !held)
                    rights.missing << name;
                if (!needed && held)
                    rights.rewriting << name;
            }
        }
        return rights;
    });
}

void CentralJournal::close()
{
    watchdog_->forget();
    store_.reset();
    removeConnection(connectionName_);
}
