// Moodle XML files as the import of questions reads them.
#include "exchange_import.h"

POSTER_FUZZ_TARGET(moodle_xml_import)
{
    ImportResult result;
    try {
        result = readMoodleXml(input);
    } catch (const PosterError&) {
        return;
    }
    checkImport(result);
}
