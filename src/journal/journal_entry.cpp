/*
 * Builds the journal's record of a test and turns its parts into the texts the journal stores and
 * shows, and back. makeJournalEntry fills an entry from a test record and its scores;
 * answeredCount, outcomeText and remakeProtocol read an entry back for display and export. The key
 * and list converters are pairs: what one writes, its partner parses, and every parser throws
 * PosterError rather than guess at text it does not recognise.
 */
#include "journal/journal_entry.h"

#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "testing/formatting.h"
#include "testing/scoring.h"

#include <QSysInfo>

#include <algorithm>
#include <bit>

// The state keeps its default, Finished. The verdict is worked out again from the success level
// and elapsed time rather than passed in, and only positions 1..TestQuestions of the scores are
// copied.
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

int JournalEntry::answeredCount() const
{
    // A finished test counts every question it has; any other test counts only the answers
    // confirmed so far. For example, 5 right, 1 wrong and 1 partly right make 7.
    const int answered = state == JournalState::Finished ? int(record.questionTotal)
                                                         : record.rightTotal + record.wrongTotal + record.partTotal;
    // The clamp keeps the count within 0..TestQuestions even when stored totals are out of range.
    return std::clamp(answered, 0, int(TestRecord::TestQuestions));
}

QByteArray remakeProtocol(const JournalEntry& entry)
{
    // Uses the entry's own program version and locale name, not this program's, so the protocol
    // matches what was written then.
    return protocolFile(entry.record, entry.testSeconds, entry.programVersion, QLocale(entry.localeName));
}

// bit_cast keeps the float's exact pattern, so successFromBits(successBits(x)) gives back x bit
// for bit, which a decimal column would not promise.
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
    // Goes through verdictKey so the two directions cannot drift apart.
    for (const ProtocolVerdict verdict :
         {ProtocolVerdict::Passed, ProtocolVerdict::TooManyErrors, ProtocolVerdict::TooSlow}) {
        if (verdictKey(verdict) == key)
            return verdict;
    }
    throw PosterError(QStringLiteral("неизвестный итог теста «%1»").arg(key));
}

QString stateKey(JournalState state)
{
    switch (state) {
    case JournalState::Running: return QStringLiteral("running");
    case JournalState::Finished: return QStringLiteral("finished");
    case JournalState::Abandoned: return QStringLiteral("abandoned");
    }
    return {};
}

JournalState stateFromKey(const QString& key)
{
    for (const JournalState state : {JournalState::Running, JournalState::Finished, JournalState::Abandoned}) {
        if (stateKey(state) == key)
            return state;
    }
    throw PosterError(QStringLiteral("неизвестное состояние теста «%1»").arg(key));
}

QString outcomeText(const JournalEntry& entry)
{
    if (entry.state == JournalState::Finished)
        return verdictText(entry.verdict);
    // A running test with 7 answered of 20 reads "Идёт (отвечено 7 из 20)".
    return QStringLiteral("%1 (отвечено %2 из %3)")
        .arg(entry.state == JournalState::Running ? QStringLiteral("Идёт") : QStringLiteral("Прерван"))
        .arg(entry.answeredCount())
        .arg(entry.record.questionTotal);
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
        // Zero slots are skipped. Each slot holds its own number, so marked[2] = 2 and marked[4] =
        // 4 give "2,4".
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
    // An empty part, as in "2,,4", fails toInt and throws. A repeated slot just sets the same
    // entry twice.
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int slot = part.toInt(&ok);
        if (!ok || slot < 1 || slot > TestRecord::MaxAnswers)
            throw PosterError(QStringLiteral("неверный список отмеченных ответов «%1»").arg(text));
        marked[slot] = quint8(slot);
    }
    return marked;
}

QString drawnText(const OneBased<quint8, TestRecord::TestQuestions>& numbers)
{
    QStringList listed;
    for (int k = 1; k <= TestRecord::TestQuestions; ++k)
        listed << QString::number(numbers[k]);
    return listed.join(QLatin1Char(','));
}

OneBased<quint8, TestRecord::TestQuestions> drawnFromText(const QString& text)
{
    OneBased<quint8, TestRecord::TestQuestions> numbers;
    // Empty text gives all zeros, as rows from before version 3 hold (their column default is '').
    if (text.isEmpty())
        return numbers;
    const QStringList parts = text.split(QLatin1Char(','));
    // The list must have exactly TestQuestions numbers, each 0..255; the loop stops at the first
    // bad one and the whole text is refused.
    bool ok = parts.size() == TestRecord::TestQuestions;
    for (int k = 1; ok && k <= TestRecord::TestQuestions; ++k) {
        const int number = parts[k - 1].toInt(&ok);
        ok = ok && number >= 0 && number <= 255;
        numbers[k] = quint8(number);
    }
    if (!ok)
        throw PosterError(QStringLiteral("неверный список вопросов теста «%1»").arg(text));
    return numbers;
}

QString judgementText(quint8 judgement)
{
    switch (Judgement(judgement)) {
    case Judgement::Right: return QStringLiteral("верно");
    case Judgement::Wrong: return QStringLiteral("неверно");
    case Judgement::PartlyRight: return QStringLiteral("частично верно");
    }
    // A value outside the three judgements is shown as its bare number.
    return QString::number(judgement);
}
