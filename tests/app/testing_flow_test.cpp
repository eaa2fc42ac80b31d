// The testing module driven through the real window: hotspot of the contents page, buttons pressed with the mouse,
// answers clicked, on a small content folder. The two timers are stopped and their handlers called instead, so the
// clock counts exactly the ticks a test gives it.

#include "app/main_window.h"
#include "core/built_in_settings.h"
#include "core/random_source.h"
#include "core/scrambling.h"
#include "journal/local_journal.h"
#include "poster/page_pictures.h"
#include "results/whole_file.h"
#include "support/content_fixture.h"
#include "support/rtf_text.h"
#include "support/screen_probes.h"
#include "support/widget_probes.h"
#include "testing/answering_area.h"
#include "testing/question_base.h"
#include "testing/question_base_writer.h"
#include "testing/test_start.h"
#include "testing/testing_flow.h"
#include "testing/testing_frame.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/panel.h"
#include "ui/speed_button.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// Both points are click positions inside Im_Pic and are only meaningful for the page picture at
// the 1280x768 window that startProgram builds. Each test asserts the screen state right after
// clicking, so a moved hotspot shows up as a wrong state, not as a silent miss.
constexpr QPoint MenuContents{1000, 300};    // page 1: to the contents page
constexpr QPoint ContentsTesting{800, 700};  // page 5: the testing module

// These are the module's inner screens. Every exit path below checks that each one is hidden
// again, so a screen left set would appear on the next opening.
const char* const InnerPanels[] = {"PTestProc_Down", "PStart", "POptions", "PName", "PResult_EducationDown",
                                   "PResult_TestDown"};

// The four texts go into EName1 to EName4 in this order. The group is the fourth and is the only
// one the name dialog lets stay empty.
struct Person {
    QString surname, firstName, patronymic, group;
};
// This is the default person of startRun. The results panels build "Иванов И.П. группа № 101" from
// it: surname, the initials of first name and patronymic, then the group.
const Person Ivanov{QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Петрович"),
                    QStringLiteral("101")};

// This selects how mark() clicks a question's answer slots. Unmarked clicks slot 1 twice, so the
// confirm button is enabled while no mark is left.
enum class Answer { Right, PartlyRight, Wrong, Unmarked };

// Every test drives one real MainWindow on a content folder written afresh. TearDown fails the
// test for any box that a check did not take, so each expected box must be read with
// Dialogs::takeShown.
class TestingFlowTest : public ::testing::Test {
protected:
    // The dialogs take their answers from the queues filled by enqueueSaveFileName and
    // enqueueReplace. The content is written before any window exists, because the window reads it
    // while it is being built.
    void SetUp() override
    {
        folder.writeMinimalContent();
        Dialogs::setScripted(true);
        // Under the Russian locale, percentages print with a decimal comma, as in "46,6 %" and
        // "90,0 %" below.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    // The window is destroyed before the locale is restored, so whatever it does on destruction
    // still runs under the test's locale.
    void TearDown() override
    {
        window.reset();
        // previousLocale is a default-constructed member. It is built before SetUp runs, so it
        // holds the default locale from before the switch to Russian.
        QLocale::setDefault(previousLocale);
        EXPECT_TRUE(Dialogs::takeShown().isEmpty()) << "a box shown that no check read";
    }

    // Builds the window and, unless told otherwise, stops both timers, so the clock and the focus
    // keeper act only when a test calls onClockTick or onFocusTimer. A second call destroys the
    // earlier window through the unique_ptr reset.
    void startProgram(bool stopTimers = true, const QuestionBaseSource& questions = {})
    {
        window = std::make_unique<MainWindow>(QSize(1280, 768), questions);
        // Only BothTimersRunFromStartUp keeps the timers running, to check their real intervals.
        if (stopTimers)
            for (const char* name : {"TimerTest_100", "TimerTest_1000"})
                control<QTimer>(name)->stop();
        window->show();
        // An active window is needed, not just an exposed one, for the hasFocus checks below to be
        // able to succeed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The seed is set after start-up, so the question draws of every run started later repeat
        // from one execution to the next. The two draws of one session still differ, as checked
        // further on.
        RandomSource::shared().seed(2024);
    }

    // A name that is not found adds a non-fatal failure that carries the name, and nullptr is
    // returned.
    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* object = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(object) << name;
        return object;
    }
    Panel* panel(const char* name) const { return control<Panel>(name); }
    QString caption(const char* name) const { return panel(name)->caption(); }
    // isHidden reflects only the widget's own flag. A panel can therefore count as set while its
    // parent PTest_Down is hidden, as PTestProc_Down does after "Выход".
    bool isSet(const char* name) const { return !control(name)->isHidden(); }
    // A fresh AnsweringControls is built on each call, so it always looks up the window's current
    // controls.
    AnsweringControls area() const { return AnsweringControls(window.get()); }
    TestingFlow& flow() const { return *window->testingFlow(); }
    TestRecord& record() const { return window->testRecord(); }
    TestingSession& session() const { return window->testingSession(); }
    ScreenState state() const { return window->state().screenState; }

    // A button of the module pressed and released; the module acts on the press.
    void press(const char* name, Qt::MouseButton button = Qt::LeftButton) const
    {
        QWidget* widget = control(name);
        QTest::mousePress(widget, button);
        QTest::mouseRelease(widget, button);
    }
    void clickPicture(QPoint at) const { QTest::mouseClick(control("Im_Pic"), Qt::LeftButton, {}, at); }
    // Only pixel (10, 10) is compared with the page's picture file. This tells pages apart only as
    // long as they differ at that point.
    bool showsPage(int page) const
    {
        return control<ImageBox>("Im_Pic")->picture().toImage().pixel(10, 10)
               == loadPicture(pageBaseName(page)).pixel(10, 10);
    }

    // ASSERT inside a void helper returns from the helper alone. The calling test carries on after
    // such a failure, with the failure already recorded.
    void openModule() const
    {
        clickPicture(MenuContents);
        ASSERT_EQ(state(), ScreenState::page(5));
        clickPicture(ContentsTesting);
        ASSERT_EQ(state(), TestingScreen::Opened);
    }

    // The options screen opens with RButton_TestFull checked. Clicking it selects self-training,
    // and RButton_Test10 selects the ten-question test.
    void chooseMode(bool test) const
    {
        press("SB_TestStart");
        QTest::mouseClick(control(test ? "RButton_Test10" : "RButton_TestFull"), Qt::LeftButton);
        press("SB_OptionsOK");
        ASSERT_EQ(state(), TestingScreen::Names);
    }

    // The texts are set directly, with no key events, and then the dialog's OK button is pressed.
    // Whether the run starts depends on the checks made on that press.
    void enterNames(const Person& person) const
    {
        const char* const edits[] = {"EName1", "EName2", "EName3", "EName4"};
        const QString texts[] = {person.surname, person.firstName, person.patronymic, person.group};
        for (int i = 0; i < 4; ++i)
            control<QLineEdit>(edits[i])->setText(texts[i]);
        press("SB_NameOK");
    }

    void startRun(bool test, const Person& person = Ivanov) const
    {
        openModule();
        chooseMode(test);
        enterNames(person);
        // On failure, the boxes that were shown are printed. Reading them also takes them, so
        // TearDown does not report them a second time.
        ASSERT_EQ(state(), TestingScreen::Answering) << Dialogs::takeShown().join(QLatin1Char('|')).toStdString();
    }

    QString questionText() const
    {
        // The memo's plain text can end with one newline. It is dropped so that the result
        // compares equal to "Вопрос N".
        QString text = area().question->toPlainText();
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text;
    }

    // Shown answer slots whose text begins with "Верно" (correct) or "Неверно".
    std::vector<int> slotsSaying(bool correct) const
    {
        std::vector<int> found;
        for (int slot = 1; slot <= 5; ++slot)
            if (!area().answerPanels[slot]->isHidden()
                && area().answers[slot]->toPlainText().startsWith(correct ? QStringLiteral("Верно")
                                                                       : QStringLiteral("Неверно")))
                found.push_back(slot);
        return found;
    }

    // Clicks the slot's mark control at its point (20, 20), which has to lie inside that control.
    void clickAnswer(int slot) const { QTest::mouseClick(area().marks[slot], Qt::LeftButton, {}, {20, 20}); }

