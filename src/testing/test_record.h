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

    QString surname;
    QString firstName;
    QString patronymic;
    QString group;
    QString testerSurname;
    QString testerFirstName;
    QString testerPatronymic;
    QString testName;
    float successPercent = 0;
    qint32 elapsedSeconds = 0;
    QString organization;
    QString testDate;
    QString testTime;
    quint16 questionTotal = 0;
    quint16 rightTotal = 0;
    quint16 wrongTotal = 0;
    quint16 partTotal = 0;
    OneBased<quint8, TestQuestions> questionNumbers;
    OneBased<quint8, TestQuestions> results;        // 1 right, 0 wrong, 2 partly right
    OneBased<quint8, TestQuestions> orderIndexes;   // row of the answer order table, from 1
    OneBased<quint8, TestQuestions> answerCounts;
    OneBased<OneBased<quint8, MaxAnswers>, TestQuestions> markedSlots;   // s where slot s was marked, else 0
};

// Stores a text into a fixed-capacity field: Windows-1251 characters only ("?" for others), cut to capacity.
void storeText(QString& field, QStringView text, qsizetype capacity);
