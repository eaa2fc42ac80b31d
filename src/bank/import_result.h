#pragma once
// What reading an exchange file (GIFT, Moodle XML) gives: the questions fitted to the base, with their pictures, and
// a report of everything that did not come in as it was.

#include "bank/question_bank.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Bounds on what an exchange file may ask of the reader.
namespace ImportLimits {
inline constexpr qint64 FileSize = qint64(64) * 1024 * 1024;
// Questions of every kind, the ones not taken included.
inline constexpr int Questions = 20000;
inline constexpr qint64 PictureSize = qint64(8) * 1024 * 1024;
inline constexpr qint64 PicturePixels = qint64(40) * 1000 * 1000;
// All pictures of an import together, those read from files beside a GIFT file (each time one is named) included;
// past it a picture is not taken. Pictures inside a file are within this by the file's own limit.
inline constexpr qint64 PicturesTotal = FileSize;
} // namespace ImportLimits

struct ImportOptions {
    // The base the questions are for: characters a Windows-1251 base cannot hold are replaced.
    QuestionTextEncoding encoding = QuestionTextEncoding::Windows1251;
    // Where a GIFT file's pictures named by a relative file name are read from; empty: they are not read.
    QString pictureFolder;
};

struct ImportedPicture {
    QString name;           // proposed file name, with the extension of its format; unique within the import
    QByteArray bytes;

    friend bool operator==(const ImportedPicture&, const ImportedPicture&) = default;
};

struct ImportedQuestion {
    BankQuestion question;                      // question.picture is picture->name when there is a picture
    std::optional<ImportedPicture> picture;
    int number = 0;                             // among the questions of the file, 1-based
    int line = 0;                               // where it begins in the file
    QString title;                              // "::title::" or <name>; empty when it has none
};

enum class ImportNoteKind {
    Changed,    // the question came in, but not as it was
    Dropped,    // the question did not come in
    Notice,     // not about a question's content: a category, a question the base already holds
};

struct ImportNote {
    ImportNoteKind kind = ImportNoteKind::Notice;
    int question = 0;       // its number among the questions of the file; 0 when the note is not about a question
    int line = 0;
    QString title;
    QStringList reasons;
};

struct ImportResult {
    QList<ImportedQuestion> questions;
    QList<ImportNote> notes;
    int questionsRead = 0;      // questions in the file, of every kind

    // Every question of the file came in as it was.
    bool whole() const;
};

// The report as the author reads it before accepting: one line per note, then a summary line.
QStringList importReport(const ImportResult& result);

// 0 when every question came in whole, 1 when some were dropped or changed.
int importExitCode(const ImportResult& result);
