/*
 * Checks a content folder the way the program will read it and records faults, warnings and notes
 * in a Report. ContentChecker makes the folder current through CurrentFolder, because content
 * names are relative to it. With it current, it checks the page and background pictures, the
 * answer marks, the AddInfo document, the print parameters and the Result folder, then locates the
 * question base. The base check runs after the previous folder is restored, so it gets a path
 * prefixed with the folder. run ends with a summary of only the findings it added.
 */
#include "content_check.h"

#include "current_folder.h"
#include "question_check.h"

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/poster_error.h"
#include "core/scrambling.h"
#include "core/win1251.h"
#include "poster/page_pictures.h"
#include "results/print_params.h"
#include "rtf/rtf_reader.h"
#include "testing/question_base.h"
#include "testing/question_screen.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextDocument>

namespace {

// The PNG signature; its size is also how many leading bytes whyNotPicture reads.
const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr QSize MarkSize{40, 40};
constexpr QSize QuestionPictureBox{400, 310};
const QString AddInfoName = QStringLiteral("AddInfo\\AddInfo.rtf");
const QString PrintParamsName = QStringLiteral("ResultPrintParams.ini");
const QString ResultFolder = QStringLiteral("Result");

QString pictureForm(bool scrambled)
{
    return scrambled ? QStringLiteral("зашифрованные рисунки *.%1").arg(PictureExt.left(3))
                     : QStringLiteral("незашифрованные рисунки *.png");
}

// Why a page picture that exists does not load.
QString whyNotPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // Only the head is examined, since loadPicture has already failed and this just picks the
    // likeliest cause; a file shorter than the signature gives a shorter head, which never
    // matches.
    QByteArray head = file.read(PngSignature.size());
    if (head.isEmpty())
        return QStringLiteral("файл пуст");
    // In a scrambled build a plain PNG head means an unscrambled file. A head that becomes the
    // signature after XOR with the build key means the key is right and the body is damaged.
    // Otherwise the key differs or the file is no picture.
    if (PicturesScrambled) {
        if (head == PngSignature)
            return QStringLiteral("файл не зашифрован: это обычный рисунок PNG, а программа этой сборки ждёт "
                                  "зашифрованный");
        xorBytes(head, PictureKey);
        if (head == PngSignature)
            return QStringLiteral("расшифрованный ключом сборки, рисунок PNG не читается: файл испорчен");
        return QStringLiteral("расшифрованный ключом сборки, файл не становится рисунком PNG: он зашифрован другим "
                              "ключом или это не рисунок");
    }
    return head == PngSignature ? QStringLiteral("рисунок PNG испорчен")
                                : QStringLiteral("это не рисунок PNG (может быть, файл зашифрован)");
}

class ContentChecker {
public:
    // Trailing slashes are dropped because shown() adds its own, so "content//" becomes "content",
    // while a lone "/" is kept.
    ContentChecker(const QString& dir, Report& report) : dir_(dir), report_(report)
    {
        while (dir_.size() > 1 && dir_.endsWith(QLatin1Char('/')))
            dir_.chop(1);
    }

    void run()
    {
        // Counts taken before the run let the summary show only the findings added here when the
        // report already holds others.
        const int faultsBefore = report_.faults();
        const int warningsBefore = report_.warnings();
        const QFileInfo info(dir_);
        if (!info.exists()) {
            report_.fault(dir_, QStringLiteral("папка не найдена"));
        } else if (!info.isDir()) {
            report_.fault(dir_, QStringLiteral("это файл, а не папка содержимого"));
        } else {
            QString base;
            {
                CurrentFolder folder(dir_);
                if (!folder.ok()) {
                    report_.fault(dir_, QStringLiteral("папку не удаётся открыть"));
                } else {
                    checkFolder();
                    base = locateBase();
                }
            }
            if (!base.isEmpty())
                checkQuestionBase({shown(base), QuestionsScrambled, QuestionKey, SectionName, dir_}, report_);
        }
        report_.note(QStringLiteral("Итого по папке содержимого: %1")
                         .arg(countsText(report_.faults() - faultsBefore, report_.warnings() - warningsBefore)));
    }

private:
    QString shown(const QString& name) const { return dir_ + QLatin1Char('/') + toContentPath(name); }
    void fault(const QString& name, const QString& text) { report_.fault(shown(name), text); }
    void warning(const QString& name, const QString& text) { report_.warning(shown(name), text); }

    void checkFolder()
    {
        for (int page = 1; page <= PageCount; ++page)
            checkPagePicture(pageBaseName(page), QStringLiteral("страница %1").arg(page));
        checkPagePicture(TestBackgroundBaseName, QStringLiteral("фон модуля тестирования"));
        checkPicture(AnsweringPictures::Marked, MarkSize, true);
        checkPicture(AnsweringPictures::Unmarked, MarkSize, true);
        checkPicture(AnsweringPictures::Empty, QuestionPictureBox, false);
        checkAddInfo();
        checkPrintParams();
        checkResultFolder();
    }

