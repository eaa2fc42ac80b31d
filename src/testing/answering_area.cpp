/*
 * Builds the answering screen as a tree of widgets at fixed pixel places and keeps pointers to the
 * ones it later updates. The top bar, the question area, the answer panels and the bottom bar are
 * built in that order, each hanging on a parent built before it. Every answer widget is held in a
 * one-based array indexed by display slot 1 to 5. Clicks and button presses only emit signals. The
 * show, set and reset methods only write captions, texts, colours, pictures and visibility, so the
 * caller owns all testing state.
 */
#include "testing/answering_area.h"
#include "testing/question_base.h"
#include "ui/answer_memo.h"
#include "ui/colors.h"
#include "ui/image_box.h"
#include "ui/memo_box.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

#include <QLineEdit>
#include <QProgressBar>

namespace {

// Both heights are used at creation and again in resizeEvent, so the strips keep these heights
// whatever the area's size.
constexpr int TopHeight = 40;
constexpr int BottomHeight = 45;

// One widget of the top bar. member is the field that receives the created panel, or null for a
// panel that only carries a fixed caption and is never updated.
struct TopPanel {
    Panel* AnsweringArea::*member;
    const char* name;
    QRect place;
    QColor color;
    QColor fontColor;
    const char* caption;
    bool visible;
};

// Panels are 60 pixels high and their tops are 61 apart, so neighbours leave a 1-pixel gap and the
// last one ends at 306 inside the 310-high answer area.
constexpr int AnswerPanelTops[MaxAnswers] = {2, 63, 124, 185, 246};
constexpr int MarkPictureLefts[MaxAnswers] = {15, 10, 10, 10, 10};

// A silver panel with a lowered bevel of the given width, placed at `place` within its parent.
Panel* silverPanel(QWidget* parent, const QString& name, QRect place, int bevel)
{
    auto* panel = new Panel(parent, name);
    panel->setGeometry(place);
    panel->setColor(Colors::Silver);
    panel->setLoweredBevel(bevel);
    return panel;
}

// A silver memo in Arial of the given pixel size. The caller fills it.
MemoBox* memo(QWidget* parent, const QString& name, QRect place, int fontPixels)
{
    auto* box = new MemoBox(parent, name);
    box->setGeometry(place);
    box->setFont(uiFont(FontFace::Arial, fontPixels));
    box->setColor(Colors::Silver);
    return box;
}

} // namespace

// resizeEvent does nothing until createBottomBar has set bottomBar_. Because that is the last
// step, topBar_ already exists whenever the strips are moved.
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
    // The counters and the percentage are written on every confirmation but stay hidden.
    const TopPanel topPanels[] = {
        {&AnsweringArea::position_, "PAnswerNum", {14, 5, 210, 25}, Colors::Silver, Colors::Black, "Номер вопроса",
         true},
        {&AnsweringArea::clock_, "PTestTime", {225, 5, 210, 25}, Colors::Silver, Colors::Black, "Время опроса", true},
        {&AnsweringArea::rightCount_, "PAnswerOk", {436, 5, 29, 25}, Colors::Navy, Colors::Yellow, "", false},
        {&AnsweringArea::wrongCount_, "PAnswerError", {466, 5, 31, 25}, Colors::Red, Colors::Black, "", false},
        {&AnsweringArea::partCount_, "PAnswerPart", {498, 5, 31, 25}, Colors::Aqua, Colors::Black, "", false},
        {&AnsweringArea::level_, "P_PercentAnswerValue", {530, 5, 63, 25}, Colors::Silver, Colors::Black, "", false},
        {nullptr, "P_Success_Wr", {594, 5, 145, 25}, Colors::Silver, Colors::Black, "Процент успеха", true},
    };
    // The strip takes the area's width at construction; resizeEvent keeps it across later resizes.
    topBar_ = silverPanel(this, QStringLiteral("P_Top"), {0, 0, width(), TopHeight}, 1);
    for (const TopPanel& entry : topPanels) {
        auto* panel = new Panel(topBar_, QString::fromUtf8(entry.name));
        panel->setGeometry(entry.place);
        panel->setColor(entry.color);
        panel->setFontColor(entry.fontColor);
        panel->setFont(uiFont(FontFace::Arial, 16));
        panel->setCaption(QString::fromUtf8(entry.caption));
        panel->setVisible(entry.visible);
        // Entries without a member are created but not kept.
        if (entry.member)
            this->*entry.member = panel;
    }

    // A range of 0 to 100 takes the value of gaugeValue for a percent level directly.
    gauge_ = new QProgressBar(topBar_);
    gauge_->setObjectName(QStringLiteral("Gauge_Success"));
    gauge_->setGeometry(744, 5, 250, 25);
    gauge_->setRange(0, 100);
    gauge_->setValue(0);

    // A frameless 1x1 edit inside the top bar. keepFocus parks keyboard focus here.
    focusBox_ = new QLineEdit(topBar_);
    focusBox_->setObjectName(QStringLiteral("EFocus"));
    focusBox_->setFrame(false);
    focusBox_->setGeometry(4, 8, 1, 1);
}

