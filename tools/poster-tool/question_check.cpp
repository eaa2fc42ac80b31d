/*
 * Checks a question base and reports how the program's test, answering screen, review screen and
 * self-training would read it. run refuses files that are missing, folders, oversized, empty or
 * unreadable. check then enters the content folder, chooses a plain or scrambled reading, reads
 * every line, and checks characters and then each question. Findings carry a line (0 for the whole
 * file) and a fault flag. finish sorts them by line, hands them to the Report and adds a summary.
 * The reason a file cannot be opened comes from a replaceable function kept in a static.
 */
#include "question_check.h"

#include "current_folder.h"

#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/poster_error.h"
#include "core/win1251.h"
#include "results/review_question.h"
#include "testing/question_base.h"
#include "testing/question_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace {

// Far more than any base; a larger file is something else and is not read into memory.
constexpr qint64 MaxBaseSize = 64 * 1024 * 1024;
// The review keeps ReviewQuestion::LineCapacity characters of a line; reviewPicturePath names no picture for a
// name shorter than this.
constexpr qsizetype ReviewPictureNameLength = 5;
// This is the field a question picture is shown in. A picture larger in either dimension gets a
// warning in pictureProblem.
constexpr QSize QuestionPictureBox{400, 310};

struct Finding {
    int line;       // 0: the whole file
    bool fault;
    QString text;
};

// Says which part of a question body a line holds. checkBlankLines, reportSwallowedHeader and
// partName read it.
enum class Part { Text, Picture, Answer };

struct BodyLine {
    int line;
    Part part;
    int answer;     // 1..5 for an answer
};

// Returns the phrase that names the part in the swallowed-header message. For an answer it
// includes the answer's number.
QString partName(const BodyLine& part)
{
    switch (part.part) {
    case Part::Text: return QStringLiteral("свой текст");
    case Part::Picture: return QStringLiteral("ссылку на рисунок");
    case Part::Answer: break;
    }
    return QStringLiteral("свой ответ %1").arg(part.answer);
}

