/*
 * Drives the review screen of the testing module through the main window and checks what it shows
 * for a finished test. The fixture writes a ten-question base and a picture into a content folder,
 * fills the window's own test record with reviewedTest, sets the TestResults state and fills the
 * results panel. Each test then presses the panel's show button, picks questions with the number
 * buttons and reads the widgets back through ReviewControls. Several tests change record() or
 * rewrite the base before calling open(), and the screen then shows the changed data. Every dialog
 * a test causes must be taken with Dialogs::takeShown before the fixture ends.
 */
#include "app/main_window.h"
#include "core/built_in_settings.h"
#include "core/screen_state.h"
#include "results/results_panels.h"
#include "results/review_screen.h"
#include "results/test_review.h"
#include "support/content_fixture.h"
#include "support/sample_record.h"
#include "support/screen_probes.h"
#include "support/widget_probes.h"
#include "testing/question_base_fixture.h"
#include "testing/testing_frame.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/speed_button.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Fill colour of the test picture. near() on the picture box's centre pixel tells it apart from
// the white shown when a question has no picture.
const QColor PictureBlue(0, 0, 255);
// 299 characters, so with its "-" sign the answer line in the base is 300 characters long, more
// than the 254 the review keeps of an answer.
const QString LongAnswer = QString(299, QChar(u'д'));

// Base numbers 1..10; the test asked them in the order of TestOrder.
QStringList testBase()
{
    // Base question 3 is written out as raw lines with a "!" line after its text, which the review
    // must not show. It has five answers, of which c and e are the right ones.
    QStringList lines = question(1, "Какой ток опасен?", {"+Переменный", "-Никакой", "-Постоянный"}, "ток.png")
                        + question(2, "Вопрос без рисунка", {"-Первый", "+Второй"})
                        + QStringList{"?3", "Пять ответов", "!не для показа", "-a", "-b", "+c", "-d", "+e", ""}
                        + question(4, "Длинный ответ", {"-" + LongAnswer, "+коротко"});
    // Questions 5 to 10 each have one right answer "да" and one wrong answer "нет".
    for (int number = 5; number <= 10; ++number)
        lines += question(number, QStringLiteral("Вопрос %1").arg(number), {"+да", "-нет"});
    return lines;
}

// TestOrder[k - 1] is the base number of test question k, so test question 2 is base question 3
// and test question 3 is base question 2.
constexpr quint8 TestOrder[] = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10};
// Judgement of each test question. ColoursAfterTheTest shows 2 as aqua, 0 as red and 1 as
// RightColor.
constexpr quint8 TestResults[] = {2, 0, 1, 1, 1, 0, 1, 1, 0, 1};

// The sample test with the questions it drew, how each went and which answers were marked.
TestRecord reviewedTest()
{
    // Starts from the sample record whose names and section the header shows, then overwrites the
    // per-question fields.
    TestRecord record = samplePassedTest();
    // The per-question fields are indexed 1 to 10, the same numbers choose() and the number
    // buttons use.
    for (int k = 1; k <= 10; ++k) {
        record.questionNumbers[k] = TestOrder[k - 1];
        record.results[k] = TestResults[k - 1];
        // By default every question has two answers shown in row 1 of its table, which is file
        // order, with slot 1 marked.
        record.answerCounts[k] = 2;
        record.orderIndexes[k] = 1;
        // A non-zero entry at position i marks slot i + 1 and holds that slot number. The tests
        // expect a tick beside each marked slot.
        record.markedSlots[k] = {{1, 0, 0, 0, 0}};
    }
    // Test question 1 (base 1) has three answers in row 5, which orders them 3 1 2. Slots 1 and 3
    // are marked.
    record.answerCounts[1] = 3;
    record.orderIndexes[1] = 5;
    record.markedSlots[1] = {{1, 0, 3, 0, 0}};
    // Test question 2 (base 3) has five answers in row 24, which orders them 5 4 3 2 1. Slots 2
    // and 4 are marked.
    record.answerCounts[2] = 5;
    record.orderIndexes[2] = 24;
    record.markedSlots[2] = {{0, 2, 0, 4, 0}};
    // Test question 3 (base 2) uses row 2 of the two-answer table, which puts file answer 2 before
    // file answer 1, and marks slot 2.
    record.orderIndexes[3] = 2;
    record.markedSlots[3] = {{0, 2, 0, 0, 0}};
    return record;
}

