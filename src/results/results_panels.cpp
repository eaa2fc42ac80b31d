/*
 * Builds the two results panels from a Design table of names, sizes and places. ResultsPanel's
 * constructor makes the navy title strip, the bottom bar with its SpeedButtons, and a lavender
 * inner panel holding two white rules and one line panel per line name. It then wires the continue
 * and exit buttons, found by object name. showResults fills lines_ in order from resultLines. The
 * test panel adds a verdict line, a save button and a review button, and colours its time and
 * verdict lines by the pass rules.
 */
#include "results/results_panels.h"

#include "ui/colors.h"
#include "ui/speed_button.h"
#include "ui/ui_fonts.h"

namespace {

// Every line panel, the test panel's verdict line included, sits 48 pixels in from the inner
// panel's left edge and measures 409 by 25.
constexpr int LineLeft = 48;
constexpr QSize LineSize{409, 25};
// Tops of the two 3-pixel white rules drawn across the inner panel.
constexpr int RuleTops[] = {107, 258};

Panel* linePanel(QWidget* parent, const char* name, int top)
{
    auto* line = new Panel(parent, QLatin1String(name));
    line->setGeometry(QRect(QPoint(LineLeft, top), LineSize));
    line->setLoweredBevel(1);
    line->setFont(uiFont(FontFace::Arial, 16));
    return line;
}

} // namespace

ResultsPanel::ResultsPanel(QWidget* parent, const Design& design) : Panel(parent, QLatin1String(design.objectName))
{
    resize(design.size);
    setColor(Colors::Silver);
    setLoweredBevel(1);

    auto* title = new Panel(this, QLatin1String(design.titleName));
    // The title strip spans the whole width of the size just set by resize, so resize has to come
    // first.
    title->setGeometry(0, 0, width(), 25);
    title->setColor(Colors::Navy);
    title->setFontColor(Colors::Yellow);
    title->setFont(uiFont(FontFace::ArialNarrow, 19));
    title->setCaption(QString::fromUtf8(design.title));

    auto* bottom = new Panel(this, QLatin1String(design.bottomName));
    // The bottom bar is the last 49 pixels of the panel: for a height of 521 it starts at 472.
    bottom->setGeometry(0, height() - 49, width(), 49);
    // The buttons are children of the bottom bar, so their geometry is relative to it, not to the
    // panel.
    for (const ButtonPlace& place : design.buttons) {
        auto* button = new SpeedButton(bottom, QLatin1String(place.name), QString::fromUtf8(place.caption));
        button->setGeometry(place.geometry);
        button->setFont(uiFont(FontFace::Arial, 16));
    }

    auto* inner = new Panel(this, QLatin1String(design.innerName));
    inner->setGeometry(design.inner);
    inner->setColor(Colors::Lavender);
    inner->setLoweredBevel(2);
    for (int top : RuleTops) {
        auto* rule = new Panel(inner);
        rule->setGeometry(2, top, 510, 3);
        rule->setColor(Colors::White);
    }
    // lineNames and lineTops are read with the same index, so lineTops must hold at least as many
    // entries. lines_ keeps the order of lineNames, which showResults relies on.
    for (std::size_t i = 0; i < design.lineNames.size(); ++i)
        lines_.push_back(linePanel(inner, design.lineNames[i], design.lineTops[i]));

    // These lookups need the buttons built above; mouseDown reacts on the press, not on a
    // completed click.
    connect(button(design.continueName), &SpeedButton::mouseDown, this, &ResultsPanel::continuePressed);
    connect(button(design.exitName), &SpeedButton::mouseDown, this, &ResultsPanel::exitPressed);
}

SpeedButton* ResultsPanel::button(const char* objectName) const
{
    // findChild searches all descendants, so it reaches buttons inside the bottom bar. A name with
    // no button stops a debug build at the assertion.
    auto* found = findChild<SpeedButton*>(QLatin1String(objectName));
    Q_ASSERT(found);
    return found;
}