void AnsweringArea::createQuestionArea()
{
    auto* area = new Panel(this, QStringLiteral("PDates_Type1"));
    area->setGeometry(5, 42, 1000, 630);
    area->setColor(Colors::Grey);
    area->setLoweredBevel(1);

    question_ = memo(area, QStringLiteral("MQst"), {5, 3, 590, 310}, 16);

    picture_ = new ImageBox(area, QStringLiteral("ImQstPic"));
    picture_->setGeometry(597, 3, 400, 310);
    picture_->setCentred(true);

    // Parent of the five answer panels, so createAnswerPanels must run after this method.
    answerArea_ = silverPanel(area, QStringLiteral("PAnswer"), {0, 318, 1000, 310}, 0);
}

void AnsweringArea::createAnswerPanels()
{
    // All five panels are built whatever a question's answer count is; showAnswers later hides the
    // unused ones.
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        const QString number = QString::number(slot);
        Panel* panel =
            silverPanel(answerArea_, QStringLiteral("PVar") + number, {3, AnswerPanelTops[slot - 1], 995, 60}, 1);
        panel->setCursor(Qt::PointingHandCursor);
        answerPanels_[slot] = panel;

        auto* mark = new ImageBox(panel, QStringLiteral("ImAnswer") + number);
        mark->setGeometry(MarkPictureLefts[slot - 1], 12, 40, 40);
        marks_[slot] = mark;

        MemoBox* answer = memo(panel, QStringLiteral("MVar") + number, {56, 2, 930, 56}, 15);
        answer->viewport()->setCursor(Qt::PointingHandCursor);
        answers_[slot] = answer;

        // slot is captured by value, so the mark picture and the memo of each panel report that
        // panel's own slot.
        connect(mark, &ImageBox::clicked, this, [this, slot] { emit answerClicked(slot); });
        connect(answer, &MemoBox::clicked, this, [this, slot] { emit answerClicked(slot); });
    }
}

void AnsweringArea::createBottomBar()
{
    // The top is taken from the height at construction time; resizeEvent moves it when the area is
    // resized.
    bottomBar_ = silverPanel(this, QStringLiteral("P_Bottom"), {0, height() - BottomHeight, width(), BottomHeight}, 1);
    const auto button = [this](const char* name, const char* caption, int left) {
        auto* created = new SpeedButton(bottomBar_, QLatin1String(name), QString::fromUtf8(caption));
        created->setGeometry(left, 5, 150, 30);
        created->setFont(uiFont(FontFace::ArialNarrow, 19));
        return created;
    };
    // The buttons sit at the bar's left edge and at 835 pixels; unlike the strips, they are not
    // moved on resize.
    confirm_ = button("SB_Confirm", "Подтвердить", 24);
    next_ = button("SB_Next", "Дальше", 835);
    // mouseDown fires on press, not on release.
    connect(confirm_, &SpeedButton::mouseDown, this, [this] { emit confirmPressed(); });
    connect(next_, &SpeedButton::mouseDown, this, [this] { emit nextPressed(); });
}

