/*
 * Checks the demo question base from its UTF-8 source to the files the tool writes. The source is
 * split into blocks separated by blank lines and tested for header numbering, answer flags and
 * counts, picture names, and how answers wrap in the answer box. writeDemoQuestions then runs into
 * a temporary folder; its base file is decoded and compared line by line with the source, next to
 * the pictures and mark images it writes. Broken sources must fail without creating Dat, and
 * checkQuestionSource is fed built texts to test its counts and the line it names for each
 * problem.
 */
#include "core/built_in_settings.h"
#include "demo_question_pictures.h"
#include "demo_questions.h"
#include "support/question_base_bytes.h"
#include "ui/ui_fonts.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

const QString ContentSource = QStringLiteral(POSTER_CONTENT_SOURCE_DIR);

// A file that won't open is recorded as a failed expectation without stopping the test, and the
// result is then whatever readAll returns for an unopened file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString demoSourceText()
{
    const QByteArray bytes = readAll(ContentSource + QStringLiteral("/questions/questions.txt"));
    EXPECT_FALSE(bytes.contains('\r')) << "the source keeps LF line ends";
    // A QStringDecoder is used so that invalid UTF-8 shows up through hasError instead of passing
    // as replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    EXPECT_FALSE(utf8.hasError());
    return text;
}

// The demo source read the simple way its layout allows: questions are blocks between empty lines.
struct SourceQuestion {
    // The first line of a block, expected to be "?n".
    QString header;
    QString text;
    // The name after a leading '@' on the line following the text; empty when the block has no
    // picture.
    QString picture;
    // The remaining lines, each expected to start with '+' for a right answer or '-' for a wrong
    // one.
    QStringList answers;
    int correct() const { return int(std::count_if(answers.begin(), answers.end(), [](const QString& a) {
        return a.startsWith(QLatin1Char('+')); })); }
};

QList<SourceQuestion> demoQuestions()
{
    QList<SourceQuestion> questions;
    // Splitting on a blank line works only because the source has LF line ends, which
    // demoSourceText checks; SkipEmptyParts drops the empty pieces.
    for (const QString& block : demoSourceText().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        QStringList lines = block.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        SourceQuestion q;
        // The first line is the header and the second the question text; a third line starting
        // with '@' names a picture, and every line after that counts as an answer.
        q.header = lines.takeFirst();
        q.text = lines.isEmpty() ? QString() : lines.takeFirst();
        if (!lines.isEmpty() && lines.first().startsWith(QLatin1Char('@')))
            q.picture = lines.takeFirst().mid(1);
        q.answers = lines;
        questions << q;
    }
    return questions;
}

// Display lines of an answer in the review's answer box (the widest prefix "5. "), bold Arial 15 px.
int answerDisplayLines(const QString& answer)
{
    // 930 px less 4 px of margin on each side gives a line width of 922 px.
    const qreal width = 930 - 2 * 4;   // the answering screen's box, less the text margins
    QTextLayout layout(QStringLiteral("5. ") + answer, uiFont(FontFace::Arial, 15));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    // Each createLine takes as much of the remaining text as fits the width, and an invalid line
    // ends the loop, so the count is the number of wrapped lines.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

TEST(DemoQuestionSource, HasTheQuestionsTheDemoNeeds)
{
    const QList<SourceQuestion> questions = demoQuestions();
    ASSERT_GE(questions.size(), 40);
    QSet<int> answerCounts;
    QSet<QString> pictures;
    int multiCorrect = 0;
    for (qsizetype n = 0; n < questions.size(); ++n) {
        const SourceQuestion& q = questions[n];
        SCOPED_TRACE(q.header.toStdString());
        // Headers must run ?1, ?2, … without gaps, so the block at index n carries ?n+1.
        EXPECT_EQ(q.header, QStringLiteral("?%1").arg(n + 1));
        EXPECT_FALSE(q.text.isEmpty());
        EXPECT_FALSE(q.text.startsWith(QLatin1Char('?')));
        EXPECT_GE(q.answers.size(), 2);
        EXPECT_LE(q.answers.size(), 5);
        answerCounts.insert(int(q.answers.size()));
        for (const QString& answer : q.answers) {
            EXPECT_TRUE(answer.startsWith(QLatin1Char('+')) || answer.startsWith(QLatin1Char('-')))
                << answer.toStdString();
            EXPECT_FALSE(answer.contains(QLatin1Char('@'))) << answer.toStdString();
            EXPECT_LE(answer.size(), 255);
        }
        EXPECT_GE(q.correct(), 1);
        multiCorrect += q.correct() > 1;
        if (!q.picture.isEmpty())
            pictures.insert(q.picture);
    }
    // Every answer count from 2 to 5 must occur at least once, and no other count at all.
    EXPECT_EQ(answerCounts, QSet<int>({2, 3, 4, 5}));
    EXPECT_GE(multiCorrect, 8);
    EXPECT_GE(pictures.size(), 8);
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const QString& p) { return p.endsWith(".png"); }));
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const QString& p) { return p.endsWith(".jpg"); }));

    // Every picture the base names is drawn, and every drawing is used.
    QSet<QString> drawn;
    for (const DemoQuestionPicture& picture : demoQuestionPictures())
        drawn.insert(QLatin1String(picture.fileName));
    // One set comparison checks both directions: no picture is missing a drawing and no drawing
    // goes unused.
    EXPECT_EQ(pictures, drawn);
}

