#include "scramble.h"

#include "app/layout.h"
#include "app/poster_error.h"
#include "app/win1251.h"
#include "poster/page_pictures.h"
#include "testing/question_base_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringDecoder>

namespace {

const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

bool readInput(const QString& path, QByteArray& bytes, Report& report)
{
    if (QFileInfo(path).isDir()) {
        report.fault(path, QStringLiteral("это папка, а не файл"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report.fault(path, file.errorString());
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report.fault(path, file.errorString());
        return false;
    }
    return true;
}

bool writeOutput(const QString& path, const QByteArray& bytes, Report& report)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        report.fault(path, file.errorString());
        return false;
    }
    return true;
}

// An author's text is UTF-8 or, failing that, Windows-1251; a byte order mark is dropped.
QString decodeSource(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromWin1251(bytes) : text;
}

} // namespace

void scramblePicture(const QString& in, const QString& out, quint8 key, Report& report)
{
    QByteArray bytes;
    if (!readInput(in, bytes, report))
        return;
    QImage image;
    if (!image.loadFromData(bytes)) {
        report.fault(in, QStringLiteral("файл не читается как рисунок"));
        return;
    }
    if (image.size() != PosterSize)
        report.warning(in, QStringLiteral("рисунок %1 × %2: страницы плаката и фон модуля тестирования должны быть "
                                          "%3 × %4").arg(image.width()).arg(image.height())
                               .arg(PosterSize.width()).arg(PosterSize.height()));
    if (bytes.startsWith(PngSignature))
        xorBytes(bytes, key);
    else
        bytes = encodePicture(image, true, key);
    if (writeOutput(out, bytes, report))
        report.note(QStringLiteral("%1: записан зашифрованный рисунок").arg(out));
}

void scrambleQuestions(const QString& in, const QString& out, bool scrambled, quint8 key, Report& report)
{
    QByteArray bytes;
    if (!readInput(in, bytes, report))
        return;
    if (bytes.contains('\0')) {
        report.fault(in, QStringLiteral("в файле есть нулевые байты: это не текст"));
        return;
    }
    QByteArray base;
    try {
        base = encodeQuestionBase(decodeSource(bytes), scrambled, key);
    } catch (const PosterError& error) {
        report.fault(in, error.text());
        return;
    }
    if (writeOutput(out, base, report))
        report.note(QStringLiteral("%1: записана %2 база вопросов")
                        .arg(out, scrambled ? QStringLiteral("зашифрованная") : QStringLiteral("незашифрованная")));
}
