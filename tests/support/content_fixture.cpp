/*
 * ContentFolder makes a temporary directory the current one while it lives and restores the
 * previous one when destroyed, so relative paths the program opens land in it. Files are addressed
 * by content names, which toContentPath turns into paths under the folder. write creates the
 * missing parent folders and throws on any failed or short write. writeMinimalContent builds on
 * write to lay out pictures, marks, print parameters, the Result folder and a question base.
 * writeQuestionBase encodes the text that questionBaseText produces.
 */
#include "support/content_fixture.h"

#include "core/content_path.h"
#include "core/win1251.h"
#include "poster/page_pictures.h"
#include "testing/question_base.h"
#include "testing/question_base_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

// The previous directory is captured in the initializer, before the body changes it.
ContentFolder::ContentFolder() : previous_(QDir::currentPath())
{
    // Throwing here means the destructor never runs for this object.
    if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
        throw std::runtime_error("cannot make a temporary content folder");
}

ContentFolder::~ContentFolder() { QDir::setCurrent(previous_); }

QString ContentFolder::file(const QString& contentName) const
{
    // Content names such as "Pictures\\Keys\\Apply.bmp" go through toContentPath before being
    // joined to the folder; every other member addresses files through this.
    return dir_.path() + QLatin1Char('/') + toContentPath(contentName);
}

void ContentFolder::write(const QString& contentName, const QByteArray& bytes) const
{
    const QString path = file(contentName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    // Throws if the file cannot be opened or fewer bytes are written than given.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void ContentFolder::copyFrom(const QString& folder) const
{
    const QDir from(folder);
    // Hidden files are included and the whole tree is walked. Folders are created on their own, so
    // empty ones are copied too, and QFile::copy refuses a target that already exists, so copying
    // over an existing file throws.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = dir_.path() + QLatin1Char('/') + from.relativeFilePath(source);
        const bool copied = it.fileInfo().isDir()
                                ? QDir().mkpath(target)
                                : QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(source, target);
        if (!copied)
            throw std::runtime_error("cannot copy " + source.toStdString());
    }
}

void ContentFolder::writePicture(const QString& baseName, const QImage& image) const
{
    write(pictureFileName(baseName), encodePicture(image));
}

void ContentFolder::writeMinimalContent() const
{
    // Pages 1 to PageCount each get their own solid colour at 16×16.
    for (int page = 1; page <= PageCount; ++page)
        writePicture(pageBaseName(page), solidPicture(pageColor(page), MinimalPictureSize));
    writePicture(TestBackgroundBaseName, solidPicture(QColor(163, 203, 255), MinimalPictureSize));
    QImage mark(40, 40, QImage::Format_RGB32);
    QDir().mkpath(file(QStringLiteral("Pictures\\Keys")));
    mark.fill(Qt::green);
    QDir().mkpath(file(QStringLiteral("Pictures\\Keys")));
    // 40×40 marks: green for Apply, red for FileClose.
    mark.save(file(QStringLiteral("Pictures\\Keys\\Apply.bmp")), "BMP");
    mark.fill(Qt::red);
    mark.save(file(QStringLiteral("Pictures\\Keys\\FileClose.bmp")), "BMP");
    QImage empty(400, 310, QImage::Format_RGB32);
    empty.fill(Qt::white);
    QDir().mkpath(file(QStringLiteral("Images")));
    empty.save(file(QStringLiteral("Images\\EmptyPic.jpg")), "JPEG");
    // The parameters are written in Windows-1251 with CRLF line ends.
    write(QStringLiteral("ResultPrintParams.ini"),
          toWin1251(QStringLiteral("[RESULT_PRINT]\r\nSURNAME=Петров\r\nNAME=Пётр\r\nPATNAME=Петрович\r\n"
                                   "ORGANIZATION_NAME=Учебный центр\r\n")));
    QDir().mkpath(file(QStringLiteral("Result")));
    writeQuestionBase(12);
}

void ContentFolder::writeQuestionBase(int count, int withoutSecondAnswer) const
{
    const QuestionBaseSource source;
    // The default source supplies the file name, the scrambled flag and the key the base is
    // encoded with.
    write(source.fileName(), encodeQuestionBase(questionBaseText(count, withoutSecondAnswer), source.scrambled,
                                                source.key));
}

QString questionBaseText(int count, int withoutSecondAnswer)
{
    QString text;
    for (int k = 1; k <= count; ++k) {
        text += QStringLiteral("?%1\nВопрос %1\n").arg(k);
        // Question k has 2 + k % 4 answers: k = 1 has 3, 2 has 4, 3 has 5, 4 has 2. Only question
        // withoutSecondAnswer has 1.
        const int answers = k == withoutSecondAnswer ? 1 : 2 + k % 4;
        for (int a = 1; a <= answers; ++a) {
            // The first answer is always correct, and even questions also have a correct second: k
            // = 2 gives "+Верно 2.1", "+Верно 2.2", "-Неверно 2.3", "-Неверно 2.4".
            const bool correct = a == 1 || (k % 2 == 0 && a == 2);
            text += (correct ? QStringLiteral("+Верно %1.%2\n") : QStringLiteral("-Неверно %1.%2\n")).arg(k).arg(a);
        }
        // A blank line closes each question.
        text += QLatin1Char('\n');
    }
    return text;
}

// The hue rises by 6 per page: page 58 gets 348, still below 360.
QColor pageColor(int page) { return QColor::fromHsv(page * 6, 200, 200); }

QImage solidPicture(QColor color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}
