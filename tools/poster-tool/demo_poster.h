#pragma once

#include <QString>

// The page pictures, the testing background and the additional-information document of the demo poster; false
// after reporting a failure.
bool writeDemoPoster(const QString& sourceDir, const QString& outDir);
