// Moodle XML files read into questions for the base: each construct, what cannot come in as it was, and the files
// refused.

#include "bank/moodle_xml_reader.h"
#include "bank_fixture.h"
#include "core/poster_error.h"
#include "import_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = ImportNoteKind;

// Shorthands that take UTF-8 literals, so the Cyrillic in the table reads as written.
BankQuestion q(const char* text, const QList<BankAnswer>& answers, std::optional<QString> picture = std::nullopt)
{
    return bankQuestion(QString::fromUtf8(text), answers, std::move(picture));
}
BankAnswer r(const char* text) { return right(QString::fromUtf8(text)); }
BankAnswer w(const char* text) { return wrong(QString::fromUtf8(text)); }

QByteArray quiz(const QString& questions)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n") + questions + QStringLiteral("</quiz>\n");
    // Each {PNG} placeholder becomes the base64 of a red picture, giving the file elements real
    // picture data.
    xml.replace(QStringLiteral("{PNG}"), QString::fromLatin1(pictureBytes(Qt::red).toBase64()));
    return xml.toUtf8();
}

// A multichoice question with the given text element and answers.
QString multichoice(const char* text, const char* answers, const char* more = "")
{
    // The name element is always Имя, which the numbering test expects back as the question's
    // title.
    return QStringLiteral("<question type=\"multichoice\"><name><text>Имя</text></name>%1%2%3</question>\n")
        .arg(QString::fromUtf8(text), QString::fromUtf8(answers), QString::fromUtf8(more));
}

const char* const PlainThree = "<questiontext format=\"plain_text\"><text>Сколько фаз?</text></questiontext>";
// One right answer of three, with fraction 100 against 0 for the others.
const char* const ThreeTwoOne = "<answer fraction=\"100\"><text>три</text></answer>"
                                "<answer fraction=\"0\"><text>две</text></answer>"
                                "<answer fraction=\"0\"><text>одна</text></answer>";
// What PlainThree with ThreeTwoOne should come in as.
const BankQuestion Phases = q("Сколько фаз?", {r("три"), w("две"), w("одна")});

// One table row: the question elements, the questions expected back, and the notes expected in
// order.
struct XmlCase {
    const char* name;
    QString questions;
    QList<BankQuestion> expected;
    QList<ExpectedNote> notes;
};

// Lets gtest print a row by its name when a case fails.
void PrintTo(const XmlCase& c, std::ostream* os) { *os << c.name; }

// Besides the notes described at the table, the rows show further rules. plain_text is XML-decoded
// once only, so &amp;amp; comes in as &amp;. Empty feedback such as <p></p> adds no note. A Moodle
// 1.9 image element takes its data from image_base64, or gets a note without it. Unknown elements
// are passed over silently.
class MoodleXmlFile : public ::testing::TestWithParam<XmlCase> {};

TEST_P(MoodleXmlFile, ComesInAsExpected)
{
    // Wraps the row's elements with quiz and checks questions, notes and wholeness through
    // expectImport.
    expectImport(readMoodleXml(quiz(GetParam().questions)), GetParam().expected, GetParam().notes);
}