// The main window after a finished test: the testing module with the test results panel shown, state TestResults.
class ReviewScreenTest : public ::testing::Test {
protected:
    ReviewScreenTest()
    {
        // The header formats its percent with the default locale, and the Russian one gives the
        // decimal comma in "80,0 %". The destructor sets the C locale back so later tests are not
        // affected.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        folder.writeMinimalContent();
        // Later tests rewrite or delete this same base file, named by QuestionBaseSource{}.
        writeBase(folder, QuestionBaseSource{}, testBase());
        QImage picture(100, 80, QImage::Format_RGB32);
        picture.fill(PictureBlue);
        // Question 1 names ток.png. The blue centre pixel the tests check shows that the review
        // finds it in this folder.
        QDir().mkpath(folder.file("Images\\" + SectionName));
        picture.save(folder.file("Images\\" + SectionName + "\\ток.png"), "PNG");

        // The window has a fixed size of 1280 by 768, which the exact geometries in
        // EveryControlStandsInItsPlace depend on.
        window = std::make_unique<MainWindow>(QSize(1280, 768));
        // record() is the window's own test record, so the review reads this value and any later
        // change made to it.
        record() = reviewedTest();
        // The state and the visible panels are set directly to what the end of a test leaves,
        // instead of running a test.
        window->state().screenState = TestingScreen::TestResults;
        findControl(window.get(), QStringLiteral("PTest_Down"))->show();
        // Fills the results panel for this record. Its SB_Test_Show button is what open() presses.
        results()->showTestResults(record(), SectionName, {7, 2, 1, 431, 80.0f});
        window->show();
        // Setting up must raise no dialog, so that any dialog later taken belongs to the test.
        EXPECT_TRUE(Dialogs::takeShown().isEmpty());
    }

    ~ReviewScreenTest() override
    {
        // Any dialog a test raised and did not take with takeShown fails the test here.
        EXPECT_TRUE(Dialogs::takeShown().isEmpty());
        QLocale::setDefault(QLocale::c());
    }

    TestRecord& record() { return window->testRecord(); }
    TestResultsPanel* results() const
    {
        return findControl<TestResultsPanel>(window.get(), QStringLiteral("PResult_TestDown"));
    }
    ReviewScreen* screen() const { return findControl<ReviewScreen>(window.get(), QStringLiteral("P_TestShow_Down")); }
    ReviewControls c() const { return ReviewControls(window.get()); }

    // A press alone opens the review, with any button. Tests open with the right button and close
    // with the middle one.
    void open(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(results()->findChild<QWidget*>(QStringLiteral("SB_Test_Show")), button);
    }
    // k is the test question number, 1 to 10, matching the numberButtons index.
    void choose(int k) { QTest::mouseClick(c().numberButtons[k], Qt::LeftButton); }
    void close(Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(c().close, button); }

    // Texts of the five answer slots, slot 1 first. An empty slot gives an empty string.
    QStringList answers() const
    {
        QStringList texts;
        for (int slot = 1; slot <= 5; ++slot)
            texts << memoText(c().answers[slot]);
        return texts;
    }
    QList<QColor> answerColours() const
    {
        QList<QColor> colours;
        for (int slot = 1; slot <= 5; ++slot)
            colours << c().answers[slot]->color();
        return colours;
    }
    // isHidden is used rather than isVisible, so the result does not depend on whether the review
    // is on screen.
    QList<bool> ticks() const
    {
        QList<bool> shown;
        for (int slot = 1; slot <= 5; ++slot)
            shown << !c().ticks[slot]->isHidden();
        return shown;
    }
    QList<QColor> buttonColours() const
    {
        QList<QColor> colours;
        for (int k = 1; k <= 10; ++k)
            colours << c().numberButtons[k]->color();
        return colours;
    }
    // Every name given must name a Panel in the window. Captions come back in the order given.
    QStringList captions(std::initializer_list<const char*> names) const
    {
        QStringList texts;
        for (const char* name : names)
            texts << window->findChild<Panel*>(QLatin1String(name))->caption();
        return texts;
    }

