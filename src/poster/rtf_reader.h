#pragma once
// Reads an RTF document as word processors write it into a QTextDocument.

#include <QByteArray>
#include <QString>

class QTextDocument;

// Fills the document with what it could read of the data; throws PosterError (with the given file name)
// only when nothing of it is readable RTF.
void readRtf(const QByteArray& data, QTextDocument& document, const QString& fileName);
