// GIFT files read into questions for the base: each construct, what cannot come in as it was, and the files refused.

#include "bank/gift_reader.h"
#include "bank_fixture.h"
#include "core/poster_error.h"
#include "import_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = ImportNoteKind;

// The question the first two cases expect: one right answer first, then two wrong ones.
const BankQuestion Phases = bankQuestion(QStringLiteral("Сколько фаз?"),
                                         {right(QStringLiteral("три")), wrong(QStringLiteral("две")),
                                          wrong(QStringLiteral("одна"))});

// Shorthands taking UTF-8 literals, so the table below stays readable.
BankQuestion q(const char* text, const QList<BankAnswer>& answers) { return bankQuestion(QString::fromUtf8(text), answers); }
BankAnswer r(const char* text) { return right(QString::fromUtf8(text)); }
BankAnswer w(const char* text) { return wrong(QString::fromUtf8(text)); }

// One GIFT source with the questions and notes expected from reading it.
struct GiftCase {
    const char* name;
    const char* gift;
    QList<BankQuestion> questions;
    QList<ExpectedNote> notes;
};

void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }

class GiftFile : public ::testing::TestWithParam<GiftCase> {};

// Each '{PNG}' in the source is replaced by the base64 of a small red PNG before reading, so the
// data-URI cases carry a real picture. Default options are used, under which characters that
// Windows-1251 lacks are replaced.
TEST_P(GiftFile, ComesInAsExpected)
{
    QString gift = QString::fromUtf8(GetParam().gift);
    gift.replace(QStringLiteral("{PNG}"), QString::fromLatin1(pictureBytes(Qt::red).toBase64()));
    expectImport(readGift(gift.toUtf8()), GetParam().questions, GetParam().notes);
}

