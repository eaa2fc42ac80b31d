// The bank read from and written to base files with the program's own reader: the demo base, generated banks, and
// every question the grammar cannot carry refused by name.

#include "bank/bank_file.h"
#include "bank/bank_problems.h"
#include "bank_fixture.h"
#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "testing/question_base_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts the bytes in memory under SectionName, with the scramble flag and key of `form`, so the
// readers run on encoded bytes that never touch the disk.
QuestionBaseSource inMemory(const QByteArray& bytes, const BankFileForm& form)
{
    return QuestionBaseSource{SectionName, form.scrambled, form.key, {}, bytes};
}

// Encodes the bank and reads it back under the bank's own form. A bank the writer refuses throws
// out of here, so the round-trip tests check bankProblems first.
QuestionBank writtenAndRead(const QuestionBank& bank)
{
    return readQuestionBank(inMemory(encodeQuestionBank(bank), bank.form));
}

// What a test shows for question `number`: positioned afresh on its header, its body read by the program's reader.
BankQuestion shownByATest(const QuestionBaseSource& source, int number)
{
    QuestionFile file(source);
    // A fresh QuestionFile is positioned on the header of `number` each time. A question's body
    // therefore never depends on where reading of the previous one stopped, and the whole-bank
    // reader is held to this.
    file.seekQuestion(number);
    const QuestionBody body = readQuestionBody(file, number);
    // The picture starts as nullopt and is set only when the body has a picture line, so a body
    // without one yields a question with no picture at all.
    BankQuestion question{body.text, std::nullopt, {}};
    if (body.hasPictureLine)
        question.picture = body.picture;
    // Answers and their marks are indexed from 1 to answerCount, and only a mark of exactly 1
    // makes an answer right.
    for (int answer = 1; answer <= body.answerCount; ++answer)
        question.answers << BankAnswer{body.answers[answer], body.correct[answer] == 1};
    return question;
}

