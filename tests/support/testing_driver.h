#pragma once
// The window driven through the testing module as a person drives it, for the tests of the window and for the
// programs they start beside themselves: from page 1 to a run, and through its questions.

class QWidget;

class TestingDriver {
public:
    explicit TestingDriver(QWidget* window) : window_(window) {}

    // From page 1 through the start panel, the options and the names (Петров Пётр Ильич, group 7А) to the first
    // question of a test or of self-training.
    void startRun(bool test) const;
    // Marks the answers whose text says they are correct; for a wrong answer marks the first and unmarks it again,
    // so that "Подтвердить" is enabled with nothing marked.
    void markAnswers(bool right) const;
    // "Подтвердить" after marking the question right or wrong.
    void answer(bool right) const;
    void press(const char* name) const;

private:
    QWidget* control(const char* name) const;

    QWidget* window_;
};
