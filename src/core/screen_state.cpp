/*
 * Prints screens, screen states and work modes for test failures: a state prints as its page, as
 * its screen's name and number, or as its raw code.
 */
#include "core/screen_state.h"

#include <ostream>

namespace {

const char* nameOf(TestingScreen screen)
{
    switch (screen) {
    case TestingScreen::Opened: return "Opened";
    case TestingScreen::Options: return "Options";
    case TestingScreen::Names: return "Names";
    case TestingScreen::Answering: return "Answering";
    case TestingScreen::Confirmed: return "Confirmed";
    case TestingScreen::SelfTrainingResults: return "SelfTrainingResults";
    case TestingScreen::TestResults: return "TestResults";
    case TestingScreen::Review: return "Review";
    case TestingScreen::RunBroken: return "RunBroken";
    }
    // Reached only for a value outside the enumerators, such as a TestingScreen made from a raw
    // number.
    return "unknown screen";
}

} // namespace

std::ostream& operator<<(std::ostream& out, TestingScreen screen)
{
    return out << nameOf(screen) << " (" << int(screen) << ')';
}

std::ostream& operator<<(std::ostream& out, ScreenState state)
{
    if (state.isPage())
        return out << "page " << state.page();
    if (state.isTesting())
        return out << state.testing();
    // Code 0 is the default state; ScreenState::page(70) prints "no state (70)".
    return out << (state.code() == 0 ? "nothing" : "no state") << " (" << int(state.code()) << ')';
}

std::ostream& operator<<(std::ostream& out, WorkMode mode)
{
    return out << (mode == WorkMode::Testing ? "Testing" : "SelfTraining");
}