    void mark(Answer answer) const
    {
        switch (answer) {
        case Answer::Right:
            for (int slot : slotsSaying(true))
                clickAnswer(slot);
            break;
        case Answer::PartlyRight:
            // A partly right answer needs exactly two correct slots: both are marked, and then one
            // wrong slot is added.
            ASSERT_EQ(slotsSaying(true).size(), 2u);
            for (int slot : slotsSaying(true))
                clickAnswer(slot);
            // at(0) throws if the question shows no wrong answer, which ends the test with an
            // exception instead of a failed check.
            clickAnswer(slotsSaying(false).at(0));
            break;
        case Answer::Wrong:
            clickAnswer(slotsSaying(false).at(0));
            break;
        case Answer::Unmarked:   // marked and unmarked again: "Подтвердить" is enabled, nothing is marked
            clickAnswer(1);
            clickAnswer(1);
            break;
        }
    }

    // Answers the ten questions of a test, ticking the clock once on each; `answers` gives one per question.
    void answerTest(const std::vector<Answer>& answers) const
    {
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(caption("PAnswerNum"), QStringLiteral("Номер вопроса : %1/10").arg(k));
            // questionNumbers is one-based. The k-th question shown is the base's question with
            // the k-th drawn number, whose text is "Вопрос <number>".
            EXPECT_EQ(questionText(), QStringLiteral("Вопрос %1").arg(record().questionNumbers[k]));
            EXPECT_FALSE(isSet("P_TestExit"));
            EXPECT_FALSE(isSet("SB_Next"));
            EXPECT_TRUE(isSet("SB_Confirm"));
            // Disabled until an answer is clicked: a press does nothing.
            EXPECT_FALSE(area().confirm->isEnabled());
            // The button is still disabled here, so this press must neither advance the run nor
            // record an answer.
            press("SB_Confirm");
            EXPECT_EQ(session().currentQuestion, k);
            EXPECT_EQ(record().answerCounts[k], 0);

            mark(answers[k - 1]);
            EXPECT_TRUE(area().confirm->isEnabled());
            // The tick comes before the confirm, while the question is still on screen, so it is
            // counted.
            flow().onClockTick();
            press("SB_Confirm");
        }
    }

    // After the error box of a question that cannot be read: the run is over at `position` of `total`, its screen
    // empty, and nothing on it acts any more; the exit cross is the way out.
    void expectRunBroken(int position, int total) const
    {
        EXPECT_EQ(state(), TestingScreen::RunBroken);
        EXPECT_EQ(caption("PAnswerNum").toStdString(),
                  QStringLiteral("Номер вопроса : %1/%2").arg(position).arg(total).toStdString());
        EXPECT_TRUE(questionText().isEmpty());
        EXPECT_TRUE(area().picture->picture().isNull());
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_FALSE(isSet(QStringLiteral("PVar%1").arg(slot).toLatin1().constData())) << slot;
        EXPECT_FALSE(area().confirm->isEnabled());
        EXPECT_FALSE(area().next->isEnabled());
        EXPECT_TRUE(isSet("P_TestExit"));
        EXPECT_FALSE(isSet("PResult_EducationDown"));
        EXPECT_FALSE(isSet("PResult_TestDown"));
        EXPECT_FALSE(session().base.questionFileOpen());

        // Clicks, buttons and the clock: no mark, no judgement, no record, no results, no tick.
        const RunScore score = session().score;
        const TestRecord before = record();
        const qint32 seconds = window->state().testSeconds;
        const QString clock = caption("PTestTime");
        // The area's signals are emitted directly, as a click on a visible, enabled control would.
        // This bypasses the hidden and disabled widgets, so each handler in the flow must refuse
        // by itself.
        auto* answering = findControl<AnsweringArea>(window.get(), QStringLiteral("PTestProc_Down"));
        for (int slot = 1; slot <= 5; ++slot) {
            clickAnswer(slot);
            emit answering->answerClicked(slot);   // as from a visible answer: the handler itself refuses
        }
        EXPECT_EQ(session().marks.items, (std::array<quint8, 5>{0, 0, 0, 0, 0}));
        EXPECT_EQ(session().answers.answerCount, 0);
        press("SB_Confirm");
        press("SB_Next");
        emit answering->confirmPressed();
        emit answering->nextPressed();
        // A tick here would count if the flow treated the broken run as answering; testSeconds and
        // the clock caption prove that it does not.
        flow().onClockTick();
        EXPECT_EQ(state(), TestingScreen::RunBroken);
        EXPECT_EQ(session().score.rightCount, score.rightCount);
        EXPECT_EQ(session().score.wrongCount, score.wrongCount);
        EXPECT_EQ(session().score.partCount, score.partCount);
        EXPECT_EQ(session().score.questionScores, score.questionScores);
        EXPECT_EQ(record().answerCounts, before.answerCounts);
        EXPECT_EQ(record().markedSlots, before.markedSlots);
        EXPECT_EQ(record().results, before.results);
        EXPECT_EQ(window->state().testSeconds, seconds);
        EXPECT_EQ(caption("PTestTime").toStdString(), clock.toStdString());
        EXPECT_FALSE(isSet("PResult_EducationDown"));
        EXPECT_FALSE(isSet("PResult_TestDown"));
        // None of the inputs may open a box either, since a box would reopen the error instead of
        // ignoring it.
        EXPECT_TRUE(Dialogs::takeShown().isEmpty());

        press("P_TestExit");
        EXPECT_EQ(state(), ScreenState::page(5));
        EXPECT_TRUE(showsPage(5));
        EXPECT_FALSE(isSet("PTest_Down"));
    }

    // window is declared after folder, so even without TearDown the window would be destroyed
    // before the content folder it reads.
    ContentFolder folder;
    QLocale previousLocale;
    std::unique_ptr<MainWindow> window;
};

// ---- Opening, mode and names -----------------------------------------------------------------------------------

TEST_F(TestingFlowTest, ContentsHotspotOpensTheStartPanelAndStartLeadsToTheModeChoice)
{
    // The module opens on the contents page with only the start panel inside, and the title names
    // both modes.
    startProgram();
    openModule();
    EXPECT_TRUE(showsPage(5));
    for (const char* shown : {"PTest_Down", "P_TestExit", "PStart"})
        EXPECT_TRUE(isSet(shown)) << shown;
    for (const char* hidden : {"PTestProc_Down", "POptions", "PName", "PResult_EducationDown", "PResult_TestDown"})
        EXPECT_FALSE(isSet(hidden)) << hidden;
    EXPECT_EQ(caption("P_TestTitle"), QStringLiteral("Модуль тестирования и самоподготовки"));

    // The module acts on the press itself, of any mouse button.
    QTest::mousePress(control("SB_TestStart"), Qt::RightButton);
    EXPECT_EQ(state(), TestingScreen::Options);
    EXPECT_FALSE(isSet("PStart"));
    EXPECT_TRUE(isSet("POptions"));
    // Full self-training is the preselected mode, which is why pressing OK below gives
    // WorkMode::SelfTraining.
    EXPECT_TRUE(control<QRadioButton>("RButton_TestFull")->isChecked());

    QTest::mousePress(control("SB_OptionsOK"), Qt::MiddleButton);
    EXPECT_EQ(state(), TestingScreen::Names);
    EXPECT_EQ(window->state().workMode, WorkMode::SelfTraining);
    EXPECT_FALSE(isSet("POptions"));
    EXPECT_TRUE(isSet("PName"));
    EXPECT_TRUE(isSet("P_TestExit"));
}

TEST_F(TestingFlowTest, OptionsOkEmptiesTheNameDialogAndTheNamesOfTheRecord)
{
    startProgram();
    // The names of an earlier run are put into the record so the test can see that OK on the
    // options screen clears them.
    record().surname = QStringLiteral("Старый");
    record().group = QStringLiteral("7");
    openModule();
    press("SB_TestStart");
    // The placeholders of the layout are never seen: the dialog opens empty, focus in the surname.
    EXPECT_EQ(control<QLineEdit>("EName1")->text(), QStringLiteral("Строка для фамилии тестируемого"));
    press("SB_OptionsOK");
    for (const char* edit : {"EName1", "EName2", "EName3", "EName4"})
        EXPECT_TRUE(control<QLineEdit>(edit)->text().isEmpty()) << edit;
    // Focus lands in the surname edit, so the person can type at once.
    EXPECT_TRUE(control("EName1")->hasFocus());
    EXPECT_TRUE(record().surname.isEmpty());
    EXPECT_TRUE(record().group.isEmpty());
}

