/*
 * Builds the review screen's widgets and fills them. There is a background image, a navy title
 * strip, a header of six captions, and a grey area with the question memo, a picture box, five
 * answer memos and a column of tick images. A bottom bar holds the close button and one number
 * panel per test question. The constructor builds these in that order, and resizeEvent stretches
 * the title, header and bottom bar across the width. A caller clears a question, then adds its
 * lines, answers, ticks and picture; the number panels emit their number and the close button
 * emits closePressed.
 */
#include "results/review_screen.h"

#include "ui/answer_memo.h"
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

// Left edges of number panels 1 onward, read at index k - 1; they step by 40, except 41 between
// 179 and 220.
constexpr int NumberButtonLefts[TestRecord::TestQuestions] = {19, 59, 99, 139, 179, 220, 260, 300, 340, 380};

// The tick beside a marked answer belongs to the program, not to the content folder.
QPixmap greenTick()
{
    // A transparent 40 by 40 pixmap with a 6-pixel round-capped green check stroke. It is drawn
    // once and set on all five tick boxes.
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
    background_ = new ImageBox(this, QStringLiteral("Im_ShowTest_BackGround"));
    createHeader();
    createQuestionArea();
    createBottomBar();
}

void ReviewScreen::createHeader()
{
    struct HeaderPanel {
        // A pointer to a member lets the single loop below create all six panels and store each in
        // its own field.
        Panel* ReviewScreen::*member;
        const char* name;
        int left;
        int top;
    };
    // The right column is placed again by the start-up layout, from the screen's width.
    const HeaderPanel headerPanels[] = {
        {&ReviewScreen::surname_, "P_ShowTest_SurName", 100, 4},
        {&ReviewScreen::firstName_, "P_ShowTest_SecName", 100, 28},
        {&ReviewScreen::patronymic_, "P_ShowTest_PatName", 100, 53},
        {&ReviewScreen::percent_, "P_ShowTest_Persent", 780, 5},
        {&ReviewScreen::time_, "P_ShowTest_Time", 780, 29},
        {&ReviewScreen::result_, "P_ShowTest_Result", 780, 53},
    };

    title_ = new Panel(this, QStringLiteral("P_ShowTest_Title"));
    title_->setColor(Colors::Navy);
    title_->setFontColor(Colors::Yellow);
    title_->setFont(uiFont(FontFace::ArialNarrow, 19));

    header_ = new Panel(this, QStringLiteral("P_ShowTest_Top"));
    header_->setColor(Colors::Silver);
    for (const HeaderPanel& entry : headerPanels) {
        auto* panel = new Panel(header_, QLatin1String(entry.name));
        // All six are 400 by 23; the left column sits at x 100 and the right at x 780 until the
        // start-up layout moves it.
        panel->setGeometry(entry.left, entry.top, 400, 23);
        panel->setColor(Colors::Silver);
        panel->setLoweredBevel(1);
        panel->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panel->setFont(uiFont(FontFace::Arial, 16));
        this->*entry.member = panel;
    }
}

void ReviewScreen::createQuestionArea()
{
    auto* area = new Panel(this, QStringLiteral("P_ShowTest_QstAnswerDown"));
    area->setColor(Colors::Grey);
    area->setGeometry(142, 107, 997, 590);

    // The question memo takes the left 587 pixels of the top 310 and the picture box the remaining
    // 400.
    question_ = reviewMemo(area, QStringLiteral("MDayQst"), {4, 3, 587, 310});

    picture_ = new ImageBox(area, QStringLiteral("ImDayLog"));
    picture_->setGeometry(592, 3, 400, 310);
    picture_->setCentred(true);

    auto* tickColumn = new Panel(area, QStringLiteral("P_ShowTest_Left"));
    tickColumn->setColor(Colors::Silver);
    tickColumn->setGeometry(4, 314, 50, 274);

    const QPixmap tick = greenTick();
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        const QString number = QString::number(slot);
        auto* mark = new ImageBox(tickColumn, QStringLiteral("ImVar") + number);
        // Tick s is placed at y 4 + 56(s - 1) in its column (4, 60, 116, 172, 228), and answer
        // memo s at 314 + 55(s - 1) in the area.
        mark->setGeometry(QRect(QPoint(4, 4 + 56 * (slot - 1)), TickSize));
        mark->setPicture(tick);
        // Ticks start hidden; only showTick reveals one, and clearQuestion hides them again.
        mark->hide();
        ticks_[slot] = mark;
        answers_[slot] = reviewMemo(area, QStringLiteral("MDayAnswer") + number, {56, 314 + 55 * (slot - 1), 936, 54});
    }
}

