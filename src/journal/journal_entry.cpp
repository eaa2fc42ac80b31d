#include "journal/journal_entry.h"

#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "testing/formatting.h"
#include "testing/scoring.h"

#include <QSysInfo>

#include <bit>

JournalEntry makeJournalEntry(const TestRecord& record, const RunScore& score, qint32 testSeconds,
                              const QDateTime& started, const QDateTime& finished, const QString& sectionName,
                              const QLocale& locale)
{
    JournalEntry entry;
    entry.id = QUuid::createUuid();
    entry.startedUtc = started.toUTC();
    entry.finishedUtc = finished.toUTC();
    entry.computerName = QSysInfo::machineHostName();
    entry.programVersion = ProgramVersion;
    entry.sectionName = sectionName;
    entry.localeName = locale.name();
    entry.record = record;
    entry.testSeconds = testSeconds;
    entry.successText = formatPercent(record.successPercent, locale);
    entry.verdict = protocolVerdict(record.successPercent, record.elapsedSeconds);
    for (int k = 1; k <= TestRecord::TestQuestions; ++k)
        entry.scores[k] = score.questionScores[k];
    return entry;
}

QByteArray remakeProtocol(const JournalEntry& entry)
{
    return protocolFile(entry.record, entry.testSeconds, entry.programVersion, QLocale(entry.localeName));
}

qint32 successBits(float level) { return std::bit_cast<qint32>(level); }

float successFromBits(qint32 bits) { return std::bit_cast<float>(bits); }

QString verdictKey(ProtocolVerdict verdict)
{
    switch (verdict) {
    case ProtocolVerdict::Passed: return QStringLiteral("passed");
    case ProtocolVerdict::TooManyErrors: return QStringLiteral("errors");
    case ProtocolVerdict::TooSlow: return QStringLiteral("time");
    }
    return {};
}

ProtocolVerdict verdictFromKey(const QString& key)
{
    for (const ProtocolVerdict verdict :
         {ProtocolVerdict::Passed, ProtocolVerdict::TooManyErrors, ProtocolVerdict::TooSlow}) {
        if (verdictKey(verdict) == key)
            return verdict;
    }
    throw PosterError(QStringLiteral("неизвестный итог теста «%1»").arg(key));
}

QString verdictText(ProtocolVerdict verdict)
{
    switch (verdict) {
    case ProtocolVerdict::Passed: return QStringLiteral("Пройден");
    case ProtocolVerdict::TooManyErrors: return QStringLiteral("Не пройден (превышен лимит ошибок)");
    case ProtocolVerdict::TooSlow: return QStringLiteral("Не пройден (превышен лимит времени)");
    }
    return {};
}

QString markedText(const OneBased<quint8, TestRecord::MaxAnswers>& marked)
{
    QStringList listed;
    for (int s = 1; s <= TestRecord::MaxAnswers; ++s) {
        if (marked[s] != 0)
            listed << QString::number(marked[s]);
    }
    return listed.join(QLatin1Char(','));
}

OneBased<quint8, TestRecord::MaxAnswers> markedFromText(const QString& text)
{
    OneBased<quint8, TestRecord::MaxAnswers> marked;
    if (text.isEmpty())
        return marked;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int slot = part.toInt(&ok);
        if (!ok || slot < 1 || slot > TestRecord::MaxAnswers)
            throw PosterError(QStringLiteral("неверный список отмеченных ответов «%1»").arg(text));
        marked[slot] = quint8(slot);
    }
    return marked;
}

QString judgementText(quint8 judgement)
{
    switch (Judgement(judgement)) {
    case Judgement::Right: return QStringLiteral("верно");
    case Judgement::Wrong: return QStringLiteral("неверно");
    case Judgement::PartlyRight: return QStringLiteral("частично верно");
    }
    return QString::number(judgement);
}