// A missing name moves focus to the first empty edit among surname, first name and patronymic, and
// nothing is stored or shown. The group is always given here, so it plays no part in where the
// focus goes.
TEST_F(TestingFlowTest, MissingNamesMoveTheFocusAndChangeNothingElse)
{
    startProgram();
    openModule();
    chooseMode(false);
    struct Case {
        const char* surname;
        const char* firstName;
        const char* patronymic;
        const char* focus;
    };
    for (const Case& c : {Case{"", "", "", "EName1"}, Case{"Иванов", "", "", "EName2"},
                          Case{"Иванов", "Иван", "", "EName3"}, Case{"Иванов", "", "Петрович", "EName2"},
                          Case{"", "Иван", "Петрович", "EName1"}}) {
        SCOPED_TRACE(c.focus);
        // Focus is parked in the group edit first, so a move to the expected edit can actually be
        // seen.
        control("EName4")->setFocus();
        enterNames({QString::fromUtf8(c.surname), QString::fromUtf8(c.firstName), QString::fromUtf8(c.patronymic),
                    QStringLiteral("101")});
        EXPECT_TRUE(control(c.focus)->hasFocus());
        EXPECT_EQ(state(), TestingScreen::Names);
        EXPECT_TRUE(isSet("PName"));
        EXPECT_FALSE(isSet("PTestProc_Down"));
        EXPECT_TRUE(record().surname.isEmpty());
        EXPECT_TRUE(record().group.isEmpty());
        EXPECT_TRUE(Dialogs::takeShown().isEmpty()) << "no message for a missing name";
    }
}

