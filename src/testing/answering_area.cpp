#include "testing/answering_area.h"

#include "ui/colors.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

#include <QLineEdit>
#include <QProgressBar>

namespace {

constexpr int TopHeight = 40;
constexpr int BottomHeight = 45;

struct TopPanel {
    Panel* AnsweringArea::Controls::*control;
    const char* name;
    QRect place;
    QColor color;
    QColor fontColor;
    const char* caption;
    bool visible;
};

// The counters and the percentage are written on every confirmation but stay hidden.
const TopPanel TopPanels[] = {
    {&AnsweringArea::Controls::PAnswerNum, "PAnswerNum", {14, 5, 210, 25}, Colors::Silver, Colors::Black,
     "Номер вопроса", true},
    {&AnsweringArea::Controls::PTestTime, "PTestTime", {225, 5, 210, 25}, Colors::Silver, Colors::Black,
     "Время опроса", true},
    {&AnsweringArea::Controls::PAnswerOk, "PAnswerOk", {436, 5, 29, 25}, Colors::Navy, Colors::Yellow, "", false},
    {&AnsweringArea::Controls::PAnswerError, "PAnswerError", {466, 5, 31, 25}, Colors::Red, Colors::Black, "", false},
    {&AnsweringArea::Controls::PAnswerPart, "PAnswerPart", {498, 5, 31, 25}, Colors::Aqua, Colors::Black, "", false},
    {&AnsweringArea::Controls::P_PercentAnswerValue, "P_PercentAnswerValue", {530, 5, 63, 25}, Colors::Silver,
     Colors::Black, "", false},
    {&AnsweringArea::Controls::P_Success_Wr, "P_Success_Wr", {594, 5, 145, 25}, Colors::Silver, Colors::Black,
     "Процент успеха", true},
};

constexpr int AnswerPanelTops[MaxAnswers] = {2, 63, 124, 185, 246};
constexpr int MarkPictureLefts[MaxAnswers] = {15, 10, 10, 10, 10};

struct BottomButton {
    SpeedButton* AnsweringArea::Controls::*control;
    const char* name;
    const char* caption;
    int left;
};

const BottomButton BottomButtons[] = {
    {&AnsweringArea::Controls::SB_Confirm, "SB_Confirm", "Подтвердить", 24},
    {&AnsweringArea::Controls::SB_Next, "SB_Next", "Дальше", 835},
};

Panel* silverPanel(QWidget* parent, const QString& name, QRect place, int bevel)
{
    auto* panel = new Panel(parent, name);
    panel->setGeometry(place);
    panel->setColor(Colors::Silver);
    panel->setLoweredBevel(bevel);
    return panel;
}

MemoBox* memo(QWidget* parent, const QString& name, QRect place, int fontPixels)
{
    auto* box = new MemoBox(parent, name);
    box->setGeometry(place);
    box->setFont(uiFont(FontFace::Arial, fontPixels));
    box->setColor(Colors::Silver);
    return box;
}

} // namespace

AnsweringArea::AnsweringArea(QWidget* parent) : Panel(parent, QStringLiteral("PTestProc_Down"))
{
    resize(1010, 720);
    setColor(Colors::Grey);
    createTopBar();
    createQuestionArea();
    createAnswerPanels();
    createBottomBar();
}

void AnsweringArea::createTopBar()
{
    c_.P_Top = silverPanel(this, QStringLiteral("P_Top"), {0, 0, width(), TopHeight}, 1);
    for (const TopPanel& entry : TopPanels) {
        auto* panel = new Panel(c_.P_Top, QString::fromUtf8(entry.name));
        panel->setGeometry(entry.place);
        panel->setColor(entry.color);
        panel->setFontColor(entry.fontColor);
        panel->setFont(uiFont(FontFace::Arial, 16));
        panel->setCaption(QString::fromUtf8(entry.caption));
        panel->setVisible(entry.visible);
        c_.*entry.control = panel;
    }

    c_.Gauge_Success = new QProgressBar(c_.P_Top);
    c_.Gauge_Success->setObjectName(QStringLiteral("Gauge_Success"));
    c_.Gauge_Success->setGeometry(744, 5, 250, 25);
    c_.Gauge_Success->setRange(0, 100);
    c_.Gauge_Success->setValue(0);

    c_.EFocus = new QLineEdit(c_.P_Top);
    c_.EFocus->setObjectName(QStringLiteral("EFocus"));
    c_.EFocus->setFrame(false);
    c_.EFocus->setGeometry(4, 8, 1, 1);
}

void AnsweringArea::createQuestionArea()
{
    c_.PDates_Type1 = new Panel(this, QStringLiteral("PDates_Type1"));
    c_.PDates_Type1->setGeometry(5, 42, 1000, 630);
    c_.PDates_Type1->setColor(Colors::Grey);
    c_.PDates_Type1->setLoweredBevel(1);

    c_.MQst = memo(c_.PDates_Type1, QStringLiteral("MQst"), {5, 3, 590, 310}, 16);

    c_.ImQstPic = new ImageBox(c_.PDates_Type1, QStringLiteral("ImQstPic"));
    c_.ImQstPic->setGeometry(597, 3, 400, 310);
    c_.ImQstPic->setCentred(true);

    c_.PAnswer = silverPanel(c_.PDates_Type1, QStringLiteral("PAnswer"), {0, 318, 1000, 310}, 0);
}

void AnsweringArea::createAnswerPanels()
{
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        const QString number = QString::number(slot);
        Panel* panel =
            silverPanel(c_.PAnswer, QStringLiteral("PVar") + number, {3, AnswerPanelTops[slot - 1], 995, 60}, 1);
        panel->setCursor(Qt::PointingHandCursor);
        c_.PVar[slot] = panel;

        auto* mark = new ImageBox(panel, QStringLiteral("ImAnswer") + number);
        mark->setGeometry(MarkPictureLefts[slot - 1], 12, 40, 40);
        c_.ImAnswer[slot] = mark;

        MemoBox* answer = memo(panel, QStringLiteral("MVar") + number, {56, 2, 930, 56}, 15);
        answer->viewport()->setCursor(Qt::PointingHandCursor);
        c_.MVar[slot] = answer;

        connect(mark, &ImageBox::clicked, this, [this, slot] { emit answerClicked(slot); });
        connect(answer, &MemoBox::clicked, this, [this, slot] { emit answerClicked(slot); });
    }
}

void AnsweringArea::createBottomBar()
{
    c_.P_Bottom =
        silverPanel(this, QStringLiteral("P_Bottom"), {0, height() - BottomHeight, width(), BottomHeight}, 1);
    for (const BottomButton& entry : BottomButtons) {
        auto* button = new SpeedButton(c_.P_Bottom, QLatin1String(entry.name), QString::fromUtf8(entry.caption));
        button->setGeometry(entry.left, 5, 150, 30);
        button->setFont(uiFont(FontFace::ArialNarrow, 19));
        c_.*entry.control = button;
    }
    connect(c_.SB_Confirm, &SpeedButton::mouseDown, this, [this] { emit confirmPressed(); });
    connect(c_.SB_Next, &SpeedButton::mouseDown, this, [this] { emit nextPressed(); });
}

void AnsweringArea::resizeEvent(QResizeEvent*)
{
    if (!c_.P_Bottom)
        return;
    // The two strips keep to the top and the bottom edge whatever size the start-up layout gives the area.
    c_.P_Top->setGeometry(0, 0, width(), TopHeight);
    c_.P_Bottom->setGeometry(0, height() - BottomHeight, width(), BottomHeight);
}
