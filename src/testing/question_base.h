#pragma once
// The question base: one text file per knowledge section, read line by line, plain or line-scrambled.
// A header line begins with "?"; the question's text, an optional "@picture" line and two to five answers
// (flag character first, CorrectMark for a correct one) follow it.

#include "core/built_in_settings.h"
#include "core/one_based.h"
#include "core/poster_error.h"
#include "core/screen_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class RandomSource;

// Which base to read and how it is stored; the defaults are the built-in settings.
struct QuestionBaseSource {
    QString sectionName = SectionName;
    bool scrambled = QuestionsScrambled;
    quint8 key = QuestionKey;
    // A file of its own instead of the one the section names: the content tool checks any file.
    QString path = {};
    // The bytes of the base themselves instead of any file: fuzz targets and benchmarks read from memory.
    std::optional<QByteArray> contents = {};

    // The path when given; else "Dat\<section>.cod" when scrambled, "Dat\<section>.txt" otherwise.
    QString fileName() const;
};

// How the text of a base is encoded: Windows-1251 as always, or UTF-8 for a plain base saved so by a Linux editor.
enum class QuestionTextEncoding { Windows1251, Utf8 };

// What the bytes of a whole base say about its form, told in one pass without keeping any line.
struct QuestionBaseForm {
    QuestionTextEncoding encoding = QuestionTextEncoding::Windows1251;
    // Where the first line begins: after the byte order mark a Windows editor puts before UTF-8 text, else 0.
    qsizetype textStart = 0;
    // Why the base cannot be read in the form asked for, naming the likely cause; empty when it can.
    QString refusal;
};

// A scrambled base is refused when its lines read as plain text: its first non-empty line is a header only before
// unscrambling, or no line is a header after unscrambling and some are before (a plain base under the scrambled
// name, or one scrambled with another key); and when its unscrambled text is valid UTF-8 holding a byte above 127
// (scrambled from UTF-8 text: Russian text in Windows-1251 is practically never valid UTF-8). A plain base that
// is valid UTF-8 holding a byte above 127 is read as UTF-8; every other plain base as Windows-1251. A plain base may
// begin with the UTF-8 byte order mark, which is no part of its first line; the text after it must then be UTF-8.
// In a scrambled base those bytes are scrambled text like any other.
QuestionBaseForm inspectQuestionBase(QByteArrayView bytes, bool scrambled, quint8 key);

// The base opened for sequential reading. The reader stops at the end of the file: past it every line is empty.
// Opening reads the whole file into memory and checks its form; lines are then read from there without copying.
class QuestionFile {
public:
    explicit QuestionFile(QuestionBaseSource source = {});
    ~QuestionFile();
    QuestionFile(QuestionFile&&) noexcept;
    QuestionFile& operator=(QuestionFile&&) noexcept;

    // Opens the base at its first line, closing it first if it is open. Throws PosterError naming the file when it
    // cannot be read, or when its form is wrong (inspectQuestionBase).
    void open();
    void close();
    bool isOpen() const;
    // True when no line is left, and when the file is closed.
    bool atEnd() const;

    // The next line without its line break (LF or CR LF): a non-empty line of a scrambled base unscrambled,
    // otherwise its leading spaces removed; then decoded from Windows-1251. Empty at the end of the file.
    QString readQuestionLine();
    // The same line as bytes, unscrambled or without its leading spaces but not decoded; valid until the next read,
    // open or close. Reading this way allocates nothing: counting and positioning look at first bytes only.
    QByteArrayView readLineBytes();
    // The encoding the lines are decoded from, known once the base is open.
    QuestionTextEncoding encoding() const { return form_.encoding; }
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
    void readBytes();

    QuestionBaseSource source_;
    bool open_ = false;
    QByteArray bytes_;          // the whole base; shared with source_.contents when read from memory
    qsizetype position_ = 0;    // of the next line in bytes_
    QByteArray line_;           // the last scrambled line unscrambled; its storage serves every line
    QuestionBaseForm form_;
    int lineNumber_ = 0;
};

bool isQuestionHeader(const QString& line);
bool isQuestionHeader(QByteArrayView line);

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
// The answering screen shows at most this many characters of a question text or an answer: Qt lays out a line of
// some hundred thousand characters without a space for seconds. Far longer than any real question.
inline constexpr qsizetype ShownLineLength = 4000;
} // namespace QuestionLimits

// The line as the answering screen shows it: unchanged up to ShownLineLength characters, else its first
// ShownLineLength characters (one less rather than half a character) followed by "…".
QString shownQuestionLine(const QString& line);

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