TEST(DemoQuestionSource, AnswersFitTheirBoxesAndSomeTakeSeveralLines)
{
    int wrapped = 0;
    int threeLines = 0;
    for (const SourceQuestion& q : demoQuestions())
        for (const QString& answer : q.answers) {
            // mid(1) drops the '+' or '-' flag before measuring, since the box doesn't show it.
            const int lines = answerDisplayLines(answer.mid(1));
            EXPECT_LE(lines, 3) << answer.toStdString();
            wrapped += lines >= 2;
            threeLines += lines == 3;
        }
    EXPECT_GE(wrapped, 5);
    EXPECT_GE(threeLines, 1);
}

TEST(WriteDemoQuestions, WritesTheBaseItsPicturesAndTheMarkPictures)
{
    QTemporaryDir out;
    ASSERT_TRUE(writeDemoQuestions(ContentSource, out.path()));

    // The built-in QuestionsScrambled setting chooses both the file extension and whether
    // decodeBaseFile unscrambles with QuestionKey.
    const QString baseFile = out.filePath(QStringLiteral("Dat/") + SectionName
                                          + (QuestionsScrambled ? QStringLiteral(".cod") : QStringLiteral(".txt")));
    const DecodedBase base = decodeBaseFile(readAll(baseFile), QuestionsScrambled, QuestionKey);
    QStringList source = demoSourceText().split(QLatin1Char('\n'));
    // The source ends with a newline, so splitting leaves an empty last element that the decoded
    // base lacks; removing it lets the lists compare line for line.
    source.removeLast();
    EXPECT_EQ(base.lines, source);

    // Each picture is looked for twice: once in a folder named by the first 25 characters of
    // SectionName and once in a folder named by the whole name. When the name is 25 characters or
    // shorter, both are the same folder.
    for (const QString& folder : {SectionName.left(25), SectionName})
        for (const DemoQuestionPicture& picture : demoQuestionPictures()) {
            const QString path = out.filePath(QStringLiteral("Images/") + folder + QLatin1Char('/') + picture.fileName);
            QImageReader reader(path);
            // The real format must match the extension, so a PNG saved under a .jpg name fails.
            EXPECT_EQ(reader.format(), QString::fromLatin1(picture.fileName).endsWith(".png") ? "png" : "jpeg");
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_LE(image.width(), 400) << picture.fileName;
            EXPECT_LE(image.height(), 310) << picture.fileName;
        }

    // The empty picture is a 400 × 310 JPEG, the same bounds every question picture must keep.
    QImageReader empty(out.filePath(QStringLiteral("Images/EmptyPic.jpg")));
    EXPECT_EQ(empty.format(), "jpeg");
    EXPECT_EQ(empty.read().size(), QSize(400, 310));
    QImageReader apply(out.filePath(QStringLiteral("Pictures/Keys/Apply.bmp")));
    QImageReader close(out.filePath(QStringLiteral("Pictures/Keys/FileClose.bmp")));
    EXPECT_EQ(apply.format(), "bmp");
    EXPECT_EQ(close.format(), "bmp");
    const QImage marked = apply.read();
    const QImage unmarked = close.read();
    EXPECT_EQ(marked.size(), QSize(40, 40));
    EXPECT_EQ(unmarked.size(), QSize(40, 40));
    // At pixel (20, 24) of the 40 × 40 marks, green must be more than twice red on Apply.bmp and
    // pure white on FileClose.bmp.
    const QColor middle = marked.pixelColor(20, 24);
    EXPECT_GT(middle.green(), 2 * middle.red()) << "the marked answer shows a green tick";
    EXPECT_EQ(unmarked.pixelColor(20, 24), Qt::white);
}

