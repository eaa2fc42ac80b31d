#pragma once
// Puts the question of the run on the answering area and reacts to it: shows a question, toggles marks, confirms.
// The run state lives in TestingSession; the widgets in AnsweringArea.

#include <QObject>
#include <QString>

class AnsweringArea;
class TestingSession;

class QuestionScreen : public QObject {
    Q_OBJECT
public:
    QuestionScreen(AnsweringArea& view, TestingSession& session, QObject* parent = nullptr);

    // Shows question `number`: in self-training the next one of the open base, whose header is read here; in a test
    // the one SeekQuestion has positioned the base on. Leaves ScreenState at 61, marks cleared.
    void ShowQuestion(int number);
    // A test question: positions the base on the drawn question at CurrentQuestion, shows it, closes the base.
    void showTestQuestion();

    void ClearAnswers();
    // Reads the body of question `number` from the base and shows text, picture and shuffled answers.
    void FillQuestion(int number);
    void ToggleAnswerMark(int slot);
    void ResetAnswerColours();
    void HighlightCorrectAnswers();
    // "Подтвердить": judge, count, show the level; then wait for "Дальше" (self-training), or record the question
    // and show the next one, or after the tenth store the totals, set ScreenState 64 and emit testFinished.
    void ConfirmAnswer();

signals:
    // The tenth test question has been confirmed and the record holds the finished test.
    void testFinished();
    // A test question could not be shown; the error goes on to the caller's error box.
    void testQuestionFailed();

private:
    // Answers and "Подтвердить" count only while a question is on screen, not under a results panel.
    bool questionOnScreen() const;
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
