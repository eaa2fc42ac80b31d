// Compiled as part of the widget kit: the kit sees no subsystem above it.
#include "poster/poster_view.h"