// Each case is kept as is, kept with a Changed note, or dropped with a Dropped note.
// MoreThanFiveAnswers keeps the first five of seven, and AtInTheFirstAnswer moves 'нет' before the
// answer holding '@'. CharactersWindows1251Lacks replaces '²' by '2', '≥' by '>=' and '✓' by '?'.
// A CATEGORY line only adds a Notice, and a byte order mark and CR LF line ends change nothing.
INSTANTIATE_TEST_SUITE_P(
    Constructs, GiftFile,
    ::testing::Values(
        GiftCase{"SingleAnswer", "Сколько фаз?{=три ~две ~одна}", {Phases}, {}},
        GiftCase{"AnswersOnLinesOfTheirOwn", "::Фазы:: Сколько фаз?\n{\n  =три\n  ~две\n  ~одна\n}\n", {Phases}, {}},
        GiftCase{"MultipleAnswerEqualWeights", "Q{~%50%a ~%50%b ~c}", {q("Q", {r("a"), r("b"), w("c")})}, {}},
        GiftCase{"ThirdsAddUpAsMoodleWritesThem", "Q{~%33.33333%a ~%33.33333%b ~%33.33333%c ~%0%d}",
                 {q("Q", {r("a"), r("b"), r("c"), w("d")})}, {}},
        GiftCase{"NegativeWeights", "Q{~%50%a ~%50%b ~%-100%c}", {q("Q", {r("a"), r("b"), w("c")})},
                 {{Kind::Changed, "отрицательные оценки"}}},
        GiftCase{"UnequalWeights", "Q{~%70%a ~%30%b ~c}", {q("Q", {r("a"), r("b"), w("c")})},
                 {{Kind::Changed, "разные оценки"}}},
        GiftCase{"WeightsShortOfAHundred", "Q{~%25%a ~%25%b ~c}", {q("Q", {r("a"), r("b"), w("c")})},
                 {{Kind::Changed, "в сумме 50 %"}}},
        GiftCase{"PartialCreditInASingleAnswerQuestion", "Q{=a ~%50%b ~c}", {q("Q", {r("a"), r("b"), w("c")})},
                 {{Kind::Changed, "«b» с частичной оценкой 50 %"}}},
        GiftCase{"True", "Земля круглая{T}", {q("Земля круглая", {r("Верно"), w("Неверно")})}, {}},
        GiftCase{"FalseSpelledOut", "Q{FALSE}", {q("Q", {w("Верно"), r("Неверно")})}, {}},
        GiftCase{"TrueFalseFeedback", "Q{TRUE#Нет.#Да.}", {q("Q", {r("Верно"), w("Неверно")})},
                 {{Kind::Changed, "отзывы"}}},
        GiftCase{"Escapes", "Скобки \\{1\\} \\= \\~ \\# \\:\\: \\\\ \\q{=a\\=b ~c\\~d ~\\#e\\}}",
                 {q("Скобки {1} = ~ # :: \\ \\q", {r("a=b"), w("c~d"), w("#e}")})}, {}},
        GiftCase{"EscapedLineBreak", "[plain]Раз\\nдва{=a ~b}", {q("Раз два", {r("a"), w("b")})},
                 {{Kind::Changed, "разрывы строк заменены пробелами"}}},
        GiftCase{"AnswerFeedback", "Q{=a#Верно! ~b#Нет}", {q("Q", {r("a"), w("b")})},
                 {{Kind::Changed, "отзывы к ответам"}}},
        GiftCase{"GeneralFeedback", "Q{=a ~b ####Общий отзыв}", {q("Q", {r("a"), w("b")})},
                 {{Kind::Changed, "общий отзыв"}}},
        GiftCase{"Html", "[html]<p>Сколько &laquo;фаз&raquo;?</p>{=три ~две}",
                 {q("Сколько «фаз»?", {r("три"), w("две")})}, {}},
        GiftCase{"HtmlMarkup", "[html]<b>Жирный</b> текст{=a ~b}", {q("Жирный текст", {r("a"), w("b")})},
                 {{Kind::Changed, "разметка отброшена (b)"}}},
        GiftCase{"AnswersInTheQuestionsFormat", "[html]Q{=&lt;a&gt; ~b}", {q("Q", {r("<a>"), w("b")})}, {}},
        GiftCase{"AnswerInAFormatOfItsOwn", "[html]Q{=[plain]&lt;a&gt; ~b}", {q("Q", {r("&lt;a&gt;"), w("b")})}, {}},
        GiftCase{"Plain", "[plain]a <b> &amp;{=x ~y}", {q("a <b> &amp;", {r("x"), w("y")})}, {}},
        GiftCase{"MoodleFormatNewline", "Первая\nвторая строка{=a ~b}", {q("Первая вторая строка", {r("a"), w("b")})},
                 {{Kind::Changed, "разрывы строк"}}},
        GiftCase{"MoreThanFiveAnswers", "Q{=r1 ~w1 ~w2 ~w3 ~w4 ~w5 ~w6}",
                 {q("Q", {r("r1"), w("w1"), w("w2"), w("w3"), w("w4")})},
                 {{Kind::Changed, "ответов 7, а в базе не больше 5: отброшены «w5», «w6»"}}},
        GiftCase{"MoreThanFiveRightAnswers",
                 "Q{~%16.66667%a ~%16.66667%b ~%16.66667%c ~%16.66667%d ~%16.66667%e ~%16.66667%f ~g}",
                 {q("Q", {r("a"), r("b"), r("c"), r("d"), w("g")})}, {{Kind::Changed, "отброшены «e», «f»"}}},
        GiftCase{"EmptyAnswer", "Q{=a ~b ~}", {q("Q", {r("a"), w("b")})}, {{Kind::Changed, "пустых ответов отброшено: 1"}}},
        GiftCase{"Essay", "Q{}", {}, {{Kind::Dropped, "эссе"}}},
        GiftCase{"Numeric", "Q{#5:1}", {}, {{Kind::Dropped, "числовой"}}},
        GiftCase{"ShortAnswer", "Q{=a =b}", {}, {{Kind::Dropped, "кратким ответом"}}},
        GiftCase{"Matching", "Q{=a -> 1 =b -> 2}", {}, {{Kind::Dropped, "соответствие"}}},
        GiftCase{"ArrowInAMultipleChoiceAnswer", "Q{=a -> b ~c}", {q("Q", {r("a -> b"), w("c")})}, {}},
        GiftCase{"Description", "Просто текст", {}, {{Kind::Dropped, "описание"}}},
        GiftCase{"NoRightAnswer", "Q{~a ~b}", {}, {{Kind::Dropped, "нет ни одного верного"}}},
        GiftCase{"OneAnswerLeft", "Q{=a ~}", {}, {{Kind::Dropped, "меньше двух"}}},
        GiftCase{"NoText", "{=a ~b}", {}, {{Kind::Dropped, "нет текста"}}},
        GiftCase{"AtInTheFirstAnswer", "Адрес?{=a@b.ru ~нет}", {q("Адрес?", {w("нет"), r("a@b.ru")})},
                 {{Kind::Changed, "ответ «нет» поставлен первым"}}},
        GiftCase{"AtInEveryAnswer", "Адрес?{=a@b ~c@d}", {}, {{Kind::Dropped, "каждый ответ содержит «@»"}}},
        GiftCase{"CharactersWindows1251Lacks", "Сечение 2,5 мм² ≥ 1,5 мм²{=да ~нет ✓}",
                 {q("Сечение 2,5 мм2 >= 1,5 мм2", {r("да"), w("нет ?")})},
                 {{Kind::Changed, "«²» на «2», «≥» на «>=», «✓» на «?»"}}},
        GiftCase{"TextBeginningWithAQuestionMark", "[plain]?Что{=a ~b}", {}, {{Kind::Dropped, "начинается с «?»"}}},
        GiftCase{"CommentsCategoriesAndBlankLines",
                 "// комментарий\n$CATEGORY: $course$/Электро\n\n// ещё\nQ1{=a ~b}\n\n\n\n  // отступ\nQ2{=c ~d}",
                 {q("Q1", {r("a"), w("b")}), q("Q2", {r("c"), w("d")})},
                 {{Kind::Notice, "категория «$course$/Электро»"}}},
        GiftCase{"CrLfAndByteOrderMark", "\xEF\xBB\xBFQ1{=a ~b}\r\n\r\nQ2{=c ~d}\r\n",
                 {q("Q1", {r("a"), w("b")}), q("Q2", {r("c"), w("d")})}, {}},
        GiftCase{"DataUriPicture", "[html]<p>Что на схеме?</p><img src\\=\"data\\:image/png;base64,{PNG}\" alt\\=\"Схема.PNG\">{=a ~b}",
                 {bankQuestion(QStringLiteral("Что на схеме?"), {r("a"), w("b")}, QStringLiteral("Схема.PNG"))}, {}},
        GiftCase{"DataUriNamedByNothing", "[html]Q<img src\\=\"data\\:image/png;base64,{PNG}\">{=a ~b}",
                 {bankQuestion(QStringLiteral("Q"), {r("a"), w("b")}, QStringLiteral("picture-1.png"))}, {}},
        GiftCase{"DataUriThatIsNoPicture", "[html]Q<img src\\=\"data\\:image/png;base64,aGVsbG8\\=\">{=a ~b}",
                 {q("Q", {r("a"), w("b")})}, {{Kind::Changed, "рисунок не принят: это не рисунок"}}},
        GiftCase{"DataUriDamaged", "[html]Q<img src\\=\"data\\:image/png;base64,@@@\">{=a ~b}",
                 {q("Q", {r("a"), w("b")})}, {{Kind::Changed, "ошибка в base64"}}},
        GiftCase{"PluginFileReference", "[html]Q<img src\\=\"@@PLUGINFILE@@/a.png\">{=a ~b}",
                 {q("Q", {r("a"), w("b")})}, {{Kind::Changed, "«a.png» в файл GIFT не входит"}}},
        GiftCase{"SecondPicture",
                 "[html]Q<img src\\=\"data\\:image/png;base64,{PNG}\"><img src\\=\"data\\:image/png;base64,{PNG}\">{=a ~b}",
                 {bankQuestion(QStringLiteral("Q"), {r("a"), w("b")}, QStringLiteral("picture-1.png"))},
                 {{Kind::Changed, "лишний рисунок"}}},
        GiftCase{"PictureInAnAnswer", "[html]Q{=<img src\\=\"x.png\">да ~нет}", {q("Q", {r("да"), w("нет")})},
                 {{Kind::Changed, "у ответов базы рисунков нет"}}},
        GiftCase{"PictureFileWithoutAFolder", "[html]Q<img src\\=\"a.png\">{=a ~b}", {q("Q", {r("a"), w("b")})},
                 {{Kind::Changed, "папка рисунков не указана"}}},
        GiftCase{"PictureOnTheWeb", "[html]Q<img src\\=\"https\\://example.org/a.png\">{=a ~b}",
                 {q("Q", {r("a"), w("b")})}, {{Kind::Changed, "в сети не загружается"}}}),
    [](const ::testing::TestParamInfo<GiftCase>& row) { return std::string(row.param.name); });

