/*
 * Checks the two results panels, the self-training one and the test one, by their named Panel
 * children's captions and colours and by the names, texts and geometry of their SpeedButton
 * children. A fixture sets the default locale to Russian for the decimal comma and resets it
 * afterwards. Parameterised cases drive the test panel's verdict across the 75 % level and the
 * 600-second limit, including the case where both are exceeded. Further tests check that one panel
 * reused for a second result does not keep the previous time colour, and that panels and buttons
 * have their fixed sizes.
 */
#include "results/results_panels.h"
#include "support/layout_rules.h"
#include "support/sample_record.h"
#include "testing/test_record.h"
#include "ui/colors.h"
#include "ui/speed_button.h"

#include <gtest/gtest.h>

namespace {

// Looks up each named Panel child in the given order and returns their captions, so a whole panel
// compares in one list.
QStringList captions(const QWidget& panel, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << panel.findChild<Panel*>(name)->caption();
    return texts;
}

// The panels format with the default locale, so SetUp makes it Russian for the comma in "6,2 %",
// and TearDown resets it to C so later tests are not affected.
class ResultsPanelTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// The panel is hidden first so the test shows that filling it also makes it visible; the values
// are 1 right, 15 errors, 0 partial, 65 s and 6.25 %.
TEST_F(ResultsPanelTest, SelfTrainingLinesWithoutGroup)
{
    QWidget frame;
    SelfTrainingResultsPanel panel(&frame);
    panel.hide();
    panel.showSelfTrainingResults(samplePerson(), QStringLiteral("Электробезопасность"), {1, 15, 0, 65, 6.25f});
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(captions(panel, {"PName_Education", "PLab_Education", "POk_Education", "PErr_Education",
                               "PPart_Education", "PPersent_Education", "PTime_Education"}),
              (QStringList{"Иванов И.П.", "Электробезопасность", "Число верных ответов : 1", "Число ошибок : 15",
                           "Число частично верных ответов : 0", "Процент успеха : 6,2 %",
                           "Время прохождения теста : 00:01:05"}));
    // The self-training panel has no verdict child at all.
    EXPECT_FALSE(panel.findChild<Panel*>(QStringLiteral("PResult_Success")));
}

// The pass/fail line judges the level itself, not its text, and the time: a test of 75 % or more passes within 600
// seconds, exactly 600 included, as the protocol and the review say. A failing line says why, and a time past the
// limit is red; every caption fits its line.
struct VerdictCase {
    // Used as the generated test name suffix.
    const char* name;
    float level;
    qint32 seconds;
    // Expected full percent caption, which shows the rounded text while the verdict follows the
    // unrounded level.
    const char* percent;
    const char* time;
    // Expected verdict caption, one of the three strings below.
    const char* verdict;
    // Chooses the expected verdict colours: navy with yellow text when passed, red with black text
    // otherwise.
    bool passed;
    // Whether the time caption's font is expected red.
    bool redTime;
};

// Joins the Russian-locale fixture with the case parameter.
class TestPanelVerdict : public ResultsPanelTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(TestPanelVerdict, FollowsTheLevelAndTheTimeLimit)
{
    const VerdictCase& c = GetParam();
    QWidget frame;
    TestResultsPanel panel(&frame);
    // samplePerson("12") gives the group that appears as "группа № 12" after the initials.
    panel.showTestResults(samplePerson(QStringLiteral("12")), QStringLiteral("Электробезопасность"),
                          {7, 2, 1, c.seconds, c.level});
    EXPECT_EQ(captions(panel, {"PName_Test", "POk_Test", "PErr_Test", "PPart_Test", "PPersent_Test", "PTime_Test"}),
              (QStringList{"Иванов И.П. группа № 12", "Число верных ответов : 7", "Число ошибок : 2",
                           "Число частично верных ответов : 1", QString::fromUtf8(c.percent),
                           QStringLiteral("Время прохождения теста : ") + QString::fromUtf8(c.time)}));
    const auto* verdict = panel.findChild<Panel*>(QStringLiteral("PResult_Success"));
    EXPECT_EQ(verdict->caption(), QString::fromUtf8(c.verdict));
    EXPECT_EQ(verdict->color(), c.passed ? Colors::Navy : Colors::Red);
    EXPECT_EQ(verdict->fontColor(), c.passed ? Colors::Yellow : Colors::Black);
    EXPECT_EQ(panel.findChild<Panel*>(QStringLiteral("PTime_Test"))->fontColor(),
              c.redTime ? Colors::Red : Colors::Black);
    // Every caption that does not fit its panel is listed, joined with newlines into the failure
    // message.
    const QStringList breaches = captionsThatDoNotFit(&panel);
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
}

const char* const Passed = "Тест пройден !";
const char* const TooManyErrors = "Тест не пройден (превышен лимит ошибок) !";
const char* const TooSlow = "Тест не пройден (превышен лимит времени) !";

// Each case is named by its name field; 4000 s in the last case is 1 h 6 min 40 s, shown as
// "01:06:40".
INSTANTIATE_TEST_SUITE_P(
    LevelAndSeconds, TestPanelVerdict,
    ::testing::Values(
        VerdictCase{"Full", 100.0f, 65, "Процент успеха : 100,0 %", "00:01:05", Passed, true, false},
        VerdictCase{"Level75In599", 75.0f, 599, "Процент успеха : 75,0 %", "00:09:59", Passed, true, false},
        VerdictCase{"Level75In600", 75.0f, 600, "Процент успеха : 75,0 %", "00:10:00", Passed, true, false},
        VerdictCase{"Level75In601", 75.0f, 601, "Процент успеха : 75,0 %", "00:10:01", TooSlow, false, true},
        VerdictCase{"Level90In611", 90.0f, 611, "Процент успеха : 90,0 %", "00:10:11", TooSlow, false, true},
        VerdictCase{"Level7496In599", 74.96f, 599, "Процент успеха : 75,0 %", "00:09:59", TooManyErrors, false,
                    false},
        VerdictCase{"Level7496In600", 74.96f, 600, "Процент успеха : 75,0 %", "00:10:00", TooManyErrors, false,
                    false},
        // Too many errors is the reason given when both limits are passed; the time still shows red.
        VerdictCase{"Level7496In601", 74.96f, 601, "Процент успеха : 75,0 %", "00:10:01", TooManyErrors, false, true},
        VerdictCase{"Level733In4000", 73.3f, 4000, "Процент успеха : 73,3 %", "01:06:40", TooManyErrors, false,
                    true}),
    [](const auto& row) { return std::string(row.param.name); });

// The panel is filled anew for every test: a slow test's red time does not stay for the next one.
TEST_F(ResultsPanelTest, TheTimeTurnsBackFromRedForTheNextTest)
{
    // One panel is reused: 601 s turns the time red, then 100 s at 100 % must bring black back and
    // a plain pass.
    QWidget frame;
    TestResultsPanel panel(&frame);
    const auto* time = panel.findChild<Panel*>(QStringLiteral("PTime_Test"));
    panel.showTestResults(samplePerson(), QStringLiteral("Раздел"), {10, 0, 0, 601, 100.0f});
    EXPECT_EQ(time->fontColor(), Colors::Red);
    panel.showTestResults(samplePerson(), QStringLiteral("Раздел"), {10, 0, 0, 100, 100.0f});
    EXPECT_EQ(time->fontColor(), Colors::Black);
    EXPECT_EQ(panel.findChild<Panel*>(QStringLiteral("PResult_Success"))->caption(), QString::fromUtf8(Passed));
}

// Both panels have fixed sizes, and each button is found by name with its exact caption, including
// the trailing space of "Продолжить ", and geometry.
TEST_F(ResultsPanelTest, PanelsHaveTheirButtonsInPlace)
{
    QWidget frame;
    TestResultsPanel test(&frame);
    SelfTrainingResultsPanel training(&frame);
    EXPECT_EQ(test.size(), QSize(650, 521));
    EXPECT_EQ(training.size(), QSize(553, 521));
    struct Case { const ResultsPanel* panel; const char* name; const char* caption; QRect geometry; };
    for (const Case& c : {Case{&test, "SB_Test_Next", "Продолжить ", {8, 8, 120, 33}},
                          Case{&test, "SB_Test_Print", "Сохранить результат", {140, 8, 180, 33}},
                          Case{&test, "SB_Test_Show", "Просмотр теста", {331, 8, 175, 33}},
                          Case{&test, "SB_Test_Exit", "Выход", {518, 8, 120, 33}},
                          Case{&training, "SB_Education_Next", "Продолжить ", {64, 8, 175, 33}},
                          Case{&training, "SB_Education_Exit", "Выход", {312, 8, 175, 33}}}) {
        const auto* button = c.panel->findChild<SpeedButton*>(QLatin1String(c.name));
        // ASSERT ends the whole test on the first missing button rather than dereferencing a null
        // pointer.
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(button->geometry(), c.geometry) << c.name;
    }
}

} // namespace
