// The frame of the testing module and its dialogs: the rules every screen keeps (support/layout_rules.h) and the
// few things a user would notice if they changed. The places themselves are the constructors' business; where the
// main window puts the module's screens is checked in the app suite.

#include "support/layout_rules.h"
#include "testing/test_record.h"
#include "testing/testing_frame.h"
#include "ui/colors.h"
#include "ui/memo_box.h"
#include "ui/panel.h"
#include "ui/speed_button.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

std::string lines(const QStringList& breaches) { return breaches.join(QLatin1Char('\n')).toStdString(); }

// On the bare frame the module's screens all stand at its corner until the main window places them, and the
// backdrop fills it: the frame's own children are left to the app suite, which sees them placed.
QStringList overlapsInsideTheScreens(QWidget& frame)
{
    QStringList breaches;
    for (QWidget* screen : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!screen->objectName().isEmpty())
            breaches << overlappingControls(screen);
    return breaches;
}

class TestingFrameLayout : public ::testing::Test {
protected:
    // The title bar takes its width from the frame when the frame is shown.
    TestingFrameLayout() { frame.show(); }

    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* widget = frame.findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    TestingFrame frame{nullptr};
};

TEST_F(TestingFrameLayout, EveryControlLiesInsideItsParent)
{
    const QStringList breaches = controlsOutsideTheirParents(&frame);
    EXPECT_TRUE(breaches.isEmpty()) << lines(breaches);
}

TEST_F(TestingFrameLayout, NoTwoControlsOfAScreenOverlap)
{
    const QStringList breaches = overlapsInsideTheScreens(frame);
    EXPECT_TRUE(breaches.isEmpty()) << lines(breaches);
}

TEST_F(TestingFrameLayout, EveryFixedCaptionFitsItsControl)
{
    const QStringList breaches = captionsThatDoNotFit(&frame);
    EXPECT_TRUE(breaches.isEmpty()) << lines(breaches);
}

// What a user sees of the frame before the screens are placed: the sizes of the three small windows, a title bar
// across the top with its exit cross at the right end, all inner screens hidden.
TEST_F(TestingFrameLayout, TheDialogsSizesTheTitleBarAndTheExitCross)
{
    EXPECT_EQ(control("PStart")->size(), QSize(400, 97));
    EXPECT_EQ(control("POptions")->size(), QSize(521, 337));
    EXPECT_EQ(control("PName")->size(), QSize(531, 377));
    EXPECT_EQ(control("P_TestTitle")->geometry(), QRect(0, 0, 1280, 25));
    const QRect cross = control("P_TestExit")->geometry();
    EXPECT_EQ(control("P_TestExit")->parentWidget()->objectName(), QStringLiteral("P_TestTitle"));
    EXPECT_EQ(cross.size(), QSize(25, 21));
    EXPECT_GE(cross.right(), 1280 - 25);
    EXPECT_LE(cross.right(), 1279);
    EXPECT_EQ(control("P_TestExit")->cursor().shape(), Qt::PointingHandCursor);
    // The results panels are the main window's to put in (MainWindowTest).
    for (const char* hidden : {"PTestProc_Down", "PStart", "POptions", "PName"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
}

TEST_F(TestingFrameLayout, TheStartPanelNamesItsButton)
{
    const QString button = control<SpeedButton>("SB_TestStart")->text();
    EXPECT_EQ(button, QStringLiteral("Старт"));
    EXPECT_TRUE(control<Panel>("PStart_Caption")->caption().contains(QLatin1Char('"') + button + QLatin1Char('"')));
}

TEST_F(TestingFrameLayout, OptionsDialogOffersBothModesWithSelfTrainingFirstChosen)
{
    const auto* test = control<QRadioButton>("RButton_Test10");
    const auto* selfTraining = control<QRadioButton>("RButton_TestFull");
    EXPECT_EQ(test->text(), QStringLiteral("Тестирование"));
    EXPECT_EQ(selfTraining->text(), QStringLiteral("Обучение"));
    EXPECT_TRUE(selfTraining->isChecked());
    EXPECT_FALSE(test->isChecked());
    for (const QRadioButton* button : {test, selfTraining})
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(test->parentWidget(), selfTraining->parentWidget()) << "one group: choosing one unchooses the other";

    // The text beside the choice explains both modes by the names on their buttons, and the length of a test.
    const auto* info = control<MemoBox>("MemoInfo");
    EXPECT_TRUE(info->isReadOnly());
    const QString text = info->toPlainText();
    for (const QRadioButton* button : {test, selfTraining})
        EXPECT_TRUE(text.contains(QLatin1Char('"') + button->text() + QLatin1Char('"'))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("на %1 вопросов").arg(TestRecord::TestQuestions))) << text.toStdString();
}

TEST_F(TestingFrameLayout, NameBoxesAreYellowOnNavyWithTheirPlaceholderTexts)
{
    const char* const placeholders[] = {"Строка для фамилии тестируемого", "Строка для имени тестируемого",
                                        "Строка для отчества тестируемого", "Строка для номера группы"};
    for (int i = 0; i < 4; ++i) {
        const auto* edit = control<QLineEdit>(QStringLiteral("EName%1").arg(i + 1).toLatin1().constData());
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), QString::fromUtf8(placeholders[i])) << i + 1;
        EXPECT_EQ(edit->palette().color(QPalette::Base), Colors::Navy) << i + 1;
        EXPECT_EQ(edit->palette().color(QPalette::Text), Colors::Yellow) << i + 1;
    }
}