TEST(QuestionBankFile, TheDemoBaseReadsAsTheProgramShowsItAndIsWrittenBackByteForByte)
{
    // Scrambled demo bases end in .cod and plain ones in .txt, the same ending questionBaseFile
    // reads `scrambled` from.
    const QString path = QStringLiteral(POSTER_DEMO_DIR "/Dat/") + SectionName + (QuestionsScrambled ? ".cod" : ".txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "run `make demo` first: " << path.toStdString();
    const QByteArray bytes = file.readAll();
    const QuestionBaseSource source = questionBaseFile(path);
    EXPECT_EQ(source.scrambled, QuestionsScrambled);

    const QuestionBank bank = readQuestionBank(source);
    // The bank reader must find exactly as many questions as countQuestions counts in the same
    // source; question numbers are 1-based and list positions 0-based.
    ASSERT_EQ(bank.questions.size(), countQuestions(source));
    EXPECT_EQ(bank.form, (BankFileForm{QuestionTextEncoding::Windows1251, QuestionsScrambled, QuestionKey}));
    for (int number = 1; number <= bank.questions.size(); ++number)
        EXPECT_EQ(bank.questions[number - 1], shownByATest(source, number)) << "question " << number;
    EXPECT_TRUE(bankProblems(bank).isEmpty());
    // Re-encoding what was read must give the file's bytes exactly, so reading keeps everything
    // the writer needs, the form and key included.
    EXPECT_EQ(encodeQuestionBank(bank), bytes);
}

class GeneratedBank : public ::testing::TestWithParam<BankFileForm> {};

TEST_P(GeneratedBank, WritingThenReadingGivesBackEveryQuestion)
{
    // Five seeds of 40 questions for each form; SCOPED_TRACE adds the seed to any failure inside
    // the loop.
    for (const quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        const QuestionBank bank = BankGenerator(seed).bank(40, GetParam());
        const QList<BankProblem> problems = bankProblems(bank);
        // gtest builds the streamed message only when the assertion fails, so problems.first() is
        // reached only with a non-empty list. A generated bank that the writer would refuse stops
        // the test here.
        ASSERT_TRUE(problems.isEmpty()) << problemText(bank, problems.first()).toStdString();
        EXPECT_EQ(writtenAndRead(bank), bank);
    }
}

// Two scramble keys, a plain Windows-1251 base and a plain UTF-8 one. The name lambda joins the
// encoding and the form: {Windows1251, true, 91} becomes Windows1251ScrambledWithKey91, and {Utf8,
// false, 0} becomes Utf8Plain.
INSTANTIATE_TEST_SUITE_P(Forms, GeneratedBank,
                         ::testing::Values(BankFileForm{QuestionTextEncoding::Windows1251, true, QuestionKey},
                                           BankFileForm{QuestionTextEncoding::Windows1251, true, 91},
                                           BankFileForm{QuestionTextEncoding::Windows1251, false, 0},
                                           BankFileForm{QuestionTextEncoding::Utf8, false, 0}),
                         [](const ::testing::TestParamInfo<BankFileForm>& row) {
                             const BankFileForm& f = row.param;
                             return std::string(f.encoding == QuestionTextEncoding::Utf8 ? "Utf8" : "Windows1251")
                                    + (f.scrambled ? "ScrambledWithKey" + std::to_string(f.key) : "Plain");
                         });

// Lines the grammar carries although they look like something else.
TEST(QuestionBankFile, CarriesLinesThatOnlyLookSpecial)
{
    QuestionBank bank;
    // A scrambled form, because under Plain a text that begins with a space is refused
    // (PlainTextStartsWithSpace), and here it must be carried.
    bank.form = {QuestionTextEncoding::Windows1251, true, QuestionKey};
    // Each line only imitates a special one. There are '@' and '?' inside texts and answers, an
    // answer starting with '?', an answer that is '?' alone, a picture name starting with '@',
    // five right answers, and an empty picture name that is present rather than nullopt. The first
    // answer of the picture-less first question holds no '@', the one place the refused cases
    // forbid it.
    bank.questions = {
        bankQuestion(QStringLiteral("Почта a@b.ru? Да!"),
                     {right(QStringLiteral("?не заголовок")), wrong(QStringLiteral("x@y"))}),
        bankQuestion(QStringLiteral("  С пробелами"), {right(QStringLiteral(" пробел")), wrong(QStringLiteral("?"))},
                     QStringLiteral("@рис.png")),
        bankQuestion(QStringLiteral("Пустое имя рисунка"),
                     {right(QStringLiteral("a")), right(QStringLiteral("b")), right(QStringLiteral("c")),
                      right(QStringLiteral("d")), right(QStringLiteral("e"))},
                     QString()),
    };
    // No problem is listed, and the bank reads back equal to itself, leading spaces included.
    EXPECT_TRUE(bankProblems(bank).isEmpty());
    EXPECT_EQ(writtenAndRead(bank), bank);
}

// A base whose three-answer question runs straight into the next header: each question is what a test shows.
TEST(QuestionBankFile, ReadsEachQuestionAsATestPositionedOnItsHeader)
{
    // Question 1 has no blank line before '?2'. Question 3 has blank lines after its header and
    // before its picture line, and a prologue comes before everything.
    const QString text = QStringLiteral("пролог\n\n?1\nПервый\n+a\n-b\n-c\n?2\nВторой\n+d\n-e\n\n\n?3\n\nТретий\n\n"
                                        "@p.png\n+f\n-g\n");
    const BankFileForm plain{QuestionTextEncoding::Windows1251, false, 0};
    // encodeQuestionBase with scrambled false and key 0 writes a plain base, matching the `plain`
    // form it is read under.
    const QuestionBaseSource source = inMemory(encodeQuestionBase(text, false, 0), plain);
    const QuestionBank bank = readQuestionBank(source);
    ASSERT_EQ(bank.questions.size(), 3);
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(bank.questions[number - 1], shownByATest(source, number)) << number;
    EXPECT_EQ(bank.questions[0].answers.size(), 5);      // "?2" and "Второй" taken as answers 4 and 5
    // Question 1 swallowed these lines, yet question 2 still reads with its own text, because each
    // question is read from its own header.
    EXPECT_EQ(bank.questions[1].text, QStringLiteral("Второй"));
    // The picture line '@p.png' gives the name without its leading '@'.
    EXPECT_EQ(bank.questions[2].picture, QStringLiteral("p.png"));
}

TEST(QuestionBankFile, AnUnreadableQuestionStopsTheReadingByItsNumber)
{
    // Question 2 has only the answer '+a', fewer than the two a question needs.
    const QByteArray bytes = encodeQuestionBase(QStringLiteral("?1\nТекст\n+a\n-b\n\n?2\nТекст\n+a\n\n"), false, 0);
    try {
        // The reader must throw a PosterError whose text names question 2; returning normally is a
        // failure.
        readQuestionBank(inMemory(bytes, {QuestionTextEncoding::Windows1251, false, 0}));
        ADD_FAILURE() << "question 2 has one answer";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("вопрос № 2"))) << error.text().toStdString();
    }
}

