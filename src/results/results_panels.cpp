#include "results/results_panels.h"

#include "app/widgets/colors.h"

SelfTrainingResultsPanel::SelfTrainingResultsPanel(QWidget* parent)
    : Panel(parent, QStringLiteral("PResult_EducationDown"))
{
    resize(553, 521);
    setColor(Colors::Silver);
    setLoweredBevel(1);
}

TestResultsPanel::TestResultsPanel(QWidget* parent) : Panel(parent, QStringLiteral("PResult_TestDown"))
{
    resize(650, 521);
    setColor(Colors::Silver);
    setLoweredBevel(1);
}
