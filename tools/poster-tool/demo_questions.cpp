/*
 * Checks the demo question source and writes the encoded question base with its pictures.
 * prepareDemoQuestions reads the source as strict UTF-8, checks its layout with SourceChecker,
 * confirms that every picture it names is drawn, and encodes the base. It reports every problem it
 * finds and gives nothing back if there was any. writeDemoQuestions then draws the pictures into
 * their folders and writes the base only if all of them were saved. Nothing is written until the
 * source passes.
 */
#include "demo_questions.h"

#include "demo_question_pictures.h"
#include "output_file.h"
#include "question_keys.h"

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/poster_error.h"
#include "testing/question_base.h"
#include "testing/question_base_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTextStream>

namespace {

constexpr qsizetype MaxLineLength = 255;   // the review screen keeps no more of a line
constexpr int MinAnswers = 2;
constexpr int MaxAnswers = 5;
constexpr int MinQuestions = 10;           // a test asks ten different questions
constexpr int MaxQuestions = 150;          // a self-training run scores no more

const QString SourceName = QStringLiteral("questions/questions.txt");

// Lines as the base file will hold them: LF or CR LF ends a line, a final break opens no new one.
QStringList sourceLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool isPictureName(const QString& name)
{
    static const QStringList formats = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("bmp")};
    // "pic.PNG" and "a.b.jpg" pass; " pic.png", "dir/pic.png" and ".png" (empty base name) fail.
    const QFileInfo info(name);
    return name == name.trimmed() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'))
           && !info.completeBaseName().isEmpty() && formats.contains(info.suffix().toLower());
}

// Walks the source question by question; every method takes the index of the line it starts at.
class SourceChecker {
public:
    // Holds a reference to lines, which must outlive the checker.
    explicit SourceChecker(const QStringList& lines) : lines_(lines) {}

    QuestionSourceCheck run()
    {
        // This first pass checks every line, including lines the question walk below skips.
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (lines_[i].startsWith(QLatin1Char(' ')))
                problem(i, QStringLiteral("строка начинается с пробела"));
            if (lines_[i].size() > MaxLineLength)
                problem(i, QStringLiteral("строка длиннее %1 знаков").arg(MaxLineLength));
        }
        if (!lines_.isEmpty() && lines_.first().isEmpty())
            problem(0, QStringLiteral("база должна начинаться с заголовка первого вопроса"));
        qsizetype i = 0;
        while (i < lines_.size()) {
            if (lines_[i].isEmpty())
                ++i;
            else if (isHeader(i))
                i = question(i);
            else {
                problem(i, QStringLiteral("ожидался заголовок вопроса, строка с «?»"));
                // Skips to the next empty line, a header in between included, so a stray block
                // gives one problem rather than one per line.
                i = nextEmpty(i);
            }
        }
        // Checked once the whole source has been walked; counted questions include those with
        // problems.
        if (result_.questions < MinQuestions || result_.questions > MaxQuestions)
            result_.problems << QStringLiteral("вопросов %1, а нужно от %2 до %3")
                                    .arg(result_.questions).arg(MinQuestions).arg(MaxQuestions);
        return result_;
    }

private:
    // Also answers false past the last line, so callers may look one index ahead.
    bool isHeader(qsizetype i) const { return i < lines_.size() && lines_[i].startsWith(QLatin1Char('?')); }
    // Counts the end of the lines as blank, which ends every walk there.
    bool isBlank(qsizetype i) const { return i >= lines_.size() || lines_[i].isEmpty(); }

    qsizetype nextEmpty(qsizetype i) const
    {
        while (!isBlank(i))
            ++i;
        return i;
    }

    void problem(qsizetype i, const QString& reason)
    {
        result_.problems << QStringLiteral("строка %1: %2").arg(i + 1).arg(reason);
    }

    // From the header line; returns the index after the question.
    qsizetype question(qsizetype header)
    {
        // Counted before any check, so a question that fails still counts toward the total.
        ++result_.questions;
        qsizetype i = header + 1;
        // Returns just past the header, so the walk in run looks at the next line itself.
        if (isBlank(i) || isHeader(i) || lines_[i].startsWith(QLatin1Char('@'))) {
            problem(header, QStringLiteral("за заголовком должен сразу идти текст вопроса"));
            return i;
        }
        ++i;
        if (!isBlank(i) && lines_[i].startsWith(QLatin1Char('@'))) {
            const QString name = lines_[i].mid(1);
            if (isPictureName(name))
                result_.pictures << PictureReference{i + 1, name};
            else
                problem(i, QStringLiteral("«%1» не имя файла рисунка PNG, JPEG или BMP").arg(name));
            ++i;
        } else if (!isBlank(i) && lines_[i].contains(QLatin1Char('@'))) {
            problem(i, QStringLiteral("«@» в первом ответе: экран ответов примет его за ссылку на рисунок"));
        }
        int answers = 0;
        int correct = 0;
        // Answers run until an empty line or a header. Example: a header at 0, text at 1, answers
        // at 2 to 4 and a blank at 5 give 3 answers, and 5 is returned.
        for (; !isBlank(i) && !isHeader(i); ++i) {
            ++answers;
            const QString& line = lines_[i];
            // A line of one character, or one starting with anything else, is counted as an answer
            // but not as correct.
            if (line.size() < 2 || (line[0] != QLatin1Char(CorrectMark) && line[0] != QLatin1Char('-')))
                problem(i, QStringLiteral("ответ — это «+» или «-» и текст ответа"));
            else if (line[0] == QLatin1Char(CorrectMark))
                ++correct;
        }
        if (answers < MinAnswers || answers > MaxAnswers)
            problem(header, QStringLiteral("ответов %1, а нужно от %2 до %3")
                                .arg(answers).arg(MinAnswers).arg(MaxAnswers));
        if (correct == 0)
            problem(header, QStringLiteral("нет правильного ответа"));
        if (correct > 1)
            ++result_.multiCorrect;
        // Returns the header's index, so the walk in run still reads it as the next question.
        if (isHeader(i))
            problem(i, QStringLiteral("перед заголовком нужна пустая строка, иначе он станет ответом"));
        return i;
    }

    const QStringList& lines_;
    QuestionSourceCheck result_;
};

