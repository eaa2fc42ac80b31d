// The information document (AddInfo.rtf) and any RTF the reader is given.
#include "core/poster_error.h"
#include "fuzz_target.h"
#include "rtf/rtf_reader.h"

#include <QTextDocument>

namespace {

// A document may begin with a UTF-8 byte order mark and white space before "{\rtf", as some editors save it.
bool startsAsRtf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    while (!bytes.isEmpty() && QByteArrayView(" \t\r\n").contains(bytes.front()))
        bytes = bytes.sliced(1);
    return bytes.startsWith("{\\rtf");
}

} // namespace

POSTER_FUZZ_TARGET(rtf)
{
    QTextDocument document;
    try {
        readRtf(input.toByteArray(), document, QStringLiteral("AddInfo.rtf"));
    } catch (const PosterError&) {
        fuzzCheck(!startsAsRtf(input), "a document starting with {\\rtf refused");
        return;
    }
    fuzzCheck(startsAsRtf(input), "a file not starting with {\\rtf read as RTF");
    fuzzCheck(!document.isUndoAvailable(), "the load left something to undo");
}
