#pragma once
// Reads an RTF document as word processors write it into a QTextDocument.

#include <QByteArray>
#include <QString>

class QTextDocument;

// The largest document the program opens. Documents with a few photographs stay far below it; a larger one would
// hold the window while it is read and laid out, so it is refused before it is read.
inline constexpr qint64 MaxRtfDocumentSize = qint64(50) * 1024 * 1024;

// Replaces the document's content with what it could read of the data; the load leaves nothing to undo.
// Throws PosterError (with the given file name) only when the data is not RTF at all: empty, or not starting
// with "{\rtf"; a damaged document shows what could be read of it.
void readRtf(const QByteArray& data, QTextDocument& document, const QString& fileName);