TEST(GiftFile, MissingWordComesInWithABlankForTheAnswers)
{
    // Both answer blocks sit inside the text rather than at its end, one mid-sentence and one at
    // the start. Each leaves '_____' in its place, and each question gets a Changed note.
    expectImport(readGift("Провод заземления {=жёлто-зелёный ~синий} цвета.\n\n{=да ~нет} — это ответ"),
                 {q("Провод заземления _____ цвета.", {r("жёлто-зелёный"), w("синий")}),
                  q("_____ — это ответ", {r("да"), w("нет")})},
                 {{Kind::Changed, "пропущенным словом"}, {Kind::Changed, "пропущенным словом"}});
}

TEST(GiftFile, QuestionsAreNamedByNumberLineAndTitle)
{
    const ImportResult result = readGift("// начало\n\n::Первый::Q1{=a ~b}\n\n\n// второй\nQ2\n{}\n\n::Третий\\:::Q3{~a ~b}\n");
    ASSERT_EQ(result.questions.size(), 1);
    EXPECT_EQ(result.questions[0].number, 1);
    EXPECT_EQ(result.questions[0].line, 3);
    EXPECT_EQ(result.questions[0].title, QStringLiteral("Первый"));
    ASSERT_EQ(result.notes.size(), 2);
    EXPECT_EQ(result.notes[0].question, 2);
    EXPECT_EQ(result.notes[0].line, 7);
    EXPECT_EQ(result.notes[1].question, 3);
    EXPECT_EQ(result.notes[1].line, 10);
    EXPECT_EQ(result.notes[1].title, QStringLiteral("Третий:"));
    // questionsRead counts all three, though only one is kept.
    EXPECT_EQ(result.questionsRead, 3);
    // One report line per note, in file order, then a summary of the questions kept, changed,
    // dropped and to be added.
    const QStringList report = importReport(result);
    ASSERT_EQ(report.size(), 3);
    EXPECT_EQ(report[0], QStringLiteral("Строка 7, вопрос 2: не принят: эссе (ответ в свободной форме), а в базе только "
                                        "вопросы с выбором ответа"));
    EXPECT_TRUE(report[1].startsWith(QStringLiteral("Строка 10, вопрос 3, «Третий:»: не принят: нет ни одного верного")))
        << report[1].toStdString();
    EXPECT_EQ(report[2], QStringLiteral("Вопросов в файле: 3; приняты как есть: 1, с изменениями: 0, не приняты: 2; "
                                        "к добавлению в базу: 1."));
    // A file with dropped questions gives exit code 1, and one taken whole gives 0.
    EXPECT_EQ(importExitCode(result), 1);
    EXPECT_EQ(importExitCode(readGift("Q{=a ~b}")), 0);
}

