// A base stored in another form than the reader expects is refused when it is opened, naming the likely cause,
// before any garbled line is read; a plain base in UTF-8 is read as UTF-8.

#include "core/poster_error.h"
#include "core/scrambling.h"
#include "core/win1251.h"
#include "question_base_fixture.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

constexpr quint8 Key = 149;
const QString Text = QStringLiteral("?1\nКакое давление в системе?\n+Рабочее\n-Нулевое\n\n"
                                    "?2\nЧем его измеряют?\n@манометр.png\n+Манометром\n-Термометром\n");

// The text as a file: lines in CR LF, in Windows-1251 or UTF-8, each non-empty line XOR-ed when scrambled.
QByteArray stored(const QString& text, bool utf8, bool scrambled)
{
    QByteArray file;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QByteArray bytes = utf8 ? line.toUtf8() : toWin1251(line);
        if (scrambled && !bytes.isEmpty())
            xorBytes(bytes, Key);
        file += bytes + "\r\n";
    }
    return file;
}

struct FormCase {
    const char* name;
    QByteArray bytes;
    bool readScrambled;             // the form the reader expects
    const char* refusal;            // a part of the refusal; empty: read as it was written
    QuestionTextEncoding encoding;
};

class QuestionBaseFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(QuestionBaseFormTest, IsReadOrRefusedNamingTheCause)
{
    const FormCase& c = GetParam();
    ContentFolder folder;
    const QuestionBaseSource source{QStringLiteral("Раздел"), c.readScrambled, Key};
    folder.write(source.fileName(), c.bytes);

    const QuestionBaseForm form = inspectQuestionBase(c.bytes, c.readScrambled, Key);
    QuestionFile file(source);
    if (*c.refusal) {
        EXPECT_TRUE(form.refusal.contains(QString::fromUtf8(c.refusal))) << form.refusal.toStdString();
        for (const auto& read : std::initializer_list<std::function<void()>>{
                 [&] { file.open(); }, [&] { countQuestions(source); }, [&] { file.seekQuestion(1); }}) {
            try {
                read();
                ADD_FAILURE() << "read without a refusal";
            } catch (const PosterError& error) {
                EXPECT_TRUE(error.text().contains(form.refusal)) << error.text().toStdString();
                EXPECT_TRUE(error.text().contains(file.displayName())) << error.text().toStdString();
            }
            EXPECT_FALSE(file.isOpen());
        }
        return;
    }
    EXPECT_TRUE(form.refusal.isEmpty()) << form.refusal.toStdString();
    EXPECT_EQ(form.encoding, c.encoding);
    EXPECT_EQ(countQuestions(source), 2);
    file.seekQuestion(2);
    EXPECT_EQ(file.encoding(), c.encoding);
    const QuestionBody body = readQuestionBody(file, 2);
    EXPECT_EQ(body.text, QStringLiteral("Чем его измеряют?"));
    EXPECT_EQ(body.picture, QStringLiteral("манометр.png"));
    EXPECT_EQ(body.answers[1], QStringLiteral("Манометром"));
    EXPECT_EQ(body.answers[2], QStringLiteral("Термометром"));
}

const QString Comment = QStringLiteral("Вопросы по разделу\n\n");
// What a Windows editor puts before UTF-8 text.
const QByteArray ByteOrderMark("\xEF\xBB\xBF");

INSTANTIATE_TEST_SUITE_P(
    StoredAndExpectedForms, QuestionBaseFormTest,
    ::testing::Values(
        FormCase{"PlainUnderScrambledName", stored(Text, false, false), true, "не зашифрована ключом этой программы",
                 {}},
        FormCase{"PlainWithACommentFirstUnderScrambledName", stored(Comment + Text, false, false), true,
                 "не зашифрована ключом этой программы", {}},
        FormCase{"Utf8Scrambled", stored(Text, true, true), true, "зашифрована из текста в кодировке UTF-8", {}},
        FormCase{"Utf8Plain", stored(Text, true, false), false, "", QuestionTextEncoding::Utf8},
        FormCase{"Windows1251Plain", stored(Text, false, false), false, "", QuestionTextEncoding::Windows1251},
        FormCase{"Windows1251Scrambled", stored(Text, false, true), true, "", QuestionTextEncoding::Windows1251},
        // A line before the first header, as a test tolerates it: the headers after unscrambling decide.
        FormCase{"Windows1251ScrambledAfterAComment", stored(Comment + Text, false, true), true, "",
                 QuestionTextEncoding::Windows1251},
        FormCase{"Utf8PlainAfterAByteOrderMark", ByteOrderMark + stored(Text, true, false), false, "",
                 QuestionTextEncoding::Utf8},
        // Text of another encoding after the mark: files joined together, or a damaged one.
        FormCase{"Windows1251PlainAfterAByteOrderMark", ByteOrderMark + stored(Text, false, false), false,
                 "начинается с метки кодировки UTF-8, но текст базы не в UTF-8", {}}),
    [](const ::testing::TestParamInfo<FormCase>& row) { return std::string(row.param.name); });

// The byte order mark is no part of the first line of a plain base: its first header counts, a test finds question
// 1 and self-training reads it, as in the same base without the mark.
struct MarkCase {
    const char* name;
    QByteArray afterMark;
};

class ByteOrderMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMarkTest, IsNoPartOfTheFirstLineOfAPlainBase)
{
    ContentFolder folder;
    const QuestionBaseSource source{QStringLiteral("Раздел"), false, Key};
    folder.write(source.fileName(), ByteOrderMark + GetParam().afterMark);

    EXPECT_EQ(countQuestions(source), 2);
    QuestionFile file(source);
    file.seekQuestion(1);
    EXPECT_EQ(file.lineNumber(), 1);
    const QuestionBody first = readQuestionBody(file, 1);
    EXPECT_EQ(first.text, QStringLiteral("Какое давление в системе?"));
    EXPECT_EQ(first.answers[1], QStringLiteral("Рабочее"));

    file.open();
    file.skipNextHeader(1);
    EXPECT_EQ(readQuestionBody(file, 1).text, QStringLiteral("Какое давление в системе?"));
    file.skipNextHeader(2);
    EXPECT_EQ(readQuestionBody(file, 2).text, QStringLiteral("Чем его измеряют?"));

    file.open();
    EXPECT_EQ(file.readQuestionLine(), QStringLiteral("?1"));
}

INSTANTIATE_TEST_SUITE_P(QuestionFile, ByteOrderMarkTest,
                         ::testing::Values(MarkCase{"Utf8WithCrLf", stored(Text, true, false)},
                                           MarkCase{"Utf8WithLf", stored(Text, true, false).replace("\r\n", "\n")}),
                         [](const auto& row) { return std::string(row.param.name); });

// In a scrambled base the same three bytes are scrambled text like any other: the first line is no header then.
TEST(ByteOrderMark, IsAnOrdinaryByteOfAScrambledBase)
{
    ContentFolder folder;
    const QuestionBaseSource source{QStringLiteral("Раздел"), true, Key};
    const QByteArray bytes = ByteOrderMark + stored(Text, false, true);
    folder.write(source.fileName(), bytes);
    EXPECT_TRUE(inspectQuestionBase(bytes, true, Key).refusal.isEmpty());
    EXPECT_EQ(countQuestions(source), 1);
    QuestionFile file(source);
    file.seekQuestion(1);
    EXPECT_EQ(readQuestionBody(file, 1).text, QStringLiteral("Чем его измеряют?"));
}

} // namespace