    // The path of an existing file; a missing one is a fault, one found in another letter case a warning.
    QString locate(const QString& name, const QString& missing = QStringLiteral("файл не найден"))
    {
        // An empty result tells the callers to skip further checks of that file.
        const QString found = findContentFile(name);
        if (found.isEmpty())
            fault(name, missing);
        else if (found != toContentPath(name))
            warning(name, QStringLiteral("файл есть только как «%1»: имена различаются регистром букв").arg(found));
        return found;
    }

    void checkPagePicture(const QString& baseName, const QString& what)
    {
        const QString name = pictureFileName(baseName);
        // A missing file is explained by looking for the same picture in the other form, scrambled
        // versus plain, since the build reads only the form PicturesScrambled names.
        if (!contentFileExists(name)) {
            const QString other = pictureFileName(baseName, !PicturesScrambled, PictureExt);
            if (contentFileExists(other))
                fault(name, QStringLiteral("%1: файла нет, есть «%2», а программа этой сборки читает %3")
                                .arg(what, toContentPath(other), pictureForm(PicturesScrambled)));
            else
                fault(name, QStringLiteral("%1: файл не найден").arg(what));
            return;
        }
        // locate gives the path as found on disk, plus any letter-case warning, for the size check
        // and whyNotPicture.
        const QString path = locate(name);
        const qint64 size = QFileInfo(path).size();
        // A file too large is a fault and ends the check. A scrambled file over
        // HistoricPictureBuffer only warns, so a 3,000,000-byte scrambled page gets a warning and
        // is still loaded and measured.
        if (size > MaxPictureFileSize) {
            fault(name, QStringLiteral("%1: файл в %2 байт больше допустимых 64 МБ (%3 байт): программа его не "
                                       "прочтёт").arg(what).arg(size).arg(MaxPictureFileSize));
            return;
        }
        if (PicturesScrambled && size > HistoricPictureBuffer)
            warning(name, QStringLiteral("%1: файл в %2 байт больше %3 байт, прежнего буфера рисунков; программа "
                                         "прочтёт его, но рисунок лучше уменьшить")
                              .arg(what).arg(size).arg(HistoricPictureBuffer));
        QImage image;
        try {
            image = loadPicture(baseName);
        } catch (const PosterError&) {
            // loadPicture only signals failure; whyNotPicture reads the header to say why.
            fault(name, QStringLiteral("%1: %2").arg(what, whyNotPicture(path)));
            return;
        }
        // Page pictures must match PosterSize exactly, because the click areas are placed for that
        // size.
        if (image.size() != PosterSize)
            fault(name, QStringLiteral("%1: рисунок %2 × %3, а нужен %4 × %5: области щелчков не совпадут с "
                                       "нарисованными кнопками")
                            .arg(what).arg(image.width()).arg(image.height())
                            .arg(PosterSize.width()).arg(PosterSize.height()));
    }

    // exact: the picture must have exactly this size, else it must fit in it.
    void checkPicture(const QString& name, QSize size, bool exact)
    {
        if (locate(name).isEmpty())
            return;
        QImage image;
        try {
            image = readContentPicture(name);
        } catch (const PosterError& error) {
            fault(name, error.text());
            return;
        }
        // The marks are checked exactly, so a 40 × 41 mark warns. The empty-answer picture need
        // only fit 400 × 310: 300 × 200 passes and 401 × 300 warns. A size mismatch is only a
        // warning, while an unreadable picture is a fault.
        const bool fits = image.width() <= size.width() && image.height() <= size.height();
        if (exact ? image.size() != size : !fits)
            warning(name, QStringLiteral("рисунок %1 × %2, а его место на экране %3 × %4")
                              .arg(image.width()).arg(image.height()).arg(size.width()).arg(size.height()));
    }

    void checkAddInfo()
    {
        if (locate(AddInfoName).isEmpty())
            return;
        try {
            QTextDocument document;
            // Reading is capped at MaxRtfDocumentSize. A read or RTF error thrown as PosterError
            // becomes a fault, and a document whose text is only whitespace becomes a warning.
            readRtf(readContentFile(AddInfoName, MaxRtfDocumentSize), document, toContentPath(AddInfoName));
            if (document.toPlainText().trimmed().isEmpty())
                warning(AddInfoName, QStringLiteral("в документе нет текста"));
        } catch (const PosterError& error) {
            fault(AddInfoName, error.text());
        }
    }