void report(const QString& text) { QTextStream(stderr) << text << "\n"; }

// Saves in the format the extension names.
bool writeImage(const QString& path, const QImage& image)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Both jpg and jpeg map to the JPEG writer at quality 92; other suffixes name their format in
    // upper case with the default quality.
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    if (!image.save(path, jpeg ? "JPEG" : suffix.toUpper().toLatin1().constData(), jpeg ? 92 : -1)) {
        report(path + QStringLiteral(": не удалось записать рисунок"));
        return false;
    }
    return true;
}

bool readSource(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(path + QStringLiteral(": ") + file.errorString());
        return false;
    }
    // A strict decoder: any invalid UTF-8 sequence rejects the whole file instead of passing
    // replacement characters into the base.
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(file.readAll());
    if (utf8.hasError()) {
        report(path + QStringLiteral(": файл не в кодировке UTF-8"));
        return false;
    }
    return true;
}

// The answering screen looks in the folder named by the first 25 characters of the section name, the review
// screen in the one named by all of it; a longer name needs both.
QStringList pictureFolders()
{
    // The set drops the duplicate when the name is 25 characters or fewer, so one folder is
    // written; a 30-character name gives two.
    const QSet<QString> names = {SectionName.left(25), SectionName};
    QStringList folders;
    for (const QString& name : names)
        folders << QStringLiteral("Images\\") + name;
    return folders;
}

bool writePictures(const QString& outDir)
{
    const auto target = [&](const QString& contentName) {
        return outDir + QLatin1Char('/') + toContentPath(contentName);
    };
    bool ok = true;
    for (const QString& folder : pictureFolders())
        for (const DemoQuestionPicture& picture : demoQuestionPictures())
            ok &= writeImage(target(folder + QLatin1Char('\\') + QLatin1String(picture.fileName)), picture.draw());
    ok &= writeImage(target(QStringLiteral("Images\\EmptyPic.jpg")), emptyQuestionPicture());
    ok &= writeImage(target(QStringLiteral("Pictures\\Keys\\Apply.bmp")), markedAnswerPicture());
    ok &= writeImage(target(QStringLiteral("Pictures\\Keys\\FileClose.bmp")), unmarkedAnswerPicture());
    return ok;
}

} // namespace

QuestionSourceCheck checkQuestionSource(const QString& text)
{
    const QStringList lines = sourceLines(text);
    return SourceChecker(lines).run();
}

std::optional<DemoQuestions> prepareDemoQuestions(const QString& sourceDir)
{
    const QString sourcePath = sourceDir + QLatin1Char('/') + SourceName;
    DemoQuestions demo;
    if (!readSource(sourcePath, demo.text))
        return std::nullopt;

    demo.check = checkQuestionSource(demo.text);
    QuestionSourceCheck& check = demo.check;
    // Only the picture references whose names passed isPictureName are checked here.
    for (const PictureReference& picture : check.pictures)
        if (!findDemoQuestionPicture(picture.fileName))
            check.problems << QStringLiteral("строка %1: рисунок «%2» не нарисован")
                                  .arg(picture.line).arg(picture.fileName);
    // Encoding is tried even when the check found problems, so one run reports everything.
    try {
        demo.base = encodeQuestionBase(demo.text, QuestionsScrambled, QuestionKey);
    } catch (const PosterError& error) {
        check.problems << error.text();
        const QList<int> keys = workingQuestionKeys(demo.text);
        // Only with a scrambled base: when the build's key fails on this text, the keys that work
        // are listed.
        if (QuestionsScrambled && !keys.contains(QuestionKey))
            check.problems << QStringLiteral("ключ базы вопросов этой сборки (POSTER_QUESTION_KEY) превращает знак "
                                             "этой базы в разрыв строки; с этой базой работают ключи %1")
                                  .arg(numberRanges(keys));
    }
    // Every problem is reported with the source path, and nothing is returned, so no output is
    // made.
    if (!check.problems.isEmpty()) {
        for (const QString& problem : check.problems)
            report(sourcePath + QStringLiteral(": ") + problem);
        return std::nullopt;
    }
    return demo;
}

bool writeDemoQuestions(const DemoQuestions& demo, const QString& outDir)
{
    const QString baseName = QuestionBaseSource{}.fileName();
    bool ok = writePictures(outDir);
    try {
        // The base is written only when every picture was saved.
        if (ok)
            writeOutputFile(outDir + QLatin1Char('/') + toContentPath(baseName), demo.base);
    } catch (const PosterError& error) {
        report(error.text());
        ok = false;
    }
    // The summary goes to stdout, apart from the problems on stderr.
    if (ok)
        QTextStream(stdout) << toContentPath(baseName) << QStringLiteral(": вопросов ") << demo.check.questions
                            << QStringLiteral(", с несколькими правильными ответами ") << demo.check.multiCorrect
                            << QStringLiteral(", с рисунком ") << demo.check.pictures.size() << "\n";
    return ok;
}

bool writeDemoQuestions(const QString& sourceDir, const QString& outDir)
{
    const std::optional<DemoQuestions> demo = prepareDemoQuestions(sourceDir);
    // Prepares and writes in one call; nothing is written when preparing fails.
    return demo && writeDemoQuestions(*demo, outDir);
}
