// The information document (AddInfo.rtf) and any RTF the reader is given.
#include "core/poster_error.h"
#include "fuzz_target.h"
#include "rtf/rtf_reader.h"

#include <QTextDocument>

POSTER_FUZZ_TARGET(rtf)
{
    QTextDocument document;
    try {
        readRtf(input.toByteArray(), document, QStringLiteral("AddInfo.rtf"));
    } catch (const PosterError&) {
        fuzzCheck(!input.startsWith("{\\rtf"), "a document starting with {\\rtf refused");
        return;
    }
    fuzzCheck(input.startsWith("{\\rtf"), "a file not starting with {\\rtf read as RTF");
    fuzzCheck(!document.isUndoAvailable(), "the load left something to undo");
}
