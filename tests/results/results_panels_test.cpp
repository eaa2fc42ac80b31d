#include "results/results_panels.h"
#include "support/sample_record.h"
#include "testing/test_record.h"
#include "ui/colors.h"
#include "ui/speed_button.h"

#include <gtest/gtest.h>

namespace {

QStringList captions(const QWidget& panel, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << panel.findChild<Panel*>(name)->caption();
    return texts;
}

class ResultsPanelTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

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
    EXPECT_FALSE(panel.findChild<Panel*>(QStringLiteral("PResult_Success")));
}

TEST_F(ResultsPanelTest, TestPassFailLineJudgesTheLevelNotItsText)
{
    struct Case { float level; const char* percent; const char* verdict; QColor background; QColor font; };
    for (const Case& c : {Case{100.0f, "Процент успеха : 100,0 %", "Тест пройден !", Colors::Navy, Colors::Yellow},
                          Case{75.0f, "Процент успеха : 75,0 %", "Тест пройден !", Colors::Navy, Colors::Yellow},
                          Case{74.96f, "Процент успеха : 75,0 %", "Тест не пройден (превышен лимит ошибок) !",
                               Colors::Red, Colors::Black},
                          Case{73.3f, "Процент успеха : 73,3 %", "Тест не пройден (превышен лимит ошибок) !",
                               Colors::Red, Colors::Black}}) {
        QWidget frame;
        TestResultsPanel panel(&frame);
        panel.showTestResults(samplePerson(QStringLiteral("12")), QStringLiteral("Электробезопасность"), {7, 2, 1, 4000, c.level});
        EXPECT_EQ(captions(panel, {"PName_Test", "POk_Test", "PErr_Test", "PPart_Test", "PPersent_Test", "PTime_Test"}),
                  (QStringList{"Иванов И.П. группа № 12", "Число верных ответов : 7", "Число ошибок : 2",
                               "Число частично верных ответов : 1", QString::fromUtf8(c.percent),
                               "Время прохождения теста : 01:06:40"}));
        const auto* verdict = panel.findChild<Panel*>(QStringLiteral("PResult_Success"));
        EXPECT_EQ(verdict->caption(), QString::fromUtf8(c.verdict)) << c.level;
        EXPECT_EQ(verdict->color(), c.background) << c.level;
        EXPECT_EQ(verdict->fontColor(), c.font) << c.level;
    }
}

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
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(button->geometry(), c.geometry) << c.name;
    }
}

} // namespace