    void checkPrintParams()
    {
        if (locate(PrintParamsName, QStringLiteral("файл не найден: программа при каждом запуске сообщит об этом, "
                                                   "а в протоколе не будет тестирующего и организации"))
                .isEmpty())
            return;
        QByteArray file;
        try {
            file = readContentFile(PrintParamsName);
        } catch (const PosterError& error) {
            fault(PrintParamsName, error.text());
            return;
        }
        // The decoded text only reports the encoding found and, when that is not Windows-1251, is
        // searched for lost characters; the parameters themselves are read from the raw bytes.
        const PrintParamsText decoded = decodePrintParams(file);
        report_.note(QStringLiteral("%1: прочитан в кодировке %2").arg(shown(PrintParamsName), decoded.encodingName));
        if (decoded.encoding != PrintParamsEncoding::Windows1251)
            warnAboutLostCharacters(decoded.text);
        const std::vector<PrintParam> params = readPrintParams(file);
        // When no expected key has a value, the section counts as missing and gets one fault
        // instead of one per key.
        if (std::none_of(params.begin(), params.end(), [](const PrintParam& p) { return p.value.has_value(); })) {
            fault(PrintParamsName, QStringLiteral("нет раздела [RESULT_PRINT] с ключами SURNAME, NAME, PATNAME и "
                                                  "ORGANIZATION_NAME"));
            return;
        }
        // For each key, absence is a fault because its protocol field stays empty. A blank value
        // is a warning, and so is a value longer than capacity, since only capacity characters
        // reach the protocol.
        for (const PrintParam& param : params) {
            const QString key = QLatin1String(param.key);
            if (!param.value)
                fault(PrintParamsName, QStringLiteral("в разделе [RESULT_PRINT] нет ключа %1: в протоколе это поле "
                                                      "будет пустым").arg(key));
            else if (param.value->trimmed().isEmpty())
                warning(PrintParamsName, QStringLiteral("значение ключа %1 пусто").arg(key));
            else if (param.value->size() > param.capacity)
                warning(PrintParamsName, QStringLiteral("значение ключа %1 длиннее %2 знаков: в протокол попадут "
                                                        "только первые %2").arg(key).arg(param.capacity));
        }
    }

    // The program keeps Windows-1251 text, so a character it has not comes out as "?"; one warning per line.
    void warnAboutLostCharacters(const QString& text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QStringList lost;
            const QString& line = lines[i];
            // Characters are taken by code point, with a surrogate pair kept together, so a
            // character outside the basic plane is tested and shown whole. It counts as lost when
            // a round trip through Windows-1251 does not give it back. A '\r' left by CRLF line
            // ends is skipped, and each lost character is listed once per line.
            for (qsizetype c = 0; c < line.size();) {
                const bool pair = line[c].isHighSurrogate() && c + 1 < line.size() && line[c + 1].isLowSurrogate();
                const QString one = line.mid(c, pair ? 2 : 1);
                c += one.size();
                if (one != u"\r" && fromWin1251(toWin1251(one)) != one && !lost.contains(one))
                    lost << one;
            }
            if (lost.isEmpty())
                continue;
            QStringList shownChars;
            for (const QString& one : lost)
                shownChars << QStringLiteral("«%1» (U+%2)")
                                  .arg(one, QString::number(one.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'));
            report_.warning(shown(PrintParamsName), int(i + 1),
                            QStringLiteral("в Windows-1251 нет знаков %1: программа прочтёт вместо них «?»")
                                .arg(shownChars.join(QStringLiteral(", "))));
        }
    }

    void checkResultFolder()
    {
        // Result is relative to the current content folder.
        if (!QFileInfo(ResultFolder).isDir()) {
            fault(ResultFolder, QStringLiteral("папки нет: программа её не создаёт, а диалог сохранения протокола "
                                               "открывается в ней"));
            return;
        }
        // Writability is probed by creating a temporary file in the folder; QTemporaryFile removes
        // it again when probe goes out of scope.
        QTemporaryFile probe(ResultFolder + QStringLiteral("/write-check-XXXXXX"));
        if (!probe.open())
            fault(ResultFolder, QStringLiteral("в папку нельзя записать: протокол не сохранится (%1)")
                                    .arg(probe.errorString()));
    }

    // The question base this build reads; empty when it is missing.
    QString locateBase()
    {
        // A default QuestionBaseSource describes the base this build reads. Flipping scrambled
        // gives the other form's file name, which is used only to explain why the expected base is
        // missing.
        const QuestionBaseSource build;
        const QString name = build.fileName();
        if (!contentFileExists(name)) {
            QuestionBaseSource other = build;
            other.scrambled = !build.scrambled;
            if (contentFileExists(other.fileName()))
                fault(name, QStringLiteral("базы вопросов нет, есть «%1», а программа этой сборки читает %2 базу")
                                .arg(toContentPath(other.fileName()),
                                     build.scrambled ? QStringLiteral("зашифрованную") : QStringLiteral("незашифрованную")));
            else
                fault(name, QStringLiteral("базы вопросов нет"));
            return {};
        }
        return locate(name);
    }

    QString dir_;
    Report& report_;
};

} // namespace

void checkContent(const QString& dir, Report& report)
{
    ContentChecker(dir, report).run();
}