void ResultsPanel::showResults(const TestRecord& record, const QString& sectionName, const RunSummary& summary)
{
    show();
    raise();
    const QStringList texts = resultLines(record, sectionName, summary);
    // Line i of resultLines goes to line panel i, so resultLines must not return more lines than
    // the design names; both hold seven here.
    for (qsizetype i = 0; i < texts.size(); ++i)
        lines_[i]->setCaption(texts[i]);
}

// Self-training design: 553 by 521, with an inner panel at (24, 48) of 515 by 377 and seven lines
// down to the time line at 341.
SelfTrainingResultsPanel::SelfTrainingResultsPanel(QWidget* parent)
    : ResultsPanel(parent, {"PResult_EducationDown", {553, 521}, "P_ResultEducation_Title", "Результаты самоподготовки",
                            "P_ResultEd_Down",
                            {{"SB_Education_Next", "Продолжить ", {64, 8, 175, 33}},
                             {"SB_Education_Exit", "Выход", {312, 8, 175, 33}}},
                            "SB_Education_Next", "SB_Education_Exit", "PResult_Education", {24, 48, 515, 377},
                            {"PName_Education", "PLab_Education", "POk_Education", "PErr_Education", "PPart_Education",
                             "PPersent_Education", "PTime_Education"},
                            {9, 41, 124, 169, 214, 304, 341}})
{
}

void SelfTrainingResultsPanel::showSelfTrainingResults(const TestRecord& record, const QString& sectionName,
                                                       const RunSummary& summary)
{
    showResults(record, sectionName, summary);
}

// The test design is 650 wide to fit four buttons. Its inner panel is 417 high so that the verdict
// line at 370 fits below the time line at 325.
TestResultsPanel::TestResultsPanel(QWidget* parent)
    : ResultsPanel(parent, {"PResult_TestDown", {650, 521}, "P_ResultTest_Title", "Результат режим \"Тестирование\"",
                            "P_ResultTesting_Down",
                            {{"SB_Test_Next", "Продолжить ", {8, 8, 120, 33}},
                             {"SB_Test_Print", "Сохранить результат", {140, 8, 180, 33}},
                             {"SB_Test_Show", "Просмотр теста", {331, 8, 175, 33}},
                             {"SB_Test_Exit", "Выход", {518, 8, 120, 33}}},
                            "SB_Test_Next", "SB_Test_Exit", "PResult_Test", {24, 32, 515, 417},
                            {"PName_Test", "PLab_Test", "POk_Test", "PErr_Test", "PPart_Test", "PPersent_Test",
                             "PTime_Test"},
                            {9, 41, 124, 169, 214, 280, 325}})
{
    // The verdict line is made after the base constructor and is not in lines_, so timeLine()
    // still returns the time line, the last of lines_.
    verdictLine_ = linePanel(findChild<Panel*>(QStringLiteral("PResult_Test")), "PResult_Success", 370);
    // Only saving waits for a full click; the other buttons react on mouseDown.
    connect(button("SB_Test_Print"), &SpeedButton::clicked, this, &TestResultsPanel::saveClicked);
    connect(button("SB_Test_Show"), &SpeedButton::mouseDown, this, &TestResultsPanel::reviewPressed);
}

void TestResultsPanel::showTestResults(const TestRecord& record, const QString& sectionName, const RunSummary& summary)
{
    showResults(record, sectionName, summary);
    // A time past the limit fails a test however well it was answered: it stands out in red.
    timeLine()->setFontColor(pastTimeLimit(summary.seconds) ? Colors::Red : Colors::Black);
    // This is the same judgment the protocol makes, here applied to the run's level and seconds.
    const ProtocolVerdict verdict = protocolVerdict(summary.level, summary.seconds);
    const bool passed = verdict == ProtocolVerdict::Passed;
    // A pass shows yellow on navy, a fail black on red.
    verdictLine_->setColor(passed ? Colors::Navy : Colors::Red);
    verdictLine_->setFontColor(passed ? Colors::Yellow : Colors::Black);
    verdictLine_->setCaption(verdictLine(verdict));
}