    ContentFolder folder;
    std::unique_ptr<MainWindow> window;
};

// Colours of an answer box that holds a wrong answer and of one that holds a right answer.
const QColor Plain = PlainColor;
const QColor Right = RightColor;
// Number button colours for the judgements 2 0 1 1 1 0 1 1 0 1. Several tests check that choosing,
// reopening or a broken base leaves them like this.
const QList<QColor> ColoursAfterTheTest{Colors::Aqua, Colors::Red, Right, Right, Right,
                                        Colors::Red,  Right,       Right, Colors::Red, Right};

TEST_F(ReviewScreenTest, EveryControlStandsInItsPlace)
{
    open();
    // Each listed widget must exist and have the named parent and this exact geometry within it.
    struct Place { const char* name; const char* parent; QRect geometry; };
    const Place places[] = {
        {"P_TestShow_Down", "FPoster_Main", {0, 0, 1280, 748}},
        {"P_ShowTest_Title", "P_TestShow_Down", {0, 0, 1280, 25}},
        {"P_ShowTest_Top", "P_TestShow_Down", {0, 25, 1280, 80}},
        {"P_ShowTest_SurName", "P_ShowTest_Top", {100, 4, 400, 23}},
        {"P_ShowTest_SecName", "P_ShowTest_Top", {100, 28, 400, 23}},
        {"P_ShowTest_PatName", "P_ShowTest_Top", {100, 53, 400, 23}},
        {"P_ShowTest_Persent", "P_ShowTest_Top", {780, 5, 400, 23}},
        {"P_ShowTest_Time", "P_ShowTest_Top", {780, 29, 400, 23}},
        {"P_ShowTest_Result", "P_ShowTest_Top", {780, 53, 400, 23}},
        {"P_ShowTest_QstAnswerDown", "P_TestShow_Down", {142, 107, 997, 590}},
        {"MDayQst", "P_ShowTest_QstAnswerDown", {4, 3, 587, 310}},
        {"ImDayLog", "P_ShowTest_QstAnswerDown", {592, 3, 400, 310}},
        {"P_ShowTest_Left", "P_ShowTest_QstAnswerDown", {4, 314, 50, 274}},
        {"ImVar1", "P_ShowTest_Left", {4, 4, 40, 40}},
        {"ImVar3", "P_ShowTest_Left", {4, 116, 40, 40}},
        {"ImVar5", "P_ShowTest_Left", {4, 228, 40, 40}},
        {"MDayAnswer1", "P_ShowTest_QstAnswerDown", {56, 314, 936, 54}},
        {"MDayAnswer2", "P_ShowTest_QstAnswerDown", {56, 369, 936, 54}},
        {"MDayAnswer5", "P_ShowTest_QstAnswerDown", {56, 534, 936, 54}},
        {"P_TestShow_Bottom", "P_TestShow_Down", {0, 711, 1280, 37}},
        {"SB_TestShow_Exit", "P_TestShow_Bottom", {1055, 4, 175, 30}},
        {"P_TestShow_NumQst", "P_TestShow_Bottom", {197, 3, 430, 33}},
    };
    for (const Place& place : places) {
        const auto* widget = window->findChild<QWidget*>(QLatin1String(place.name));
        ASSERT_TRUE(widget) << place.name;
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(place.parent)) << place.name;
        EXPECT_EQ(widget->geometry(), place.geometry) << place.name;
    }

    // The button left edges step by 40, with a step of 41 between buttons 5 and 6.
    const int lefts[] = {19, 59, 99, 139, 179, 220, 260, 300, 340, 380};
    for (int k = 1; k <= 10; ++k) {
        const Panel* button = c().numberButtons[k];
        EXPECT_EQ(button->objectName(), QStringLiteral("P_Qst_Num%1").arg(k));
        EXPECT_EQ(button->parentWidget(), c().numberStrip);
        EXPECT_EQ(button->geometry(), QRect(lefts[k - 1], 2, 30, 30)) << k;
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << k;
    }

    EXPECT_EQ(c().close->text(), QStringLiteral("Закрыть"));
    EXPECT_EQ(c().questionArea->color(), Colors::Grey);
    EXPECT_EQ(c().tickColumn->color(), Colors::Silver);
    // The surname, percent and result header panels are silver, bold and 16 pixels high.
    for (const Panel* header : {c().surname, c().percent, c().result}) {
        EXPECT_EQ(header->color(), Colors::Silver);
        EXPECT_TRUE(header->font().bold());
        EXPECT_EQ(header->font().pixelSize(), 16);
    }
    // The question box and answer boxes are read-only, frameless and bold.
    for (const MemoBox* memo : {c().question, c().answers[1], c().answers[5]}) {
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
        EXPECT_TRUE(memo->font().bold());
        EXPECT_EQ(memo->font().pixelSize(), 15);
    }
    EXPECT_EQ(c().question->color(), Colors::Silver);
}

