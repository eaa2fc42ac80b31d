// Compiled as part of the statistics: they take observations, never the journal's records themselves.
#include "journal/journal_entry.h"