// Each row reads one set of questions. Notes record what changes: negative fractions become wrong
// answers, and a partial fraction in a single-answer question becomes right. Feedback and hints
// are lost, and HTML markup and line breaks are flattened. Answers beyond five are cut while the
// right one stays, and pictures missing, damaged or outside the file are left out. A
// @@PLUGINFILE@@ source is matched to its file element by the percent-decoded name. True/false
// answers always come out as Верно then Неверно. A fraction that is not a number drops the whole
// question.
INSTANTIATE_TEST_SUITE_P(
    Constructs, MoodleXmlFile,
    ::testing::Values(
        XmlCase{"SingleAnswer", multichoice(PlainThree, ThreeTwoOne, "<single>true</single>"), {Phases}, {}},
        XmlCase{"HtmlInCdata",
                multichoice("<questiontext format=\"html\"><text><![CDATA[<p dir=\"ltr\">Сколько &laquo;фаз&raquo;?</p>]]>"
                            "</text></questiontext>",
                            "<answer fraction=\"100\" format=\"html\"><text>&lt;p&gt;три&amp;nbsp;&lt;/p&gt;</text></answer>"
                            "<answer fraction=\"0\" format=\"html\"><text><![CDATA[<p>две</p>]]></text></answer>"),
                {q("Сколько «фаз»?", {r("три"), w("две")})}, {}},
        XmlCase{"MultipleAnswer",
                multichoice(PlainThree,
                            "<answer fraction=\"50\"><text>три</text></answer>"
                            "<answer fraction=\"50\"><text>две</text></answer>"
                            "<answer fraction=\"-100\"><text>одна</text></answer>",
                            "<single>false</single>"),
                {q("Сколько фаз?", {r("три"), r("две"), w("одна")})}, {{Kind::Changed, "отрицательные оценки"}}},
        XmlCase{"PartialCreditInASingleAnswerQuestion",
                multichoice(PlainThree,
                            "<answer fraction=\"100\"><text>три</text></answer>"
                            "<answer fraction=\"33.33333\"><text>две</text></answer>"),
                {q("Сколько фаз?", {r("три"), r("две")})}, {{Kind::Changed, "частичной оценкой 33.33333 %"}}},
        XmlCase{"TrueIsRight",
                "<question type=\"truefalse\"><name><text>Т</text></name><questiontext format=\"moodle_auto_format\">"
                "<text>Земля круглая</text></questiontext><answer fraction=\"100\"><text>true</text></answer>"
                "<answer fraction=\"0\"><text>false</text></answer></question>",
                {q("Земля круглая", {r("Верно"), w("Неверно")})}, {}},
        XmlCase{"FalseIsRightAnswersInTheOtherOrder",
                "<question type=\"truefalse\"><questiontext><text>Луна квадратная</text></questiontext>"
                "<answer fraction=\"100\"><text>false</text><feedback><text>Да, не квадратная</text></feedback></answer>"
                "<answer fraction=\"0\"><text>true</text></answer></question>",
                {q("Луна квадратная", {w("Верно"), r("Неверно")})}, {{Kind::Changed, "отзывы не сохраняются"}}},
        XmlCase{"Feedback",
                multichoice(PlainThree, ThreeTwoOne,
                            "<generalfeedback format=\"html\"><text>&lt;p&gt;&lt;/p&gt;</text></generalfeedback>"
                            "<correctfeedback format=\"html\"><text>Ваш ответ верный.</text></correctfeedback>"),
                {Phases}, {{Kind::Changed, "отзывы не сохраняются"}}},
        XmlCase{"EmptyFeedbackIsNothingLost",
                multichoice(PlainThree, ThreeTwoOne, "<generalfeedback format=\"html\"><text><![CDATA[<p></p>]]></text></generalfeedback>"),
                {Phases}, {}},
        XmlCase{"Hints", multichoice(PlainThree, ThreeTwoOne, "<hint format=\"html\"><text>Подумайте</text></hint>"),
                {Phases}, {{Kind::Changed, "подсказки"}}},
        XmlCase{"PlainTextKeepsWhatLooksLikeMarkup",
                multichoice("<questiontext format=\"plain_text\"><text>a &lt;b&gt; &amp;amp;</text></questiontext>",
                            "<answer fraction=\"100\" format=\"plain_text\"><text>&lt;i&gt;</text></answer>"
                            "<answer fraction=\"0\"><text>b</text></answer>"),
                {q("a <b> &amp;", {r("<i>"), w("b")})}, {}},
        XmlCase{"HtmlMarkupAndLineBreaks",
                multichoice("<questiontext format=\"html\"><text><![CDATA[<p>Сечение, мм<sup>2</sup>:</p><p>какое?</p>]]>"
                            "</text></questiontext>", ThreeTwoOne),
                {q("Сечение, мм2: какое?", {r("три"), w("две"), w("одна")})},
                {{Kind::Changed, "разрывы строк заменены пробелами; текст вопроса: разметка отброшена (sup)"}}},
        XmlCase{"MoreThanFiveAnswers",
                multichoice(PlainThree,
                            "<answer fraction=\"0\"><text>w1</text></answer><answer fraction=\"0\"><text>w2</text></answer>"
                            "<answer fraction=\"0\"><text>w3</text></answer><answer fraction=\"0\"><text>w4</text></answer>"
                            "<answer fraction=\"0\"><text>w5</text></answer><answer fraction=\"100\"><text>r</text></answer>"),
                {q("Сколько фаз?", {w("w1"), w("w2"), w("w3"), w("w4"), r("r")})},
                {{Kind::Changed, "ответов 6, а в базе не больше 5: отброшены «w5»"}}},
        XmlCase{"PictureAsPluginFile",
                multichoice("<questiontext format=\"html\"><text><![CDATA[<p>Что это?<img src=\"@@PLUGINFILE@@/%D0%A1%D1%85%D0%B5%D0%BC%D0%B0%201.png\" "
                            "alt=\"\"></p>]]></text><file name=\"Схема 1.png\" path=\"/\" encoding=\"base64\">{PNG}</file>"
                            "</questiontext>", ThreeTwoOne),
                {q("Что это?", {r("три"), w("две"), w("одна")}, QStringLiteral("Схема 1.png"))}, {}},
        XmlCase{"PictureFileMissing",
                multichoice("<questiontext format=\"html\"><text><![CDATA[Что это?<img src=\"@@PLUGINFILE@@/a.png\">]]></text>"
                            "</questiontext>", ThreeTwoOne),
                {q("Что это?", {r("три"), w("две"), w("одна")})}, {{Kind::Changed, "файла рисунка «a.png» в файле XML нет"}}},
        XmlCase{"PictureDataDamaged",
                multichoice("<questiontext format=\"html\"><text><![CDATA[Что это?<img src=\"@@PLUGINFILE@@/a.png\">]]></text>"
                            "<file name=\"a.png\" path=\"/\" encoding=\"base64\">#not base64#</file></questiontext>", ThreeTwoOne),
                {q("Что это?", {r("три"), w("две"), w("одна")})}, {{Kind::Changed, "ошибка в base64"}}},
        XmlCase{"PictureOutsideTheFile",
                multichoice("<questiontext format=\"html\"><text><![CDATA[Что это?<img src=\"http://example.org/a.png\">]]>"
                            "</text></questiontext>", ThreeTwoOne),
                {q("Что это?", {r("три"), w("две"), w("одна")})}, {{Kind::Changed, "ссылка на файл вне файла XML"}}},
        XmlCase{"PictureOfMoodle19",
                multichoice(PlainThree, ThreeTwoOne, "<image>pics/scheme.gif</image><image_base64>{PNG}</image_base64>"),
                {q("Сколько фаз?", {r("три"), w("две"), w("одна")}, QStringLiteral("scheme.png"))}, {}},
        XmlCase{"PictureOfMoodle19WithoutItsData", multichoice(PlainThree, ThreeTwoOne, "<image>scheme.gif</image>"),
                {Phases}, {{Kind::Changed, "«scheme.gif» в файл XML не входит"}}},
        XmlCase{"PictureInAnAnswer",
                multichoice(PlainThree, "<answer fraction=\"100\" format=\"html\"><text><![CDATA[три<img src=\"@@PLUGINFILE@@/a.png\">]]>"
                                        "</text></answer><answer fraction=\"0\"><text>две</text></answer>"),
                {q("Сколько фаз?", {r("три"), w("две")})}, {{Kind::Changed, "у ответов базы рисунков нет"}}},
        XmlCase{"FractionNotANumber",
                multichoice(PlainThree, "<answer fraction=\"сто\"><text>три</text></answer><answer><text>две</text></answer>"),
                {}, {{Kind::Dropped, "оценка ответа «сто» — не число"}}},
        XmlCase{"Category",
                "<question type=\"category\"><category><text>$course$/top/Электро</text></category></question>\n"
                    + multichoice(PlainThree, ThreeTwoOne),
                {Phases}, {{Kind::Notice, "категория «$course$/top/Электро»"}}},
        XmlCase{"OtherTypes",
                "<question type=\"shortanswer\"><questiontext><text>Q</text></questiontext></question>"
                "<question type=\"essay\"/><question type=\"matching\"/><question type=\"numerical\"/>"
                "<question type=\"description\"/><question type=\"multianswer\"/><question type=\"ddwtos\"/>",
                {},
                {{Kind::Dropped, "«shortanswer» (с кратким ответом)"}, {Kind::Dropped, "«essay» (эссе)"},
                 {Kind::Dropped, "«matching»"}, {Kind::Dropped, "«numerical»"}, {Kind::Dropped, "«description»"},
                 {Kind::Dropped, "«multianswer»"}, {Kind::Dropped, "«ddwtos»"}}},
        XmlCase{"UnknownElementsPassedOver",
                multichoice(PlainThree, ThreeTwoOne, "<tags><tag><text>x</text></tag></tags><idnumber/><extra><a><b/></a></extra>"),
                {Phases}, {}}),
    [](const ::testing::TestParamInfo<XmlCase>& row) { return std::string(row.param.name); });

