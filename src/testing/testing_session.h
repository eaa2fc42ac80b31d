#pragma once
// The run state of the testing module, without widgets: the question base with its shared handle and draw, the
// question on screen with its answers and marks, and the counters and scores of the run. The answering screen
// (QuestionScreen) shows it; the testing flow starts and ends runs on it.

#include "testing/answer_set.h"
#include "testing/question_base.h"
#include "testing/scoring.h"

#include <QDateTime>

struct AppState;
struct TestRecord;
class RandomSource;

class TestingSession {
public:
    TestingSession(AppState& app, TestRecord& record, RandomSource& random, QuestionBaseSource source = {});

    AppState& app;          // screen state, work mode, test clock
    TestRecord& record;     // written by test runs only
    RandomSource& random;
    QuestionBase base;      // QuestionFile, questionCount, drawnNumbers
    quint8 currentQuestion = 1;   // position in the run: the question's number in self-training, 1..10 in a test
    AnswerSet answers;
    AnswerMarks marks;
    RunScore score;
    QDateTime testStartedAt;   // when the running or last test began, for the results journal

    bool isTest() const;

    // Why a run of this mode cannot start on the base, or empty. Self-training is checked against questionCount,
    // which it walks through; a test against a fresh count, which its draw uses. Throws PosterError when the base
    // cannot be read.
    QString startRefusal(WorkMode mode) const;

    // Counters and scores back to zero, currentQuestion to 1, for the start of a run.
    void resetRun();

    // Judges the question on screen at currentQuestion, counts it and scores it; in a test also records it.
    Judgement confirmQuestion();
    float currentSuccessPercent() const { return score.currentSuccessPercent(currentQuestion); }
    // The confirmed question was the last one of a test.
    bool testComplete() const { return currentQuestion >= QuestionLimits::TestQuestions; }
    // Stores totals, time and success level of the finished test in the record.
    void finishTest();
};