TEST_F(TestingFlowTest, NamesAreCutToTwentyCharactersAndSpacesCountAsNames)
{
    folder.writeQuestionBase(1);
    startProgram();
    const QString surname = QStringLiteral("Петров-Водкин-Белозерский");
    // This surname has 25 characters. After the cut to 20, the record holds
    // "Петров-Водкин-Белозе".
    ASSERT_EQ(surname.size(), 25);
    // An empty group is accepted, unlike an empty surname, first name or patronymic.
    startRun(false, {surname, QStringLiteral("Аполлинарий"), QStringLiteral("Вениаминович"), QString()});
    EXPECT_EQ(record().surname, QStringLiteral("Петров-Водкин-Белозе"));
    EXPECT_EQ(record().firstName, QStringLiteral("Аполлинарий"));
    EXPECT_TRUE(record().group.isEmpty());

    // In self-training, a base of one question gives results after a single confirm and Next, even
    // with nothing marked.
    press("SB_Confirm");
    press("SB_Next");
    ASSERT_EQ(state(), TestingScreen::SelfTrainingResults);
    // Without a group the line ends with the second initial.
    EXPECT_EQ(caption("PName_Education"), QStringLiteral("Петров-Водкин-Белозе А.В."));

    press("P_TestExit");
    clickPicture(ContentsTesting);
    chooseMode(false);
    // Names made only of spaces are not empty. They start the run and are stored untrimmed.
    enterNames({QStringLiteral("   "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
    EXPECT_EQ(state(), TestingScreen::Answering);
    EXPECT_EQ(record().surname, QStringLiteral("   "));
    EXPECT_EQ(record().firstName, QStringLiteral(" "));
    EXPECT_EQ(record().group, QStringLiteral(" "));
}

// ---- Self-training ---------------------------------------------------------------------------------------------

// Each step names what it checks (SCOPED_TRACE), so that a failure says where the walk went wrong and the later
// steps still run.
TEST_F(TestingFlowTest, SelfTrainingWalksTheWholeBaseAndShowsItsResults)
{
    // Two ticks per question, one before confirm and one before Next, make the 10 seconds of
    // "00:00:10" over five questions.
    folder.writeQuestionBase(5);
    startProgram();
    {
        SCOPED_TRACE("step: the run starts for the person named, with the base open");
        EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время опроса"));
        startRun(false);
        EXPECT_EQ(caption("P_TestTitle"), QStringLiteral("Самоподготовка"));
        EXPECT_TRUE(isSet("PTestProc_Down"));
        EXPECT_FALSE(isSet("PName"));
        EXPECT_TRUE(isSet("P_TestExit"));
        EXPECT_TRUE(session().base.questionFileOpen());
        EXPECT_EQ(record().surname, QStringLiteral("Иванов"));
        EXPECT_EQ(record().group, QStringLiteral("101"));
    }
    {
        SCOPED_TRACE("step: each question in file order is confirmed, judged and left with Next");
        // Question 3 is confirmed with nothing marked: in self-training that is allowed and judged wrong.
        const Answer answers[] = {Answer::Right, Answer::PartlyRight, Answer::Unmarked, Answer::Right, Answer::Wrong};
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(state(), TestingScreen::Answering);
            EXPECT_EQ(caption("PAnswerNum"), QStringLiteral("Номер вопроса : %1/5").arg(k));
            EXPECT_EQ(questionText(), QStringLiteral("Вопрос %1").arg(k));
            EXPECT_TRUE(area().confirm->isEnabled());
            EXPECT_TRUE(isSet("SB_Next"));
            // Next is shown in self-training but stays disabled until the question is confirmed.
            EXPECT_FALSE(area().next->isEnabled());
            press("SB_Next");   // disabled: nothing happens
            EXPECT_EQ(session().currentQuestion, k);

            if (answers[k - 1] != Answer::Unmarked)
                mark(answers[k - 1]);
            flow().onClockTick();
            press("SB_Confirm");
            EXPECT_EQ(state(), TestingScreen::Confirmed);
            EXPECT_TRUE(area().next->isEnabled());
            EXPECT_FALSE(area().confirm->isEnabled());
            // After the confirm, every correct answer is coloured green, whatever was marked.
            for (int slot : slotsSaying(true))
                EXPECT_EQ(area().answerPanels[slot]->color(), Colors::Green) << slot;
            flow().onClockTick();
            press("SB_Next");
        }
    }
    {
        SCOPED_TRACE("step: after the last question the results show, the base closed and the clock stopped");
        EXPECT_EQ(state(), TestingScreen::SelfTrainingResults);
        EXPECT_FALSE(session().base.questionFileOpen());
        EXPECT_TRUE(isSet("PResult_EducationDown"));
        EXPECT_TRUE(isSet("PTestProc_Down")) << "the answering area stays behind the results";
        EXPECT_TRUE(isSet("P_TestExit"));
        EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время теста 00:00:10"));
        // A tick on the results screen does not count, so testSeconds stays at 10.
        flow().onClockTick();   // the clock stands still on the results
        EXPECT_EQ(window->state().testSeconds, 10);
    }
    const QString rightLine = QStringLiteral("Число верных ответов : 2");
    {
        SCOPED_TRACE("step: the results panel counts the answers");
        const char* const lines[] = {"PName_Education", "PLab_Education",     "POk_Education", "PErr_Education",
                                     "PPart_Education", "PPersent_Education", "PTime_Education"};
        const QStringList expected = {QStringLiteral("Иванов И.П. группа № 101"),
                                      SectionName,
                                      rightLine,
                                      QStringLiteral("Число ошибок : 2"),
                                      QStringLiteral("Число частично верных ответов : 1"),
                                      QStringLiteral("Процент успеха : 46,6 %"),
                                      QStringLiteral("Время прохождения теста : 00:00:10")};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(caption(lines[i]), expected[i]) << lines[i];
        // testDate stays empty, which shows that self-training writes nothing into the test
        // record.
        EXPECT_TRUE(record().testDate.isEmpty()) << "self-training leaves the test record alone";
    }
    {
        SCOPED_TRACE("step: under the results the answering area takes no answers");
        // The answering area stays visible behind the results panel. A click and a confirm there
        // must not add to the five judged answers.
        clickAnswer(1);
        press("SB_Confirm");
        EXPECT_EQ(state(), TestingScreen::SelfTrainingResults);
        EXPECT_EQ(session().score.rightCount + session().score.wrongCount + session().score.partCount, 5);
        EXPECT_EQ(caption("POk_Education"), rightLine);
    }
    {
        SCOPED_TRACE("step: \"Продолжить \" runs the base again for the same person");
        // "Продолжить " reopens the base from question 1 and zeroes the score, the seconds and the
        // progress gauge. It does not ask for the names again.
        press("SB_Education_Next");
        EXPECT_EQ(state(), TestingScreen::Answering);
        EXPECT_FALSE(isSet("PResult_EducationDown"));
        EXPECT_FALSE(isSet("PName"));
        EXPECT_EQ(caption("PAnswerNum"), QStringLiteral("Номер вопроса : 1/5"));
        EXPECT_EQ(questionText(), QStringLiteral("Вопрос 1"));
        EXPECT_EQ(session().score.rightCount + session().score.wrongCount + session().score.partCount, 0);
        EXPECT_EQ(window->state().testSeconds, 0);
        EXPECT_EQ(area().gauge->value(), 0);
        EXPECT_TRUE(session().base.questionFileOpen());
        EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время теста 00:00:00")) << "the new run's time from its start";
    }
    {
        SCOPED_TRACE("step: the exit cross returns to the contents page and closes the base");
        // The cross is pressed during a run that has just restarted, and it must still close the
        // base that the restart opened.
        press("P_TestExit");
        EXPECT_EQ(state(), ScreenState::page(5));
        EXPECT_TRUE(showsPage(5));
        EXPECT_FALSE(isSet("PTest_Down"));
        for (const char* inner : InnerPanels)
            EXPECT_FALSE(isSet(inner)) << inner;
        EXPECT_FALSE(session().base.questionFileOpen());
    }
}

TEST_F(TestingFlowTest, ExitFromTheSelfTrainingResultsClosesTheBaseAndReturnsToContents)
{
    folder.writeQuestionBase(1);
    startProgram();
    startRun(false);
    press("SB_Confirm");
    press("SB_Next");
    ASSERT_EQ(state(), TestingScreen::SelfTrainingResults);
    // "Выход" on the self-training results closes the base and hides the whole module, the same as
    // the cross.
    press("SB_Education_Exit");
    EXPECT_EQ(state(), ScreenState::page(5));
    EXPECT_TRUE(showsPage(5));
    EXPECT_FALSE(isSet("PTest_Down"));
    EXPECT_FALSE(isSet("PResult_EducationDown"));
    EXPECT_FALSE(session().base.questionFileOpen());

    // Opening again starts from the start panel alone.
    clickPicture(ContentsTesting);
    EXPECT_EQ(state(), TestingScreen::Opened);
    EXPECT_TRUE(isSet("PStart"));
    EXPECT_FALSE(isSet("PTestProc_Down"));
}

TEST_F(TestingFlowTest, TheExitCrossLeavesFromEveryScreenBeforeAndDuringSelfTraining)
{
    folder.writeQuestionBase(1);
    startProgram();
    // Each step goes one screen further; the cross is pressed on each.
    const std::vector<std::pair<TestingScreen, std::function<void()>>> steps = {
        {TestingScreen::Opened, [] {}},
        {TestingScreen::Options, [&] { press("SB_TestStart"); }},
        {TestingScreen::Names, [&] { chooseMode(false); }},
        {TestingScreen::Answering, [&] { chooseMode(false); enterNames(Ivanov); }},
        {TestingScreen::Confirmed, [&] { chooseMode(false); enterNames(Ivanov); press("SB_Confirm"); }},
        {TestingScreen::SelfTrainingResults,
         [&] { chooseMode(false); enterNames(Ivanov); press("SB_Confirm"); press("SB_Next"); }},
    };
    for (const auto& [screen, goThere] : steps) {
        SCOPED_TRACE(testing::PrintToString(screen));
        // Only the first pass starts on the poster page and needs the way through page 1. Later
        // passes begin on page 5, where one hotspot click opens the module.
        if (state() == ScreenState::page(1))
            openModule();
        else
            clickPicture(ContentsTesting);
        goThere();
        ASSERT_EQ(state(), screen);
        ASSERT_TRUE(isSet("P_TestExit"));
        press("P_TestExit");
        EXPECT_EQ(state(), ScreenState::page(5));
        EXPECT_TRUE(showsPage(5));
        EXPECT_FALSE(isSet("PTest_Down"));
        for (const char* inner : InnerPanels)
            EXPECT_FALSE(isSet(inner)) << inner;
        EXPECT_FALSE(session().base.questionFileOpen());
    }
}

// ---- Tests -----------------------------------------------------------------------------------------------------

// Each step names what it checks (SCOPED_TRACE), so that a failure says where the run went wrong and the later steps
// still run.
TEST_F(TestingFlowTest, ATestOfTenDrawnQuestionsEndsOnItsResultsAndRepeatsForTheSamePerson)
{
    startProgram();
    startRun(true);
    OneBased<quint8, 10> firstDraw;
    {
        // A test runs without the exit cross and without holding the base open between questions.
        // It is stamped with today's date and the current time, within 5 seconds.
        SCOPED_TRACE("step: the test starts with ten different questions drawn, dated now");
        EXPECT_EQ(caption("P_TestTitle"), QStringLiteral("Тестирование"));
        EXPECT_FALSE(isSet("P_TestExit"));
        EXPECT_FALSE(session().base.questionFileOpen());
        EXPECT_EQ(record().testDate, testDateText(QDate::currentDate()));
        const QTime started = QTime::fromString(record().testTime, QStringLiteral("HH:mm:ss"));
        EXPECT_TRUE(started.isValid()) << record().testTime.toStdString();
        EXPECT_LE(std::abs(started.secsTo(QTime::currentTime())), 5);
        EXPECT_EQ(record().testName, SectionName);
        EXPECT_EQ(record().questionTotal, 10);
        firstDraw = record().questionNumbers;
        // The ten drawn numbers must all differ, and each must lie within the 12 questions of the
        // minimal content's base.
        EXPECT_EQ(std::set<quint8>(firstDraw.items.begin(), firstDraw.items.end()).size(), 10u);
        for (quint8 number : firstDraw.items)
            EXPECT_TRUE(number >= 1 && number <= 12) << int(number);
    }
    {
        SCOPED_TRACE("step: nine right answers and one unmarked");
        // An unmarked confirm counts as an error: 9 right and 1 wrong give 90 %.
        std::vector<Answer> nineRight(9, Answer::Right);
        nineRight.push_back(Answer::Unmarked);
        answerTest(nineRight);
    }
    {
        SCOPED_TRACE("step: the results are recorded and the clock stopped");
        EXPECT_EQ(state(), TestingScreen::TestResults);
        EXPECT_TRUE(isSet("PResult_TestDown"));
        EXPECT_FALSE(isSet("P_TestExit"));
        flow().onClockTick();   // standing still on the results
        EXPECT_EQ(record().rightTotal, 9);
        EXPECT_EQ(record().wrongTotal, 1);
        EXPECT_EQ(record().partTotal, 0);
        // answerTest ticks once per question, so ten questions give exactly 10 seconds.
        EXPECT_EQ(record().elapsedSeconds, 10);
        EXPECT_FLOAT_EQ(record().successPercent, 90.0f);
    }
    {
        SCOPED_TRACE("step: the results panel shows the counts and a passed test");
        const char* const lines[] = {"PName_Test", "PLab_Test",     "POk_Test", "PErr_Test",
                                     "PPart_Test", "PPersent_Test", "PTime_Test"};
        const QStringList expected = {QStringLiteral("Иванов И.П. группа № 101"),
                                      SectionName,
                                      QStringLiteral("Число верных ответов : 9"),
                                      QStringLiteral("Число ошибок : 1"),
                                      QStringLiteral("Число частично верных ответов : 0"),
                                      QStringLiteral("Процент успеха : 90,0 %"),
                                      QStringLiteral("Время прохождения теста : 00:00:10")};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(caption(lines[i]), expected[i]) << lines[i];
        // A passed test is shown in yellow on navy, and a failed one in black on red, as in the
        // second run below.
        EXPECT_EQ(caption("PResult_Success"), QStringLiteral("Тест пройден !"));
        EXPECT_EQ(panel("PResult_Success")->color(), Colors::Navy);
        EXPECT_EQ(panel("PResult_Success")->fontColor(), Colors::Yellow);
    }
    {
        SCOPED_TRACE("step: a click on an answer under the results changes nothing of the finished test");
        // With the results up, a click on an answer must not enable confirm or change the ten
        // judged answers.
        clickAnswer(1);
        EXPECT_FALSE(area().confirm->isEnabled());
        EXPECT_EQ(record().rightTotal + record().wrongTotal + record().partTotal, 10);
    }
    {
        SCOPED_TRACE("step: \"Продолжить \" draws anew, dates anew, keeps the person and asks nothing");
        // Date and time are cleared first, so the checks below show that the repeat writes them
        // anew and does not keep the first run's values.
        record().testTime.clear();
        record().testDate.clear();
        press("SB_Test_Next");
        EXPECT_EQ(state(), TestingScreen::Answering);
        EXPECT_FALSE(isSet("PResult_TestDown"));
        EXPECT_FALSE(isSet("POptions"));
        EXPECT_FALSE(isSet("PName"));
        EXPECT_FALSE(isSet("P_TestExit"));
        EXPECT_EQ(record().surname, QStringLiteral("Иванов"));
        EXPECT_EQ(record().testDate, testDateText(QDate::currentDate()));
        EXPECT_EQ(record().testTime.size(), 8);
        // With the seed fixed in startProgram, the second draw of the same session differs from
        // the first.
        EXPECT_NE(record().questionNumbers, firstDraw);
        EXPECT_EQ(record().rightTotal + record().wrongTotal + record().partTotal, 0);
        EXPECT_EQ(window->state().testSeconds, 0);
    }
    {
        SCOPED_TRACE("step: seven right and three wrong, 70 %, fail");
        // 7 right and 3 unmarked give 70 % and fail on the error limit, while 90 % above passed.
        std::vector<Answer> seventy(7, Answer::Right);
        seventy.insert(seventy.end(), 3, Answer::Unmarked);
        answerTest(seventy);
        EXPECT_EQ(state(), TestingScreen::TestResults);
        EXPECT_EQ(caption("POk_Test"), QStringLiteral("Число верных ответов : 7"));
        EXPECT_EQ(caption("PPersent_Test"), QStringLiteral("Процент успеха : 70,0 %"));
        EXPECT_EQ(caption("PResult_Success"), QStringLiteral("Тест не пройден (превышен лимит ошибок) !"));
        EXPECT_EQ(panel("PResult_Success")->color(), Colors::Red);
        EXPECT_EQ(panel("PResult_Success")->fontColor(), Colors::Black);
    }
    {
        SCOPED_TRACE("step: \"Выход\" returns to the contents page; the next opening hides the inner panels");
        press("SB_Test_Exit");
        EXPECT_EQ(state(), ScreenState::page(5));
        EXPECT_TRUE(showsPage(5));
        EXPECT_FALSE(isSet("PTest_Down"));
        EXPECT_FALSE(isSet("PResult_TestDown"));
        // After "Выход" the answering area still has its own flag set. It is hidden only through
        // its parent until the next opening hides it as well.
        EXPECT_TRUE(isSet("PTestProc_Down"));
        clickPicture(ContentsTesting);
        EXPECT_EQ(state(), TestingScreen::Opened);
        EXPECT_TRUE(isSet("P_TestExit"));
        EXPECT_TRUE(isSet("PStart"));
        EXPECT_FALSE(isSet("PTestProc_Down"));
    }
}

TEST_F(TestingFlowTest, SavingTheProtocolWaitsForACompletedClick)
{
    startProgram();
    startRun(true);
    answerTest(std::vector<Answer>(10, Answer::Right));
    ASSERT_EQ(state(), TestingScreen::TestResults);

    Dialogs::enqueueSaveFileName(folder.file(QStringLiteral("Result\\протокол")));
    // Saving acts on the release, not the press. A press alone opens no dialog.
    QTest::mousePress(control("SB_Test_Print"), Qt::LeftButton);
    EXPECT_TRUE(Dialogs::takeShown().isEmpty()) << "nothing on the press alone";
    QTest::mouseRelease(control("SB_Test_Print"), Qt::LeftButton);
    // The only item shown is the save dialog with its proposed name: surname followed by the
    // initials, with no dots or spaces. The name chosen in it gets ".rtf" added.
    EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("ИвановИП")});
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Result\\протокол.rtf"))));
    // Saving leaves the results screen as it was.
    EXPECT_EQ(state(), TestingScreen::TestResults);
    EXPECT_TRUE(isSet("PResult_TestDown"));
}

