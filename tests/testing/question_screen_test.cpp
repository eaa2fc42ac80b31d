/*
 * Drives QuestionScreen through real widgets. The fixture writes the mark pictures, the empty
 * picture and a question base into a content folder. It wires a TestingSession to the app state,
 * the test record, a seeded RandomSource and the base source, then builds the AnsweringArea, its
 * AnsweringControls and the screen over them. Each test writes questions with writeQuestions,
 * starts a run with startSelfTraining or startTest, and then clicks marks or answer boxes and
 * presses confirm through QTest. It checks captions, colours, picture pixels, marks, the score and
 * the test record, and every dialog raised must be taken before the fixture ends.
 */
#include "core/random_source.h"
#include "core/screen_state.h"
#include "question_base_fixture.h"
#include "support/screen_probes.h"
#include "support/widget_probes.h"
#include "testing/answering_area.h"
#include "testing/formatting.h"
#include "testing/question_screen.h"
#include "testing/test_record.h"
#include "testing/testing_session.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/speed_button.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Written as PNG and compared exactly, while the white empty picture is a JPEG and is compared
// only with near.
const QColor PictureBlue(0, 0, 255);

// Writes a solid colour image of the given size and format, creating its parent directories first
// so names that include subfolders work; a failed ASSERT ends only this helper, not the calling
// test.
void writeSolid(const ContentFolder& folder, const QString& name, QColor color, QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QDir().mkpath(QFileInfo(folder.file(name)).absolutePath());
    ASSERT_TRUE(image.save(folder.file(name), format));
}

class QuestionScreenTest : public ::testing::Test {
protected:
    // Each fixture writes the green marked and red unmarked 40x40 mark pictures and the white
    // 400x310 empty picture, the same sizes as the ImAnswer and ImQstPic boxes in the layout
    // table; LongSectionNameTest passes another section name.
    explicit QuestionScreenTest(const QString& section = QStringLiteral("Раздел для проверки"))
        : source{section, true, 91}
    {
        writeSolid(folder, AnsweringPictures::Marked, Qt::green, {40, 40}, "BMP");
        writeSolid(folder, AnsweringPictures::Unmarked, Qt::red, {40, 40}, "BMP");
        writeSolid(folder, AnsweringPictures::Empty, Qt::white, {400, 310}, "JPEG");
    }

    // Every dialog raised during a test must already have been drained with Dialogs::takeShown, so
    // an unexpected message fails the test here.
    ~QuestionScreenTest() override { EXPECT_TRUE(Dialogs::takeShown().isEmpty()); }

    // Sets session.base.questionCount from the file just written, since the session reads the
    // count from that field rather than from the file.
    void writeQuestions(const QStringList& lines)
    {
        writeBase(folder, source, lines);
        session.base.questionCount = countQuestions(source);
    }

    const AnsweringControls& c() const { return controls; }

    // Opens the question file and shows question 1 directly; tests move on by setting
    // session.currentQuestion and calling showQuestion themselves.
    void startSelfTraining()
    {
        app.workMode = WorkMode::SelfTraining;
        session.resetRun();
        session.base.openQuestionFile();
        screen.showQuestion(1);
    }

    // Draws the question numbers and copies them into the record before the first drawn question
    // is shown; confirm starts disabled so a test can see a click enable it.
    void startTest()
    {
        app.workMode = WorkMode::Testing;
        session.resetRun();
        session.base.drawQuestionNumbers();
        record.questionNumbers = session.base.drawnNumbers;
        c().confirm->setEnabled(false);
        screen.showTestQuestion();
    }

