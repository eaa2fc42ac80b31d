/*
 * Converts an author's pictures and question bases to and from their scrambled form. Each command
 * reads its input whole and reports every problem as a fault on the input path. It writes output
 * only when no fault was found. A PNG picture is XORed byte by byte with the key. Question bases
 * go through the base writer one way and come back line by line the other way.
 */
#include "scramble.h"

#include "question_keys.h"

#include "core/poster_error.h"
#include "core/scrambling.h"
#include "core/win1251.h"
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
    // The output folder is made first; mkpath's result is not checked, so a folder that cannot be
    // made shows up as the open failure below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, so a partly written file is still reported.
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
    // Any invalid UTF-8 sequence sends the whole file to Windows-1251; a pure-ASCII file decodes
    // the same either way.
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
    // A wrong size is only a warning; the picture is still scrambled and written.
    if (image.size() != PosterSize)
        report.warning(in, QStringLiteral("рисунок %1 × %2: страницы плаката и фон модуля тестирования должны быть "
                                          "%3 × %4").arg(image.width()).arg(image.height())
                               .arg(PosterSize.width()).arg(PosterSize.height()));
    // A PNG input is XORed as it stands, so unscramble-picture can give back the identical file;
    // any other format is re-encoded by encodePicture.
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
    // Valid UTF-8 allows NUL, so decoding alone would not catch a binary file.
    if (bytes.contains('\0')) {
        report.fault(in, QStringLiteral("в файле есть нулевые байты: это не текст"));
        return;
    }
    const QString text = decodeSource(bytes);
    QByteArray base;
    try {
        base = encodeQuestionBase(text, scrambled, key);
    } catch (const PosterError& error) {
        const QList<int> keys = workingQuestionKeys(text);
        // The list of working keys is added only for a scrambled base whose key the text rules
        // out; any other error is reported as the writer gave it.
        if (scrambled && !keys.contains(key))
            report.fault(in, QStringLiteral("%1; с этим текстом работают ключи %2").arg(error.text(), numberRanges(keys)));
        else
            report.fault(in, error.text());
        return;
    }
    if (writeOutput(out, base, report))
        report.note(QStringLiteral("%1: записана %2 база вопросов")
                        .arg(out, scrambled ? QStringLiteral("зашифрованная") : QStringLiteral("незашифрованная")));
}

void unscramblePicture(const QString& in, const QString& out, quint8 key, Report& report)
{
    QByteArray bytes;
    if (!readInput(in, bytes, report))
        return;
    // An input that already begins with the signature is refused before any XOR is done.
    if (bytes.startsWith(PngSignature)) {
        report.fault(in, QStringLiteral("файл не зашифрован: это уже рисунок PNG"));
        return;
    }
    xorBytes(bytes, key);
    QImage image;
    // A scrambled PNG XORed with a different key never shows the signature, and the full decode
    // also rejects a file that only begins like a PNG.
    if (!bytes.startsWith(PngSignature) || !image.loadFromData(bytes, "PNG")) {
        report.fault(in, QStringLiteral("расшифрованный этим ключом, файл не становится рисунком PNG: он зашифрован "
                                        "другим ключом или это не рисунок"));
        return;
    }
    if (writeOutput(out, bytes, report))
        report.note(QStringLiteral("%1: записан рисунок PNG").arg(out));
}

void unscrambleQuestions(const QString& in, const QString& out, quint8 key, TextEncoding encoding, Report& report)
{
    QByteArray bytes;
    if (!readInput(in, bytes, report))
        return;
    // Line breaks stay plain in a scrambled base, so its lines are found before unscrambling; the break after the
    // last line opens no new one.
    QList<QByteArray> lines = bytes.split('\n');
    // Example: "a\nb\n" splits into a, b and an empty last piece; that piece is dropped and
    // remembered, so the output ends with a break too.
    const bool finalBreak = lines.last().isEmpty();
    if (finalBreak)
        lines.removeLast();
    bool anyHeader = false;
    for (QByteArray& line : lines) {
        // A CR before the LF belongs to the break, not to the scrambled text, so it is removed
        // before XOR; the breaks are rewritten below in the style of the chosen encoding.
        if (line.endsWith('\r'))
            line.chop(1);
        xorBytes(line, key);
        // A single line that starts with ? after XOR is enough to accept the key.
        anyHeader = anyHeader || line.startsWith('?');
    }
    if (!anyHeader) {
        report.fault(in, QStringLiteral("расшифрованная этим ключом, ни одна строка не становится заголовком вопроса "
                                        "(«?»): база зашифрована другим ключом или не зашифрована"));
        return;
    }
    QByteArray text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (encoding == TextEncoding::Windows1251) {
            text += lines[i];
        } else {
            const QString line = fromWin1251(lines[i]);
            // A byte that has no Windows-1251 character decodes to U+FFFD. Each byte decodes to
            // one character, so the index found also points at the offending byte.
            if (const qsizetype bad = line.indexOf(QChar::ReplacementCharacter); bad >= 0) {
                report.fault(in, int(i + 1), QStringLiteral("знак %1: байт 0x%2 не является знаком Windows-1251, в "
                                                            "UTF-8 его не записать; возьмите --encoding windows-1251")
                                                 .arg(bad + 1).arg(uchar(lines[i][bad]), 2, 16, QLatin1Char('0')));
                // The first such byte stops the command, and nothing is written.
                return;
            }
            text += line.toUtf8();
        }
        // Every line but the last gets a break; the last gets one only when the input ended with
        // one.
        if (i + 1 < lines.size() || finalBreak)
            text += encoding == TextEncoding::Windows1251 ? "\r\n" : "\n";
    }
    if (writeOutput(out, text, report))
        report.note(QStringLiteral("%1: записан текст базы вопросов (%2)")
                        .arg(out, encoding == TextEncoding::Windows1251 ? QStringLiteral("Windows-1251, CR LF")
                                                                        : QStringLiteral("UTF-8, LF")));
}