// One bank question that must be refused under `form`, with the question number and a piece of the
// reason expected in the first problem listed.
struct ProblemCase {
    const char* name;
    BankFileForm form;
    BankQuestion question;
    int number;             // of the question named; 0 when the whole bank is
    const char* reason;     // a part of the reason
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class RefusedBank : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(RefusedBank, IsListedAndNeverWritten)
{
    const ProblemCase& c = GetParam();
    QuestionBank bank;
    bank.form = c.form;
    // A question in ASCII before it, so that the whole bank's bytes are those of the question tried.
    bank.questions = {bankQuestion(QStringLiteral("Fine"), {right(QStringLiteral("yes")), wrong(QStringLiteral("no"))}),
                      c.question};
    // The first problem must name the tried question (2), or 0 for a bank-wide case, and its
    // reason must contain the case's fragment.
    const QList<BankProblem> problems = bankProblems(bank);
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_EQ(problems.first().question, c.number);
    EXPECT_TRUE(problems.first().reason.contains(QString::fromUtf8(c.reason))) << problems.first().reason.toStdString();
    try {
        // Encoding the same bank must throw, and its message must contain problemText of the first
        // problem, so the listing and the refusal agree.
        encodeQuestionBank(bank);
        ADD_FAILURE() << "written although " << c.reason;
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().contains(problemText(bank, problems.first()))) << error.text().toStdString();
        // Only question-level cases also expect the error to name 'Вопрос 2'.
        if (c.number == 2) {
            EXPECT_TRUE(error.text().contains(QStringLiteral("Вопрос 2"))) << error.text().toStdString();
        }
    }
}

const BankFileForm Scrambled{QuestionTextEncoding::Windows1251, true, 149};
const BankFileForm Plain{QuestionTextEncoding::Windows1251, false, 0};
const BankFileForm PlainUtf8{QuestionTextEncoding::Utf8, false, 0};
const BankFileForm ScrambledUtf8{QuestionTextEncoding::Utf8, true, 149};

// One right answer 'да' and one wrong 'нет', so each case varies only its text or its picture
// name.
BankQuestion twoAnswers(const QString& text, std::optional<QString> picture = std::nullopt)
{
    return bankQuestion(text, {right(QStringLiteral("да")), wrong(QStringLiteral("нет"))}, std::move(picture));
}