// Needs no opening: the tick images are in place as soon as the window is built.
TEST_F(ReviewScreenTest, TicksShowTheBuiltInGreenTick)
{
    for (int slot = 1; slot <= 5; ++slot) {
        // Each tick is a 40 by 40 picture.
        const QImage tick = c().ticks[slot]->picture().toImage();
        ASSERT_EQ(tick.size(), QSize(40, 40)) << slot;
        EXPECT_EQ(tick.pixelColor(16, 31), Colors::Green) << slot;   // the bottom of the tick
        EXPECT_EQ(tick.pixelColor(2, 2).alpha(), 0) << slot;         // the silver panel shows around it
    }
}

TEST_F(ReviewScreenTest, OpeningShowsTheHeaderTheFirstQuestionAndTheColouredButtons)
{
    // The right button opens the review just as the left one does.
    open(Qt::RightButton);
    EXPECT_EQ(window->state().screenState, TestingScreen::Review);
    EXPECT_TRUE(screen()->isVisible());
    // The header shows the section in the title, the three name parts, the percent with a decimal
    // comma, 431 seconds as 00:07:11 (7 × 60 + 11) and the verdict.
    EXPECT_EQ(captions({"P_ShowTest_Title", "P_ShowTest_SurName", "P_ShowTest_SecName", "P_ShowTest_PatName",
                        "P_ShowTest_Persent", "P_ShowTest_Time", "P_ShowTest_Result"}),
              (QStringList{"Просмотр результатов теста Электробезопасность", "Иванов", "Иван", "Петрович",
                           "Процент успеха : 80,0 %", "Время теста : 00:07:11", "Результат : тест пройден"}));
    // Opening selects test question 1.
    EXPECT_EQ(window->testReview()->selectedQuestion(), 1);

    // Question 1 has three answers and was shown in row 5 of the table, 3 1 2; only file answer 1 is right.
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос: 1\nКакой ток опасен?"));
    // Slots are numbered by position. Row 5 puts file answer 3 (Постоянный) in slot 1, answer 1 in
    // slot 2 and answer 2 in slot 3, leaving slots 4 and 5 empty.
    EXPECT_EQ(answers(), (QStringList{"1. Постоянный", "2. Переменный", "3. Никакой", "", ""}));
    // Only slot 2 holds the "+" answer, so only slot 2 takes RightColor.
    EXPECT_EQ(answerColours(), (QList<QColor>{Plain, Right, Plain, Plain, Plain}));
    // Ticks follow markedSlots[1] = 1 0 3 0 0, not which answers are right.
    EXPECT_EQ(ticks(), (QList<bool>{true, false, true, false, false}));
    EXPECT_TRUE(near(centrePixel(c().picture), PictureBlue));

    EXPECT_EQ(buttonColours(), ColoursAfterTheTest);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(c().numberButtons[k]->caption(), QString::number(k));
        EXPECT_TRUE(c().numberButtons[k]->isVisible()) << k;
    }
}

