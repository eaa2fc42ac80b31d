/*
 * Drives the main window with simulated mouse input from page 1, through the start, options and
 * names panels, into a run, then marks and confirms answers. Every step looks its control up by
 * objectName on the window at the moment of use. Controls that appear only later in the run are
 * therefore still found.
 */
#include "support/testing_driver.h"

#include "support/screen_probes.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Both points are clicks on the same Im_Pic, first on page 1 and then on page 5, so only the
// position decides where the click leads.
constexpr QPoint MenuContents{1000, 300};    // page 1: to the contents page
constexpr QPoint ContentsTesting{800, 700};  // page 5: the testing module

} // namespace

QWidget* TestingDriver::control(const char* name) const
{
    return window_->findChild<QWidget*>(QLatin1String(name));
}

void TestingDriver::press(const char* name) const
{
    QTest::mousePress(control(name), Qt::LeftButton);
    QTest::mouseRelease(control(name), Qt::LeftButton);
}

void TestingDriver::startRun(bool test) const
{
    QTest::mouseClick(control("Im_Pic"), Qt::LeftButton, {}, MenuContents);
    QTest::mouseClick(control("Im_Pic"), Qt::LeftButton, {}, ContentsTesting);
    press("SB_TestStart");
    QTest::mouseClick(control(test ? "RButton_Test10" : "RButton_TestFull"), Qt::LeftButton);
    press("SB_OptionsOK");
    // Edits and texts pair by index, four of each, filled before SB_NameOK is pressed.
    const char* const edits[] = {"EName1", "EName2", "EName3", "EName4"};
    const QString texts[] = {QStringLiteral("Петров"), QStringLiteral("Пётр"), QStringLiteral("Ильич"),
                             QStringLiteral("7А")};
    for (int i = 0; i < 4; ++i)
        window_->findChild<QLineEdit*>(QLatin1String(edits[i]))->setText(texts[i]);
    press("SB_NameOK");
}

void TestingDriver::markAnswers(bool right) const
{
    const AnsweringControls area(window_);
    // For a right answer, every visible slot whose text begins with "Верно" gets one click, and
    // hidden panels of shorter questions are passed over. For a wrong answer the loop ends in slot
    // 1 after two clicks, so that mark ends unset.
    for (int slot = 1; slot <= 5; ++slot) {
        if (!right || (!area.answerPanels[slot]->isHidden()
                       && area.answers[slot]->toPlainText().startsWith(QStringLiteral("Верно"))))
            QTest::mouseClick(area.marks[slot], Qt::LeftButton, {}, {20, 20});
        if (!right && slot == 1)
            QTest::mouseClick(area.marks[slot], Qt::LeftButton, {}, {20, 20});
        if (!right)
            return;
    }
}

void TestingDriver::answer(bool right) const
{
    markAnswers(right);
    press("SB_Confirm");
}
