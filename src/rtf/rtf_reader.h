#pragma once
// Reads an RTF document as word processors write it into a QTextDocument.

#include <QByteArray>
#include <QString>

class QTextDocument;

// Replaces the document's content with what it could read of the data; the load leaves nothing to undo.
// Throws PosterError (with the given file name) only when the data is not RTF at all: empty, or not starting
// with "{\rtf"; a damaged document shows what could be read of it.
void readRtf(const QByteArray& data, QTextDocument& document, const QString& fileName);
