#include "demo_poster.h"

#include "app/content_path.h"
#include "app/layout.h"
#include "poster/page_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        QTextStream(stderr) << path << ": " << file.errorString() << "\n";
        return false;
    }
    return true;
}

// Writes a picture under its base name in the form the program is built to read.
bool writePicture(const QString& outDir, const QString& baseName, const QImage& image)
{
    return writeFile(outDir + QLatin1Char('/') + toContentPath(pictureFileName(baseName)), encodePicture(image));
}

QImage titledPicture(const QString& title)
{
    QImage image(PosterSize, QImage::Format_RGB32);
    image.fill(QColor(230, 236, 245));
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, title);
    return image;
}

} // namespace

bool writeDemoPoster(const QString& sourceDir, const QString& outDir)
{
    Q_UNUSED(sourceDir);
    bool ok = true;
    for (int page = 1; page <= PageCount; ++page)
        ok &= writePicture(outDir, pageBaseName(page), titledPicture(QStringLiteral("Страница %1").arg(page)));
    ok &= writePicture(outDir, TestBackgroundBaseName, titledPicture(QString()));
    return ok;
}