// A second person of the same surname and initials, and a disk that fills up: the earlier protocol stays whole
// until a protocol has been written in full in its place with the user's consent.
class ProtocolSaveTest : public TestingFlowTest {
protected:
    void SetUp() override
    {
        TestingFlowTest::SetUp();
        QFile earlier(protocolFile());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write(EarlierProtocol) > 0);
    }
    void TearDown() override
    {
        // The injected write fault is cleared before the base TearDown, so no later test meets it.
        clearFileWriteFault();
        TestingFlowTest::TearDown();
    }

    void finishTest()
    {
        startProgram();
        startRun(true);
        answerTest(std::vector<Answer>(10, Answer::Right));
        ASSERT_EQ(state(), TestingScreen::TestResults);
    }
    // "Сохранить результат" with the proposed name chosen in the dialog.
    void save() const
    {
        // This name is the one proposed for Ivanov, so the save lands on the earlier protocol's
        // file and triggers the replace question.
        Dialogs::enqueueSaveFileName(folder.file(QStringLiteral("Result/ИвановИП")));
        press("SB_Test_Print");
    }
    QString protocolFile() const { return folder.file(QStringLiteral("Result/ИвановИП.rtf")); }
    QByteArray protocol() const
    {
        QFile file(protocolFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The protocols in "Result"; the results journal lives there too.
    QStringList resultFiles() const
    {
        QStringList files =
            QDir(folder.file(QStringLiteral("Result"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // The journal files are filtered out by their common prefix, so the list holds only
        // protocols. Any stray temporary file left by a save would therefore show up.
        files.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("journal.sqlite3")); });
        return files;
    }
    void expectResultsStay() const
    {
        EXPECT_EQ(state(), TestingScreen::TestResults);
        EXPECT_TRUE(isSet("PResult_TestDown"));
        // The working folder must still be the start folder after the save dialog, so later
        // relative paths keep working.
        EXPECT_EQ(QDir::currentPath(), window->state().startFolder);
    }

    static inline const QByteArray EarlierProtocol = "{\\rtf1 earlier protocol}";
    static inline const QString Question = QStringLiteral("Файл «ИвановИП.rtf» уже существует.\nЗаменить его?");
};

TEST_F(ProtocolSaveTest, AnExistingProtocolIsReplacedOnlyWhenTheUserAgrees)
{
    finishTest();

    // Refusing the replace leaves the earlier bytes and adds no second file. Both dialogs were
    // still shown, in order.
    Dialogs::enqueueReplace(false);
    save();
    EXPECT_EQ(Dialogs::takeShown(), (QStringList{QStringLiteral("ИвановИП"), Question}));
    EXPECT_EQ(protocol(), EarlierProtocol);
    EXPECT_EQ(resultFiles(), QStringList{QStringLiteral("ИвановИП.rtf")});
    expectResultsStay();

    Dialogs::enqueueReplace(true);
    save();
    EXPECT_EQ(Dialogs::takeShown(), (QStringList{QStringLiteral("ИвановИП"), Question}));
    EXPECT_TRUE(protocol().startsWith("{\\rtf1"));
    // A written protocol has paragraph marks, which the short earlier text lacks. This tells a new
    // full protocol apart from the old one.
    EXPECT_TRUE(protocol().contains("\\par")) << "a whole protocol, not the earlier one";
    EXPECT_NE(protocol(), EarlierProtocol);
    EXPECT_EQ(resultFiles(), QStringList{QStringLiteral("ИвановИП.rtf")});
    expectResultsStay();
}

TEST_F(ProtocolSaveTest, AFullDiskShowsWhyAndKeepsTheEarlierProtocol)
{
    finishTest();

    // The fault strikes at the flush step, once data has been written. The earlier protocol must
    // survive, the error box must name the file with the system's message, and no temporary file
    // may be left.
    injectFileWriteFault(FileWriteStep::Flush, QStringLiteral("No space left on device"));
    Dialogs::enqueueReplace(true);
    save();
    EXPECT_EQ(Dialogs::takeShown(), (QStringList{QStringLiteral("ИвановИП"), Question,
                                                 protocolFile() + QStringLiteral(": No space left on device")}));
    EXPECT_EQ(protocol(), EarlierProtocol);
    EXPECT_EQ(resultFiles(), QStringList{QStringLiteral("ИвановИП.rtf")}) << "no temporary file left";
    expectResultsStay();

    // Space freed: the same click saves.
    Dialogs::enqueueReplace(true);
    // The second save succeeds with no clearing in between, so this relies on the injected fault
    // affecting only the first write after it is set.
    save();
    // Only two boxes are shown, the name dialog and the replace question, with no error.
    EXPECT_EQ(Dialogs::takeShown().size(), 2);
    EXPECT_NE(protocol(), EarlierProtocol);
    EXPECT_TRUE(protocol().contains("\\par"));
    EXPECT_EQ(resultFiles(), QStringList{QStringLiteral("ИвановИП.rtf")});
}

// ---- Timers ----------------------------------------------------------------------------------------------------

TEST_F(TestingFlowTest, TheClockCountsWhileAQuestionIsOnScreenOnly)
{
    startProgram();
    AppState& app = window->state();
    // Each screen state is set directly, without going through the module. This isolates the tick
    // handler's own rule about when it counts.
    for (ScreenState screen : {ScreenState::page(1), ScreenState::page(5), ScreenState(TestingScreen::Opened),
                               ScreenState(TestingScreen::Options), ScreenState(TestingScreen::Names),
                               ScreenState(TestingScreen::Answering), ScreenState(TestingScreen::Confirmed),
                               ScreenState(TestingScreen::SelfTrainingResults), ScreenState(TestingScreen::TestResults),
                               ScreenState(TestingScreen::Review)}) {
        SCOPED_TRACE(testing::PrintToString(screen));
        app.screenState = screen;
        app.testSeconds = 126;
        panel("PTestTime")->setCaption(QStringLiteral("before"));
        flow().onClockTick();
        // Only Answering and Confirmed count: 126 becomes 127, shown as 00:02:07 (2 × 60 + 7).
        // Every other screen leaves both the seconds and the caption untouched.
        const bool counts = screen == TestingScreen::Answering || screen == TestingScreen::Confirmed;
        EXPECT_EQ(app.testSeconds, counts ? 127 : 126);
        EXPECT_EQ(caption("PTestTime"), counts ? QStringLiteral("Время теста 00:02:07") : QStringLiteral("before"));
    }
}

// The clock of a test turns red once the test runs past its ten minutes; self-training has no limit. A new run shows
// its own time from its start, not the last run's until the first tick.
TEST_F(TestingFlowTest, TheClockTurnsRedPastTheTimeLimitOfATestAndStartsAfreshWithEveryRun)
{
    folder.writeQuestionBase(12);
    startProgram();
    const auto clockIsRed = [&] { return panel("PTestTime")->fontColor() == Colors::Red; };
    startRun(false);
    EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время теста 00:00:00"));
    // 700 plus one tick gives 701 seconds, that is 00:11:41 (11 × 60 + 41). It is still not red,
    // because self-training has no limit.
    window->state().testSeconds = 700;
    flow().onClockTick();
    EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время теста 00:11:41"));
    EXPECT_FALSE(clockIsRed()) << "self-training has no time limit";
    // Leaving by the cross and starting a test must reset the clock to zero before the first tick.
    press("P_TestExit");

    clickPicture(ContentsTesting);
    chooseMode(true);
    enterNames(Ivanov);
    ASSERT_EQ(state(), TestingScreen::Answering);
    EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время теста 00:00:00"));
    EXPECT_FALSE(clockIsRed());
    // The limit is strict: 599 plus one tick gives 600, which is not red, and the next tick, 601,
    // turns it red.
    window->state().testSeconds = 599;
    flow().onClockTick();
    EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время теста 00:10:00"));
    EXPECT_FALSE(clockIsRed()) << "600 seconds are within the limit";
    flow().onClockTick();
    EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время теста 00:10:01"));
    EXPECT_TRUE(clockIsRed());

    // After ten more ticks and "Продолжить ", the repeat starts at 00:00:00, and the red is
    // cleared along with the count.
    answerTest(std::vector<Answer>(10, Answer::Right));
    press("SB_Test_Next");
    EXPECT_EQ(caption("PTestTime"), QStringLiteral("Время теста 00:00:00"));
    EXPECT_FALSE(clockIsRed());
}

// Answered well but slowly, as a person may: 90 % after 10 min 11 s fails on its time on the results panel (its time
// in red), in the review, in the protocol and in the journal alike; the same test in exactly 10 minutes passes in all
// four.
TEST_F(TestingFlowTest, ASlowTestFailsOnItsTimeEverywhere)
{
    struct Case {
        qint32 seconds;
        const char* panelLine;
        const char* reviewLine;
        const char* protocolLine;
        ProtocolVerdict verdict;
    };
    const Case cases[] = {
        {600, "Тест пройден !", "Результат : тест пройден", "Тест успешно пройден", ProtocolVerdict::Passed},
        {611, "Тест не пройден (превышен лимит времени) !", "Результат : тест не пройден",
         "Тест не пройден (превышен лимит времени)", ProtocolVerdict::TooSlow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        startProgram();
        startRun(true);
        // The seconds are set to the target minus 10, so that answerTest's ten ticks end exactly
        // on the case's 600 or 611.
        window->state().testSeconds = c.seconds - 10;   // answerTest ticks once on each question
        std::vector<Answer> nineRight(9, Answer::Right);
        nineRight.push_back(Answer::Unmarked);
        answerTest(nineRight);
        ASSERT_EQ(state(), TestingScreen::TestResults);
        EXPECT_EQ(record().elapsedSeconds, c.seconds);
        EXPECT_EQ(caption("PPersent_Test"), QStringLiteral("Процент успеха : 90,0 %"));

        // Both cases score 90 %. Only the time decides the verdict, on the panel and in the colour
        // of the time line.
        EXPECT_EQ(caption("PResult_Success"), QString::fromUtf8(c.panelLine));
        EXPECT_EQ(panel("PTime_Test")->fontColor(),
                  c.verdict == ProtocolVerdict::TooSlow ? Colors::Red : Colors::Black);

        // The review is opened from the results and closed again, so the save below starts from
        // the results screen.
        press("SB_Test_Show");
        EXPECT_EQ(caption("P_ShowTest_Result"), QString::fromUtf8(c.reviewLine));
        press("SB_TestShow_Exit");

        const QString name = QStringLiteral("Result/протокол%1").arg(c.seconds);
        Dialogs::enqueueSaveFileName(folder.file(name));
        press("SB_Test_Print");
        EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("ИвановИП")});
        QFile protocol(folder.file(name + QStringLiteral(".rtf")));
        ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
        QStringList lines;
        // The protocol is read back into paragraphs, and the verdict must be one whole paragraph
        // of it.
        for (const RtfParagraph& paragraph : readBack(protocol.readAll()).paragraphs)
            lines << paragraph.text;
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.protocolLine))) << lines.join(QLatin1Char('\n')).toStdString();

        // The window is destroyed before the journal is read through a new LocalJournal. The
        // second case's window adds a second entry, so back() is this case's run.
        window.reset();
        const QList<JournalEntry> entries = LocalJournal(folder.path()).store().entries();
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ(entries.back().record.elapsedSeconds, c.seconds);
        EXPECT_EQ(entries.back().verdict, c.verdict);
    }
}

