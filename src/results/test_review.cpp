#include "results/test_review.h"

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/screen_state.h"
#include "results/review_screen.h"
#include "testing/question_screen.h"
#include "testing/test_record.h"
#include "ui/answer_memo.h"
#include "ui/colors.h"
#include "ui/guard.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/panel.h"

TestReview::TestReview(ReviewScreen& view, AppState& app, const TestRecord& record, QuestionBaseSource source,
                       QObject* parent)
    : QObject(parent), view_(view), app_(app), record_(record), source_(std::move(source))
{
    connect(&view_, &ReviewScreen::numberClicked, this, &TestReview::P_Qst_NumClick);
    connect(&view_, &ReviewScreen::exitPressed, this, &TestReview::SB_TestShow_ExitMouseDown);
}

void TestReview::SB_Test_ShowMouseDown()
{
    guarded(&view_, [this] {
        const ReviewScreen::Controls& c = view_.controls();
        app_.screenState = TestingScreen::Review;
        view_.show();
        view_.raise();

        const ReviewHeader header = reviewHeader(record_);
        c.P_ShowTest_Title->setCaption(header.title);
        c.P_ShowTest_SurName->setCaption(header.surname);
        c.P_ShowTest_SecName->setCaption(header.firstName);
        c.P_ShowTest_PatName->setCaption(header.patronymic);
        c.P_ShowTest_Persent->setCaption(header.percent);
        c.P_ShowTest_Time->setCaption(header.time);
        c.P_ShowTest_Result->setCaption(header.result);

        ReviewSelected = 1;
        ShowReviewQuestion(ReviewSelected);
        // After the question: when the base cannot be read the buttons keep their earlier colours.
        ColorReviewButtons();
    });
}

void TestReview::P_Qst_NumClick(int k)
{
    guarded(&view_, [&] {
        ReviewSelected = quint16(k);
        ShowReviewQuestion(k);
    });
}

void TestReview::SB_TestShow_ExitMouseDown()
{
    guarded(&view_, [this] {
        app_.screenState = TestingScreen::TestResults;
        view_.hide();
    });
}

void TestReview::ShowReviewQuestion(int k)
{
    const ReviewScreen::Controls& c = view_.controls();
    c.MDayQst->clear();
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        c.MDayAnswer[slot]->clear();
        c.MDayAnswer[slot]->setColor(Colors::Silver);
        c.ImVar[slot]->hide();
    }

    ReadReviewQuestion(k);

    c.MDayQst->addLine(QStringLiteral("Вопрос: ") + QString::number(k));
    if (question_.missing) {
        // A base changed since the test: the question is gone, and with it its answers and marks.
        c.MDayQst->addLine(missingQuestionText(record_.questionNumbers[k]));
    } else {
        c.MDayQst->addLine(question_.text);
        if (const int n = record_.answerCounts[k]; n >= 2 && n <= MaxAnswers)
            ShowReviewAnswers(n);
        ShowReviewMarks(k);
    }
    LoadReviewPicture();
}

void TestReview::ReadReviewQuestion(int k)
{
    question_ = {};
    if (record_.questionTotal == 0)
        return;
    QuestionFile file(source_);
    question_ = readReviewQuestion(file, record_.questionNumbers[k]);
}

void TestReview::ShowReviewAnswers(int n)
{
    const ReviewScreen::Controls& c = view_.controls();
    const ReviewAnswerSlots answerSlots = reviewAnswerSlots(question_, n, record_.orderIndexes[ReviewSelected]);
    for (int slot = 1; slot <= n; ++slot) {
        if (!answerSlots[slot].filled)
            continue;
        MemoBox& memo = *c.MDayAnswer[slot];
        memo.setColor(answerSlots[slot].right ? RightColor : PlainColor);
        addAnswerLine(memo, answerSlots[slot].line);
    }
}

void TestReview::ShowReviewMarks(int k)
{
    const ReviewScreen::Controls& c = view_.controls();
    for (quint8 slot : record_.markedSlots[k].items)
        if (slot >= 1 && slot <= MaxAnswers)
            c.ImVar[slot]->show();
}

void TestReview::LoadReviewPicture()
{
    ImageBox& picture = *view_.controls().ImDayLog;
    const QString own = reviewPicturePath(source_.sectionName, question_.picture);
    if (!own.isEmpty() && contentFileExists(own))
        picture.loadFile(own);
    else if (contentFileExists(AnsweringPictures::Empty))
        picture.loadFile(AnsweringPictures::Empty);
}

void TestReview::ColorReviewButtons()
{
    const ReviewScreen::Controls& c = view_.controls();
    for (int k = 1; k <= TestRecord::TestQuestions; ++k)
        c.P_Qst_Num[k]->setVisible(k <= record_.questionTotal);
    if (record_.questionTotal == 0)
        return;
    for (int k = 1; k <= TestRecord::TestQuestions; ++k) {
        Panel& button = *c.P_Qst_Num[k];
        switch (record_.results[k]) {
        case 0: button.setColor(Colors::Red); break;
        case 1: button.setColor(RightColor); break;
        case 2: button.setColor(Colors::Aqua); break;
        default: break;
        }
        button.setCaption(QString::number(k));
    }
}
