// GIFT files as the import of questions reads them.
#include "exchange_import.h"

POSTER_FUZZ_TARGET(gift_import)
{
    ImportResult result;
    try {
        result = readGift(input);
    } catch (const PosterError&) {
        return;
    }
    checkImport(result);
}