// The focus keeper pulls focus into the hidden focus box only while a run's answering area is up.
// Outside the module, and in the name dialog, it leaves focus where it is.
TEST_F(TestingFlowTest, TheFocusKeeperHoldsTheFocusBoxWhileTheAnsweringAreaIsUp)
{
    startProgram();
    QLineEdit* focusBox = area().focusBox;
    flow().onFocusTimer();
    EXPECT_FALSE(focusBox->hasFocus()) << "the module is not open";

    openModule();
    chooseMode(false);
    flow().onFocusTimer();
    EXPECT_TRUE(control("EName1")->hasFocus()) << "the name dialog keeps its focus";

    enterNames(Ivanov);
    // Focus is taken away first, so that one call of onFocusTimer can be seen bringing it back.
    focusBox->clearFocus();
    ASSERT_FALSE(focusBox->hasFocus());
    flow().onFocusTimer();
    EXPECT_TRUE(focusBox->hasFocus());
}

TEST_F(TestingFlowTest, BothTimersRunFromStartUp)
{
    folder.writeQuestionBase(1);
    // With the timers left running, their intervals are checked. Real waits then show the focus
    // keeper acting within 2 seconds and the clock counting within 3.
    startProgram(false);
    for (const auto& [name, interval] : {std::pair{"TimerTest_100", 100}, std::pair{"TimerTest_1000", 1000}}) {
        EXPECT_TRUE(control<QTimer>(name)->isActive()) << name;
        EXPECT_EQ(control<QTimer>(name)->interval(), interval) << name;
    }
    startRun(false);
    area().focusBox->clearFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return area().focusBox->hasFocus(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->state().testSeconds > 0; }, 3000));
}