void ReviewScreen::createBottomBar()
{
    bottomBar_ = new Panel(this, QStringLiteral("P_TestShow_Bottom"));
    bottomBar_->setColor(Colors::Silver);

    auto* close = new SpeedButton(bottomBar_, QStringLiteral("SB_TestShow_Exit"), QStringLiteral("Закрыть"));
    close->setFont(uiFont(FontFace::Arial, 16));
    close->setGeometry(1055, 4, 175, 30);
    // Like the results panels' buttons, closing reacts on the mouse press.
    connect(close, &SpeedButton::mouseDown, this, [this] { emit closePressed(); });

    auto* numbers = new Panel(bottomBar_, QStringLiteral("P_TestShow_NumQst"));
    numbers->setGeometry(197, 3, 430, 33);
    for (int k = 1; k <= TestRecord::TestQuestions; ++k) {
        auto* button = new Panel(numbers, QStringLiteral("P_Qst_Num%1").arg(k));
        button->setGeometry(NumberButtonLefts[k - 1], 2, 30, 30);
        button->setColor(Colors::Grey);
        button->setFont(uiFont(FontFace::Arial, 16));
        button->setCaption(QString::number(k));
        button->setCursor(Qt::PointingHandCursor);
        // k is captured by value, so each panel emits its own number.
        connect(button, &Panel::clicked, this, [this, k] { emit numberClicked(k); });
        numberButtons_[k] = button;
    }
}

void ReviewScreen::resizeEvent(QResizeEvent*)
{
    // The bottom bar is created last, so once it exists every pointer used below is set; an
    // earlier resize is ignored.
    if (!bottomBar_)
        return;
    // Only the background, title, header and bottom bar follow the size; the question area keeps
    // its fixed place.
    background_->setGeometry(rect());
    title_->setGeometry(0, 0, width(), TitleHeight);
    header_->setGeometry(0, TitleHeight, width(), TopHeight);
    bottomBar_->setGeometry(0, height() - BottomHeight, width(), BottomHeight);
}

void ReviewScreen::setBackground(const QPixmap& picture) { background_->setPicture(picture); }

void ReviewScreen::showHeader(const ReviewHeader& header)
{
    title_->setCaption(header.title);
    surname_->setCaption(header.surname);
    firstName_->setCaption(header.firstName);
    patronymic_->setCaption(header.patronymic);
    percent_->setCaption(header.percent);
    time_->setCaption(header.time);
    result_->setCaption(header.result);
}

void ReviewScreen::clearQuestion()
{
    question_->clear();
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        answers_[slot]->clear();
        // Each answer's colour is reset with its text, so one question's right and wrong colours
        // do not carry over to the next.
        answers_[slot]->setColor(Colors::Silver);
        ticks_[slot]->hide();
    }
}

void ReviewScreen::addQuestionLine(const QString& line)
{
    // The question is read from its beginning, however many lines it takes.
    question_->addLine(line);
    // Scrolling after every added line keeps the start of the question in view however many lines
    // follow.
    scrollMemoToTop(*question_);
}

void ReviewScreen::showAnswer(int slot, const QString& line, const QColor& colour)
{
    MemoBox& memo = *answers_[slot];
    // The colour is set before the line is added, so the memo shows the new colour with its text.
    memo.setColor(colour);
    addAnswerLine(memo, line);
}

void ReviewScreen::showTick(int slot) { ticks_[slot]->show(); }

void ReviewScreen::showPicture(const QImage& picture) { picture_->setPicture(QPixmap::fromImage(picture)); }

void ReviewScreen::showNumberButtons(int count)
{
    for (int k = 1; k <= TestRecord::TestQuestions; ++k)
        numberButtons_[k]->setVisible(k <= count);
}

void ReviewScreen::colourNumberButton(int k, const QColor& colour)
{
    Panel& button = *numberButtons_[k];
    // An invalid colour, such as a default QColor, keeps the panel's current colour and only
    // rewrites its caption.
    if (colour.isValid())
        button.setColor(colour);
    button.setCaption(QString::number(k));
}