// The cases expect a pass only with at least 75 % and at most 600 s. 75.0 % passes at 599 and 600
// s and fails at 601 s, and 74.9 % fails even at 100 s.
TEST_F(ReviewScreenTest, HeaderVerdictHoldsTheTestToTheLevelAnd600Seconds)
{
    struct Case { float percent; qint32 seconds; const char* percentText; const char* result; };
    for (const Case& v : {Case{75.0f, 599, "Процент успеха : 75,0 %", "Результат : тест пройден"},
                          Case{75.0f, 600, "Процент успеха : 75,0 %", "Результат : тест пройден"},
                          Case{75.0f, 601, "Процент успеха : 75,0 %", "Результат : тест не пройден"},
                          Case{74.9f, 100, "Процент успеха : 74,9 %", "Результат : тест не пройден"}}) {
        // Changed between openings, so each opening builds the header from the record again.
        record().successPercent = v.percent;
        record().elapsedSeconds = v.seconds;
        open();
        EXPECT_EQ(captions({"P_ShowTest_Persent", "P_ShowTest_Result"}),
                  (QStringList{QString::fromUtf8(v.percentText), QString::fromUtf8(v.result)}))
            << v.percent << " % in " << v.seconds << " s";
        // Closed each round so that the next open() starts from the results screen again.
        close();
    }
}

TEST_F(ReviewScreenTest, NumberButtonsChooseTheQuestionAndLeaveTheColours)
{
    open();

    // Test question 2 is base question 3: five answers in row 24 (5 4 3 2 1), a "!" line after its text.
    choose(2);
    EXPECT_EQ(window->testReview()->selectedQuestion(), 2);
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос: 2\nПять ответов"));
    EXPECT_EQ(answers(), (QStringList{"1. e", "2. d", "3. c", "4. b", "5. a"}));
    // c and e are the "+" answers, and row 24 puts them in slots 3 and 1.
    EXPECT_EQ(answerColours(), (QList<QColor>{Right, Plain, Right, Plain, Plain}));
    EXPECT_EQ(ticks(), (QList<bool>{false, true, false, true, false}));

    // Without a picture line the empty picture shows, also right after a question with a picture.
    choose(1);
    EXPECT_TRUE(near(centrePixel(c().picture), PictureBlue));
    choose(3);
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос: 3\nВопрос без рисунка"));
    EXPECT_EQ(answers(), (QStringList{"1. Второй", "2. Первый", "", "", ""}));
    EXPECT_EQ(answerColours(), (QList<QColor>{Right, Plain, Plain, Plain, Plain}));
    EXPECT_EQ(ticks(), (QList<bool>{false, true, false, false, false}));
    EXPECT_TRUE(near(centrePixel(c().picture), Qt::white));

    // A 300-character answer line: 254 characters of text after the number, scrolled back to its beginning.
    choose(4);
    EXPECT_TRUE(memoText(c().question).startsWith(QStringLiteral("Вопрос: 4\n")));
    EXPECT_EQ(answers()[0], "1. " + LongAnswer.left(254));
    // The box is scrolled to its top, so the number is in view.
    EXPECT_EQ(c().answers[1]->verticalScrollBar()->value(), c().answers[1]->verticalScrollBar()->minimum());
    // Test question 4 uses row 1 and the long answer is the "-" one, so slot 1 stays plain.
    EXPECT_EQ(answerColours()[0], Plain);

    // Choosing questions does not recolour the number buttons.
    EXPECT_EQ(buttonColours(), ColoursAfterTheTest);
    EXPECT_EQ(window->state().screenState, TestingScreen::Review);
}

