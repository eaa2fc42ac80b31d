#include "demo_maker.h"

#include "demo_poster.h"
#include "demo_print_params.h"
#include "demo_questions.h"

int makeDemo(const QString& sourceDir, const QString& outDir)
{
    bool ok = writeDemoPoster(sourceDir, outDir);
    ok &= writeDemoQuestions(sourceDir, outDir);
    ok &= writeDemoPrintParams(outDir);
    return ok ? 0 : 1;
}