    // Clicks the centre of a 40x40 mark picture or a point inside the answer box viewport; both
    // paths must toggle the same mark.
    void click(int slot, bool onPicture)
    {
        if (onPicture)
            QTest::mouseClick(c().marks[slot], Qt::LeftButton, {}, QPoint(20, 20));
        else
            QTest::mouseClick(c().answers[slot]->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    }

    // Uses a press rather than a full click, and any button may be passed.
    void confirm(Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(c().confirm, button); }

    // Answers are shuffled into display slots, so this finds the 1-based slot showing a given file
    // answer, or returns 0 when none of the first answerCount slots holds it.
    int slotOfFileAnswer(const QString& answer) const
    {
        for (int slot = 1; slot <= session.answers.answerCount; ++slot)
            if (session.answers.answersBySlot[slot] == answer)
                return slot;
        return 0;
    }

    // Members are built in declaration order: session needs app, record, random and source, the
    // controls need the area, and the screen needs both, so each must stay below what it uses.
    ContentFolder folder;
    QuestionBaseSource source;
    AppState app;
    TestRecord record;
    RandomSource random{42};
    TestingSession session{app, record, random, source};
    AnsweringArea area{nullptr};
    AnsweringControls controls{&area};
    QuestionScreen screen{area, session};
};

// Question 1 has two correct answers of three and a picture that one test writes; question 2 has
// one correct answer of two and no picture; question 3 has one correct answer of five and a
// picture file that is never written.
const QStringList ThreeQuestions =
    question(1, "Какой ток опасен?", {"+Переменный", "-Никакой", "+Постоянный"}, "ток.png")
    + question(2, "Вопрос без рисунка", {"-Первый", "+Второй"})
    + question(3, "Пять ответов", {"-a", "-b", "+c", "-d", "-e"}, "нет такого.png");

// Right after construction the four result counters are hidden and everything else in the table is
// visible, before any question is shown.
TEST_F(QuestionScreenTest, EveryControlOfTheLayoutStandsInItsPlace)
{
    struct Place {
        const char* name;
        const char* parent;
        QRect geometry;
        bool hidden;
    };
    const Place places[] = {
        {"P_Top", "PTestProc_Down", {0, 0, 1010, 40}, false},
        {"PAnswerNum", "P_Top", {14, 5, 210, 25}, false},
        {"PTestTime", "P_Top", {225, 5, 210, 25}, false},
        {"PAnswerOk", "P_Top", {436, 5, 29, 25}, true},
        {"PAnswerError", "P_Top", {466, 5, 31, 25}, true},
        {"PAnswerPart", "P_Top", {498, 5, 31, 25}, true},
        {"P_PercentAnswerValue", "P_Top", {530, 5, 63, 25}, true},
        {"P_Success_Wr", "P_Top", {594, 5, 145, 25}, false},
        {"Gauge_Success", "P_Top", {744, 5, 250, 25}, false},
        {"EFocus", "P_Top", {4, 8, 1, 1}, false},
        {"PDates_Type1", "PTestProc_Down", {5, 42, 1000, 630}, false},
        {"MQst", "PDates_Type1", {5, 3, 590, 310}, false},
        {"ImQstPic", "PDates_Type1", {597, 3, 400, 310}, false},
        {"PAnswer", "PDates_Type1", {0, 318, 1000, 310}, false},
        {"PVar1", "PAnswer", {3, 2, 995, 60}, false},
        {"PVar2", "PAnswer", {3, 63, 995, 60}, false},
        {"PVar3", "PAnswer", {3, 124, 995, 60}, false},
        {"PVar4", "PAnswer", {3, 185, 995, 60}, false},
        {"PVar5", "PAnswer", {3, 246, 995, 60}, false},
        {"ImAnswer1", "PVar1", {15, 12, 40, 40}, false},
        {"ImAnswer2", "PVar2", {10, 12, 40, 40}, false},
        {"ImAnswer5", "PVar5", {10, 12, 40, 40}, false},
        {"MVar1", "PVar1", {56, 2, 930, 56}, false},
        {"MVar5", "PVar5", {56, 2, 930, 56}, false},
        {"P_Bottom", "PTestProc_Down", {0, 675, 1010, 45}, false},
        {"SB_Confirm", "P_Bottom", {24, 5, 150, 30}, false},
        {"SB_Next", "P_Bottom", {835, 5, 150, 30}, false},
    };
    for (const Place& p : places) {
        const auto* widget = area.findChild<QWidget*>(QLatin1String(p.name));
        // ASSERT stops at the first missing name, since the checks after it would dereference
        // null.
        ASSERT_NE(widget, nullptr) << p.name;
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(p.parent)) << p.name;
        EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
        EXPECT_EQ(widget->isHidden(), p.hidden) << p.name;
    }
    EXPECT_EQ(c().position->caption(), QStringLiteral("Номер вопроса"));
    EXPECT_EQ(c().clock->caption(), QStringLiteral("Время опроса"));
    EXPECT_EQ(c().levelLabel->caption(), QStringLiteral("Процент успеха"));
    EXPECT_EQ(c().confirm->text(), QStringLiteral("Подтвердить"));
    EXPECT_EQ(c().next->text(), QStringLiteral("Дальше"));
    EXPECT_EQ(c().rightCount->color(), Colors::Navy);
    EXPECT_EQ(c().rightCount->fontColor(), Colors::Yellow);
    EXPECT_EQ(c().wrongCount->color(), Colors::Red);
    EXPECT_EQ(c().partCount->color(), Colors::Aqua);
    EXPECT_EQ(c().questionArea->color(), Colors::Grey);
    EXPECT_EQ(c().answerPanels[3]->color(), Colors::Silver);
    EXPECT_EQ(c().answers[3]->color(), Colors::Silver);
    EXPECT_EQ(c().answerPanels[3]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(c().answers[3]->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(c().gauge->minimum(), 0);
    EXPECT_EQ(c().gauge->maximum(), 100);
    EXPECT_EQ(c().gauge->value(), 0);
    EXPECT_EQ(c().question->font().pixelSize(), 16);
    EXPECT_EQ(c().answers[1]->font().pixelSize(), 15);
    EXPECT_EQ(c().confirm->font().pixelSize(), 19);
    EXPECT_TRUE(c().question->font().bold());
}

TEST_F(QuestionScreenTest, SelfTrainingShowsEachQuestionWithCaptionPictureAndShuffledAnswers)
{
    writeQuestions(ThreeQuestions);
    writeSolid(folder, QStringLiteral("Images\\Раздел для проверки\\ток.png"), PictureBlue, {100, 80}, "PNG");
    startSelfTraining();

    EXPECT_EQ(c().position->caption(), QStringLiteral("Номер вопроса : 1/3"));
    EXPECT_EQ(memoText(c().question), QStringLiteral("Какой ток опасен?"));
    EXPECT_EQ(centrePixel(c().picture), PictureBlue);
    EXPECT_EQ(app.screenState, TestingScreen::Answering);
    EXPECT_EQ(session.answers.answerCount, 3);
    EXPECT_FALSE(c().answerPanels[3]->isHidden());
    EXPECT_TRUE(c().answerPanels[4]->isHidden());
    EXPECT_TRUE(c().answerPanels[5]->isHidden());
    // answerOrderRow maps each display slot to its 1-based place in the file, so slot s shows file
    // answer row[s], and only file answer 2, the one written with '-', is incorrect.
    const AnswerOrder row = answerOrderRow(3, session.answers.orderIndex);
    const QStringList byFile{"Переменный", "Никакой", "Постоянный"};
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(memoText(c().answers[slot]), byFile[row[slot] - 1]) << slot;
        EXPECT_EQ(session.answers.correctBySlot[slot], row[slot] != 2 ? 1 : 0) << slot;
        EXPECT_TRUE(near(centrePixel(c().marks[slot]), Qt::red)) << slot;
    }

    session.currentQuestion = 2;
    screen.showQuestion(2);
    EXPECT_EQ(c().position->caption(), QStringLiteral("Номер вопроса : 2/3"));
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос без рисунка"));
    EXPECT_TRUE(near(centrePixel(c().picture), Qt::white));   // the empty picture
    // Question 2 has two answers, so slot 3 is hidden and its text from question 1 is cleared.
    EXPECT_TRUE(c().answerPanels[3]->isHidden());
    EXPECT_TRUE(memoText(c().answers[3]).isEmpty());

    session.currentQuestion = 3;
    screen.showQuestion(3);
    EXPECT_EQ(session.answers.answerCount, 5);
    EXPECT_FALSE(c().answerPanels[5]->isHidden());
    EXPECT_TRUE(near(centrePixel(c().picture), Qt::white));   // its own picture is missing

    // Only three questions exist, so asking for the fourth raises PosterError.
    EXPECT_THROW(screen.showQuestion(4), PosterError);
}

TEST_F(QuestionScreenTest, ClicksOnAnswersAndMarkPicturesToggleWithTheSingleAnswerRule)
{
    writeQuestions(ThreeQuestions);
    // A line edit in the same window takes focus first so that focus moving to the 1x1 EFocus box
    // can be seen; the window must be active for focus to change at all.
    auto* elsewhere = new QLineEdit(&area);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    startSelfTraining();   // question 1: two correct answers
    // Disabled by hand so the first click can be seen to enable it.
    c().confirm->setEnabled(false);

    elsewhere->setFocus();
    click(1, false);
    EXPECT_TRUE(c().confirm->isEnabled());
    EXPECT_TRUE(c().focusBox->hasFocus());
    click(3, true);
    // Question 1 has two correct answers, so both marks stay set together.
    EXPECT_EQ(session.marks.items, (std::array<quint8, 5>{1, 0, 1, 0, 0}));
    EXPECT_TRUE(near(centrePixel(c().marks[1]), Qt::green));
    EXPECT_TRUE(near(centrePixel(c().marks[3]), Qt::green));
    EXPECT_TRUE(near(centrePixel(c().marks[2]), Qt::red));

    session.currentQuestion = 3;
    screen.showQuestion(2);   // one correct answer: a choice of one
    screen.showQuestion(3);
    // Showing a new question clears the marks left by question 1.
    EXPECT_EQ(session.marks.items, (std::array<quint8, 5>{}));
    click(2, false);
    click(4, true);
    // Question 3 has one correct answer, so marking slot 4 cleared slot 2: at most one mark stands
    // at a time.
    EXPECT_EQ(session.marks.items, (std::array<quint8, 5>{0, 0, 0, 1, 0}));
    EXPECT_TRUE(near(centrePixel(c().marks[2]), Qt::red));
    EXPECT_TRUE(near(centrePixel(c().marks[4]), Qt::green));
    elsewhere->setFocus();
    // A second click on a marked answer unmarks it, and focus still moves to EFocus even when
    // another widget held it.
    click(4, false);
    EXPECT_EQ(session.marks.items, (std::array<quint8, 5>{}));
    EXPECT_TRUE(near(centrePixel(c().marks[4]), Qt::red));
    EXPECT_TRUE(c().focusBox->hasFocus());
}

TEST_F(QuestionScreenTest, ConfirmingInSelfTrainingHighlightsTheCorrectAnswersAndWaitsForNext)
{
    writeQuestions(ThreeQuestions);
    startSelfTraining();
    click(slotOfFileAnswer(QStringLiteral("Переменный")), false);
    click(slotOfFileAnswer(QStringLiteral("Постоянный")), true);
    confirm(Qt::RightButton);   // any mouse button confirms

    EXPECT_EQ(app.screenState, TestingScreen::Confirmed);
    EXPECT_TRUE(c().next->isEnabled());
    EXPECT_FALSE(c().confirm->isEnabled());
    EXPECT_EQ(c().rightCount->caption(), QStringLiteral("1"));
    // One confirmed question, answered right, gives 100 percent on both the label and the gauge.
    EXPECT_EQ(c().level->caption(), formatPercent(100.0f));
    EXPECT_EQ(c().gauge->value(), 100);
    for (int slot = 1; slot <= 3; ++slot) {
        // After confirming, slots holding a correct answer turn green and the others stay silver,
        // the panel and the text box alike.
        const QColor expected = session.answers.correctBySlot[slot] ? Colors::Green : Colors::Silver;
        EXPECT_EQ(c().answerPanels[slot]->color(), expected) << slot;
        EXPECT_EQ(c().answers[slot]->color(), expected) << slot;
    }

    // A click after the confirmation still toggles and makes "Подтвердить" usable again.
    click(slotOfFileAnswer(QStringLiteral("Никакой")), false);
    EXPECT_TRUE(c().confirm->isEnabled());

    session.currentQuestion = 2;
    // Showing the next question resets every panel to silver, hidden ones included.
    screen.showQuestion(2);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(c().answerPanels[slot]->color(), Colors::Silver) << slot;
    confirm();   // nothing marked: wrong
    EXPECT_EQ(c().wrongCount->caption(), QStringLiteral("1"));
    EXPECT_EQ(session.score.questionScores[2], 0.0f);
    // The level is the sum of question scores over the confirmed questions: (1 + 0) / 2 = 50
    // percent.
    EXPECT_EQ(c().level->caption(), formatPercent(50.0f));
    EXPECT_EQ(c().gauge->value(), 50);
    EXPECT_EQ(record.results[1] + record.results[2] + record.answerCounts[1], 0);   // self-training records nothing
}

TEST_F(QuestionScreenTest, UnderAResultsPanelAnswersAndConfirmationAreIgnored)
{
    writeQuestions(ThreeQuestions);
    startSelfTraining();
    // Both results states are tried with confirm enabled by hand, so only the screen's own state
    // check can stop the clicks and the press.
    for (TestingScreen results : {TestingScreen::SelfTrainingResults, TestingScreen::TestResults}) {
        SCOPED_TRACE(testing::PrintToString(results));
        app.screenState = results;
        c().confirm->setEnabled(true);
        click(1, true);
        click(2, false);
        confirm();
        EXPECT_EQ(session.marks[1] + session.marks[2], 0);
        EXPECT_EQ(app.screenState, results);
        EXPECT_EQ(session.score.rightCount + session.score.wrongCount + session.score.partCount, 0);
    }
}

TEST_F(QuestionScreenTest, HighlightingNeverColoursHiddenAnswerPanels)
{
    writeQuestions(ThreeQuestions);
    startSelfTraining();
    session.currentQuestion = 2;
    screen.showQuestion(2);
    session.answers.correctBySlot.items = {0, 0, 1, 1, 1};   // left over from a longer question
    // Question 2 has two answers, so slots 3 to 5 are hidden and must stay silver even though
    // correctBySlot calls them correct.
    screen.confirmAnswer();
    for (int slot = 3; slot <= 5; ++slot) {
        EXPECT_EQ(c().answerPanels[slot]->color(), Colors::Silver) << slot;
        EXPECT_EQ(c().answers[slot]->color(), Colors::Silver) << slot;
    }
}

// Builds numbered questions q1..qN, each with five answers of which only "c" is wrong.
QStringList testBase(int questions)
{
    QStringList lines;
    for (int k = 1; k <= questions; ++k)
        lines += question(k, QStringLiteral("q%1").arg(k), {"+a", "+b", "-c", "+d", "+e"});
    return lines;
}

TEST_F(QuestionScreenTest, ATestAsksTenDrawnQuestionsAndRecordsEachAndTheTotals)
{
    writeQuestions(testBase(12));
    // Counts testFinished, which must fire once, after the tenth confirmation and not before.
    QSignalSpy finished(&screen, &QuestionScreen::testFinished);
    startTest();
    ASSERT_FALSE(session.base.questionFileOpen());

    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c().position->caption(), QStringLiteral("Номер вопроса : %1/10").arg(k));
        EXPECT_EQ(memoText(c().question), QStringLiteral("q%1").arg(session.base.drawnNumbers[k]));
        EXPECT_FALSE(c().confirm->isEnabled());
        EXPECT_FALSE(session.base.questionFileOpen());
        // 1..7 right, 8 three of four correct answers (0.5), 9 and 10 only the wrong answer.
        const int wrongSlot = slotOfFileAnswer(QStringLiteral("c"));
        std::array<quint8, 5> marked{};
        int correctMarked = 0;
        for (int slot = 1; slot <= 5; ++slot) {
            // Short-circuiting keeps correctMarked counting only correct slots, so question 8
            // marks the first three of its four correct answers and skips the fourth.
            const bool mark = k <= 7 ? slot != wrongSlot : k == 8 ? slot != wrongSlot && ++correctMarked <= 3
                                                                  : slot == wrongSlot;
            if (mark) {
                // Even slots are clicked on the mark picture and odd slots on the answer text,
                // which covers both paths.
                click(slot, slot % 2 == 0);
                // The record keeps each marked slot's own number at its position, so slots 2 and 4
                // give {0,2,0,4,0}.
                marked[slot - 1] = quint8(slot);
            }
        }
        // Read before confirming, because confirming shows the next question with a new order.
        const quint16 order = session.answers.orderIndex;
        // The elapsed time is taken from app.testSeconds when the last question is confirmed.
        if (k == 10)
            app.testSeconds = 127;
        confirm();
        // Results are stored as 1 for right, 2 for partly right and 0 for wrong.
        EXPECT_EQ(record.results[k], k <= 7 ? 1 : k == 8 ? 2 : 0);
        EXPECT_EQ(record.orderIndexes[k], order);
        EXPECT_EQ(record.answerCounts[k], 5);
        EXPECT_EQ(record.markedSlots[k].items, marked);
        EXPECT_EQ(finished.count(), k < 10 ? 0 : 1);
    }
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(app.screenState, TestingScreen::TestResults);
    EXPECT_EQ(record.rightTotal, 7);
    EXPECT_EQ(record.partTotal, 1);
    EXPECT_EQ(record.wrongTotal, 2);
    EXPECT_EQ(record.elapsedSeconds, 127);
    // Seven full scores plus 0.5 for question 8 over ten questions: 7.5 / 10 = 75 percent.
    EXPECT_EQ(record.successPercent, 75.0f);
    EXPECT_EQ(c().level->caption(), formatPercent(75.0f));
    EXPECT_EQ(c().gauge->value(), 75);
    EXPECT_EQ(c().rightCount->caption(), QStringLiteral("7"));
    EXPECT_EQ(c().partCount->caption(), QStringLiteral("1"));
    EXPECT_EQ(c().wrongCount->caption(), QStringLiteral("2"));
    EXPECT_FALSE(c().confirm->isEnabled());
    EXPECT_FALSE(session.base.questionFileOpen());
}