// Only trailing spaces are dropped, not tabs or leading spaces.
QString withoutTrailingSpaces(QString name)
{
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

// Subfolder names of the current folder are compared ignoring case, so Images, images and IMAGES
// all match.
bool hasFolderIgnoringCase(const QString& name)
{
    const QStringList entries = QDir::current().entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
}

// Returns an empty string when the file opens for reading, otherwise Qt's error text.
QString realUnreadableReason(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

// The function-local static starts as realUnreadableReason, and setUnreadableReason replaces it
// for every later check.
UnreadableReason& unreadableReason()
{
    static UnreadableReason reason = realUnreadableReason;
    return reason;
}

class QuestionChecker {
public:
    // The checker keeps references to the options and the report, so both must outlive it;
    // checkQuestionBase uses it only as a temporary.
    QuestionChecker(const QuestionCheckOptions& options, Report& report) : options_(options), report_(report) {}

    // Each refusal names the first reason the file cannot be a base. finish runs in every case, so
    // a refused file still gets its summary note.
    void run()
    {
        const QFileInfo info(options_.file);
        if (!info.exists())
            fileFault(QStringLiteral("файл не найден"));
        else if (info.isDir())
            fileFault(QStringLiteral("это папка, а не файл базы вопросов"));
        else if (info.size() > MaxBaseSize)
            fileFault(QStringLiteral("файл в %1 байт слишком велик для базы вопросов").arg(info.size()));
        else if (info.size() == 0)
            fileFault(QStringLiteral("файл пуст: в базе нет ни одного вопроса"));
        else if (const QString why = unreadableReason()(info.absoluteFilePath()); !why.isEmpty())
            fileFault(QStringLiteral("файл не удаётся прочитать: %1").arg(why));
        else
            check(info);
        finish();
    }

private:
    // PosterError from any step becomes a whole-file fault and ends the check of this file.
    void check(const QFileInfo& info)
    {
        const QString path = info.absoluteFilePath();
        // completeBaseName drops only the last suffix, so a file named Base.part.txt gives the
        // section "Base.part".
        const QString section = options_.sectionName.isEmpty() ? info.completeBaseName() : options_.sectionName;
        // The content folder is entered before reading, because the Images lookup and the picture
        // checks work from the current folder.
        CurrentFolder folder(contentDir(info));
        if (!folder.ok()) {
            fileFault(QStringLiteral("папка содержимого «%1» не найдена").arg(options_.contentDir));
            return;
        }
        try {
            if (!chooseForm(path, section, info.suffix().toLower()))
                return;
            readLines();
            // A file whose lines hold zero characters stops here, before the character and
            // question checks.
            if (!isText())
                return;
            checkCharacters();
            checkQuestions();
        } catch (const PosterError& error) {
            fileFault(error.text());
        }
    }

    // An explicit content folder wins. A base inside a folder named Dat, in any letter case, uses
    // that folder's parent, so /x/Dat/q.txt gives /x. Otherwise the current folder is used.
    QString contentDir(const QFileInfo& info) const
    {
        if (!options_.contentDir.isEmpty())
            return options_.contentDir;
        QDir dir = info.absoluteDir();
        if (dir.dirName().compare(QLatin1String("Dat"), Qt::CaseInsensitive) == 0 && dir.cdUp())
            return dir.path();
        return QDir::currentPath();
    }

    // Plain or scrambled: as asked, else whichever reading finds more header lines. A reading the program would
    // refuse (inspectQuestionBase) finds none, and its refusal is the fault when nothing else fits.
    bool chooseForm(const QString& path, const QString& section, const QString& suffix)
    {
        // The whole file is read once, so both readings inspect the same bytes.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw PosterError::file(path, file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw PosterError::file(path, file.errorString());
        const QuestionBaseSource plain{section, false, 0, path};
        const QuestionBaseSource scrambled{section, true, options_.key, path};
        const QString plainRefusal = inspectQuestionBase(bytes, false, 0).refusal;
        const QString scrambledRefusal = inspectQuestionBase(bytes, true, options_.key).refusal;
        // A reading that inspectQuestionBase refuses counts as zero questions, so it cannot win
        // the comparison below.
        const int plainCount = plainRefusal.isEmpty() ? countQuestions(plain) : 0;
        const int scrambledCount = scrambledRefusal.isEmpty() ? countQuestions(scrambled) : 0;
        bool isScrambled;
        // An explicit choice stands even when the other reading finds headers; the message then
        // gives how many the other reading finds.
        if (options_.scrambled) {
            isScrambled = *options_.scrambled;
            if (const QString& refusal = isScrambled ? scrambledRefusal : plainRefusal; !refusal.isEmpty()) {
                fileFault(refusal);
                return false;
            }
            if ((isScrambled ? scrambledCount : plainCount) == 0) {
                const int other = isScrambled ? plainCount : scrambledCount;
                fileFault(other > 0 ? QStringLiteral("в файле нет ни одной строки заголовка «?»; прочитанный как %1, "
                                                     "он содержит их %2")
                                          .arg(isScrambled ? QStringLiteral("незашифрованный")
                                                           : QStringLiteral("зашифрованный"))
                                          .arg(other)
                                    : noHeadersText(path));
                return false;
            }
        } else {
            if (plainCount == 0 && scrambledCount == 0) {
                fileFault(!plainRefusal.isEmpty()       ? plainRefusal
                          : !scrambledRefusal.isEmpty() ? scrambledRefusal
                                                        : noHeadersText(path));
                return false;
            }
            // Without a choice, the reading with more headers wins. A tie goes to scrambled only
            // for a .cod suffix, so 3 headers each way in q.txt is read as plain.
            isScrambled = scrambledCount > plainCount || (scrambledCount == plainCount && suffix == u"cod");
        }
        // From here on every reader uses source_, so all later checks see the file in the chosen
        // form.
        source_ = isScrambled ? scrambled : plain;
        // These are only warnings. The chosen form stays, but the suffix decides how the program
        // itself opens the file.
        if (isScrambled && suffix == u"txt")
            fileWarning(QStringLiteral("база зашифрована, а файл «.txt» программа читает как незашифрованный"));
        if (!isScrambled && suffix == u"cod")
            fileWarning(QStringLiteral("база не зашифрована, а файл «.cod» программа читает как зашифрованный%1")
                            .arg(scrambledRefusal.isEmpty() ? QString() : QStringLiteral(" и откажется читать: ")
                                                                              + scrambledRefusal));
        return true;
    }

    // The file is reopened to check for zero bytes. These separate binary or UTF-16 data from a
    // text base that has no headers or uses another key.
    static QString noHeadersText(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains('\0'))
            return QStringLiteral("в файле нет ни одной строки заголовка «?», зато есть нулевые байты: это не текст "
                                  "базы вопросов (двоичный файл или текст в UTF-16)");
        return QStringLiteral("в файле нет ни одной строки заголовка «?»: это не база вопросов, "
                              "или она зашифрована другим ключом");
    }

    // Lines come from QuestionFile, so they are decoded as the program decodes them. utf8_ records
    // whether that reader chose UTF-8.
    void readLines()
    {
        QuestionFile file(source_);
        file.open();
        utf8_ = file.encoding() == QuestionTextEncoding::Utf8;
        while (!file.atEnd())
            lines_ << file.readQuestionLine();
    }

    bool isText()
    {
        const bool zero = std::any_of(lines_.begin(), lines_.end(),
                                      [](const QString& line) { return line.contains(QChar(0)); });
        if (zero)
            fileFault(QStringLiteral("в файле есть нулевые байты: это не текст базы вопросов (двоичный файл, текст "
                                     "в UTF-16 или база, зашифрованная другим ключом)"));
        return !zero;
    }

    // A plain base in UTF-8 is read as UTF-8; the characters of Windows-1251 are checked in every other.
    void checkCharacters()
    {
        // The report numbers lines from 1, hence i + 1. The length warning applies in either
        // encoding.
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const QString& line = lines_[i];
            if (!utf8_)
                checkLineCharacters(int(i + 1), line);
            if (line.size() > ReviewQuestion::LineCapacity)
                warning(int(i + 1), QStringLiteral("строка длиной %1 знаков: просмотр теста покажет только первые %2")
                                        .arg(line.size()).arg(ReviewQuestion::LineCapacity));
        }
    }

    // Stops at the first bad character, so each line gets at most one character fault.
    void checkLineCharacters(int line, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // Windows-1251 gives every byte but 0x98 a character; the decoder marks that one as not a character.
            if (c == QChar::ReplacementCharacter || (c >= 0x80 && c <= 0x9F)) {
                fault(line, QStringLiteral("знак %1: байт 0x98 не обозначает никакого знака в Windows-1251").arg(i + 1));
                return;
            }
            // Tab is the only control character allowed, and 0x7F counts as a control character.
            // The code is printed as two hex digits, so an escape shows as 0x1b.
            if ((c < 0x20 && c != u'\t') || c == 0x7F) {
                fault(line, QStringLiteral("знак %1: управляющий знак с кодом 0x%2; в тексте базы из них допустима "
                                           "только табуляция")
                                .arg(i + 1)
                                .arg(int(c), 2, 16, QLatin1Char('0')));
                return;
            }
        }
    }

    // Line numbers are 1-based and must lie in 1..lineCount().
    const QString& lineText(int line) const { return lines_[line - 1]; }
    int lineCount() const { return int(lines_.size()); }
    // Guards the upper end, so asking about the line after the last one gives false instead of
    // indexing past lines_.
    bool isHeaderLine(int line) const { return line <= lineCount() && isQuestionHeader(lineText(line)); }

    // headers_ is filled in file order, so question n's header is headers_[n - 1].
    void checkQuestions()
    {
        for (int line = 1; line <= lineCount(); ++line)
            if (isHeaderLine(line))
                headers_.push_back(line);
        // Reads headers_.front(), so at least one header must have been found. Only the first
        // non-empty line before it is reported.
        for (int line = 1; line < headers_.front(); ++line) {
            if (!lineText(line).isEmpty()) {
                warning(line, QStringLiteral("текст перед заголовком первого вопроса: тест его пропускает, а "
                                             "самоподготовка примет эту строку за заголовок вопроса 1 и прочтёт "
                                             "базу со сдвигом"));
                break;
            }
        }
        // One reader serves every question; checkQuestion seeks it to each one in turn.
        QuestionFile file(source_);
        for (int number = 1; number <= int(headers_.size()); ++number)
            checkQuestion(file, number);
        // The question count is tested against the limits of both modes, and each refusal becomes
        // a whole-file fault.
        for (const WorkMode mode : {WorkMode::Testing, WorkMode::SelfTraining})
            if (const QString refusal = questionBaseRefusal(mode, int(headers_.size())); !refusal.isEmpty())
                fileFault(refusal);
    }

    // Question `number` as a test reads it: positioned after its header, its body read by the program's reader.
    void checkQuestion(QuestionFile& file, int number)
    {
        ++questions_;
        // Marks where this question's findings begin, so the review comparison runs only if none
        // of them is a fault.
        const std::size_t findingsBefore = findings_.size();
        file.seekQuestion(number);
        const int header = file.lineNumber();
        QuestionBody body;
        bool complete = true;
        // A PosterError from the reader marks the body incomplete. Whatever the reader filled in
        // before stopping is still checked.
        try {
            readQuestionBodyInto(file, number, body);
        } catch (const PosterError&) {
            complete = false;
        }
        // reportIncomplete uses the line where the reader stopped to tell a blank second answer
        // from a missing one.
        const int stopLine = file.lineNumber();

        // Parts are listed in reading order: text, picture, then answers 1..answerCount. A zero
        // line means the text or picture is absent.
        std::vector<BodyLine> parts;
        if (body.textLine)
            parts.push_back({body.textLine, Part::Text, 0});
        if (body.pictureLine)
            parts.push_back({body.pictureLine, Part::Picture, 0});
        for (int answer = 1; answer <= body.answerCount; ++answer)
            parts.push_back({body.answerLines[answer], Part::Answer, answer});

        checkBlankLines(number, header, parts);
        checkShownLengths(body);
        int answers = body.answerCount;
        // A body line that is itself a header means the question ran into the next one. Only when
        // that line is answer 2 or later are the answers before it still checked, e.g. a header
        // read as answer 4 leaves answers 1..3.
        if (const auto swallowed = std::find_if(parts.begin(), parts.end(),
                                                [&](const BodyLine& p) { return isQuestionHeader(lineText(p.line)); });
            swallowed != parts.end()) {
            reportSwallowedHeader(number, header, *swallowed);
            if (swallowed->part != Part::Answer || swallowed->answer < 2)
                return;
            answers = swallowed->answer - 1;
        }
        // Stops here when the question has no text or no answers; otherwise answer 1 exists and
        // checking goes on.
        if (!complete && !reportIncomplete(number, header, body, stopLine))
            return;

        checkPictureLine(body);
        checkAnswers(number, header, body, answers);
        // The extra-answer, gap and review checks need a fully read body with all its answers
        // kept.
        if (complete && answers == body.answerCount) {
            const int last = checkExtraAnswers(number, header, body);
            checkGap(number, last);
            if (std::none_of(findings_.begin() + findingsBefore, findings_.end(),
                             [](const Finding& f) { return f.fault; }))
                compareWithReview(file, number, header, body);
        }
    }

    // What the review screen reads of the question must be what the answering screen showed; the checks above name
    // the usual causes, this catches any other.
    void compareWithReview(QuestionFile& file, int number, int header, const QuestionBody& body)
    {
        // reviewKeptText gives what the review screen keeps of a line. Only the first differing
        // part is named, and the rest are not compared.
        const ReviewQuestion review = readReviewQuestion(file, number);
        QString difference;
        if (review.text != reviewKeptText(body.text))
            difference = QStringLiteral("текст вопроса");
        else if (review.picture != (body.hasPictureLine ? reviewKeptText(body.picture) : QString()))
            difference = QStringLiteral("ссылку на рисунок");
        else if (review.answerCount != body.answerCount)
            difference = QStringLiteral("число ответов: %1 вместо %2").arg(review.answerCount).arg(body.answerCount);
        for (int answer = 1; difference.isEmpty() && answer <= body.answerCount; ++answer)
            if (review.answers[answer] != reviewKeptText(lineText(body.answerLines[answer])))
                difference = QStringLiteral("ответ %1").arg(answer);
        if (!difference.isEmpty())
            fault(header, QStringLiteral("просмотр теста прочтёт вопрос %1 иначе, чем экран ответов: %2")
                              .arg(number).arg(difference));
    }

    void checkShownLengths(const QuestionBody& body)
    {
        // A zero line means the part is absent, so an absent text is not measured.
        const auto check = [this](int line, const QString& shown, const QString& what) {
            if (line && shown.size() > QuestionLimits::ShownLineLength)
                warning(line, QStringLiteral("%1 длиной %2 знаков: экран ответов покажет только первые %3 и «…»")
                                  .arg(what).arg(shown.size()).arg(QuestionLimits::ShownLineLength));
        };
        check(body.textLine, body.text, QStringLiteral("текст вопроса"));
        for (int answer = 1; answer <= body.answerCount; ++answer)
            check(body.answerLines[answer], body.answers[answer], QStringLiteral("ответ"));
    }

    // The review reads the lines after the header one by one: a blank line shifts everything after it.
    void checkBlankLines(int number, int header, const std::vector<BodyLine>& parts)
    {
        // Each body line must directly follow the one before it, starting right after the header.
        // With the header on 10 and the text on 12, the fault is at 11. Only the first gap is
        // reported, since everything after it is already shifted.
        int previous = header;
        for (const BodyLine& part : parts) {
            if (part.line > previous + 1) {
                fault(previous + 1, QStringLiteral("пустая строка внутри вопроса %1: просмотр теста читает строки "
                                                   "вопроса подряд, не пропуская пустых, и покажет его со сдвигом")
                                        .arg(number));
                return;
            }
            previous = part.line;
        }
    }

    void reportSwallowedHeader(int number, int header, const BodyLine& part)
    {
        // The message depends on where the header landed. As answer 3 or later, a blank line is
        // missing before it. As answer 2, the question has only one real answer. As the text,
        // picture or first answer, the line is read as that part.
        if (part.part == Part::Answer && part.answer >= 3)
            fault(part.line, QStringLiteral("перед этим заголовком нет пустой строки: вопрос %1 (строка %2) прочтёт "
                                            "эту строку как свой ответ %3")
                                 .arg(number).arg(header).arg(part.answer));
        else if (part.part == Part::Answer && part.answer == 2)
            fault(part.line, QStringLiteral("у вопроса %1 (строка %2) один ответ, а нужно от 2 до 5: эту строку "
                                            "заголовка он прочтёт как свой второй ответ")
                                 .arg(number).arg(header));
        else
            fault(part.line, QStringLiteral("строка начинается с «?»: подсчёт вопросов и тест считают её заголовком, "
                                            "а вопрос %1 (строка %2) читает её как %3")
                                 .arg(number).arg(header).arg(partName(part)));
    }

    // The reader stopped inside the question; true when there is an answer left to check.
    bool reportIncomplete(int number, int header, const QuestionBody& body, int stopLine)
    {
        if (body.textLine == 0) {
            fault(header, QStringLiteral("после заголовка вопроса %1 файл кончается: нет ни текста вопроса, "
                                         "ни ответов").arg(number));
            return false;
        }
        if (body.answerCount == 0) {
            fault(header, QStringLiteral("у вопроса %1 нет ответов: файл кончается").arg(number));
            return false;
        }
        // Blank lines after the stop are skipped. If the reader stopped past answer 1 and a
        // non-header line follows the blanks, a blank line stands where answer 2 belongs. With
        // answer 1 on 12, a stop on 13 and text on 14, the fault is at 13.
        const int first = body.answerLines[1];
        int next = stopLine + 1;
        while (next <= lineCount() && lineText(next).isEmpty())
            ++next;
        if (stopLine > first && next <= lineCount() && !isHeaderLine(next))
            fault(stopLine, QStringLiteral("пустая строка на месте второго ответа вопроса %1: второй ответ должен "
                                           "стоять сразу под первым (строка %2)").arg(number).arg(first));
        else
            fault(header, QStringLiteral("у вопроса %1 один ответ (строка %2), а нужно от 2 до 5")
                              .arg(number).arg(first));
        // Answer 1 exists here, so the caller goes on checking despite the fault.
        return true;
    }

    void checkPictureLine(const QuestionBody& body)
    {
        // Only lines that start with '@' count toward withPictures_ and have their file checked.
        if (!body.hasPictureLine)
            return;
        if (!lineText(body.pictureLine).startsWith(QLatin1Char('@'))) {
            fault(body.pictureLine, QStringLiteral("первый ответ содержит «@»: экран ответов примет эту строку за "
                                                   "ссылку на рисунок «%1», а первым ответом — следующую строку")
                                        .arg(body.picture));
            return;
        }
        ++withPictures_;
        checkPictureReference(body.pictureLine, body.picture);
    }

    // The answering screen looks for the picture under the first 25 characters of the section name, the review
    // under all of it.
    void checkPictureReference(int line, const QString& name)
    {
        // The trimmed name is used only to test for emptiness; both lookups below get the name as
        // written.
        const QString fileName = withoutTrailingSpaces(name);
        if (fileName.isEmpty()) {
            fault(line, QStringLiteral("в ссылке на рисунок нет имени файла"));
            return;
        }
        // Without an Images folder no picture is checked, and the warning appears once per file.
        if (!hasImagesFolder()) {
            if (!imagesWarned_)
                warning(line, QStringLiteral("папки Images нет в «%1»: рисунки вопросов не проверены (папку "
                                             "содержимого задаёт --content)").arg(QDir::currentPath()));
            imagesWarned_ = true;
            return;
        }
        const QString section = source_.sectionName;
        // The two screens may resolve one name to different paths. When they agree, the file is
        // checked once, with both screens named as needing it.
        const QString answering = AnsweringPictures::questionPicture(section, name);
        const QString review = reviewPicturePath(section, name);
        const bool reviewShows = !review.isEmpty();
        if (!reviewShows)
            warning(line, QStringLiteral("имя рисунка «%1» короче %2 знаков: просмотр теста такой рисунок "
                                         "не показывает").arg(name).arg(ReviewPictureNameLength));
        if (reviewShows && answering == review) {
            checkPictureFile(line, answering, QStringLiteral("экрану ответов и просмотру теста"));
            return;
        }
        checkPictureFile(line, answering, QStringLiteral("экрану ответов"));
        if (reviewShows)
            checkPictureFile(line, review, QStringLiteral("просмотру теста"));
    }

    // The folder is looked up on the first picture and remembered for the rest of the file.
    bool hasImagesFolder()
    {
        if (!imagesFolder_)
            imagesFolder_ = hasFolderIgnoringCase(QStringLiteral("Images"));
        return *imagesFolder_;
    }

    // `reader` in the dative: who needs the picture.
    void checkPictureFile(int line, const QString& contentName, const QString& reader)
    {
        // wanted is the exact path. findContentFile may find the file only under another letter
        // case, which is just a warning.
        const QString wanted = toContentPath(contentName);
        const QString found = findContentFile(contentName);
        if (found.isEmpty()) {
            fault(line, QStringLiteral("нет файла рисунка «%1», нужного %2: будет показан Images/EmptyPic.jpg")
                            .arg(wanted, reader));
            return;
        }
        if (found != wanted)
            warning(line, QStringLiteral("рисунок «%1», нужный %2, есть только как «%3»: имена различаются "
                                         "регистром букв").arg(wanted, reader, found));
        if (const auto problem = pictureProblem(found))
            findings_.push_back({line, problem->fault, problem->text});
    }

    // Each file is decoded once however many questions show it.
    std::optional<Finding> pictureProblem(const QString& path)
    {
        // Pictures without a problem are cached as nullopt, so they too are decoded only once.
        const auto cached = decoded_.constFind(path);
        if (cached != decoded_.constEnd())
            return *cached;
        std::optional<Finding> problem;
        try {
            const QImage image = readContentPicture(path);
            // A 500 × 300 picture exceeds the 400-pixel width and gets a warning.
            if (image.width() > QuestionPictureBox.width() || image.height() > QuestionPictureBox.height())
                problem = Finding{0, false,
                                  QStringLiteral("рисунок «%1» размером %2 × %3 больше поля %4 × %5: его края не видны")
                                      .arg(path).arg(image.width()).arg(image.height())
                                      .arg(QuestionPictureBox.width()).arg(QuestionPictureBox.height())};
        } catch (const PosterError& error) {
            // A picture that cannot be read is a fault, not a warning.
            problem = Finding{0, true, error.text() + QStringLiteral(": программа покажет сообщение об ошибке")};
        }
        decoded_.insert(path, problem);
        return problem;
    }

    void checkAnswers(int number, int header, const QuestionBody& body, int answers)
    {
        // Only answer 1 is tested for '!'.
        if (lineText(body.answerLines[1]).startsWith(QLatin1Char('!')))
            fault(body.answerLines[1], QStringLiteral("строка начинается с «!»: просмотр теста её пропускает, а экран "
                                                      "ответов показывает её как первый ответ"));
        // Only the first answers answers are checked; this is fewer than answerCount when a
        // swallowed header cut the list. Each answer should start with CorrectMark or '-'.
        int correct = 0;
        for (int answer = 1; answer <= answers; ++answer) {
            const int line = body.answerLines[answer];
            const QString& text = lineText(line);
            if (text.front() == QLatin1Char(CorrectMark))
                ++correct;
            else if (text.front() != QLatin1Char('-'))
                warning(line, QStringLiteral("ответ начинается не с «%1» или «-»: его первый знак «%2» будет снят, "
                                             "а ответ засчитан как неверный").arg(QLatin1Char(CorrectMark)).arg(text.front()));
            if (text.size() == 1)
                warning(line, QStringLiteral("у ответа нет текста"));
        }
        // Only the answers checked here count toward the summary.
        answers_ += answers;
        if (correct == 0)
            fault(header, QStringLiteral("у вопроса %1 нет правильного ответа (строки, начинающейся с «%2»)")
                              .arg(number).arg(QLatin1Char(CorrectMark)));
    }

    // After a fifth answer the reader stops; lines that follow it without a blank line are not read in a test and
    // derail self-training. Returns the last line of the question.
    int checkExtraAnswers(int number, int header, const QuestionBody& body)
    {
        // Only a question with MaxAnswers answers can have unread lines after it. The scan runs to
        // the next blank or header line: with answers on 11..15, text on 16 and 17, and 18 blank,
        // 2 lines are reported at 16.
        const int last = body.answerLines[body.answerCount];
        if (body.answerCount < QuestionBody::MaxAnswers)
            return last;
        int end = last;
        while (end < lineCount() && !lineText(end + 1).isEmpty() && !isHeaderLine(end + 1))
            ++end;
        if (end > last)
            fault(last + 1, QStringLiteral("у вопроса %1 (строка %2) больше 5 ответов: эту строку и следующие за ней "
                                           "до пустой (всего %3) программа не читает")
                                .arg(number).arg(header).arg(end - last));
        return end;
    }

    // Self-training takes the first non-empty line after a question for the next header, whatever it holds.
    void checkGap(int number, int last)
    {
        // headers_ is 0-based, so headers_[number] is the header of the next question. After the
        // last question, the gap runs to the end of the file.
        const int next = number < int(headers_.size()) ? headers_[number] : lineCount() + 1;
        for (int line = last + 1; line < next; ++line) {
            const QString& text = lineText(line);
            if (text.isEmpty())
                continue;
            // In a scrambled base, a line whose '?' follows leading spaces is not a header, so it
            // gets its own message.
            if (source_.scrambled && text.trimmed().startsWith(QLatin1Char('?')))
                fault(line, QStringLiteral("строка начинается с пробела: в зашифрованной базе пробелы не снимаются, "
                                           "и эта строка не заголовок"));
            else
                fault(line, QStringLiteral("строка стоит после вопроса %1 отдельно от него: тест её пропускает, а "
                                           "самоподготовка примет её за заголовок следующего вопроса").arg(number));
            // Only the first stray line after a question is reported.
            return;
        }
    }

    // Findings are buffered rather than sent at once, so finish can order them by line.
    void fault(int line, const QString& text) { findings_.push_back({line, true, text}); }
    void warning(int line, const QString& text) { findings_.push_back({line, false, text}); }
    void fileFault(const QString& text) { fault(0, text); }
    void fileWarning(const QString& text) { warning(0, text); }

    void finish()
    {
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        int faults = 0;
        for (const Finding& finding : findings_) {
            if (finding.fault) {
                report_.fault(options_.file, finding.line, finding.text);
                ++faults;
            } else {
                report_.warning(options_.file, finding.line, finding.text);
            }
        }
        // The form is named only when headers were found, which means the check reached
        // checkQuestions.
        const QString form = headers_.empty()   ? QString()
                             : source_.scrambled ? QStringLiteral(" (база зашифрована)")
                             : utf8_             ? QStringLiteral(" (база не зашифрована, текст в кодировке UTF-8)")
                                                 : QStringLiteral(" (база не зашифрована)");
        report_.note(QStringLiteral("Итого: вопросов %1, ответов %2, с рисунком %3; %4%5")
                         .arg(questions_).arg(answers_).arg(withPictures_)
                         .arg(countsText(faults, int(findings_.size()) - faults), form));
    }

    const QuestionCheckOptions& options_;
    Report& report_;
    QuestionBaseSource source_;
    QStringList lines_;
    bool utf8_ = false;
    std::vector<int> headers_;
    std::vector<Finding> findings_;
    // Stays unset until the first picture reference, then holds whether Images exists.
    std::optional<bool> imagesFolder_;
    bool imagesWarned_ = false;
    // Maps a picture path to its decode result; nullopt means the picture had no problem.
    QHash<QString, std::optional<Finding>> decoded_;
    // Counts every question checked; answers_ counts only answers passed to checkAnswers, and
    // withPictures_ only '@' picture lines.
    int questions_ = 0;
    int answers_ = 0;
    int withPictures_ = 0;
};

} // namespace

// An empty function restores realUnreadableReason, so the stored reason is never left empty.
void setUnreadableReason(UnreadableReason reason)
{
    unreadableReason() = reason ? std::move(reason) : UnreadableReason(realUnreadableReason);
}

// Each call builds a fresh checker, so no findings or caches carry over between files.
void checkQuestionBase(const QuestionCheckOptions& options, Report& report)
{
    QuestionChecker(options, report).run();
}
