#pragma once
// The question base: one text file per knowledge section, read line by line, plain or line-scrambled.
// A header line begins with "?"; the question's text, an optional "@picture" line and two to five answers
// (flag character first, CorrectMark for a correct one) follow it.

#include "core/built_in_settings.h"
#include "core/one_based.h"
#include "core/poster_error.h"
#include "core/screen_state.h"

#include <QString>
#include <memory>

class QFile;
class RandomSource;

// Which base to read and how it is stored; the defaults are the built-in settings.
struct QuestionBaseSource {
    QString sectionName = SectionName;
    bool scrambled = QuestionsScrambled;
    quint8 key = QuestionKey;
    // A file of its own instead of the one the section names: the content tool checks any file.
    QString path = {};

    // The path when given; else "Dat\<section>.cod" when scrambled, "Dat\<section>.txt" otherwise.
    QString fileName() const;
};

// The base opened for sequential reading. The reader stops at the end of the file: past it every line is empty.
class QuestionFile {
public:
    explicit QuestionFile(QuestionBaseSource source = {});
    ~QuestionFile();
    QuestionFile(QuestionFile&&) noexcept;
    QuestionFile& operator=(QuestionFile&&) noexcept;

    // Opens the base at its first line, closing it first if it is open. Throws PosterError naming the file.
    void open();
    void close();
    bool isOpen() const;
    // True when no line is left, and when the file is closed.
    bool atEnd() const;

    // The next line without its line break (LF or CR LF): a non-empty line of a scrambled base unscrambled,
    // otherwise its leading spaces removed; then decoded from Windows-1251. Empty at the end of the file.
    QString readQuestionLine();
    // The 1-based number of the line read last; 0 right after opening.
    int lineNumber() const { return lineNumber_; }

    // Reopens the base and reads through the header of question `number` (1-based), so that the next line
    // read is that question's first body line. Throws PosterError naming the number when there is no such header.
    void seekQuestion(int number);
    // The same, but false when the file ends before that header (the base holds fewer questions).
    bool findQuestion(int number);

    // Self-training reads the base in file order: the next non-empty line, whatever it holds, is taken for the
    // header of question `number` and passed over. Throws PosterError naming the number at the end of the file.
    void skipNextHeader(int number);

    // The error for question `number` that could not be read, naming the file, the number and the reason.
    PosterError questionError(int number, const QString& reason) const;

    const QuestionBaseSource& source() const { return source_; }
    // The file name as messages show it.
    QString displayName() const;

private:
    QuestionBaseSource source_;
    std::unique_ptr<QFile> file_;
    int lineNumber_ = 0;
};

bool isQuestionHeader(const QString& line);

// The number of header lines of the base, read through a handle of its own.
int countQuestions(const QuestionBaseSource& source = {});

// One question as the answering screen reads it.
struct QuestionBody {
    static constexpr int MaxAnswers = 5;

    QString text;
    QString picture;   // file name from the picture reference line; empty when the question has none
    bool hasPictureLine = false;
    quint8 answerCount = 0;                      // 2..5
    OneBased<QString, MaxAnswers> answers;       // in file order, flag character removed
    OneBased<quint8, MaxAnswers> correct;        // 1 where the answer is correct

    // The file lines the parts came from (1-based, 0 until read), so the content checks can name them.
    int textLine = 0;
    int pictureLine = 0;
    OneBased<int, MaxAnswers> answerLines;
};

// Reads the body of question `number` from the line after its header: blank lines are skipped before the text and
// before the picture line or first answer; any line containing "@" there is the picture reference (its first
// character dropped); the second answer is the very next line; answers 3 to 5 follow until an empty line.
// Throws PosterError naming the question when the file ends inside it or its second answer is missing.
QuestionBody readQuestionBody(QuestionFile& file, int number);
// The same into `body`, which keeps the parts read so far when the reader throws.
void readQuestionBodyInto(QuestionFile& file, int number, QuestionBody& body);

// Limits of a run: question numbers are bytes and self-training scores 150 questions at most.
namespace QuestionLimits {
inline constexpr int TestQuestions = 10;
inline constexpr int MaxSelfTraining = 150;
inline constexpr int MaxTest = 255;
} // namespace QuestionLimits

// Why a run of this mode cannot start on a base of `questionCount` questions,
// as the message box shows it; empty when it can.
QString questionBaseRefusal(WorkMode mode, int questionCount);

// The shared handle of the testing module, the count taken at start-up and the questions drawn for a test.
class QuestionBase {
public:
    explicit QuestionBase(RandomSource& random, QuestionBaseSource source = {});

    QuestionFile file;
    int questionCount = 0;
    OneBased<quint8, QuestionLimits::TestQuestions> drawnNumbers;

    void openQuestionFile() { file.open(); }
    void closeQuestionFile() { file.close(); }
    bool questionFileOpen() const { return file.isOpen(); }
    // A fresh count of the base; the shared handle is left as it was.
    int countQuestions() const { return ::countQuestions(file.source()); }
    // Ten distinct numbers, uniform over a fresh count, in the order they are asked. Throws PosterError with the
    // refusal text when the base cannot give a test.
    void drawQuestionNumbers();
    // Positions the shared handle after the header of the drawn question at `position` (1..10).
    void seekQuestion(int position) { file.seekQuestion(drawnNumbers[position]); }

private:
    RandomSource& random_;
};
