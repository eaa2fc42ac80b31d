/*
 * Collects the targets each registration adds, for the replay tests.
 */
#include "fuzz_target.h"

std::vector<FuzzTarget>& fuzzTargets()
{
    // A function-local static is built on first use, so registrations in other files' static
    // initializers always find it ready.
    static std::vector<FuzzTarget> targets;
    return targets;
}

FuzzTargetRegistration::FuzzTargetRegistration(const char* name, FuzzEntry entry)
{
    fuzzTargets().push_back({name, entry});
}