TEST(MoodleXmlFile, QuestionsAreNamedByNumberLineAndName)
{
    const ImportResult result = readMoodleXml(quiz(
        QStringLiteral("<question type=\"category\"><category><text>c</text></category></question>\n")
        + multichoice(PlainThree, ThreeTwoOne)
        + QStringLiteral("<question type=\"essay\">\n<name><text> Эссе </text></name></question>\n")));
    // The essay is dropped as an unsupported type, so one question is taken.
    ASSERT_EQ(result.questions.size(), 1);
    // The category is not numbered, so the multichoice question is number 1 and the essay number
    // 2.
    EXPECT_EQ(result.questions[0].number, 1);
    EXPECT_EQ(result.questions[0].line, 4);
    EXPECT_EQ(result.questions[0].title, QStringLiteral("Имя"));
    ASSERT_EQ(result.notes.size(), 2);
    // notes[0] is the category notice; notes[1] belongs to the dropped essay.
    EXPECT_EQ(result.notes[1].question, 2);
    EXPECT_EQ(result.notes[1].line, 5);
    // The name comes in trimmed of its surrounding spaces.
    EXPECT_EQ(result.notes[1].title, QStringLiteral("Эссе"));
    // questionsRead counts both real questions, kept or dropped, but not the category.
    EXPECT_EQ(result.questionsRead, 2);
}