void AnsweringArea::resizeEvent(QResizeEvent*)
{
    // Returns early for resizes that arrive before the bottom bar exists.
    if (!bottomBar_)
        return;
    // The two strips keep to the top and the bottom edge whatever size the start-up layout gives the area.
    topBar_->setGeometry(0, 0, width(), TopHeight);
    bottomBar_->setGeometry(0, height() - BottomHeight, width(), BottomHeight);
}

void AnsweringArea::showPosition(const QString& caption) { position_->setCaption(caption); }

void AnsweringArea::showClock(const QString& caption, bool pastTimeLimit)
{
    clock_->setCaption(caption);
    clock_->setFontColor(pastTimeLimit ? Colors::Red : Colors::Black);
}

void AnsweringArea::clearQuestion() { question_->clear(); }

void AnsweringArea::showQuestion(const QString& text)
{
    // A text longer than the box is read from its beginning, as the answers are.
    question_->clear();
    // shownQuestionLine shortens an over-long text and ends it with an ellipsis.
    question_->addLine(shownQuestionLine(text));
    scrollMemoToTop(*question_);
}

void AnsweringArea::showPicture(const QImage& picture) { picture_->setPicture(QPixmap::fromImage(picture)); }

void AnsweringArea::clearAnswers()
{
    for (int slot = 1; slot <= MaxAnswers; ++slot)
        answers_[slot]->clear();
}

void AnsweringArea::showAnswers(const QStringList& bySlot)
{
    // From the first panel on: a broken run hides them all.
    for (int slot = 1; slot <= MaxAnswers; ++slot)
        answerPanels_[slot]->setVisible(slot <= bySlot.size());
    // The boxes are emptied before refilling, so a slot not refilled holds no text left from the
    // previous question.
    clearAnswers();
    // Bounded by MaxAnswers as well, so a list longer than five fills only the five slots and
    // ignores the rest.
    for (int slot = 1; slot <= bySlot.size() && slot <= MaxAnswers; ++slot)
        addAnswerLine(*answers_[slot], shownQuestionLine(bySlot[slot - 1]));
}

void AnsweringArea::setMarkPicture(int slot, const QImage& picture)
{
    marks_[slot]->setPicture(QPixmap::fromImage(picture));
}

void AnsweringArea::resetAnswerColours()
{
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        // Both the panel and its memo are recoloured, because the memo has its own background over
        // the panel.
        answerPanels_[slot]->setColor(Colors::Silver);
        answers_[slot]->setColor(Colors::Silver);
    }
}

void AnsweringArea::highlightCorrect(const OneBased<quint8, MaxAnswers>& correctBySlot)
{
    for (int slot = 1; slot <= MaxAnswers; ++slot) {
        if (slot > 2 && answerPanels_[slot]->isHidden())
            continue;
        if (correctBySlot[slot] != 0) {
            answerPanels_[slot]->setColor(Colors::Green);
            answers_[slot]->setColor(Colors::Green);
        }
    }
}

void AnsweringArea::showCount(Judgement judgement, int count)
{
    // Any judgement other than Right and Wrong goes to the partial counter.
    Panel* counter = judgement == Judgement::Right ? rightCount_
                     : judgement == Judgement::Wrong ? wrongCount_
                                                     : partCount_;
    counter->setCaption(QString::number(count));
}

void AnsweringArea::showLevel(const QString& text, int gaugeValue)
{
    level_->setCaption(text);
    gauge_->setValue(gaugeValue);
}

void AnsweringArea::resetGauge() { gauge_->setValue(0); }

void AnsweringArea::setConfirmEnabled(bool enabled) { confirm_->setEnabled(enabled); }

void AnsweringArea::setConfirmVisible(bool visible) { confirm_->setVisible(visible); }

void AnsweringArea::setNextEnabled(bool enabled) { next_->setEnabled(enabled); }

void AnsweringArea::setNextVisible(bool visible) { next_->setVisible(visible); }

void AnsweringArea::keepFocus()
{
    // setFocus is skipped when the box already has focus.
    if (!focusBox_->hasFocus())
        focusBox_->setFocus();
}