TEST(GiftFile, AUtf8BaseKeepsEveryCharacter)
{
    // With a UTF-8 base, characters that Windows-1251 lacks are kept and no note is made.
    ImportOptions options;
    options.encoding = QuestionTextEncoding::Utf8;
    expectImport(readGift("Сечение 2,5 мм²{=да ~нет ✓}", options), {q("Сечение 2,5 мм²", {r("да"), w("нет ✓")})}, {});
}

// The source is a QByteArray so that cases can hold zero bytes and whole PNG files; `line` is the
// prefix the error must start with.
struct RefusedCase {
    const char* name;
    QByteArray gift;
    const char* line;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedGift : public ::testing::TestWithParam<RefusedCase> {};

// Each of these files is refused whole with a PosterError, instead of being read question by
// question.
TEST_P(RefusedGift, NamesTheLineAndTheReason)
{
    try {
        readGift(GetParam().gift);
        ADD_FAILURE() << "read although " << GetParam().reason;
    } catch (const PosterError& error) {
        // The line prefix is checked with its trailing colon, so 'строка 1' cannot match 'строка
        // 10'.
        EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(GetParam().line) + QStringLiteral(":")))
            << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QString::fromUtf8(GetParam().reason))) << error.text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    NotGift, RefusedGift,
    ::testing::Values(
        RefusedCase{"ZeroByte", literalBytes("Q{=a ~b}\n\nR\0{=a ~b}\n"), "строка 3", "знак с кодом 0"},
        RefusedCase{"ControlCharacter", literalBytes("Q\x01{=a ~b}"), "строка 1", "не текстовый файл"},
        RefusedCase{"FormFeed", literalBytes("Q{=a ~b}\n\f"), "строка 2", "знак с кодом 12"},
        RefusedCase{"Utf16", literalBytes("\xFF\xFEQ\0{\0=\0a\0}\0"), "строка 1", "знак с кодом 0"},
        RefusedCase{"Windows1251", literalBytes("Q{=a ~b}\n\n\xCF\xF0\xE8{=a ~b}"), "строка 3", "не в кодировке UTF-8"},
        // A PNG file begins "\x89PNG\r\n\x1A\n": its first control character is on line 2.
        RefusedCase{"BinaryFile", pictureBytes(Qt::blue), "строка 2", "не текстовый файл"},
        RefusedCase{"NestedBraces", literalBytes("Q{=a\n~{b}\n}"), "строка 2", "внутри ответов другой"},
        RefusedCase{"BraceNeverClosed", literalBytes("Q{=a ~b\n\nR{=c ~d}"), "строка 1", "не закрыта"},
        RefusedCase{"Truncated", literalBytes("Q1{=a ~b}\n\nQ2{=c\n~d"), "строка 3", "не закрыта"},
        RefusedCase{"ClosingBraceWithoutOpening", literalBytes("Q}{=a ~b}"), "строка 1", "без открывающей"},
        RefusedCase{"TitleNeverClosed", literalBytes("\n::Название\nQ{=a ~b}"), "строка 2", "«::» не закрыто"},
        RefusedCase{"WeightNotANumber", literalBytes("Q{\n=a\n~%пять%b}"), "строка 3", "не число"},
        RefusedCase{"TwoAnswerBlocks", literalBytes("Q{=a ~b} и {=c ~d}"), "строка 1", "лишь один блок"},
        RefusedCase{"TextBeforeTheFirstAnswer", literalBytes("Q{ответ =a ~b}"), "строка 1", "перед первым ответом"}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

// The limit is on the number of questions: exactly ImportLimits::Questions are read, and one more
// refuses the whole file.
TEST(GiftFile, RefusesMoreQuestionsThanItsLimit)
{
    QByteArray gift;
    for (int i = 0; i < ImportLimits::Questions; ++i)
        gift += "Q{T}\n\n";
    EXPECT_EQ(readGift(gift).questions.size(), ImportLimits::Questions);
    gift += "Q{T}\n";
    try {
        readGift(gift);
        ADD_FAILURE() << "one question more than the limit";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("строка %1:").arg(2 * ImportLimits::Questions + 1)))
            << error.text().toStdString();
    }
}

