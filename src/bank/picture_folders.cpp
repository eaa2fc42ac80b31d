/*
 * Keeps a section's question pictures in the one or two folders that folders() derives from the
 * section name, under the content folder. read() looks only in the first folder, the answering
 * screen's one. place() first picks a name that no folder holds with other bytes, then writes the
 * picture into each folder still lacking that name, so both screens find the same file under the
 * same name.
 */
#include "bank/picture_folders.h"

#include "bank/atomic_file.h"
#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/poster_error.h"

#include <QDir>

QuestionPictureFolders::QuestionPictureFolders(QString contentDir, QString sectionName)
    : contentDir_(std::move(contentDir)), sectionName_(std::move(sectionName))
{
}

QStringList QuestionPictureFolders::folders() const
{
    // left(25) returns the whole name when it is shorter, so a name of 25 characters or fewer
    // gives two equal paths and so one folder.
    const QString answering = QStringLiteral("Images/") + sectionName_.left(25);
    const QString review = QStringLiteral("Images/") + sectionName_;
    return answering == review ? QStringList{answering} : QStringList{answering, review};
}

QString QuestionPictureFolders::path(const QString& folder, const QString& name) const
{
    return QDir(contentDir_).filePath(folder + QLatin1Char('/') + name);
}

QByteArray QuestionPictureFolders::read(const QString& name) const
{
    return readContentFile(path(folders().first(), name), MaxPictureFileSize);
}

std::optional<QByteArray> QuestionPictureFolders::existing(const QString& folder, const QString& name) const
{
    // findContentFile also matches the name when only its letter case differs, so such a file
    // counts as taken.
    const QString found = findContentFile(path(folder, name));
    if (found.isEmpty())
        return std::nullopt;
    return readContentFile(found, MaxPictureFileSize);
}

QString QuestionPictureFolders::place(const ImportedPicture& picture) const
{
    const qsizetype dot = picture.name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? picture.name : picture.name.left(dot);
    const QString suffix = dot < 0 ? QString() : picture.name.mid(dot);
    QString name = picture.name;
    for (int n = 2;; ++n) {
        bool free = true;
        for (const QString& folder : folders()) {
            const std::optional<QByteArray> there = existing(folder, name);
            free = free && (!there || *there == picture.bytes);
        }
        if (free)
            break;
        // The loop goes on until every folder either lacks the name or holds these very bytes;
        // e.g. "a.png" held with other bytes becomes "a-2.png", since the suffix keeps its dot.
        name = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
    }
    for (const QString& folder : folders()) {
        if (existing(folder, name))
            continue;
        const QString target = path(folder, name);
        if (!QDir().mkpath(QDir(contentDir_).filePath(folder)))
            throw PosterError::file(QDir(contentDir_).filePath(folder), QStringLiteral("папку не удалось создать"));
        writeFileAtomically(target, picture.bytes);
    }
    return name;
}