// Cases with number 0 are refused for the whole bank rather than for question 2: Windows-1251 text
// that the reader would take for UTF-8, and a scrambled UTF-8 base that the reader would not read
// back.
INSTANTIATE_TEST_SUITE_P(
    Problems, RefusedBank,
    ::testing::Values(
        ProblemCase{"EmptyText", Scrambled, twoAnswers({}), 2, "нет текста"},
        ProblemCase{"TextStartsWithQuestionMark", Scrambled, twoAnswers(QStringLiteral("?Что")), 2, "начинается с «?»"},
        ProblemCase{"PlainTextStartsWithSpace", Plain, twoAnswers(QStringLiteral(" Что")), 2, "пробела"},
        ProblemCase{"LineBreakInText", Scrambled, twoAnswers(QStringLiteral("a\nb")), 2, "текст: разрыв строки"},
        ProblemCase{"CarriageReturnInAnswer", Scrambled,
                    bankQuestion(QStringLiteral("Что"), {right(QStringLiteral("a\rb")), wrong(QStringLiteral("c"))}), 2,
                    "ответ 1: разрыв строки"},
        ProblemCase{"LineBreakInPictureName", Scrambled, twoAnswers(QStringLiteral("Что"), QStringLiteral("a\n.png")), 2,
                    "имя рисунка: разрыв строки"},
        ProblemCase{"OneAnswer", Scrambled, bankQuestion(QStringLiteral("Что"), {right(QStringLiteral("да"))}), 2,
                    "ответов 1"},
        ProblemCase{"SixAnswers", Scrambled,
                    bankQuestion(QStringLiteral("Что"), {right(QStringLiteral("1")), wrong(QStringLiteral("2")),
                                                        wrong(QStringLiteral("3")), wrong(QStringLiteral("4")),
                                                        wrong(QStringLiteral("5")), wrong(QStringLiteral("6"))}),
                    2, "ответов 6"},
        ProblemCase{"EmptyAnswer", Scrambled, bankQuestion(QStringLiteral("Что"), {right(QStringLiteral("да")), wrong({})}),
                    2, "ответ 2 пуст"},
        ProblemCase{"AtInTheFirstAnswerWithoutPicture", Scrambled,
                    bankQuestion(QStringLiteral("Что"), {right(QStringLiteral("a@b")), wrong(QStringLiteral("c"))}), 2,
                    "первый ответ содержит «@»"},
        ProblemCase{"CharacterWindows1251Lacks", Scrambled, twoAnswers(QStringLiteral("Площадь мм²")), 2, "знака «²» нет"},
        ProblemCase{"CharacterTheKeyMakesALineBreak", Scrambled, twoAnswers(QStringLiteral("Буква џ")), 2,
                    "в разрыв строки"},
        ProblemCase{"LoneSurrogateInUtf8", PlainUtf8, twoAnswers(QStringLiteral("ab") + QChar(0xD800)), 2, "суррогатной"},
        // "Р«" is D0 AB in Windows-1251, which is "Ы" in UTF-8: with nothing else above 127 the reader takes UTF-8.
        ProblemCase{"Windows1251TextThatReadsAsUtf8", Plain,
                    bankQuestion(QStringLiteral("Р«"), {right(QStringLiteral("a")), wrong(QStringLiteral("b"))}), 0,
                    "кодировке UTF-8"},
        ProblemCase{"ScrambledUtf8", ScrambledUtf8, twoAnswers(QStringLiteral("Кириллица")), 0,
                    "не прочтёт записанную базу"}),
    [](const ::testing::TestParamInfo<ProblemCase>& row) { return std::string(row.param.name); });

TEST(QuestionBankFile, SavesWholeOrLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    // The .cod ending makes questionBaseFile treat this path as scrambled.
    const QString path = dir.filePath(QStringLiteral("База.cod"));
    QuestionBank bank;
    bank.questions = {twoAnswers(QStringLiteral("Вопрос"))};
    saveQuestionBank(bank, path);
    EXPECT_EQ(readQuestionBank(questionBaseFile(path)), bank);

    QuestionBank refused = bank;
    refused.questions << twoAnswers(QStringLiteral("?Нельзя"));
    // A refused save must throw and leave the earlier file readable as it was, with no other file
    // left in the folder.
    EXPECT_THROW(saveQuestionBank(refused, path), PosterError);
    EXPECT_EQ(readQuestionBank(questionBaseFile(path)), bank);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("База.cod")});

    try {
        // No folder 'нет' exists under the temporary directory, and the error must name the target
        // path.
        saveQuestionBank(bank, dir.filePath(QStringLiteral("нет/База.cod")));
        ADD_FAILURE() << "a missing folder cannot be written into";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("нет/База.cod"))) << error.text().toStdString();
    }
}

TEST(QuestionBankFile, TheFileNameTellsWhetherABaseIsScrambled)
{
    // The extension is matched without regard to letter case. An explicit second argument
    // overrides it, and a .txt forced to scrambled gets QuestionKey as its key.
    EXPECT_TRUE(questionBaseFile(QStringLiteral("Dat/База.cod")).scrambled);
    EXPECT_TRUE(questionBaseFile(QStringLiteral("Dat/База.COD")).scrambled);
    EXPECT_FALSE(questionBaseFile(QStringLiteral("Dat/База.txt")).scrambled);
    EXPECT_FALSE(questionBaseFile(QStringLiteral("Dat/База.cod"), false).scrambled);
    EXPECT_EQ(questionBaseFile(QStringLiteral("Dat/База.txt"), true).key, QuestionKey);
}

} // namespace
