// The frame of the testing module and its dialogs as the layout gives them: places, sizes, colours, fonts, texts.

#include "testing/testing_frame.h"
#include "ui/colors.h"
#include "ui/memo_box.h"
#include "ui/panel.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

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

TEST_F(TestingFrameLayout, EveryControlStandsInItsPlace)
{
    struct Place {
        const char* name;
        const char* parent;
        QRect geometry;
    };
    const Place places[] = {
        {"P_TestTitle", "PTest_Down", {0, 0, 1280, 25}},
        {"SB_TestStart", "PStart", {168, 53, 100, 30}},
        {"GroupBox_WorkType", "POptions", {8, 42, 500, 57}},
        {"MemoInfo", "POptions", {8, 106, 500, 169}},
        {"SB_OptionsOK", "POptions", {216, 288, 73, 33}},
        {"PName_Fields", "PName", {16, 48, 497, 250}},
        {"PName_Label1", "PName_Fields", {16, 25, 137, 28}},
        {"PName_Label2", "PName_Fields", {16, 80, 137, 28}},
        {"PName_Label3", "PName_Fields", {16, 135, 137, 28}},
        {"PName_Label4", "PName_Fields", {16, 185, 137, 28}},
        {"EName1", "PName_Fields", {171, 25, 310, 27}},
        {"EName2", "PName_Fields", {171, 81, 310, 27}},
        {"EName3", "PName_Fields", {171, 135, 310, 27}},
        {"EName4", "PName_Fields", {171, 185, 310, 27}},
        {"SB_NameOK", "PName", {240, 324, 73, 33}},
    };
    for (const Place& p : places) {
        const QWidget* widget = control(p.name);
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(p.parent)) << p.name;
        EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
    }
    EXPECT_EQ(control("PStart")->size(), QSize(400, 97));
    EXPECT_EQ(control("POptions")->size(), QSize(521, 337));
    EXPECT_EQ(control("PName")->size(), QSize(531, 377));
    EXPECT_EQ(control("RButton_Test10")->pos(), QPoint(52, 24));
    EXPECT_EQ(control("RButton_TestFull")->pos(), QPoint(296, 26));
    // The exit cross: 25 × 21 at the right end of the title bar.
    const QRect cross = control("P_TestExit")->geometry();
    EXPECT_EQ(control("P_TestExit")->parentWidget()->objectName(), QStringLiteral("P_TestTitle"));
    EXPECT_EQ(cross.size(), QSize(25, 21));
    EXPECT_GE(cross.right(), 1280 - 25);
    EXPECT_LE(cross.right(), 1279);
    // The results panels are the main window's to put in (MainWindowTest).
    for (const char* hidden : {"PTestProc_Down", "PStart", "POptions", "PName"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;
}

TEST_F(TestingFrameLayout, CaptionsColoursAndFonts)
{
    struct Look {
        const char* name;
        const char* caption;
        QColor color;
        QColor fontColor;
    };
    const Look looks[] = {
        {"P_TestTitle", "Модуль тестирования и самоподготовки", Colors::Navy, Colors::Yellow},
        {"P_TestExit", "X", Colors::Navy, Colors::Yellow},
        {"PStart", "", Colors::Navy, Colors::Black},
        {"PStart_Caption", "Для начала работы нажмите кнопку \"Старт\" ", Colors::Navy, Colors::Yellow},
        {"POptions", "", Colors::Silver, Colors::Black},
        {"POptions_Caption", "Выбор режима работы программы ", Colors::Navy, Colors::Yellow},
        {"PName", "", Colors::Silver, Colors::Black},
        {"PName_Caption", "Ф.И.О. тестируемого ", Colors::Navy, Colors::Yellow},
        {"PName_Fields", "", Colors::Lavender, Colors::Black},
        {"PName_Label1", "Фамилия", Colors::Navy, Colors::Yellow},
        {"PName_Label2", "Имя", Colors::Navy, Colors::Yellow},
        {"PName_Label3", "Отчество", Colors::Navy, Colors::Yellow},
        {"PName_Label4", "№ группы", Colors::Navy, Colors::Yellow},
    };
    for (const Look& look : looks) {
        const Panel* panel = control<Panel>(look.name);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->caption(), QString::fromUtf8(look.caption)) << look.name;
        EXPECT_EQ(panel->color(), look.color) << look.name;
        EXPECT_EQ(panel->fontColor(), look.fontColor) << look.name;
    }
    EXPECT_EQ(frame.color(), Colors::LightBlue);
    EXPECT_EQ(control("P_TestTitle")->font(), uiFont(FontFace::ArialNarrow, 19));
    EXPECT_EQ(control("P_TestExit")->cursor().shape(), Qt::PointingHandCursor);
    for (const char* strip : {"PStart_Caption", "POptions_Caption", "PName_Caption"}) {
        EXPECT_EQ(control(strip)->height(), 25) << strip;
        EXPECT_EQ(control(strip)->font(), uiFont(FontFace::Arial, 16)) << strip;
    }
    EXPECT_EQ(control("PName_Label1")->font(), uiFont(FontFace::Arial, 16));

    struct Button {
        const char* name;
        const char* caption;
        QFont font;
    };
    for (const Button& b : {Button{"SB_TestStart", "Старт", uiFont(FontFace::ArialNarrow, 19)},
                            Button{"SB_OptionsOK", "OK", uiFont(FontFace::Arial, 16)},
                            Button{"SB_NameOK", "OK", uiFont(FontFace::Arial, 16)}}) {
        EXPECT_EQ(control<SpeedButton>(b.name)->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(control(b.name)->font(), b.font) << b.name;
    }
}

TEST_F(TestingFrameLayout, OptionsDialogOffersBothModesWithSelfTrainingFirstChosen)
{
    EXPECT_EQ(control<QGroupBox>("GroupBox_WorkType")->title(), QStringLiteral(" Тип работы программы "));
    EXPECT_EQ(control<QGroupBox>("GroupBox_WorkType")->palette().color(QPalette::WindowText), Colors::Navy);
    const auto* test = control<QRadioButton>("RButton_Test10");
    const auto* selfTraining = control<QRadioButton>("RButton_TestFull");
    EXPECT_EQ(test->text(), QStringLiteral("Тестирование"));
    EXPECT_EQ(selfTraining->text(), QStringLiteral("Обучение"));
    EXPECT_TRUE(selfTraining->isChecked());
    EXPECT_FALSE(test->isChecked());
    for (const QRadioButton* button : {test, selfTraining}) {
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(button->font(), uiFont(FontFace::Arial, 16));
    }

    const auto* info = control<MemoBox>("MemoInfo");
    EXPECT_TRUE(info->isReadOnly());
    EXPECT_EQ(info->font(), uiFont(FontFace::Arial, 15));
    const QStringList lines = info->toPlainText().split(QLatin1Char('\n'));
    const QStringList expected = {
        QStringLiteral("Режим \"Тестирование\" :"),
        QStringLiteral("В ходе теста  предлагается  ответить на 10 вопросов, выбран-"),
        QStringLiteral("ных случайным образом из базы знаний по текущему разделу."),
        QStringLiteral("В итоге производится оценка знаний."),
        QString(),
        QStringLiteral("Режим \"Обучение\" :"),
        QStringLiteral("В ходе обучения предлагается последовательно ответить на"),
        QStringLiteral("все вопросы текущего раздела. В итоге производится оценка"),
        QStringLiteral("знаний."),
    };
    EXPECT_EQ(lines, expected);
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
        EXPECT_EQ(edit->font(), uiFont(FontFace::Arial, 16)) << i + 1;
    }
}

} // namespace
