/*
 * Implements the session's mode check, start refusal and run reset, and the scoring of a confirmed
 * question. The record receives the question only in a test.
 */
#include "testing/testing_session.h"

#include "core/screen_state.h"
#include "testing/test_record.h"

TestingSession::TestingSession(AppState& appState, TestRecord& testRecord, RandomSource& randomSource,
                               QuestionBaseSource source)
    : app(appState), record(testRecord), random(randomSource), base(randomSource, std::move(source))
{
}

bool TestingSession::isTest() const { return app.workMode == WorkMode::Testing; }

QString TestingSession::startRefusal(WorkMode mode) const
{
    return questionBaseRefusal(mode, mode == WorkMode::Testing ? base.countQuestions() : base.questionCount);
}

void TestingSession::resetRun()
{
    score.reset();
    currentQuestion = 1;
}

Judgement TestingSession::confirmQuestion()
{
    // The score is keyed by currentQuestion, so it must name the question on screen when this is
    // called.
    const Judgement judgement = score.confirm(currentQuestion, answers, marks);
    if (isTest())
        recordTestQuestion(record, currentQuestion, judgement, answers, marks);
    return judgement;
}

void TestingSession::finishTest()
{
    // Uses the success percent over questions 1..currentQuestion, so call it once the last
    // question has been confirmed.
    recordTestTotals(record, score, app.testSeconds, currentSuccessPercent());
}
