/*
 * Builds the fixed records the results tests share: a person, that person after a passed test, and
 * a record with every field a protocol prints. The last two start from samplePerson, so the name
 * is written in one place only.
 */
#include "support/sample_record.h"

TestRecord samplePerson(const QString& group)
{
    TestRecord record;
    record.surname = QStringLiteral("Иванов");
    record.firstName = QStringLiteral("Иван");
    record.patronymic = QStringLiteral("Петрович");
    record.group = group;
    return record;
}

TestRecord samplePassedTest()
{
    TestRecord record = samplePerson();
    record.testName = QStringLiteral("Электробезопасность");
    record.questionTotal = 10;
    record.rightTotal = 8;
    record.wrongTotal = 2;
    record.successPercent = 80.0f;
    record.elapsedSeconds = 431;
    return record;
}

TestRecord sampleProtocolRecord()
{
    TestRecord record = samplePerson(QStringLiteral("ЭБ-21"));
    record.testerSurname = QStringLiteral("Смирнова");
    record.testerFirstName = QStringLiteral("Ольга");
    record.testerPatronymic = QStringLiteral("Викторовна");
    record.organization = QStringLiteral("Учебный центр «Энергия»");
    record.testName = QStringLiteral("Электробезопасность");
    record.testDate = QStringLiteral("12.03.2024");
    record.testTime = QStringLiteral("14:05:09");
    record.questionTotal = 10;
    record.rightTotal = 7;
    record.wrongTotal = 1;
    // Right, wrong and partly right answers together give the question total: 7 + 1 + 2 = 10.
    // Likewise the passed test gives 8 + 2 = 10.
    record.partTotal = 2;
    record.successPercent = 83.3333f;
    record.elapsedSeconds = 425;
    return record;
}
