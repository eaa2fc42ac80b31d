// The bank exported to GIFT and Moodle XML and imported again comes back the same, pictures included, and what the
// exporters write keeps Moodle's rules for grades.

#include "bank/bank_problems.h"
#include "bank/gift_reader.h"
#include "bank/gift_writer.h"
#include "bank/import_merge.h"
#include "bank/moodle_grades.h"
#include "bank/moodle_xml_reader.h"
#include "bank/moodle_xml_writer.h"
#include "bank_fixture.h"
#include "core/poster_error.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A long section name with spaces, given to both the source and the target picture folders.
const QString LongSection = QStringLiteral("Электробезопасность при работе на высоте");

enum class Exchange { Gift, MoodleXml };

// Both writers get the picture folders and take the bytes of each named picture from them.
QByteArray exported(Exchange format, const QuestionBank& bank, const QuestionPictureFolders& pictures)
{
    return format == Exchange::Gift ? writeGift(bank, pictures) : writeMoodleXml(bank, pictures);
}

// Only the text encoding is set. The round trips pass the bank's own encoding, which decides
// whether characters that Windows-1251 lacks are replaced.
ImportResult imported(Exchange format, const QByteArray& bytes, QuestionTextEncoding encoding)
{
    ImportOptions options;
    options.encoding = encoding;
    return format == Exchange::Gift ? readGift(bytes, options) : readMoodleXml(bytes, options);
}

class ExchangeRoundTrip : public ::testing::TestWithParam<Exchange> {};

TEST_P(ExchangeRoundTrip, ExportThenImportGivesBackTheSameBank)
{
    // exchange=true makes the generator leave no space at either end of a text, since both formats
    // drop it. Each of four seeds gives 30 scrambled Windows-1251 questions.
    for (const quint32 seed : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE(seed);
        QTemporaryDir source;
        const QuestionPictureFolders sourcePictures(source.path(), LongSection);
        BankGenerator generator(seed);
        const QuestionBank bank = generator.bank(30, {QuestionTextEncoding::Windows1251, true, QuestionKey}, true);
        // Each picture must keep its generated name when placed, or the questions would point at
        // files under other names.
        for (const auto& [name, bytes] : generator.pictures)
            ASSERT_EQ(sourcePictures.place({name, bytes}), name);

        // The same format both exports and imports, and the import uses the bank's encoding.
        const ImportResult result = imported(GetParam(), exported(GetParam(), bank, sourcePictures), bank.form.encoding);
        ASSERT_EQ(result.questions.size(), bank.questions.size());
        for (qsizetype i = 0; i < bank.questions.size(); ++i) {
            const BankQuestion& question = bank.questions[i];
            // Each imported question must equal the original and carry a picture exactly when the
            // original had one. Its bytes must equal those stored under the original name.
            EXPECT_EQ(result.questions[i].question, question) << "question " << i + 1;
            EXPECT_EQ(result.questions[i].picture.has_value(), question.picture.has_value());
            if (question.picture && result.questions[i].picture) {
                EXPECT_EQ(result.questions[i].picture->bytes, sourcePictures.read(*question.picture)) << i + 1;
            }
        }
        // Only the negative grades of wrong answers beside several right ones are lost, and said to be.
        for (const ImportNote& note : result.notes) {
            // Each note must be a Changed note with one reason about negative grades, on a
            // question with at least two right answers and at least one wrong. note.question is
            // 1-based.
            EXPECT_EQ(note.kind, ImportNoteKind::Changed);
            EXPECT_EQ(note.reasons.size(), 1);
            EXPECT_TRUE(note.reasons.first().startsWith(QStringLiteral("отрицательные оценки")));
            const BankQuestion& question = bank.questions[note.question - 1];
            EXPECT_GE(question.rightCount(), 2);
            EXPECT_LT(question.rightCount(), question.answers.size());
        }

        // Imported into a bank of another content folder: the same questions, the pictures placed under their names.
        QTemporaryDir target;
        // A second, empty content folder: addImportedQuestions must place the pictures there, and
        // the filled bank must equal the original, form included.
        const QuestionPictureFolders targetPictures(target.path(), LongSection);
        QuestionBank back;
        back.form = bank.form;
        addImportedQuestions(back, result.questions, targetPictures);
        EXPECT_EQ(back, bank);
        // Every picture must read back with its generated bytes from each folder targetPictures
        // lists. Each folder is reopened as a QuestionPictureFolders from its name past the
        // seventh character.
        for (const auto& [name, bytes] : generator.pictures)
            for (const QString& folder : targetPictures.folders())
                EXPECT_EQ(QuestionPictureFolders(target.path(), folder.mid(7)).read(name), bytes) << folder.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ExchangeRoundTrip, ::testing::Values(Exchange::Gift, Exchange::MoodleXml),
                         [](const ::testing::TestParamInfo<Exchange>& row) {
                             return row.param == Exchange::Gift ? "Gift" : "MoodleXml";
                         });

// Under the default form, both formats trim spaces at the ends of the question text and of each
// answer on the way through.
TEST(ExchangeRoundTrip, SpacesAtTheEndsAreDroppedAsBothFormatsDo)
{
    QTemporaryDir dir;
    const QuestionPictureFolders pictures(dir.path());
    QuestionBank bank;
    bank.questions = {bankQuestion(QStringLiteral("  Вопрос "), {right(QStringLiteral(" да")), wrong(QStringLiteral("нет  "))})};
    for (const Exchange format : {Exchange::Gift, Exchange::MoodleXml}) {
        const ImportResult result = imported(format, exported(format, bank, pictures), bank.form.encoding);
        ASSERT_EQ(result.questions.size(), 1);
        EXPECT_EQ(result.questions[0].question,
                  bankQuestion(QStringLiteral("Вопрос"), {right(QStringLiteral("да")), wrong(QStringLiteral("нет"))}));
    }
}

// Each case follows a valid question, so both exporters must throw an error that starts with
// 'Вопрос 2' and contains the reason. The empty temporary folder holds no 'нет.png', so the last
// case cannot read its picture.
TEST(ExchangeExport, RefusesWhatCannotBeExchangedByQuestion)
{
    QTemporaryDir dir;
    const QuestionPictureFolders pictures(dir.path());
    const struct {
        BankQuestion question;
        const char* reason;
    } cases[] = {
        {bankQuestion(QStringLiteral("Нет верного"), {wrong(QStringLiteral("a")), wrong(QStringLiteral("b"))}), "нет ни одного верного"},
        {bankQuestion(QStringLiteral(" "), {right(QStringLiteral("a")), wrong(QStringLiteral("b"))}), "нет текста"},
        {bankQuestion(QStringLiteral("a\u0001b"), {right(QStringLiteral("a")), wrong(QStringLiteral("b"))}), "не записать в XML"},
        {bankQuestion(QStringLiteral("Q"), {right(QStringLiteral("a") + QChar(0xDC00)), wrong(QStringLiteral("b"))}),
         "ответ 1: разрыв строки или знак"},
        {bankQuestion(QStringLiteral("Q"), {right(QStringLiteral("a")), wrong(QStringLiteral("  "))}), "ответ 2 пуст"},
        {bankQuestion(QStringLiteral("Q"), {right(QStringLiteral("a"))}), "ответов 1"},
        {bankQuestion(QStringLiteral("Рисунка нет"), {right(QStringLiteral("a")), wrong(QStringLiteral("b"))},
                      QStringLiteral("нет.png")), "рисунок не прочитан"},
    };
    for (const auto& c : cases) {
        QuestionBank bank;
        bank.questions = {bankQuestion(QStringLiteral("Q"), {right(QStringLiteral("a")), wrong(QStringLiteral("b"))}), c.question};
        for (const Exchange format : {Exchange::Gift, Exchange::MoodleXml}) {
            try {
                exported(format, bank, pictures);
                ADD_FAILURE() << "exported although " << c.reason;
            } catch (const PosterError& error) {
                EXPECT_TRUE(error.text().startsWith(QStringLiteral("Вопрос 2"))) << error.text().toStdString();
                EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.reason))) << error.text().toStdString();
            }
        }
    }
}