// ---- Bad input -------------------------------------------------------------------------------------------------

TEST_F(TestingFlowTest, ABaseTooSmallForATestIsRefusedInTheNameDialog)
{
    // Nine questions are too few for a ten-question test. The refusal comes on the name dialog's
    // OK, before any name is stored and before the title changes.
    folder.writeQuestionBase(9);
    startProgram();
    openModule();
    chooseMode(true);
    enterNames(Ivanov);
    EXPECT_EQ(Dialogs::takeShown(), QStringList{questionBaseRefusal(WorkMode::Testing, 9)});
    EXPECT_EQ(state(), TestingScreen::Names);
    EXPECT_TRUE(isSet("PName"));
    EXPECT_FALSE(isSet("PTestProc_Down"));
    EXPECT_TRUE(record().surname.isEmpty()) << "nothing stored before the refusal";
    EXPECT_EQ(caption("P_TestTitle"), QStringLiteral("Модуль тестирования и самоподготовки"));

    // Self-training still runs on it, and the cross still leads back.
    press("P_TestExit");
    EXPECT_EQ(state(), ScreenState::page(5));
    clickPicture(ContentsTesting);
    chooseMode(false);
    enterNames(Ivanov);
    EXPECT_EQ(state(), TestingScreen::Answering);
    // The same nine-question base still runs in self-training, counted as "1/9".
    EXPECT_EQ(caption("PAnswerNum"), QStringLiteral("Номер вопроса : 1/9"));
}

TEST_F(TestingFlowTest, ABaseThatShrankBelowATestRefusesTheRepeatOnTheResultsPanel)
{
    startProgram();
    startRun(true);
    answerTest(std::vector<Answer>(10, Answer::Right));
    const QString testTime = record().testTime;
    // The base is rewritten with nine questions after the test, so only the repeat's check can
    // catch it.
    folder.writeQuestionBase(9);

    press("SB_Test_Next");
    EXPECT_EQ(Dialogs::takeShown(), QStringList{questionBaseRefusal(WorkMode::Testing, 9)});
    EXPECT_EQ(state(), TestingScreen::TestResults);
    EXPECT_TRUE(isSet("PResult_TestDown"));
    EXPECT_EQ(record().rightTotal, 10);
    // The refused repeat keeps the finished test's record, including its start time, and stays on
    // the results screen.
    EXPECT_EQ(record().testTime, testTime);

    press("SB_Test_Exit");
    EXPECT_EQ(state(), ScreenState::page(5));
    EXPECT_FALSE(isSet("PTest_Down"));
}

TEST_F(TestingFlowTest, ABaseThatDisappearsBetweenRunsIsReportedWherever)
{
    folder.writeQuestionBase(1);
    startProgram();
    startRun(false);
    press("SB_Confirm");
    press("SB_Next");
    ASSERT_EQ(state(), TestingScreen::SelfTrainingResults);
    // The base is removed while the self-training results are up. Continuing, and starting either
    // mode, must each show exactly one box naming the missing file.
    ASSERT_TRUE(QFile::remove(folder.file(QuestionBaseSource().fileName())));
    const QString missing = QuestionFile().displayName();

    // Each expected report is taken here, so TearDown finds no box left over.
    auto expectReported = [&] {
        const QStringList shown = Dialogs::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(missing)) << shown[0].toStdString();
    };

    press("SB_Education_Next");
    expectReported();
    EXPECT_EQ(state(), TestingScreen::SelfTrainingResults);
    EXPECT_TRUE(isSet("PResult_EducationDown"));
    press("SB_Education_Exit");
    EXPECT_EQ(state(), ScreenState::page(5));

    for (bool test : {true, false}) {
        SCOPED_TRACE(test);
        clickPicture(ContentsTesting);
        chooseMode(test);
        enterNames(Ivanov);
        expectReported();
        EXPECT_EQ(state(), TestingScreen::Names);
        EXPECT_TRUE(isSet("PName"));
        EXPECT_FALSE(isSet("PTestProc_Down"));
        press("P_TestExit");
        EXPECT_EQ(state(), ScreenState::page(5));
        EXPECT_FALSE(isSet("PTest_Down"));
    }
}

TEST_F(TestingFlowTest, AMissingBaseAtStartUpIsReportedAndThePosterStillShows)
{
    ASSERT_TRUE(QFile::remove(folder.file(QuestionBaseSource().fileName())));
    // The window is built without being shown, and the box about the missing base is already
    // recorded when construction ends.
    window = std::make_unique<MainWindow>(QSize(1280, 768));
    const QStringList shown = Dialogs::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QuestionFile().displayName())) << shown[0].toStdString();
    EXPECT_EQ(state(), ScreenState::page(1));
    EXPECT_TRUE(showsPage(1));
    EXPECT_TRUE(caption("P_CopyRight").startsWith(QStringLiteral("© ")));

    // Neither mode starts: the missing file is named, the name dialog stays.
    for (bool test : {false, true}) {
        SCOPED_TRACE(test);
        if (state() == ScreenState::page(1))
            openModule();
        else
            clickPicture(ContentsTesting);
        chooseMode(test);
        enterNames(Ivanov);
        const QStringList refused = Dialogs::takeShown();
        ASSERT_EQ(refused.size(), 1);
        EXPECT_TRUE(refused[0].contains(QuestionFile().displayName())) << refused[0].toStdString();
        EXPECT_EQ(state(), TestingScreen::Names);
        press("P_TestExit");
    }
}

// A base in the other form than the build reads is refused naming the likely cause: in a box at start-up and at the
// start of either mode, and no question of it is shown.
TEST_F(TestingFlowTest, ABaseInTheWrongFormIsRefusedNamingTheCause)
{
    // Only a build that expects scrambled bases can refuse a plain one, so other builds skip this
    // test.
    if (!QuestionsScrambled)
        GTEST_SKIP() << "a build with plain bases reads every plain base; the reader's tests cover both forms";
    const QString text = QStringLiteral("?1\nВопрос\n+Да\n-Нет\n");
    QByteArray scrambledUtf8;
    // split drops the newlines. Each line is scrambled on its own and ends with CR LF. The last,
    // empty piece after the final newline adds one more bare CR LF.
    for (QByteArray line : text.toUtf8().split('\n')) {
        xorBytes(line, QuestionKey);
        scrambledUtf8 += line + "\r\n";
    }
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* cause;
    };
    // Each case names the cause the box must state: a plain base, or one scrambled from UTF-8
    // text.
    const Case cases[] = {
        {"a plain base", encodeQuestionBase(text, false, 0), "не зашифрована ключом этой программы"},
        {"scrambled from UTF-8", scrambledUtf8, "зашифрована из текста в кодировке UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(QuestionBaseSource().fileName(), c.bytes);
        startProgram();
        const auto expectRefused = [&] {
            const QStringList shown = Dialogs::takeShown();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.cause))) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QuestionFile().displayName())) << shown[0].toStdString();
        };
        // The box comes at start-up, and then again at the start of each mode. The question text
        // stays empty throughout.
        expectRefused();
        for (bool test : {false, true}) {
            SCOPED_TRACE(test);
            if (state() == ScreenState::page(1))
                openModule();
            else
                clickPicture(ContentsTesting);
            chooseMode(test);
            enterNames(Ivanov);
            expectRefused();
            EXPECT_EQ(state(), TestingScreen::Names);
            EXPECT_FALSE(isSet("PTestProc_Down"));
            EXPECT_TRUE(questionText().isEmpty());
            press("P_TestExit");
        }
        // The window is destroyed before the next case rewrites the base and builds a new window
        // on it.
        window.reset();
    }
}

