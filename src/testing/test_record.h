#pragma once
// The one record of the person tested, the tester and organisation, and the last test.

#include "core/one_based.h"

#include <QString>
#include <QStringView>

struct TestRecord {
    static constexpr qsizetype NameCapacity = 20;
    static constexpr qsizetype OrganizationCapacity = 100;
    static constexpr qsizetype TestNameCapacity = 100;
    static constexpr qsizetype DateCapacity = 10;
    static constexpr qsizetype TimeCapacity = 8;
    static constexpr int TestQuestions = 10;
    static constexpr int MaxAnswers = 5;

    QString Surname;
    QString FirstName;
    QString Patronymic;
    QString Group;
    QString TesterSurname;
    QString TesterFirstName;
    QString TesterPatronymic;
    QString TestName;
    float SuccessPercent = 0;
    qint32 ElapsedSeconds = 0;
    QString Organization;
    QString TestDate;
    QString TestTime;
    quint16 QuestionTotal = 0;
    quint16 RightTotal = 0;
    quint16 WrongTotal = 0;
    quint16 PartTotal = 0;
    OneBased<quint8, TestQuestions> QuestionNumbers;
    OneBased<quint8, TestQuestions> Results;        // 1 right, 0 wrong, 2 partly right
    OneBased<quint8, TestQuestions> OrderIndexes;   // row of the answer order table, from 1
    OneBased<quint8, TestQuestions> AnswerCounts;
    OneBased<OneBased<quint8, MaxAnswers>, TestQuestions> MarkedSlots;   // s where slot s was marked, else 0
};

// Stores a text into a fixed-capacity field: Windows-1251 characters only ("?" for others), cut to capacity.
void storeText(QString& field, QStringView text, qsizetype capacity);
