#pragma once
// The two results panels: PResult_EducationDown after self-training, PResult_TestDown after a test.

#include "app/widgets/panel.h"

class SelfTrainingResultsPanel : public Panel {
    Q_OBJECT
public:
    explicit SelfTrainingResultsPanel(QWidget* parent);
};

class TestResultsPanel : public Panel {
    Q_OBJECT
public:
    explicit TestResultsPanel(QWidget* parent);
};
