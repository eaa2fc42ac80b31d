/*
 * Writes the demo poster into outDir. The content description is loaded from the poster folder of
 * the sources, and each page from 1 to PageCount and the testing background are rendered and saved
 * as pictures. The additional-information document is copied across unchanged. Every failure
 * arrives as a PosterError and becomes a message and false in one place.
 */
#include "demo_poster.h"

#include "output_file.h"
#include "page_painter.h"
#include "poster_content.h"

#include "core/content_path.h"
#include "core/poster_error.h"
#include "poster/page_pictures.h"

#include <QFile>
#include <QTextStream>

namespace {

// Reads the whole file in one piece; a file that cannot be opened throws, carrying its path and
// the system's reason.
QByteArray readSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PosterError::file(path, file.errorString());
    return file.readAll();
}

QString outPath(const QString& outDir, const QString& contentName)
{
    return outDir + QLatin1Char('/') + toContentPath(contentName);
}

// Writes a picture under its base name in the form the program is built to read.
void writePicture(const QString& outDir, const QString& baseName, const QImage& image)
{
    writeOutputFile(outPath(outDir, pictureFileName(baseName)), encodePicture(image));
}

} // namespace

bool writeDemoPoster(const QString& sourceDir, const QString& outDir)
{
    const QString sources = sourceDir + QStringLiteral("/poster/");
    // The first PosterError stops the remaining steps, and the files already written stay in
    // outDir.
    try {
        const PosterContent content = loadPosterContent(sources + QStringLiteral("pages.json"));
        for (int page = 1; page <= PageCount; ++page)
            writePicture(outDir, pageBaseName(page), renderPage(content, page).image);
        writePicture(outDir, TestBackgroundBaseName, renderTestBackground());
        writeOutputFile(outPath(outDir, QStringLiteral("AddInfo\\AddInfo.rtf")), readSource(sources + QStringLiteral("AddInfo.rtf")));
    } catch (const PosterError& error) {
        QTextStream(stderr) << error.text() << "\n";
        return false;
    }
    return true;
}
