#pragma once

#include <QString>

// Builds the demo content folder from the sources in sourceDir; returns the process exit code.
int makeDemo(const QString& sourceDir, const QString& outDir);