// A plain base saved by a Windows editor in UTF-8 begins with a byte order mark: its first question is counted,
// drawn and shown like every other.
TEST_F(TestingFlowTest, APlainBaseAfterAByteOrderMarkIsAskedWhole)
{
    // A plain, unscrambled source with key 0 is built here and also passed to the window, so this
    // test runs the same way in either kind of build.
    const QuestionBaseSource plain{SectionName, false, 0};
    QByteArray base = "\xEF\xBB\xBF" + questionBaseText(10).toUtf8();
    // Newlines become CR LF, as a Windows editor would save them, with the byte order mark placed
    // first.
    folder.write(plain.fileName(), base.replace("\n", "\r\n"));
    startProgram(true, plain);
    // All ten questions are counted, including the first one, which sits right after the mark.
    EXPECT_EQ(session().base.questionCount, 10);
    {
        SCOPED_TRACE("step: a test asks all ten questions");
        startRun(true);
        answerTest(std::vector<Answer>(10, Answer::Right));
        EXPECT_EQ(state(), TestingScreen::TestResults);
        const OneBased<quint8, 10> drawn = record().questionNumbers;
        // A base of exactly ten questions drawn ten times without repeats must yield every number
        // from 1 to 10.
        EXPECT_EQ(std::set<quint8>(drawn.items.begin(), drawn.items.end()),
                  (std::set<quint8>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(record().rightTotal, 10);
        press("SB_Test_Exit");
    }
    {
        SCOPED_TRACE("step: self-training shows every question up to the last");
        clickPicture(ContentsTesting);
        chooseMode(false);
        enterNames(Ivanov);
        ASSERT_EQ(state(), TestingScreen::Answering) << Dialogs::takeShown().join(QLatin1Char('|')).toStdString();
        // In self-training, questions come in file order, so the k-th screen must show "Вопрос k".
        // This includes question 1, which follows the mark.
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(caption("PAnswerNum"), QStringLiteral("Номер вопроса : %1/10").arg(k));
            EXPECT_EQ(questionText(), QStringLiteral("Вопрос %1").arg(k));
            mark(Answer::Right);
            press("SB_Confirm");
            press("SB_Next");
        }
        EXPECT_EQ(state(), TestingScreen::SelfTrainingResults);
        EXPECT_EQ(caption("POk_Education"), QStringLiteral("Число верных ответов : 10"));
    }
}

// No line of the base holds the screen: the question text and each answer show at most their first 4,000
// characters and "…", from their beginning; the run reads and judges the whole lines as before.
TEST_F(TestingFlowTest, LongLinesAreShownCutWithAnEllipsis)
{
    // The question has no spaces, so the display cannot rely on word wrapping to keep the screen
    // usable.
    const QString longQuestion(100 * 1000, QLatin1Char('x'));        // no space to break at
    const QString longAnswer(10 * 1000 * 1000, QLatin1Char('y'));
    // The base is encoded the way this build reads bases, so the only oddity is the line lengths.
    folder.write(QuestionBaseSource().fileName(),
                 encodeQuestionBase(QStringLiteral("?1\n") + longQuestion + QStringLiteral("\n+") + longAnswer
                                        + QStringLiteral("\n-") + longQuestion + QStringLiteral("\n"),
                                    QuestionsScrambled, QuestionKey));
    startProgram();
    startRun(false);
    const QChar ellipsis(0x2026);
    EXPECT_EQ(questionText(), longQuestion.left(4000) + ellipsis);
    QStringList answers;
    // Each memo must open scrolled to the top, so the cut text is seen from its beginning.
    for (MemoBox* box : {area().question, area().answers[1], area().answers[2]}) {
        EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->minimum()) << box->objectName().toStdString();
        if (box != area().question)
            answers << memoText(box);
    }
    // The shown order of the two answers is not fixed, so they are compared sorted.
    answers.sort();
    EXPECT_EQ(answers, (QStringList{longQuestion.left(4000) + ellipsis, longAnswer.left(4000) + ellipsis}));
    // The run keeps the full ten-million-character answer; only the display is cut.
    EXPECT_EQ(session().answers.answersByFile[1].size(), longAnswer.size());

    // The right answer is the "+" line, the long run of 'y'. The test finds which slot shows it
    // and clicks that one.
    clickAnswer(memoText(area().answers[1]).startsWith(QLatin1Char('y')) ? 1 : 2);
    press("SB_Confirm");
    EXPECT_EQ(state(), TestingScreen::Confirmed);
    EXPECT_EQ(session().score.rightCount, 1);
}

// A question that cannot be read ends its run after the error box (RunBroken): the previous question's answers are
// gone and cannot be marked or confirmed under the new position. After leaving, the module runs as before.
TEST_F(TestingFlowTest, AQuestionThatCannotBeReadEndsTheRun)
{
    const QString missingSecondAnswer = QStringLiteral("нет второго ответа");
    struct Case {
        const char* name;
        bool test;
        // When brokenInBase is 0, the start-up base is sound; otherwise it names the one question
        // written without its second answer.
        int brokenInBase;               // the base of start-up has this question without its second answer
        bool breaksWhileAnswering;      // else the first question of the run cannot be read
        std::function<void()> damage;   // while the first question is on screen
        QString reason;                 // in the error box
    };
    const Case cases[] = {
        {"test, the next drawn question has no second answer", true, 0, true,
         [&] { folder.writeQuestionBase(12, record().questionNumbers[2]); }, missingSecondAnswer},
        {"test, the base is deleted during the test", true, 0, true,
         [&] { ASSERT_TRUE(QFile::remove(folder.file(QuestionBaseSource().fileName()))); },
         QuestionFile().displayName()},
        {"self-training, question 2 has no second answer", false, 2, true, [] {}, missingSecondAnswer},
        {"self-training, question 1 has no second answer", false, 1, false, [] {}, missingSecondAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeQuestionBase(12, c.brokenInBase);
        startProgram();
        openModule();
        chooseMode(c.test);
        enterNames(Ivanov);
        if (c.breaksWhileAnswering) {
            ASSERT_EQ(state(), TestingScreen::Answering);
            ASSERT_TRUE(Dialogs::takeShown().isEmpty());
            c.damage();
            mark(Answer::Right);
            flow().onClockTick();
            press("SB_Confirm");
            // Self-training needs Next to move on, and that is when question 2 is read. A test
            // moves on at the confirm itself.
            if (!c.test) {
                ASSERT_EQ(state(), TestingScreen::Confirmed);
                flow().onClockTick();
                press("SB_Next");
            }
            // The first question was answered right before the break, so the broken run keeps that
            // judgement.
            EXPECT_EQ(session().score.rightCount, 1);
        }
        const QStringList shown = Dialogs::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(c.reason)) << shown[0].toStdString();
        // A break while answering happens at position 2. The last case breaks on question 1,
        // straight after the name dialog.
        const int position = c.breaksWhileAnswering ? 2 : 1;
        expectRunBroken(position, c.test ? 10 : 12);
        if (c.test) {
            // In a test, the unreadable second question has no answer recorded.
            EXPECT_EQ(record().answerCounts[2], 0);
        }

        // Back again on a sound base, the module works as before: answers shown and taken.
        folder.writeQuestionBase(12);
        clickPicture(ContentsTesting);
        chooseMode(c.test);
        enterNames(Ivanov);
        ASSERT_EQ(state(), TestingScreen::Answering);
        EXPECT_EQ(caption("PAnswerNum"), QStringLiteral("Номер вопроса : 1/%1").arg(c.test ? 10 : 12));
        EXPECT_FALSE(questionText().isEmpty());
        EXPECT_TRUE(isSet("PVar1"));
        EXPECT_TRUE(isSet("PVar2"));
        EXPECT_EQ(isSet("P_TestExit"), !c.test);
        clickAnswer(1);
        EXPECT_EQ(session().marks[1], 1);
        EXPECT_TRUE(area().confirm->isEnabled());
    }
}

TEST_F(TestingFlowTest, ARepeatedTestWhoseQuestionsCannotBeReadShowsTheExitCross)
{
    startProgram();
    startRun(true);
    answerTest(std::vector<Answer>(10, Answer::Right));
    // Twelve questions, each with a single answer: counted and drawn, but never shown.
    QString broken;
    // Twelve questions with one answer each pass the count and the draw. Whichever question is
    // drawn first cannot be read, so the run breaks at "1/10".
    for (int k = 1; k <= 12; ++k)
        broken += QStringLiteral("?%1\nВопрос %1\n+Верно\n\n").arg(k);
    const QuestionBaseSource source;
    folder.write(source.fileName(), encodeQuestionBase(broken, source.scrambled, source.key));

    press("SB_Test_Next");
    const QStringList shown = Dialogs::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("нет второго ответа"))) << shown[0].toStdString();
    expectRunBroken(1, 10);
}

} // namespace
