// The delivered demo base, read and answered with the program's own reader and screen (`make demo` builds it).

#include "core/content_path.h"
#include "core/random_source.h"
#include "core/screen_state.h"
#include "support/screen_probes.h"
#include "testing/answering_area.h"
#include "testing/question_base.h"
#include "testing/question_screen.h"
#include "testing/test_record.h"
#include "testing/testing_session.h"
#include "ui/dialogs.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/speed_button.h"

#include <QDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The readers below are called without a path, so the current directory decides which base they
// read; each test moves into the demo directory and back.
class DemoBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(POSTER_DEMO_DIR))) << "run `make demo` first";
    }
    void TearDown() override
    {
        // Dialogs are scripted for the whole program, and a dialog shown during a test but never
        // taken fails here.
        EXPECT_TRUE(Dialogs::takeShown().isEmpty());
        QDir::setCurrent(previous_);
    }

private:
    // Captured when the fixture is built, before SetUp changes the directory.
    QString previous_ = QDir::currentPath();
};

TEST_F(DemoBase, EveryQuestionReadsAloneAsItDoesInFileOrder)
{
    const int count = countQuestions();
    EXPECT_TRUE(questionBaseRefusal(WorkMode::SelfTraining, count).isEmpty()) << count;
    EXPECT_TRUE(questionBaseRefusal(WorkMode::Testing, count).isEmpty()) << count;
    // inOrder reads each header and body one after another, while alone seeks each number
    // directly. Equal text and answers show that seeking lands on the same question as reading
    // through.
    QuestionFile inOrder;
    inOrder.open();
    QuestionFile alone;
    for (int number = 1; number <= count; ++number) {
        SCOPED_TRACE(number);
        inOrder.skipNextHeader(number);
        const QuestionBody body = readQuestionBody(inOrder, number);
        alone.seekQuestion(number);
        const QuestionBody same = readQuestionBody(alone, number);
        EXPECT_EQ(body.text, same.text);
        EXPECT_EQ(body.answers, same.answers);
        // Every question needs at least two answers and at least one flagged correct.
        EXPECT_GE(body.answerCount, 2);
        EXPECT_GE(std::count(body.correct.items.begin(), body.correct.items.end(), 1), 1);
        if (body.hasPictureLine) {
            EXPECT_TRUE(contentFileExists(AnsweringPictures::questionPicture(SectionName, body.picture)))
                << body.picture.toStdString();
        }
    }
    // After the last counted question, sequential reading finds nothing more, so the count covers
    // the whole file.
    EXPECT_TRUE(inOrder.readQuestionLine().isEmpty());
}

TEST_F(DemoBase, SelfTrainingAndATestRunThroughTheAnsweringScreen)
{
    AppState app;
    TestRecord record;
    RandomSource random(9);
    TestingSession session(app, record, random);
    // The area has no parent, so the probes search under the area itself.
    AnsweringArea area(nullptr);
    QuestionScreen screen(area, session);
    const AnsweringControls c(&area);
    session.base.questionCount = countQuestions();

    app.workMode = WorkMode::SelfTraining;
    session.resetRun();
    session.base.openQuestionFile();
    for (int number = 1; number <= session.base.questionCount; ++number) {
        session.currentQuestion = quint8(number);
        screen.showQuestion(number);
        ASSERT_FALSE(c.question->toPlainText().trimmed().isEmpty()) << number;
        ASSERT_FALSE(c.picture->picture().isNull()) << number;
        // Every question is confirmed after one click on the first answer, so each adds to exactly
        // one of right, wrong or partly right, and the three sum to the question count.
        QTest::mouseClick(c.answers[1]->viewport(), Qt::LeftButton);
        QTest::mousePress(c.confirm, Qt::LeftButton);
        ASSERT_EQ(app.screenState, TestingScreen::Confirmed) << number;
    }
    session.base.closeQuestionFile();
    EXPECT_EQ(session.score.rightCount + session.score.wrongCount + session.score.partCount,
              session.base.questionCount);

    app.workMode = WorkMode::Testing;
    session.resetRun();
    session.base.drawQuestionNumbers();
    screen.showTestQuestion();
    // Ten rounds of marking slot 2 and confirming; after the tenth the screen is TestResults and
    // the record's totals add up to 10.
    for (int k = 1; k <= 10; ++k) {
        QTest::mouseClick(c.marks[2], Qt::LeftButton);
        QTest::mousePress(c.confirm, Qt::LeftButton);
    }
    EXPECT_EQ(app.screenState, TestingScreen::TestResults);
    EXPECT_EQ(record.rightTotal + record.wrongTotal + record.partTotal, 10);
}

} // namespace
