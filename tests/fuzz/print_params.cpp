// The print parameters (ResultPrintParams.ini): tester and organisation of the protocols.
#include "fuzz_target.h"
#include "results/print_params.h"

POSTER_FUZZ_TARGET(print_params)
{
    const QByteArray file = input.toByteArray();
    decodePrintParams(file);
    const std::vector<PrintParam> params = readPrintParams(file);
    fuzzCheck(params.size() == 4, "not four print parameters");
    for (const PrintParam& param : params)
        fuzzCheck(!param.value || !param.value->contains(QLatin1Char('\n')), "a value spans lines");
}