TEST(GiftFile, RefusesAFileLargerThanTheLimitBeforeReadingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.gift"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is far above the limit, so the refusal must come from its size, naming the path and
    // the 64 MB limit.
    ASSERT_TRUE(file.resize(100 * 1024 * 1024));        // one line of 100 MB, sparse on disk
    file.close();
    try {
        readGiftFile(path);
        ADD_FAILURE() << "a file of 100 MB was read";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().startsWith(path)) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(QStringLiteral("больше допустимых 64 МБ"))) << error.text().toStdString();
    }
    // readGift refuses bytes already in memory too, from one byte past ImportLimits::FileSize.
    EXPECT_THROW(readGift(QByteArray(ImportLimits::FileSize + 1, 'a')), PosterError);
}

class GiftPictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("pictures")));
        write(QStringLiteral("pictures/Схема 1.png"), pictureBytes(Qt::green));
        write(QStringLiteral("text.png"), "not a picture");
        write(QStringLiteral("../outside.png"), pictureBytes(Qt::green));
        QFile large(dir_.filePath(QStringLiteral("large.png")));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(ImportLimits::PictureSize + 1));
    }

    // ASSERT inside a void helper leaves only the helper, not the test that called it.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Writes a one-question GIFT file beside the pictures, whose <img> points at `src`, so
    // relative paths are taken from the GIFT file's folder.
    ImportResult read(const QString& src)
    {
        const QString path = dir_.filePath(QStringLiteral("вопросы.gift"));
        QFile file(path);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[html]Что это?<img src\\=\"%1\">{=a ~b}").arg(src).toUtf8());
        file.close();
        return readGiftFile(path);
    }

    QTemporaryDir dir_;
};