// A line of any length shows its first 255 characters in the review, from its beginning.
TEST_F(ReviewScreenTest, AVeryLongLineShowsItsFirst255Characters)
{
    // Ten million copies of one letter, so no word break shortens it and only its start can be
    // kept.
    const QString longLine(10 * 1000 * 1000, QChar(u'ж'));   // no space to break at
    QStringList base = testBase();
    const qsizetype text = base.indexOf(QStringLiteral("Вопрос 5"));
    // indexOf gives -1 when the line is missing. Index 0 cannot hold it because question 1's lines
    // come first.
    ASSERT_GT(text, 0);
    base[text] = longLine;
    // The line after the text becomes the long line with a "+" sign, so it is the right answer.
    base[text + 1] = QLatin1Char('+') + longLine;
    // The base is rewritten before open(), and the opening reads the new one.
    writeBase(folder, QuestionBaseSource{}, base);

    open();
    choose(5);
    // The question text keeps 255 characters, while an answer keeps 254 after its number.
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос: 5\n") + longLine.left(255));
    EXPECT_EQ(answers()[0], "1. " + longLine.left(254));
    for (MemoBox* box : {c().question, c().answers[1]})
        EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->minimum());
}

// A review answer box holds about three display lines. Each shows its line from the start, its number first: test
// question 1 has five answer lines of two display lines each, test question 2 lines of one, three and two display
// lines and one cut to its 254 characters; all measured, number included, in the review's own boxes.
TEST_F(ReviewScreenTest, EveryAnswerBoxShowsItsLineFromItsNumber)
{
    // Opened first so the answer boxes have their real size, which textOfDisplayLines measures in.
    open();
    struct Row {
        int k;              // test question
        int number;         // its number in the base
        QList<int> lines;   // display lines of each slot's line; 0: an answer longer than a line can hold
    };
    // Test question 1 is base 1 with five two-line answers. Test question 2 is base 3 with four
    // answers, the third being LongAnswer.
    const Row rows[] = {{1, 1, {2, 2, 2, 2, 2}}, {2, 3, {1, 3, 0, 2}}};
    std::map<int, QStringList> answersOf;   // base number: answer lines of the base, in file (and slot) order
    std::map<int, QStringList> linesOf;     // base number: the lines the boxes show
    for (const Row& row : rows) {
        for (int slot = 1; slot <= row.lines.size(); ++slot) {
            const QString number = QStringLiteral("%1. ").arg(slot);
            const int lines = row.lines[slot - 1];
            // Takes text that fills the given number of display lines in this slot's box with its
            // number in front, then cuts the number off so the base holds only the answer.
            const QString answer = lines > 0 ? textOfDisplayLines(c().answers[slot], lines, 3 * slot + row.k,
                                                                  number).mid(number.size())
                                             : LongAnswer;
            ASSERT_FALSE(answer.isEmpty()) << row.k << ", slot " << slot;
            // Slot 1 is the right answer and the rest are wrong. With row 1, slot order is file
            // order.
            answersOf[row.number] << (slot == 1 ? QLatin1Char('+') : QLatin1Char('-')) + answer;
            // What the box must show: the number and at most 254 characters of the answer.
            linesOf[row.number] << number + answer.left(254);
        }
        // The record must match the new base: 5 answers for test question 1 and 4 for test
        // question 2, both in file order.
        record().answerCounts[row.k] = quint8(row.lines.size());
        record().orderIndexes[row.k] = 1;   // file order
    }
    QStringList base;
    // Every base question other than 1 and 3 keeps two answers.
    for (int number = 1; number <= 10; ++number)
        base += question(number, QStringLiteral("Вопрос %1").arg(number),
                         answersOf.count(number) ? answersOf[number] : QStringList{"+да", "-нет"});
    writeBase(folder, QuestionBaseSource{}, base);
    // Closed and reopened so the review reads the rewritten base.
    close();

    open();   // shows test question 1
    for (const Row& row : rows) {
        if (row.k > 1)
            choose(row.k);
        // Lets pending layout finish before display lines are counted.
        QCoreApplication::processEvents();
        for (int slot = 1; slot <= row.lines.size(); ++slot) {
            const MemoBox* memo = c().answers[slot];
            const QString& line = linesOf[row.number][slot - 1];
            SCOPED_TRACE(testing::Message() << "question " << row.k << ", slot " << slot);
            EXPECT_EQ(memoText(memo), line);
            if (row.lines[slot - 1] > 0)
                EXPECT_EQ(firstLineDisplayLines(memo), row.lines[slot - 1]);
            else
                EXPECT_GT(firstLineDisplayLines(memo), 2);
            // A scroll value of 0 and a top display line that starts with the number mean the box
            // shows its line from the start.
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
            const QString top = topDisplayLine(memo);
            EXPECT_TRUE(top.startsWith(QStringLiteral("%1. ").arg(slot))) << "shows first: " << top.toStdString();
            // The top display line must be a prefix of the whole text, so nothing before it was
            // skipped.
            EXPECT_TRUE(line.startsWith(top)) << "shows first: " << top.toStdString();
        }
    }
}

