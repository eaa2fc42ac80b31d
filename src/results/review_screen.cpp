#include "results/review_screen.h"

#include "ui/colors.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int TitleHeight = 25;
constexpr int TopHeight = 80;
constexpr int BottomHeight = 37;
constexpr QSize TickSize{40, 40};

struct HeaderPanel {
    Panel* ReviewScreen::Controls::*control;
    const char* name;
    int left;
    int top;
};

// The right column is placed again by the start-up layout, from the screen's width.
const HeaderPanel HeaderPanels[] = {
    {&ReviewScreen::Controls::P_ShowTest_SurName, "P_ShowTest_SurName", 100, 4},
    {&ReviewScreen::Controls::P_ShowTest_SecName, "P_ShowTest_SecName", 100, 28},
    {&ReviewScreen::Controls::P_ShowTest_PatName, "P_ShowTest_PatName", 100, 53},
    {&ReviewScreen::Controls::P_ShowTest_Persent, "P_ShowTest_Persent", 780, 5},
    {&ReviewScreen::Controls::P_ShowTest_Time, "P_ShowTest_Time", 780, 29},
    {&ReviewScreen::Controls::P_ShowTest_Result, "P_ShowTest_Result", 780, 53},
};

constexpr int NumberButtonLefts[TestRecord::TestQuestions] = {19, 59, 99, 139, 179, 220, 260, 300, 340, 380};

// The tick beside a marked answer belongs to the program, not to the content folder.
QPixmap greenTick()
{
    QPixmap tick(TickSize);
    tick.fill(Qt::transparent);
    QPainter painter(&tick);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colors::Green, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path(QPointF(7, 21));
    path.lineTo(16, 31);
    path.lineTo(33, 9);
    painter.drawPath(path);
    return tick;
}

MemoBox* reviewMemo(QWidget* parent, const QString& name, QRect place)
{
    auto* memo = new MemoBox(parent, name);
    memo->setGeometry(place);
    memo->setFont(uiFont(FontFace::Arial, 15));
    memo->setColor(Colors::Silver);
    return memo;
}

} // namespace

ReviewScreen::ReviewScreen(QWidget* parent) : Panel(parent, QStringLiteral("P_TestShow_Down"))
{
    setColor(Colors::Silver);
    resize(1280, 748);
    c_.Im_ShowTest_BackGround = new ImageBox(this, QStringLiteral("Im_ShowTest_BackGround"));
    createHeader();
    createQuestionArea();
    createBottomBar();
}

void ReviewScreen::createHeader()
{
    c_.P_ShowTest_Title = new Panel(this, QStringLiteral("P_ShowTest_Title"));
    c_.P_ShowTest_Title->setColor(Colors::Navy);
    c_.P_ShowTest_Title->setFontColor(Colors::Yellow);
    c_.P_ShowTest_Title->setFont(uiFont(FontFace::ArialNarrow, 19));

    c_.P_ShowTest_Top = new Panel(this, QStringLiteral("P_ShowTest_Top"));
    c_.P_ShowTest_Top->setColor(Colors::Silver);
    for (const HeaderPanel& entry : HeaderPanels) {
        auto* panel = new Panel(c_.P_ShowTest_Top, QLatin1String(entry.name));
        panel->setGeometry(entry.left, entry.top, 400, 23);
        panel->setColor(Colors::Silver);
        panel->setLoweredBevel(1);
        panel->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panel->setFont(uiFont(FontFace::Arial, 16));
        c_.*entry.control = panel;
    }
}

void ReviewScreen::createQuestionArea()
{
    c_.P_ShowTest_QstAnswerDown = new Panel(this, QStringLiteral("P_ShowTest_QstAnswerDown"));
    c_.P_ShowTest_QstAnswerDown->setColor(Colors::Grey);
    c_.P_ShowTest_QstAnswerDown->setGeometry(142, 107, 997, 590);
    QWidget* area = c_.P_ShowTest_QstAnswerDown;

    c_.MDayQst = reviewMemo(area, QStringLiteral("MDayQst"), {4, 3, 587, 310});

    c_.ImDayLog = new ImageBox(area, QStringLiteral("ImDayLog"));
    c_.ImDayLog->setGeometry(592, 3, 400, 310);
    c_.ImDayLog->setCentred(true);

    c_.P_ShowTest_Left = new Panel(area, QStringLiteral("P_ShowTest_Left"));
    c_.P_ShowTest_Left->setColor(Colors::Silver);
    c_.P_ShowTest_Left->setGeometry(4, 314, 50, 274);

    const QPixmap tick = greenTick();
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        const QString number = QString::number(slot);
        auto* mark = new ImageBox(c_.P_ShowTest_Left, QStringLiteral("ImVar") + number);
        mark->setGeometry(QRect(QPoint(4, 4 + 56 * (slot - 1)), TickSize));
        mark->setPicture(tick);
        mark->hide();
        c_.ImVar[slot] = mark;
        c_.MDayAnswer[slot] =
            reviewMemo(area, QStringLiteral("MDayAnswer") + number, {56, 314 + 55 * (slot - 1), 936, 54});
    }
}

void ReviewScreen::createBottomBar()
{
    c_.P_TestShow_Bottom = new Panel(this, QStringLiteral("P_TestShow_Bottom"));
    c_.P_TestShow_Bottom->setColor(Colors::Silver);

    c_.SB_TestShow_Exit =
        new SpeedButton(c_.P_TestShow_Bottom, QStringLiteral("SB_TestShow_Exit"), QStringLiteral("Закрыть"));
    c_.SB_TestShow_Exit->setFont(uiFont(FontFace::Arial, 16));
    c_.SB_TestShow_Exit->setGeometry(1055, 4, 175, 30);
    connect(c_.SB_TestShow_Exit, &SpeedButton::mouseDown, this, [this] { emit exitPressed(); });

    c_.P_TestShow_NumQst = new Panel(c_.P_TestShow_Bottom, QStringLiteral("P_TestShow_NumQst"));
    c_.P_TestShow_NumQst->setGeometry(197, 3, 430, 33);
    for (int k = 1; k <= TestRecord::TestQuestions; ++k) {
        auto* button = new Panel(c_.P_TestShow_NumQst, QStringLiteral("P_Qst_Num%1").arg(k));
        button->setGeometry(NumberButtonLefts[k - 1], 2, 30, 30);
        button->setColor(Colors::Grey);
        button->setFont(uiFont(FontFace::Arial, 16));
        button->setCaption(QString::number(k));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &Panel::clicked, this, [this, k] { emit numberClicked(k); });
        c_.P_Qst_Num[k] = button;
    }
}

void ReviewScreen::resizeEvent(QResizeEvent*)
{
    if (!c_.P_TestShow_Bottom)
        return;
    c_.Im_ShowTest_BackGround->setGeometry(rect());
    c_.P_ShowTest_Title->setGeometry(0, 0, width(), TitleHeight);
    c_.P_ShowTest_Top->setGeometry(0, TitleHeight, width(), TopHeight);
    c_.P_TestShow_Bottom->setGeometry(0, height() - BottomHeight, width(), BottomHeight);
}