// ---- The rules themselves, on a screen that breaks each --------------------------------------------------------

class LayoutRules : public ::testing::Test {
protected:
    LayoutRules()
    {
        screen.setObjectName(QStringLiteral("Screen"));
        screen.resize(200, 100);
    }

    Panel* panel(const char* name, QRect place, const char* caption = "")
    {
        auto* p = new Panel(&screen, QLatin1String(name));
        p->setGeometry(place);
        p->setCaption(QString::fromUtf8(caption));
        return p;
    }

    QWidget screen;
};

TEST_F(LayoutRules, AControlLeavingItsParentIsNamed)
{
    panel("Inside", {0, 0, 200, 100});
    EXPECT_TRUE(controlsOutsideTheirParents(&screen).isEmpty());
    panel("Outside", {150, 50, 60, 20});
    const QStringList breaches = controlsOutsideTheirParents(&screen);
    ASSERT_EQ(breaches.size(), 1) << lines(breaches);
    EXPECT_TRUE(breaches[0].startsWith(QStringLiteral("Outside (150,50 60×20) leaves Screen"))) << lines(breaches);
}

TEST_F(LayoutRules, OverlappingSiblingsAreNamedUnlessMeant)
{
    panel("Left", {0, 0, 100, 50});
    panel("Right", {100, 0, 100, 50});
    EXPECT_TRUE(overlappingControls(&screen).isEmpty()) << "touching is not overlapping";
    panel("Over", {90, 40, 20, 20});
    EXPECT_EQ(overlappingControls(&screen).size(), 2) << lines(overlappingControls(&screen));
    EXPECT_TRUE(overlappingControls(&screen, {QStringLiteral("Left|Over"), QStringLiteral("Over|Right")}).isEmpty());
}

TEST_F(LayoutRules, ACaptionTooWideOrTooHighIsNamed)
{
    panel("Wide", {0, 0, 60, 30}, "OK");
    EXPECT_TRUE(captionsThatDoNotFit(&screen).isEmpty()) << lines(captionsThatDoNotFit(&screen));
    panel("Narrow", {0, 40, 20, 30}, "Подтвердить выбор");
    panel("Flat", {0, 80, 190, 3}, "OK");
    const QStringList breaches = captionsThatDoNotFit(&screen);
    ASSERT_EQ(breaches.size(), 2) << lines(breaches);
    EXPECT_TRUE(breaches[0].contains(QStringLiteral("Narrow"))) << lines(breaches);
    EXPECT_TRUE(breaches[1].contains(QStringLiteral("Flat"))) << lines(breaches);
}

} // namespace
