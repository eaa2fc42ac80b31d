/*
 * Turns an import's picture into an ImportedPicture or a refusal; the picture comes as bytes,
 * base64, a data: URI or a file beside the questions. Every route ends in fromBytes, which checks
 * the size, the running total, the format and the pixel count. It then builds a file name from the
 * one the picture had and makes it unique within the import. total_ and names_ carry over between
 * calls, so one PictureIntake serves a whole import.
 */
#include "bank/picture_intake.h"

#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/poster_error.h"
#include "core/win1251.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

namespace {

PictureTake refused(const QString& reason) { return {std::nullopt, reason}; }

// Whole megabytes, rounded down: 1572864 bytes shows as "1 МБ".
QString sizeText(qint64 bytes) { return QStringLiteral("%1 МБ").arg(bytes / (1024 * 1024)); }

// A name safe in a base line and in a file system: characters Windows-1251 lacks and those Windows forbids in file
// names become "_"; no spaces or dots at either end (Windows drops them); at most 60 characters.
QString safeStem(QString stem)
{
    for (QChar& c : stem) {
        const bool forbidden = c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c);
        // A character is taken as missing from Windows-1251 when converting it there and back does
        // not give it again.
        if (forbidden || fromWin1251(toWin1251(QStringView(&c, 1))) != QStringView(&c, 1))
            c = u'_';
    }
    // The name is cut to 60 before trimming, so the result may be shorter; e.g. " .Рис:1. "
    // becomes "Рис_1".
    stem = stem.left(60);
    while (!stem.isEmpty() && (stem.front() == u' ' || stem.front() == u'.'))
        stem.remove(0, 1);
    while (!stem.isEmpty() && (stem.back() == u' ' || stem.back() == u'.'))
        stem.chop(1);
    return stem;
}

// The extension a file of this format (as Qt's reader names formats) is given; the one it had when that one fits.
QString extensionFor(const QByteArray& format, const QString& had)
{
    const QString wanted = had.toLower();
    const QString canonical = format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
    // Only an alias of the same format keeps the old extension, in its old letter case: "JPE"
    // stays for a JPEG, while ".gif" on a PNG becomes "png".
    const bool fits = wanted == canonical || (format == "jpeg" && (wanted == u"jpeg" || wanted == u"jpe"))
                      || (format == "tiff" && wanted == u"tif");
    return fits ? had : canonical;
}

} // namespace

QString pictureFileName(QStringView src)
{
    const QString decoded = QUrl::fromPercentEncoding(src.toUtf8());
    // lastIndexOf gives -1 when neither separator occurs, so mid(0) returns the whole name;
    // "dir%2Fa%20b.png" gives "a b.png".
    const qsizetype slash = std::max(decoded.lastIndexOf(u'/'), decoded.lastIndexOf(u'\\'));
    return decoded.mid(slash + 1);
}

PictureTake PictureIntake::fromBytes(const QByteArray& bytes, const QString& wanted, int number)
{
    if (bytes.size() > ImportLimits::PictureSize)
        return refused(QStringLiteral("рисунок в %1 байт больше допустимых %2").arg(bytes.size())
                           .arg(sizeText(ImportLimits::PictureSize)));
    // total_ grows only for pictures taken, so a refused picture uses none of the allowance.
    if (total_ + bytes.size() > ImportLimits::PicturesTotal)
        return refused(QStringLiteral("рисунки файла вместе больше допустимых %1").arg(sizeText(ImportLimits::PicturesTotal)));

    // QBuffer needs a non-const array, hence the copy; the reader judges the format from the
    // content, not from the name.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format.isEmpty() || !reader.canRead())
        return refused(QStringLiteral("это не рисунок или рисунок в формате, который программа не показывает"));
    // The product is taken in 64 bits so that large sides cannot overflow int; when the header
    // gives no size, the check is skipped.
    if (const QSize size = reader.size(); size.isValid() && qint64(size.width()) * size.height() > ImportLimits::PicturePixels)
        return refused(QStringLiteral("рисунок %1 × %2 точек больше допустимых %3 млн точек")
                           .arg(size.width()).arg(size.height()).arg(ImportLimits::PicturePixels / 1000000));

    const QString had = pictureFileName(wanted);
    // An extension is a few letters or digits after the last dot; "Рис. 1" has none.
    static const QRegularExpression extension(QStringLiteral("\\.([A-Za-z0-9]{1,5})$"));
    const QRegularExpressionMatch match = extension.match(had);
    QString stem = safeStem(match.hasMatch() ? had.left(match.capturedStart()) : had);
    if (stem.isEmpty())
        stem = QStringLiteral("picture-%1").arg(number);
    const QString name = stem + QLatin1Char('.') + extensionFor(format, match.captured(1));
    try {
        // Decoding the whole picture under its final name is the last check, and any PosterError
        // from it refuses the picture.
        decodeContentPicture(bytes, name);
    } catch (const PosterError&) {
        return refused(QStringLiteral("программа не может показать этот рисунок (%1)").arg(QString::fromLatin1(format)));
    }
    total_ += bytes.size();
    return {ImportedPicture{uniqueName(name, bytes), bytes}, {}};
}

