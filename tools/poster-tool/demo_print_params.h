#pragma once

#include <QString>

// The demo's print parameters (tester and organisation, in Windows-1251) and the empty folder "Result" that
// protocols are saved to; false after reporting a failure.
bool writeDemoPrintParams(const QString& outDir);