TEST_F(ReviewScreenTest, ClicksOnTheQuestionAreaChangeNothing)
{
    open();
    choose(2);
    const QString question = memoText(c().question);
    const QStringList shownAnswers = answers();
    const QList<QColor> colours = answerColours();
    const QList<bool> shownTicks = ticks();
    const QImage picture = c().picture->picture().toImage();

    // Clicks on the question text, the picture, each answer box and each tick, plus a right press
    // on each answer box.
    QTest::mouseClick(c().question->viewport(), Qt::LeftButton);
    QTest::mouseClick(c().picture, Qt::LeftButton);
    for (int slot = 1; slot <= 5; ++slot) {
        QTest::mouseClick(c().answers[slot]->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        QTest::mouseClick(c().ticks[slot], Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mousePress(c().answers[slot]->viewport(), Qt::RightButton, {}, QPoint(30, 10));
    }

    // Text, colours, ticks, picture, selection and state must all be as they were before the
    // clicks.
    EXPECT_EQ(memoText(c().question), question);
    EXPECT_EQ(answers(), shownAnswers);
    EXPECT_EQ(answerColours(), colours);
    EXPECT_EQ(ticks(), shownTicks);
    EXPECT_EQ(c().picture->picture().toImage(), picture);
    EXPECT_EQ(window->testReview()->selectedQuestion(), 2);
    EXPECT_EQ(window->state().screenState, TestingScreen::Review);
}

TEST_F(ReviewScreenTest, CloseReturnsToTheResultsAndReopeningStartsAtQuestionOne)
{
    // Caption panels of the results screen, which must read the same after the review is closed.
    const auto resultNames = {"PName_Test", "POk_Test", "PPersent_Test", "PTime_Test", "PResult_Success"};
    const QStringList resultLines = captions(resultNames);
    open();
    choose(3);
    // A press with any button closes the review, here the middle one.
    close(Qt::MiddleButton);
    EXPECT_EQ(window->state().screenState, TestingScreen::TestResults);
    EXPECT_TRUE(screen()->isHidden());
    EXPECT_TRUE(results()->isVisible());
    EXPECT_EQ(captions(resultNames), resultLines);

    // Reopening after choosing test question 3 starts again at test question 1.
    open();
    EXPECT_EQ(window->testReview()->selectedQuestion(), 1);
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос: 1\nКакой ток опасен?"));
    EXPECT_EQ(ticks(), (QList<bool>{true, false, true, false, false}));
}

TEST_F(ReviewScreenTest, ABaseChangedAfterTheTestShowsWhatItNowHolds)
{
    // Now two questions; question 1 has lost its third answer.
    writeBase(folder, QuestionBaseSource{},
              question(1, "Какой ток опасен?", {"+Переменный", "-Никакой"}, "ток.png")
                  + question(2, "Вопрос без рисунка", {"-Первый", "+Второй"}));
    open();
    // Row 5 is 3 1 2: slot 1 had file answer 3, which is gone.
    EXPECT_EQ(answers(), (QStringList{"", "2. Переменный", "3. Никакой", "", ""}));
    // Slots keep their positions: slot 1 is empty and slot 2 is still the right answer.
    EXPECT_EQ(answerColours(), (QList<QColor>{Plain, Right, Plain, Plain, Plain}));

    // Test question 2 was base question 3.
    choose(2);
    // A question missing from the base shows a message with its base number, 3, and no answers,
    // ticks or picture, though slots 2 and 4 are marked.
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос: 2\nВопрос 3 отсутствует в базе вопросов"));
    EXPECT_EQ(answers(), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(ticks(), (QList<bool>{false, false, false, false, false}));
    EXPECT_TRUE(near(centrePixel(c().picture), Qt::white));
    EXPECT_EQ(buttonColours(), ColoursAfterTheTest);
}

TEST_F(ReviewScreenTest, ARecordThatDoesNotFitTheTablesShowsNoAnswers)
{
    record().orderIndexes[1] = 7;   // the 3-answer table has 6 rows
    // Six answers, more than the five slots, on test question 3.
    record().answerCounts[3] = 6;
    record().results[5] = 7;
    // A questionTotal of 8 leaves number buttons 9 and 10 hidden.
    record().questionTotal = 8;
    open();
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос: 1\nКакой ток опасен?"));
    // Row 7 is past the six rows of the three-answer table, so test question 1 shows its text
    // without answers.
    EXPECT_EQ(answers(), (QStringList{"", "", "", "", ""}));
    choose(3);
    EXPECT_EQ(memoText(c().question), QStringLiteral("Вопрос: 3\nВопрос без рисунка"));
    EXPECT_EQ(answers(), (QStringList{"", "", "", "", ""}));

    EXPECT_EQ(c().numberButtons[5]->color(), Colors::Grey);   // a judgement outside 0..2 leaves the colour
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(c().numberButtons[k]->isVisible(), k <= 8) << k;
}

TEST_F(ReviewScreenTest, ABaseDeletedBeforeTheReviewIsReportedAndTheReviewStaysOpen)
{
    // One review is opened and closed while the base still exists. The base is then deleted before
    // the second opening.
    open();
    close();
    ASSERT_TRUE(QFile::remove(folder.file(QuestionBaseSource{}.fileName())));
    // Every judgement is set to 1, so recolouring from the record would change the buttons.
    for (int k = 1; k <= 10; ++k)
        record().results[k] = 1;

    open();
    // Exactly one dialog, whose text holds the base's path under Dat/ and the section name.
    QStringList shown = Dialogs::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Dat/") + SectionName)) << shown[0].toStdString();
    EXPECT_EQ(window->state().screenState, TestingScreen::Review);
    EXPECT_TRUE(screen()->isVisible());
    // The review stays open but shows no question.
    EXPECT_EQ(memoText(c().question), QString());
    EXPECT_EQ(answers(), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(ticks(), (QList<bool>{false, false, false, false, false}));
    EXPECT_EQ(buttonColours(), ColoursAfterTheTest);   // not recoloured from the changed judgements

    choose(2);
    // Choosing a question reports the missing base again, one dialog for each choice.
    EXPECT_EQ(Dialogs::takeShown().size(), 1);
    EXPECT_EQ(window->state().screenState, TestingScreen::Review);
    close();
    EXPECT_EQ(window->state().screenState, TestingScreen::TestResults);
}

} // namespace