TEST_F(GiftPictureFiles, APictureBesideTheFileIsReadAndNamed)
{
    // The same file spelled three ways: as on disk, percent-encoded, and in other letter case.
    // Each must give the green picture's bytes, a question picture name equal to the picture's
    // own, and a whole import.
    for (const QString& src : {QStringLiteral("pictures/Схема 1.png"), QStringLiteral("pictures/%D0%A1%D1%85%D0%B5%D0%BC%D0%B0%201.png"),
                               QStringLiteral("PICTURES/схема 1.PNG")}) {
        SCOPED_TRACE(src.toStdString());
        const ImportResult result = read(src);
        ASSERT_EQ(result.questions.size(), 1);
        // ASSERT, since the picture is dereferenced just below.
        ASSERT_TRUE(result.questions[0].picture);
        EXPECT_EQ(result.questions[0].picture->bytes, pictureBytes(Qt::green));
        EXPECT_EQ(result.questions[0].question.picture, result.questions[0].picture->name);
        EXPECT_TRUE(result.whole());
    }
    // The name kept is the file name alone, without 'pictures/'.
    EXPECT_EQ(read(QStringLiteral("pictures/Схема 1.png")).questions[0].picture->name, QStringLiteral("Схема 1.png"));
}

// A missing file, a file that is not a picture, one past the size limit, and one in the parent
// folder. Last comes an absolute path, which is refused even though it points inside the GIFT
// file's folder.
TEST_F(GiftPictureFiles, APictureThatCannotBeTakenIsReported)
{
    const struct {
        QString src;
        const char* reason;
    } cases[] = {{QStringLiteral("missing.png"), "не найден"},
                 {QStringLiteral("text.png"), "это не рисунок"},
                 {QStringLiteral("large.png"), "больше допустимых"},
                 {QStringLiteral("../outside.png"), "не рядом с файлом"},
                 {dir_.filePath(QStringLiteral("pictures/Схема 1.png")), "не рядом с файлом"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src.toStdString());
        // Each time the question is kept without its picture, and a single note gives the reason.
        const ImportResult result = read(c.src);
        ASSERT_EQ(result.questions.size(), 1);
        EXPECT_FALSE(result.questions[0].picture);
        ASSERT_EQ(result.notes.size(), 1);
        EXPECT_TRUE(result.notes[0].reasons.join(u' ').contains(QString::fromUtf8(c.reason)))
            << result.notes[0].reasons.join(u' ').toStdString();
    }
}

