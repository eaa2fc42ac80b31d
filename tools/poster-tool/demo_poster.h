#pragma once

#include <QString>

// The page pictures and the testing background of the demo poster; false after reporting a failure.
bool writeDemoPoster(const QString& sourceDir, const QString& outDir);
