#pragma once

#include <QString>

// Builds the demo content folder from the sources in sourceDir; returns the process exit code. The folder is made
// whole beside outDir and then renamed into place, so a failure leaves outDir as it was (absent, or the earlier
// folder) and no partial folder behind. Folders a killed run left beside outDir ("<outDir>.new-<n>", and
// "<outDir>.old-<n>" once the new folder is in place) are removed; one run at a time works on outDir.
int makeDemo(const QString& sourceDir, const QString& outDir);