QString PictureIntake::uniqueName(const QString& name, const QByteArray& bytes)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = name.left(dot);
    const QString suffix = name.mid(dot + 1);
    QString candidate = name;
    for (int n = 2;; ++n) {
        // Names are compared in lower case. A taken name with the same bytes is reused, so a
        // picture met twice keeps one file, while other bytes under "a.png" move on to "a-2.png".
        const auto taken = names_.constFind(candidate.toLower());
        if (taken == names_.constEnd()) {
            names_.insert(candidate.toLower(), bytes);
            return candidate;
        }
        if (*taken == bytes)
            return candidate;
        candidate = QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(suffix);
    }
}

PictureTake PictureIntake::fromBase64(QStringView text, const QString& wanted, int number)
{
    QByteArray base64;
    base64.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            base64 += char(c.unicode() < 0x80 ? c.unicode() : '!');
    // Four base64 characters make three bytes, so the size is judged before decoding: 8 characters
    // give 6 bytes.
    if (base64.size() / 4 * 3 > ImportLimits::PictureSize)
        return refused(QStringLiteral("рисунок больше допустимых %1").arg(sizeText(ImportLimits::PictureSize)));
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return refused(QStringLiteral("данные рисунка повреждены (ошибка в base64)"));
    return fromBytes(*decoded, wanted, number);
}

PictureTake PictureIntake::fromDataUri(QStringView uri, const QString& wanted, int number)
{
    const qsizetype comma = uri.indexOf(u',');
    if (comma < 0)
        return refused(QStringLiteral("адрес «data:» без данных рисунка"));
    const QStringView header = uri.sliced(0, comma);
    const QStringView data = uri.sliced(comma + 1);
    if (header.endsWith(u";base64", Qt::CaseInsensitive))
        return fromBase64(data, wanted, number);
    // A byte takes at most three characters ("%41"), so data longer than three times the limit is
    // always too large; shorter data is checked again in fromBytes.
    if (data.size() > ImportLimits::PictureSize * 3)
        return refused(QStringLiteral("рисунок больше допустимых %1").arg(sizeText(ImportLimits::PictureSize)));
    return fromBytes(QByteArray::fromPercentEncoding(data.toUtf8()), wanted, number);
}

PictureTake PictureIntake::fromFile(const QString& src, int number)
{
    if (src.contains(QLatin1String("://")))
        return refused(QStringLiteral("рисунок по адресу «%1» в сети не загружается").arg(src));
    if (options_.pictureFolder.isEmpty())
        return refused(QStringLiteral("файл рисунка «%1» не прочитан: папка рисунков не указана").arg(src));
    const QString path = QUrl::fromPercentEncoding(src.toUtf8());
    const QStringList parts = QString(path).replace(u'\\', u'/').split(u'/');
    // The check comes after percent-decoding, so an encoded "%2E%2E" or an absolute path is
    // refused too.
    if (QDir::isAbsolutePath(path) || path.startsWith(u'\\') || parts.contains(QStringLiteral("..")))
        return refused(QStringLiteral("файл рисунка «%1» лежит не рядом с файлом вопросов").arg(src));
    QByteArray bytes;
    try {
        bytes = readContentFile(QDir(options_.pictureFolder).filePath(parts.join(u'/')), ImportLimits::PictureSize);
    } catch (const PosterError& error) {
        return refused(QStringLiteral("файл рисунка не прочитан: %1").arg(error.text()));
    }
    // The undecoded src goes on as the wanted name, and pictureFileName decodes it once.
    return fromBytes(bytes, src, number);
}