// The table expects each right answer to get 100/rights, and each wrong answer a grade that brings
// the sum over all answers to zero or below. For 2 right of 5: 50 + 50 + 3 × -40 = -20, while 3 ×
// -33.33333 would leave +0.00001.
TEST(MoodleGrades, EqualRightGradesAndWrongOnesThatCancelThem)
{
    const struct {
        int rights, answers;
        const char* right;
        const char* wrong;
    } cases[] = {{1, 2, "100", "0"},        {1, 5, "100", "0"},        {2, 2, "50", "0"},  {2, 3, "50", "-100"},
                 {2, 4, "50", "-50"},       {2, 5, "50", "-40"},       {3, 3, "33.33333", "0"},
                 {3, 4, "33.33333", "-100"}, {3, 5, "33.33333", "-50"}, {4, 4, "25", "0"}, {4, 5, "25", "-100"},
                 {5, 5, "20", "0"}};
    for (const auto& c : cases) {
        const AnswerGrades grades = answerGrades(c.rights, c.answers);
        EXPECT_EQ(gradeText(grades.right), QString::fromUtf8(c.right)) << c.rights << " of " << c.answers;
        EXPECT_EQ(gradeText(grades.wrong), QString::fromUtf8(c.wrong)) << c.rights << " of " << c.answers;
    }
    // gradeText takes a grade in hundred-thousandths of a percent and drops trailing zeros:
    // 8'333'333 gives 83.33333, 1'250'000 gives 12.5, and -500'000 gives -5.
    EXPECT_EQ(gradeText(8'333'333), QStringLiteral("83.33333"));
    EXPECT_EQ(gradeText(1'250'000), QStringLiteral("12.5"));
    EXPECT_EQ(gradeText(-500'000), QStringLiteral("-5"));
}

// The grades of one question as an exporter wrote them, in percent, and whether it said "single".
struct WrittenQuestion {
    bool single = false;
    QList<double> grades;
    QList<bool> right;
};

// Walks the XML's start elements. Each <question> opens an entry, a <single> reading 'true' marks
// it single, and each <answer> adds its fraction attribute as a percent.
QList<WrittenQuestion> writtenXml(const QByteArray& bytes)
{
    QList<WrittenQuestion> questions;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"question")
            questions.append(WrittenQuestion());
        else if (xml.name() == u"single")
            questions.last().single = xml.readElementText() == u"true";
        else if (xml.name() == u"answer")
            questions.last().grades << xml.attributes().value(QLatin1String("fraction")).toDouble();
    }
    // A malformed document fails the test, though the entries read so far are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return questions;
}

