/*
 * Builds the test protocol, first as RTF paragraphs and then as the bytes of its file.
 * buildProtocol judges the record with protocolVerdict and collects every line as plain text. The
 * lines run from the heading and the person, through date and time, to a seven-row table of padded
 * labels and values with a rule under each row, and end with the tester's notes and the signature
 * lines. The first two paragraphs get title size and all others text size. protocolFile adds an
 * information block to those paragraphs and hands them to rtfDocument.
 */
#include "results/protocol.h"

#include "testing/formatting.h"
#include "testing/test_record.h"

#include <algorithm>

namespace {

constexpr int TitlePoints = 14;
constexpr int TextPoints = 12;
constexpr int LabelWidth = 36;
constexpr int ValueWidth = 14;
// padRight never pads past this width, whatever width it is asked for.
constexpr int MaxPadWidth = 255;

const QString PersonRule = QString(55, QLatin1Char('_'));
const QString ProtocolRule = QString(50, QLatin1Char('_'));
const QString SignatureLine = QStringLiteral("Подпись : ") + QString(22, QLatin1Char('_'));

// The sentence under the test name; the empty string after the switch covers a value outside the
// three verdicts.
QString verdictSentence(ProtocolVerdict verdict)
{
    switch (verdict) {
    case ProtocolVerdict::Passed: return QStringLiteral("Тест успешно пройден");
    case ProtocolVerdict::TooManyErrors: return QStringLiteral("Тест не пройден (превышен лимит ошибок)");
    case ProtocolVerdict::TooSlow: return QStringLiteral("Тест не пройден (превышен лимит времени)");
    }
    return {};
}

// The leading space matches the other table values, which are all built as a space plus the
// number.
QString verdictValue(ProtocolVerdict verdict)
{
    return verdict == ProtocolVerdict::Passed ? QStringLiteral(" Пройден") : QStringLiteral(" Не пройден");
}

QString fullName(const QString& surname, const QString& firstName, const QString& patronymic)
{
    return surname + QLatin1Char(' ') + firstName + QLatin1Char(' ') + patronymic;
}

// 36 plus 14 makes a 50-character row, as long as ProtocolRule. For example, " Всего вопросов" (15
// characters) gets 21 spaces and " 20" gets 11. A longer label or value is not cut, so its row
// grows past 50.
QString tableRow(const QString& label, const QString& value)
{
    return padRight(label, LabelWidth, QLatin1Char(' ')) + padRight(value, ValueWidth, QLatin1Char(' '));
}

} // namespace

QString padRight(const QString& text, int width, QChar fill)
{
    // A negative width gives a target of 0, so the text comes back unchanged; a width of 300 pads
    // only to 255.
    const qsizetype target = std::clamp(width, 0, MaxPadWidth);
    // "ab" at width 5 becomes "ab" followed by three fill characters.
    return text.size() >= target ? text : text + QString(target - text.size(), fill);
}

QList<RtfParagraph> buildProtocol(const TestRecord& r, qint32 testSeconds, const QLocale& locale)
{
    // The verdict uses the record's elapsedSeconds, while the table's time shows the testSeconds
    // argument.
    const ProtocolVerdict verdict = protocolVerdict(r.successPercent, r.elapsedSeconds);

    QStringList lines;
    lines << QStringLiteral("   Отчет прохождения теста") << r.testName << QString()
          << QStringLiteral("Организация   : ") + r.organization << PersonRule
          << QStringLiteral("Тестируемый   : ") + fullName(r.surname, r.firstName, r.patronymic);
    // Without a group the line is left out, and every later line moves up by one.
    if (!r.group.isEmpty())
        lines << QStringLiteral("Группа №      : ") + r.group;
    lines << PersonRule << QStringLiteral("Дата          : ") + r.testDate
          << QStringLiteral("Время         : ") + r.testTime << QStringLiteral("Название теста: ") + r.testName
          << verdictSentence(verdict) << QString() << QStringLiteral("Протокол теста.") << ProtocolRule;

    const QString space = QStringLiteral(" ");
    const std::pair<QString, QString> table[] = {
        {QStringLiteral(" Всего вопросов"), space + QString::number(r.questionTotal)},
        {QStringLiteral(" Правильных ответов"), space + QString::number(r.rightTotal)},
        {QStringLiteral(" Неверных ответов"), space + QString::number(r.wrongTotal)},
        {QStringLiteral(" Частично  верных ответов"), space + QString::number(r.partTotal)},
        {QStringLiteral(" Общее время теста"), space + formatSeconds(testSeconds)},
        {QStringLiteral(" Уровень знаний"), space + formatPercent(r.successPercent, locale)},
        {QStringLiteral(" Результаты теста"), verdictValue(verdict)},
    };
    for (const auto& [label, value] : table)
        lines << tableRow(label, value) << ProtocolRule;

    lines << QString() << QStringLiteral("ПРИМЕЧАНИЯ ТЕСТИРУЮЩЕГО ПО ТЕСТИРОВАНИЮ") << QString() << QString()
          << QString() << QString()
          << QStringLiteral("Тестирующий : ") + fullName(r.testerSurname, r.testerFirstName, r.testerPatronymic)
          << QString() << SignatureLine << QString()
          << QStringLiteral("С результатами теста ознакомлен : ") + r.surname + QLatin1Char(' ') + r.firstName.left(1)
                 + QLatin1Char('.') + r.patronymic.left(1) + QLatin1Char('.')
          << QString() << SignatureLine;

    QList<RtfParagraph> document;
    document.reserve(lines.size());
    for (const QString& line : lines)
        document.append({line, document.size() < 2 ? TitlePoints : TextPoints});
    return document;
}

QByteArray protocolFile(const TestRecord& record, qint32 testSeconds, const QString& programVersion,
                        const QLocale& locale)
{
    // The information block's title repeats the protocol's heading; its second text adds the given
    // version to the program name.
    const RtfInfo info{QStringLiteral("Отчет прохождения теста"),
                       QStringLiteral("Интерактивный плакат (training-poster) ") + programVersion};
    return rtfDocument(buildProtocol(record, testSeconds, locale), info);
}
