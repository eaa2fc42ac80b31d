#pragma once
// The person and the finished test the results suites share (panels, protocol, review, saving), so that a change to
// the record is made once.

#include "testing/test_record.h"

// Иванов Иван Петрович of the given group (none by default), before any test.
TestRecord samplePerson(const QString& group = {});

// samplePerson after the test «Электробезопасность»: ten questions, eight right, two wrong, 80 %, in 431 s
// (7 min 11 s). Nothing of the tester, organisation, date or time.
TestRecord samplePassedTest();

// Everything a protocol prints: samplePerson of group ЭБ-21, tested by Смирнова Ольга Викторовна of «Энергия» on
// 12.03.2024 at 14:05:09; ten questions, seven right, one wrong, two partly right, 83.3333 %, in 425 s.
TestRecord sampleProtocolRecord();
