#pragma once
// The picture folders of a section in a content folder: the answering screen finds a question's picture in
// "Images/<first 25 characters of the section name>/", the review in "Images/<whole section name>/".

#include "bank/import_result.h"
#include "core/built_in_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QuestionPictureFolders {
public:
    explicit QuestionPictureFolders(QString contentDir, QString sectionName = SectionName);

    // Relative to the content folder; one folder when the section name has 25 characters or fewer.
    QStringList folders() const;

    // The bytes of the picture `name` as the answering screen finds it (letter case aside, as on Windows). Throws
    // PosterError naming the file when it is missing, larger than MaxPictureFileSize or unreadable.
    QByteArray read(const QString& name) const;

    // Writes the picture into every folder (made when missing), each file whole or not at all, under its name, or
    // under "<stem>-2.<ext>", "<stem>-3.<ext>"… when another picture already has that name there; a file that holds
    // the same bytes already is left as it is. Returns the name used. Throws PosterError naming the file that could
    // not be written.
    QString place(const ImportedPicture& picture) const;

private:
    QString path(const QString& folder, const QString& name) const;
    // The bytes of an existing file, or nothing when there is none.
    std::optional<QByteArray> existing(const QString& folder, const QString& name) const;

    QString contentDir_;
    QString sectionName_;
};
