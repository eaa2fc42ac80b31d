// Compiled as part of core: core has no widgets.
#include <QWidget>