// A source file in a folder of its own, as the tool expects to find it.
struct SourceFolder {
    QTemporaryDir dir;
    // Writes the text as UTF-8 to questions/questions.txt under the temporary folder; both go away
    // with the QTemporaryDir.
    explicit SourceFolder(const QString& text)
    {
        QDir(dir.path()).mkpath(QStringLiteral("questions"));
        QFile file(dir.filePath(QStringLiteral("questions/questions.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

QString validQuestions(int count)
{
    QString text;
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("?%1\nВопрос %1\n+Да\n-Нет\n\n").arg(n);
    return text;
}

TEST(WriteDemoQuestions, ABrokenSourceFailsAndWritesNoBase)
{
    // Ten good questions, then an eleventh that is broken in one of three ways: a picture that has
    // no drawing, a CJK character in the text, or a single answer.
    const QString brokenSources[] = {
        validQuestions(10) + QStringLiteral("?11\nВопрос\n@no_such_drawing.png\n+Да\n-Нет\n"),
        validQuestions(10) + QStringLiteral("?11\nВопрос 日\n+Да\n-Нет\n"),
        validQuestions(10) + QStringLiteral("?11\nВопрос\n+Да\n"),
    };
    for (const QString& text : brokenSources) {
        SourceFolder source(text);
        QTemporaryDir out;
        EXPECT_FALSE(writeDemoQuestions(source.dir.path(), out.path()));
        // No Dat folder at all means the base was not written, not even in part.
        EXPECT_FALSE(QDir(out.filePath(QStringLiteral("Dat"))).exists());
    }
}

TEST(CheckQuestionSource, CountsAValidSource)
{
    const QString text = validQuestions(10)
                         + QStringLiteral("?11\nС рисунком\n@a.png\n+1\n+2\n-3\n-4\n-5\n\n"
                                          "?12\nС @ в тексте\n-a\n+b@c\n-d\n");
    const QuestionSourceCheck check = checkQuestionSource(text);
    EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(check.questions, 12);
    EXPECT_EQ(check.multiCorrect, 1);
    ASSERT_EQ(check.pictures.size(), 1);
    EXPECT_EQ(check.pictures[0].line, 53);
    EXPECT_EQ(check.pictures[0].fileName, QStringLiteral("a.png"));
}

TEST(CheckQuestionSource, NamesTheLineOfEachBreach)
{
    // Ten valid questions take lines 1..50; the broken one starts at line 51.
    struct Case { QString tail; const char* problem; };
    const Case cases[] = {
        {QStringLiteral("?11\nОдин ответ\n+Да\n"), "строка 51: ответов 1"},
        {QStringLiteral("?11\nШесть\n+1\n-2\n-3\n-4\n-5\n-6\n"), "строка 51: ответов 6"},
        {QStringLiteral("?11\nНет верного\n-1\n-2\n"), "строка 51: нет правильного ответа"},
        {QStringLiteral("?11\nБез флага\n+1\nОтвет\n"), "строка 54: ответ"},
        {QStringLiteral("?11\nТри\n+1\n-2\n-3\n?12\nДальше\n+a\n-b\n"), "строка 56: перед заголовком"},
        {QStringLiteral("?11\n?12\nТекст\n+a\n-b\n"), "строка 51: за заголовком"},
        {QStringLiteral("?11\n\nТекст\n+a\n-b\n"), "строка 51: за заголовком"},
        {QStringLiteral("?11\n@pic.png\n+a\n-b\n"), "строка 51: за заголовком"},
        {QStringLiteral("?11\nТекст\n+a@b\n-c\n"), "строка 53: «@» в первом ответе"},
        {QStringLiteral("?11\nТекст\n@pic\n+a\n-b\n"), "строка 53: «pic» не имя файла"},
        {QStringLiteral("?11\nТекст\n@pic.png \n+a\n-b\n"), "строка 53: «pic.png »"},
        {QStringLiteral("?11\nТекст\n +a\n-b\n"), "строка 53: строка начинается с пробела"},
        {QStringLiteral("?11\n") + QString(256, QLatin1Char('x')) + QStringLiteral("\n+a\n-b\n"),
         "строка 52: строка длиннее 255"},
        {QStringLiteral("Текст без заголовка\n+a\n-b\n"), "строка 51: ожидался заголовок"},
    };
    for (const Case& c : cases) {
        const QuestionSourceCheck check = checkQuestionSource(validQuestions(10) + c.tail);
        const QString all = check.problems.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.problem))) << c.problem << "\n got: " << all.toStdString();
    }
}

TEST(CheckQuestionSource, RefusesABaseATestOrSelfTrainingCannotUse)
{
    EXPECT_TRUE(checkQuestionSource(QStringLiteral("\n") + validQuestions(10)).problems.contains(
        QStringLiteral("строка 1: база должна начинаться с заголовка первого вопроса")));
    // A source of 150 questions is still accepted, while 9 and 151 are refused and the message
    // names the count.
    EXPECT_TRUE(checkQuestionSource(validQuestions(9)).problems.join(QLatin1Char('\n')).contains(
        QStringLiteral("вопросов 9")));
    EXPECT_TRUE(checkQuestionSource(validQuestions(151)).problems.join(QLatin1Char('\n')).contains(
        QStringLiteral("вопросов 151")));
    EXPECT_TRUE(checkQuestionSource(validQuestions(150)).problems.isEmpty());
}

} // namespace
