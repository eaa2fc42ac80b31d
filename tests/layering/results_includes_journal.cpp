// Compiled as part of the results: the results never see the journal that records them.
#include "journal/journal_store.h"