// Reads GIFT line by line. A line beginning with [plain] or [html] opens a question assumed
// single; '~%w%' adds w and clears single, '=' adds 100, and a bare '~' adds 0. The weighted
// pattern is tried before the bare '~', or '~%-50%b' would count as 0.
QList<WrittenQuestion> writtenGift(const QByteArray& bytes)
{
    QList<WrittenQuestion> questions;
    static const QRegularExpression weighted(QStringLiteral("^~%(-?[0-9.]+)%"));
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n')) {
        if (line.startsWith(QLatin1String("[plain]")) || line.startsWith(QLatin1String("[html]"))) {
            questions.append(WrittenQuestion{true, {}, {}});
        } else if (const QRegularExpressionMatch match = weighted.match(line); match.hasMatch()) {
            questions.last().single = false;
            questions.last().grades << match.captured(1).toDouble();
        } else if (line.startsWith(u'=')) {
            questions.last().grades << 100;
        } else if (line.startsWith(u'~')) {
            questions.last().grades << 0;
        }
    }
    return questions;
}

// Compares by magnitude, so a wrong grade of -33.33333 passes when 3'333'333 is listed. List
// entries are in hundred-thousandths, and the tolerance is 1e-9.
bool onMoodlesList(double grade)
{
    const QList<MoodleGrade>& list = moodleGrades();
    return std::any_of(list.begin(), list.end(), [&](MoodleGrade g) { return std::abs(g / 100'000.0 - std::abs(grade)) < 1e-9; });
}

TEST(MoodleGrades, WhatTheExportersWriteKeepsMoodlesRules)
{
    QTemporaryDir dir;
    const QuestionPictureFolders pictures(dir.path());
    QuestionBank bank;
    QList<QList<bool>> rights;
    // 2 to 5 answers, with 1 to all of them right: 14 questions.
    for (int answers = 2; answers <= 5; ++answers) {
        for (int right = 1; right <= answers; ++right) {
            BankQuestion question{QStringLiteral("%1 из %2").arg(right).arg(answers), std::nullopt, {}};
            QList<bool> flags;
            // A flag is true where (a + 1) * right / answers steps past a * right / answers. For 2
            // right of 5 this gives wrong, wrong, right, wrong, right.
            for (int a = 0; a < answers; ++a) {
                // The right answers spread evenly among the wrong ones, so that no rule leans on their order.
                flags << ((a + 1) * right / answers != a * right / answers);
                question.answers << BankAnswer{QStringLiteral("ответ %1").arg(a + 1), flags.last()};
            }
            rights << flags;
            bank.questions << question;
        }
    }
    // Both exporters write the same bank, and each output is parsed back into per-answer grades.
    for (const auto& [format, written] : {std::pair{"GIFT", writtenGift(writeGift(bank, pictures))},
                                          std::pair{"Moodle XML", writtenXml(writeMoodleXml(bank, pictures))}}) {
        ASSERT_EQ(written.size(), bank.questions.size()) << format;
        for (qsizetype i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(std::string(format) + ", " + bank.questions[i].text.toStdString());
            const WrittenQuestion& question = written[i];
            const int rightCount = bank.questions[i].rightCount();
            ASSERT_EQ(question.grades.size(), rights[i].size());
            // A question is single exactly when it has one right answer.
            EXPECT_EQ(question.single, rightCount == 1);
            double sumRight = 0;
            double sumAll = 0;
            for (qsizetype a = 0; a < question.grades.size(); ++a) {
                const double grade = question.grades[a];
                // Every grade must be on Moodle's list and positive exactly for right answers, and
                // all right answers of a question must have equal grades.
                EXPECT_TRUE(onMoodlesList(grade)) << grade;
                EXPECT_EQ(grade > 0, rights[i][a]) << "answer " << a + 1;
                if (grade > 0) {
                    sumRight += grade;
                    EXPECT_DOUBLE_EQ(grade, question.grades[rights[i].indexOf(true)]);   // equal right grades
                }
                sumAll += grade;
            }
            // Moodle writes a third as 33.33333: three of them are 100 % to its five places.
            EXPECT_NEAR(sumRight, 100, 0.00002);
            // With one right answer, exactly one grade is 100. With several right and some wrong,
            // all grades must sum to zero or less. When every answer is right, no sum is checked
            // beyond the 100.
            if (rightCount == 1) {
                EXPECT_EQ(question.grades.count(100), 1);
            } else if (rightCount < question.grades.size()) {
                EXPECT_LE(sumAll, 0) << "marking every answer must not score";
            }
        }
    }
}

} // namespace