// A file the reader must refuse: line is the prefix the error must begin with, and reason is a
// piece it must contain.
struct RefusedCase {
    const char* name;
    QByteArray xml;
    const char* line;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedXml : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedXml, NamesTheLineAndTheReason)
{
    // A refusal must arrive as PosterError; returning normally or throwing anything else fails the
    // test.
    try {
        readMoodleXml(GetParam().xml);
        ADD_FAILURE() << "read although " << GetParam().reason;
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(GetParam().line))) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QString::fromUtf8(GetParam().reason))) << error.text().toStdString();
    }
}

QByteArray bomb()
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY a0 \"хаха\">\n";
    for (int i = 1; i < 10; ++i)
        xml += QStringLiteral("<!ENTITY a%1 \"&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;\">\n").arg(i).arg(i - 1).toUtf8();
    return xml + "]>\n<quiz><question type=\"multichoice\"><questiontext><text>&a9;</text></questiontext></question></quiz>\n";
}

// Any entity declaration is refused by its name, whether it would multiply or point outside the
// file. &laquo; is defined by HTML, not XML, so outside CDATA it makes the file malformed. The
// other rows are reported as damaged at the line reached, except a well-formed file with another
// root, whose error names that root.
INSTANTIATE_TEST_SUITE_P(
    NotMoodleXml, RefusedXml,
    ::testing::Values(
        RefusedCase{"EntityBomb", bomb(), "строка 13", "объявляет свои сущности (a0)"},
        RefusedCase{"ExternalEntity",
                    "<?xml version=\"1.0\"?><!DOCTYPE quiz [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><quiz>&x;</quiz>",
                    "строка 1", "объявляет свои сущности (x)"},
        RefusedCase{"HtmlEntityOutsideCdata", "<quiz><question type=\"multichoice\"><questiontext><text>&laquo;</text>"
                                              "</questiontext></question></quiz>",
                    "строка 1", "файл XML повреждён"},
        RefusedCase{"Truncated", "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\">\n<name><text>a", "строка 4",
                    "файл XML повреждён"},
        RefusedCase{"BinaryFile", pictureBytes(Qt::blue), "строка 1", "файл XML повреждён"},
        RefusedCase{"Empty", "", "строка 1", "файл XML повреждён"},
        RefusedCase{"GiftInstead", "Q{=a ~b}", "строка 1", "файл XML повреждён"},
        RefusedCase{"AnotherRoot", "<?xml version=\"1.0\"?>\n<html><body/></html>", "строка 2", "<html>, а не <quiz>"},
        RefusedCase{"TagsCrossed", "<quiz><question><name></question></name></quiz>", "строка 1", "файл XML повреждён"}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

TEST(MoodleXmlFile, RefusesMoreQuestionsThanItsLimit)
{
    QString questions;
    // Writes Questions + 1 essays, the last one over the limit.
    for (int i = 0; i <= ImportLimits::Questions; ++i)
        questions += QStringLiteral("<question type=\"essay\"/>\n");
    try {
        readMoodleXml(quiz(questions));
        ADD_FAILURE() << "one question more than the limit";
    } catch (const PosterError& error) {
        // With the declaration and quiz tag first, essay k sits on line k + 2, so the extra essay
        // at k = Questions + 1 is on line Questions + 3.
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("строка %1").arg(ImportLimits::Questions + 3)))
            << error.text().toStdString();
    }
}