TEST_F(QuestionScreenTest, AQuestionThatCannotBeReadBreaksTheRunAndLeavesTheBaseClosed)
{
    // Question 13 has a single answer line and ?14 has nothing after it; both follow the twelve
    // readable questions.
    writeQuestions(testBase(12) + QStringList{"?13", "broken", "+only one answer", "", "?14"});
    area.show();
    QSignalSpy broken(&screen, &QuestionScreen::runBroken);
    startTest();
    EXPECT_EQ(broken.count(), 0);
    // Points the second drawn question at 13 after the draw, so the run breaks when confirming
    // question 1 loads it.
    session.base.drawnNumbers[2] = 13;
    click(1, false);
    confirm();
    EXPECT_EQ(broken.count(), 1);
    const QStringList shown = Dialogs::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("вопрос № 13"))) << shown[0].toStdString();
    EXPECT_FALSE(session.base.questionFileOpen());
    EXPECT_NE(record.answerCounts[1], 0);   // the first question was recorded before the failure
    EXPECT_EQ(record.answerCounts[2], 0);

    // The broken screen keeps the position 2/10 but clears the question, the picture and every
    // answer box.
    EXPECT_EQ(app.screenState, TestingScreen::RunBroken);
    EXPECT_EQ(session.answers.answerCount, 0);
    EXPECT_EQ(c().position->caption(), QStringLiteral("Номер вопроса : 2/10"));
    EXPECT_TRUE(memoText(c().question).isEmpty());
    EXPECT_TRUE(c().picture->picture().isNull());
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_TRUE(c().answerPanels[slot]->isHidden()) << slot;
        EXPECT_TRUE(memoText(c().answers[slot]).isEmpty()) << slot;
    }
    // Not only hidden: the handlers themselves take no answer and no confirmation in a broken run.
    for (int slot = 1; slot <= 5; ++slot)
        emit area.answerClicked(slot);
    EXPECT_EQ(session.marks.items, (std::array<quint8, 5>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(c().confirm->isEnabled());
    EXPECT_FALSE(c().next->isEnabled());
    emit area.confirmPressed();
    // Only question 1's judgement is counted; the emitted press added nothing.
    EXPECT_EQ(session.score.rightCount + session.score.wrongCount + session.score.partCount, 1);
    EXPECT_EQ(record.answerCounts[2], 0);
}

TEST_F(QuestionScreenTest, AMissingMarkPictureIsReportedAndTheMarkStaysChanged)
{
    writeQuestions(ThreeQuestions);
    startSelfTraining();
    // Removed after the first question is shown, so only the next mark change needs the picture.
    QFile::remove(folder.file(AnsweringPictures::Marked));
    click(2, true);
    const QStringList markError = Dialogs::takeShown();
    ASSERT_EQ(markError.size(), 1);
    // The message names the missing file, and the mark still flips with the run left answering.
    EXPECT_TRUE(markError[0].contains(QStringLiteral("Apply.bmp"))) << markError[0].toStdString();
    EXPECT_EQ(session.marks[2], 1);
    EXPECT_EQ(app.screenState, TestingScreen::Answering);
}

// An answer box holds about three display lines. Whatever an answer wraps to, its box shows it from the first line;
// two lines was the case that slipped: the line break after the text made a third line and scrolled the box.
TEST_F(QuestionScreenTest, EveryAnswerBoxShowsItsAnswerFromItsFirstLine)
{
    // Measuring wrapped display lines needs the area shown and exposed at its real size.
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    struct Row {
        const char* name;
        QList<int> lines;   // display lines of each answer of the question, measured in an answer box
    };
    const Row rows[] = {{"one, two, three and twenty lines", {1, 2, 3, 20}},
                        {"five answers of two lines", {2, 2, 2, 2, 2}}};
    QStringList base;
    for (int number = 1; number <= 2; ++number) {
        QStringList answers;
        for (int i = 0; i < rows[number - 1].lines.size(); ++i) {
            // textOfDisplayLines builds a text that wraps to the requested number of lines in
            // answer box 1; the first answer of each question is the correct one.
            const QString text = textOfDisplayLines(c().answers[1], rows[number - 1].lines[i], 4 * i + number);
            ASSERT_FALSE(text.isEmpty()) << rows[number - 1].name;
            answers << (i == 0 ? QLatin1Char('+') : QLatin1Char('-')) + text;
        }
        base += question(number, QStringLiteral("Вопрос %1").arg(number), answers);
    }
    writeQuestions(base);

    startSelfTraining();
    for (int number = 1; number <= 2; ++number) {
        const Row& row = rows[number - 1];
        if (number > 1)
            screen.showQuestion(number);
        // Lets pending layout and scrolling settle before the boxes are measured.
        QCoreApplication::processEvents();
        ASSERT_EQ(session.answers.answerCount, row.lines.size()) << row.name;
        for (int slot = 1; slot <= session.answers.answerCount; ++slot) {
            const MemoBox* memo = c().answers[slot];
            const QString& answer = session.answers.answersBySlot[slot];
            // currentOrder maps the slot to the answer's 1-based place in the file, which indexes
            // the row's line counts.
            const int lines = row.lines[session.answers.currentOrder[slot] - 1];
            SCOPED_TRACE(testing::Message() << row.name << ", slot " << slot << ", " << lines << " lines");
            EXPECT_EQ(memoText(memo), answer);
            EXPECT_EQ(firstLineDisplayLines(memo), lines);
            // The box must stay at the top with its first visible line starting the answer, even
            // for the 20-line answer that overflows it.
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
            const QString top = topDisplayLine(memo);
            EXPECT_FALSE(top.trimmed().isEmpty());
            EXPECT_TRUE(answer.startsWith(top)) << "shows first: " << top.toStdString();
        }
    }
}

TEST_F(QuestionScreenTest, StartRefusalsCountTheBaseTheRunWillUse)
{
    // An empty base refuses both modes, and the testing refusal is the standard text for zero
    // questions.
    writeQuestions({});
    EXPECT_FALSE(session.startRefusal(WorkMode::SelfTraining).isEmpty());
    EXPECT_EQ(session.startRefusal(WorkMode::Testing), questionBaseRefusal(WorkMode::Testing, 0));
    writeQuestions(testBase(12));
    EXPECT_TRUE(session.startRefusal(WorkMode::SelfTraining).isEmpty());
    EXPECT_TRUE(session.startRefusal(WorkMode::Testing).isEmpty());
    // Self-training takes its count from questionCount, so 151 is reported even though the file
    // holds 12.
    session.base.questionCount = 151;
    EXPECT_EQ(session.startRefusal(WorkMode::SelfTraining), questionBaseRefusal(WorkMode::SelfTraining, 151));
    // With the file gone the testing check throws PosterError, so that check reads the base file
    // and not only the stored count.
    QFile::remove(folder.file(source.fileName()));
    EXPECT_THROW(session.startRefusal(WorkMode::Testing), PosterError);
}

class LongSectionNameTest : public QuestionScreenTest {
protected:
    // A 29-character section name, longer than the 25 characters used for the picture folder.
    LongSectionNameTest() : QuestionScreenTest(QStringLiteral("Электробезопасность в цехе 12")) {}
};

TEST_F(LongSectionNameTest, PicturesComeFromTheFolderOfTheFirst25CharactersOrFallBack)
{
    ASSERT_EQ(source.sectionName.size(), 29);
    writeQuestions(question(1, "a", {"+x", "-y"}, "рисунок.png") + question(2, "b", {"+x", "-y"})
                   + QStringList{"?3", "c", "x@рисунок.png", "+x", "-y", ""});
    const QString picture = QStringLiteral("\\рисунок.png");
    // The first 25 characters of the section name form the picture folder, so the blue copy there
    // is shown and the black copy under the full name is not.
    writeSolid(folder, QStringLiteral("Images\\Электробезопасность в цех") + picture, PictureBlue, {50, 50}, "PNG");
    writeSolid(folder, QStringLiteral("Images\\Электробезопасность в цехе 12") + picture, Qt::black, {50, 50}, "PNG");
    startSelfTraining();
    EXPECT_EQ(centrePixel(c().picture), PictureBlue);

    QFile::remove(folder.file(AnsweringPictures::Empty));
    screen.showQuestion(2);   // no picture and no empty picture: the old one stays
    EXPECT_EQ(centrePixel(c().picture), PictureBlue);

    // Restored so that question 3 can fall back to the empty picture.
    writeSolid(folder, AnsweringPictures::Empty, Qt::white, {400, 310}, "JPEG");
    screen.showQuestion(3);   // "x@рисунок.png" names "@рисунок.png", which does not exist
    EXPECT_TRUE(near(centrePixel(c().picture), Qt::white));
}

} // namespace
