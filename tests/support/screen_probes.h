/*
 * Finds named controls below a root object with findChild and hands back typed pointers. Each
 * missing name counts as a non-fatal test failure. findNumbered builds one-based arrays from a
 * prefix followed by 1…N. The two structs look up all their controls once, when constructed, so a
 * test reads fields instead of repeating names. The pointers are not owned and are valid only
 * while the root's widgets exist.
 */
#pragma once
// The controls of the answering area and of the review screen, found by their objectNames: the names tests and
// content authors know the screens by. A view keeps its widgets to itself; tests reach them through these probes.

#include "core/one_based.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/panel.h"
#include "ui/speed_button.h"

#include <QLineEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

// The control of that name under `root`; a missing one fails the test that asked.
template <class T = QWidget>
T* findControl(const QObject* root, const QString& name)
{
    // findChild searches every level below root, so nesting depth does not matter. A control of
    // the right name but another type also yields null and fails the same way.
    T* found = root->findChild<T*>(name);
    // A non-fatal check: the test goes on and the returned pointer may be null, so a later use of
    // it can crash. Building a struct reports every missing name, not only the first.
    EXPECT_TRUE(found) << "no control " << name.toStdString();
    return found;
}

// With prefix "PVar" and N = 5, this looks up PVar1 to PVar5 and stores each at the index of its
// own number, matching the screens' slot numbers.
template <class T, std::size_t N>
OneBased<T*, N> findNumbered(const QObject* root, const QString& prefix)
{
    OneBased<T*, N> controls;
    for (std::size_t k = 1; k <= N; ++k)
        controls[k] = findControl<T>(root, prefix + QString::number(k));
    return controls;
}

// PTestProc_Down, under the answering area itself or any widget that holds it.
struct AnsweringControls {
    // Members are initialised in their declaration order, which the fields below follow, so this
    // list runs in the order shown.
    explicit AnsweringControls(const QObject* root)
        : position(findControl<Panel>(root, QStringLiteral("PAnswerNum"))),
          clock(findControl<Panel>(root, QStringLiteral("PTestTime"))),
          rightCount(findControl<Panel>(root, QStringLiteral("PAnswerOk"))),
          wrongCount(findControl<Panel>(root, QStringLiteral("PAnswerError"))),
          partCount(findControl<Panel>(root, QStringLiteral("PAnswerPart"))),
          level(findControl<Panel>(root, QStringLiteral("P_PercentAnswerValue"))),
          levelLabel(findControl<Panel>(root, QStringLiteral("P_Success_Wr"))),
          gauge(findControl<QProgressBar>(root, QStringLiteral("Gauge_Success"))),
          focusBox(findControl<QLineEdit>(root, QStringLiteral("EFocus"))),
          questionArea(findControl<Panel>(root, QStringLiteral("PDates_Type1"))),
          question(findControl<MemoBox>(root, QStringLiteral("MQst"))),
          picture(findControl<ImageBox>(root, QStringLiteral("ImQstPic"))),
          answerPanels(findNumbered<Panel, 5>(root, QStringLiteral("PVar"))),
          marks(findNumbered<ImageBox, 5>(root, QStringLiteral("ImAnswer"))),
          answers(findNumbered<MemoBox, 5>(root, QStringLiteral("MVar"))),
          confirm(findControl<SpeedButton>(root, QStringLiteral("SB_Confirm"))),
          next(findControl<SpeedButton>(root, QStringLiteral("SB_Next")))
    {
    }

    Panel* position;
    Panel* clock;
    Panel* rightCount;
    Panel* wrongCount;
    Panel* partCount;
    Panel* level;
    Panel* levelLabel;
    QProgressBar* gauge;
    QLineEdit* focusBox;
    Panel* questionArea;
    MemoBox* question;
    ImageBox* picture;
    // Index 1 to 5 is the answer slot: answerPanels[k], marks[k] and answers[k] belong to the same
    // answer.
    OneBased<Panel*, 5> answerPanels;
    OneBased<ImageBox*, 5> marks;
    OneBased<MemoBox*, 5> answers;
    SpeedButton* confirm;
    SpeedButton* next;
};

// P_TestShow_Down, under the review screen itself or the window.
struct ReviewControls {
    explicit ReviewControls(const QObject* root)
        : background(findControl<ImageBox>(root, QStringLiteral("Im_ShowTest_BackGround"))),
          title(findControl<Panel>(root, QStringLiteral("P_ShowTest_Title"))),
          surname(findControl<Panel>(root, QStringLiteral("P_ShowTest_SurName"))),
          firstName(findControl<Panel>(root, QStringLiteral("P_ShowTest_SecName"))),
          patronymic(findControl<Panel>(root, QStringLiteral("P_ShowTest_PatName"))),
          percent(findControl<Panel>(root, QStringLiteral("P_ShowTest_Persent"))),
          time(findControl<Panel>(root, QStringLiteral("P_ShowTest_Time"))),
          result(findControl<Panel>(root, QStringLiteral("P_ShowTest_Result"))),
          questionArea(findControl<Panel>(root, QStringLiteral("P_ShowTest_QstAnswerDown"))),
          question(findControl<MemoBox>(root, QStringLiteral("MDayQst"))),
          picture(findControl<ImageBox>(root, QStringLiteral("ImDayLog"))),
          tickColumn(findControl<Panel>(root, QStringLiteral("P_ShowTest_Left"))),
          ticks(findNumbered<ImageBox, 5>(root, QStringLiteral("ImVar"))),
          answers(findNumbered<MemoBox, 5>(root, QStringLiteral("MDayAnswer"))),
          numberStrip(findControl<Panel>(root, QStringLiteral("P_TestShow_NumQst"))),
          numberButtons(findNumbered<Panel, 10>(root, QStringLiteral("P_Qst_Num"))),
          close(findControl<SpeedButton>(root, QStringLiteral("SB_TestShow_Exit")))
    {
    }

    ImageBox* background;
    Panel* title;
    Panel* surname;
    Panel* firstName;
    Panel* patronymic;
    Panel* percent;
    Panel* time;
    Panel* result;
    Panel* questionArea;
    MemoBox* question;
    ImageBox* picture;
    Panel* tickColumn;
    OneBased<ImageBox*, 5> ticks;
    OneBased<MemoBox*, 5> answers;
    Panel* numberStrip;
    // P_Qst_Num1 to P_Qst_Num10, indexed by their number.
    OneBased<Panel*, 10> numberButtons;
    SpeedButton* close;
};