TEST(MoodleXmlFile, RefusesAFileLargerThanTheLimitBeforeReadingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Extends the empty file to 100 MB. The refusal must rest on the size alone and give the path
    // and the 64 MB limit.
    ASSERT_TRUE(file.resize(100 * 1024 * 1024));
    file.close();
    try {
        readExchangeFile(path);
        ADD_FAILURE() << "a file of 100 MB was read";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().startsWith(path)) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QStringLiteral("больше допустимых 64 МБ"))) << error.text().toStdString();
    }
}

TEST(MoodleXmlFile, TheFileNameChoosesTheReader)
{
    QTemporaryDir dir;
    // The QFile is closed when the lambda returns, so the bytes are on disk before the reader
    // opens the returned path.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The extension is matched without regard to case. Both .gift and .txt go to the GIFT reader,
    // as the GIFT text parsing to one question shows.
    EXPECT_EQ(readExchangeFile(write(QStringLiteral("q.XML"), quiz(multichoice(PlainThree, ThreeTwoOne)))).questions.size(), 1);
    EXPECT_EQ(readExchangeFile(write(QStringLiteral("q.gift"), "Q{=a ~b}")).questions.size(), 1);
    EXPECT_EQ(readExchangeFile(write(QStringLiteral("q.txt"), "Q{=a ~b}")).questions.size(), 1);
    try {
        // An unclosed quiz root is refused, and the error puts the file path and a colon before
        // the reader's line prefix.
        readExchangeFile(write(QStringLiteral("broken.xml"), "<quiz>"));
        ADD_FAILURE() << "a broken file was read";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().startsWith(dir.filePath(QStringLiteral("broken.xml")) + QStringLiteral(": строка 1")))
            << error.text().toStdString();
    }
}

} // namespace
