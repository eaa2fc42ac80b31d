// Compiled as part of the testing module: the testing module never sees the results.
#include "results/results_panels.h"
