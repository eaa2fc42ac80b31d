#pragma once
// Puts the question of the run on the answering area and reacts to it: shows a question, toggles marks, confirms.
// The run state lives in TestingSession; the widgets in AnsweringArea.

#include <QObject>
#include <QString>
#include <functional>

class AnsweringArea;
class TestingSession;

class QuestionScreen : public QObject {
    Q_OBJECT
public:
    QuestionScreen(AnsweringArea& view, TestingSession& session, QObject* parent = nullptr);

    // Shows question `number`: in self-training the next one of the open base, whose header is read here; in a test
    // the one seekQuestion has positioned the base on. Leaves the state at Answering, marks cleared.
    void showQuestion(int number);
    // A test question: positions the base on the drawn question at currentQuestion, shows it, closes the base.
    // A failure breaks the run (showOrBreak).
    void showTestQuestion();
    // Runs `show`, which puts the run's next question on screen. When it fails the run is broken (breakRun) and
    // the error goes on to the handler's error box.
    void showOrBreak(const std::function<void()>& show);
    // Ends a run whose question cannot be shown: the state RunBroken, base closed, no answers and no marks; question
    // text, picture and answer panels emptied and hidden; "Подтвердить" and "Дальше" disabled; the caption names
    // the position reached. Emits runBroken.
    void breakRun();

    // Marks cleared (their pictures read again), question and answer boxes emptied, colours back to silver.
    void clearAnswers();
    // Reads the body of question `number` from the base and shows text, picture and shuffled answers.
    void fillQuestion(int number);
    // A click on the answer in `slot`: "Подтвердить" enabled, the mark flipped (a question with one correct answer
    // is a choice of one), the mark pictures read again for what changed.
    void toggleMark(int slot);
    void highlightCorrectAnswers();
    // "Подтвердить": judge, count, show the level; then wait for "Дальше" (self-training), or record the question
    // and show the next one, or after the tenth store the totals, set the state TestResults and emit testFinished.
    void confirmAnswer();

signals:
    // A test question has been confirmed: the record holds its answer, the session the scores so far.
    void testQuestionConfirmed(int position);
    // The tenth test question has been confirmed and the record holds the finished test.
    void testFinished();
    // A question of the run could not be shown and the run is over (breakRun).
    void runBroken();

private slots:
    void onAnswerClicked(int slot);
    void onConfirmPressed();

private:
    // Answers and "Подтвердить" count only while a question is on screen (Answering, Confirmed): not under a results
    // panel, not in a broken run.
    bool questionOnScreen() const;
    // "Номер вопроса : k/n" for the question `number` (self-training) or currentQuestion (test).
    void showPosition(int number);
    void showMark(int slot);
    void showLevel();

    AnsweringArea& view_;
    TestingSession& session_;
};

// Picture files of the answering screen.
namespace AnsweringPictures {
inline const QString Marked = QStringLiteral("Pictures\\Keys\\Apply.bmp");
inline const QString Unmarked = QStringLiteral("Pictures\\Keys\\FileClose.bmp");
inline const QString Empty = QStringLiteral("Images\\EmptyPic.jpg");
// "Images\" + the first 25 characters of the section name + "\" + the name from the picture line.
QString questionPicture(const QString& sectionName, const QString& pictureName);
} // namespace AnsweringPictures
