#pragma once
// The pictures of one import: each checked to be one the program can show, given a file name of its own, and kept
// within the limits of an import.

#include "bank/import_result.h"

#include <QHash>
#include <QStringView>

struct PictureTake {
    std::optional<ImportedPicture> picture;
    QString refusal;        // why it was not taken, when it was not
};

class PictureIntake {
public:
    explicit PictureIntake(ImportOptions options) : options_(std::move(options)) {}

    // `wanted` is the name the picture had (a file name, possibly with a path; empty when it had none); question
    // `number` names a picture that had none.
    PictureTake fromBytes(const QByteArray& bytes, const QString& wanted, int number);
    PictureTake fromBase64(QStringView text, const QString& wanted, int number);
    // "data:image/png;base64,…" or a percent-encoded "data:" URI.
    PictureTake fromDataUri(QStringView uri, const QString& wanted, int number);
    // A relative file name (percent-encoded as in a src) inside the picture folder of the options.
    PictureTake fromFile(const QString& src, int number);

private:
    QString uniqueName(const QString& name, const QByteArray& bytes);

    ImportOptions options_;
    qint64 total_ = 0;
    QHash<QString, QByteArray> names_;      // lower-case name -> bytes
};

// The part of a src or file name after its last "/" or "\", percent-decoding undone.
QString pictureFileName(QStringView src);
