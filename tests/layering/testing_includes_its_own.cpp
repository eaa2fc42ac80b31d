// Compiled as part of the testing module with what it may use: its own folder, the widget kit and core.
#include "core/poster_error.h"
#include "testing/testing_session.h"
#include "ui/panel.h"

int layeringProbe() { return 0; }