// A GIF's header alone claims its size: 65535 × 65535 points.
QByteArray hugeGif()
{
    return literalBytes("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x44\x01\x00\x3B");
}

// Data-URI pictures past the limits: zero bytes three past the size limit, and the GIF whose
// header alone claims too many points. The question is kept, and the note names the limit broken.
TEST(GiftFile, APictureBeyondTheLimitsIsReported)
{
    const struct {
        QByteArray picture;
        const char* reason;
    } cases[] = {{QByteArray(ImportLimits::PictureSize + 3, '\0'), "больше допустимых 8 МБ"},
                 {hugeGif(), "65535 × 65535 точек больше допустимых 40 млн точек"}};
    for (const auto& c : cases) {
        const QString gift = QStringLiteral("[html]Q<img src\\=\"data\\:image/gif;base64,%1\">{=a ~b}")
                                 .arg(QString::fromLatin1(c.picture.toBase64()));
        expectImport(readGift(gift.toUtf8()), {q("Q", {r("a"), w("b")})}, {{Kind::Changed, c.reason}});
    }
}

TEST_F(GiftPictureFiles, PicturesTogetherStopAtTheirLimit)
{
    // Nearly 8 MB as a BMP: the ninth time it is named, the pictures together pass 64 MB.
    write(QStringLiteral("big.bmp"), pictureBytes(Qt::yellow, "BMP", {1600, 1600}));
    // Nine questions name the same big.bmp, and each naming counts toward the joint total.
    QString gift;
    for (int i = 1; i <= 9; ++i)
        gift += QStringLiteral("[html]Вопрос %1<img src\\=\"big.bmp\">{=a ~b}\n\n").arg(i);
    const QString path = dir_.filePath(QStringLiteral("много.gift"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gift.toUtf8());
    file.close();
    // The first eight keep the picture. The ninth loses it and gets the only note, which names the
    // joint 64 MB limit.
    const ImportResult result = readGiftFile(path);
    ASSERT_EQ(result.questions.size(), 9);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(result.questions[i].question.picture, QStringLiteral("big.bmp")) << i + 1;
    EXPECT_FALSE(result.questions[8].picture);
    ASSERT_EQ(result.notes.size(), 1);
    EXPECT_EQ(result.notes[0].question, 9);
    EXPECT_TRUE(result.notes[0].reasons.join(u' ').contains(QStringLiteral("вместе больше допустимых 64 МБ")))
        << result.notes[0].reasons.join(u' ').toStdString();
}

TEST(GiftFile, PicturesOfOneNameButOtherBytesGetNamesOfTheirOwn)
{
    const QString red = QString::fromLatin1(pictureBytes(Qt::red).toBase64());
    const QString blue = QString::fromLatin1(pictureBytes(Qt::blue).toBase64());
    // A and C carry the red picture and B the blue one, while A and B give the same alt name.
    const QString gift = QStringLiteral("[html]A<img src\\=\"data\\:image/png;base64,%1\" alt\\=\"image.png\">{=a ~b}\n\n"
                                        "[html]B<img src\\=\"data\\:image/png;base64,%2\" alt\\=\"image.png\">{=a ~b}\n\n"
                                        "[html]C<img src\\=\"data\\:image/png;base64,%1\" alt\\=\"IMAGE.png\">{=a ~b}\n")
                             .arg(red, blue);
    const ImportResult result = readGift(gift.toUtf8());
    ASSERT_EQ(result.questions.size(), 3);
    EXPECT_EQ(result.questions[0].question.picture, QStringLiteral("image.png"));
    // B's name is already taken by other bytes, so it becomes image-2.png. C's name differs from
    // A's only in letter case, and C keeps 'IMAGE.png' with the red bytes.
    EXPECT_EQ(result.questions[1].question.picture, QStringLiteral("image-2.png"));
    EXPECT_EQ(result.questions[2].question.picture, QStringLiteral("IMAGE.png"));
    // C's bytes are A's red picture, not the blue one that took the name image-2.png.
    EXPECT_EQ(result.questions[2].picture->bytes, pictureBytes(Qt::red));
}

} // namespace
