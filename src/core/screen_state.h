#pragma once
// What the main window shows: a poster page, or one of the screens of the testing module.

#include <QString>
#include <QtGlobal>

#include <iosfwd>

// Poster pages are numbered 1..57; the numbers are the pages' identities (the page catalogue, the hotspot targets).
inline constexpr int FirstPage = 1;
inline constexpr int ContentsPage = 5;
inline constexpr int AddInfoPage = 57;
inline constexpr int LastPage = 57;

// The screens of the testing module. Their numbers follow the pages' and are what code() gives.
enum class TestingScreen : quint8 {
    Opened = 58,      // the frame with its start panel
    Options = 59,
    Names = 60,
    Answering = 61,   // a question on screen, not yet confirmed
    Confirmed = 62,   // self-training: confirmed, waiting for "Дальше"
    SelfTrainingResults = 63,
    TestResults = 64,
    Review = 65,
    // A question of the run could not be read: the run is over and its screen emptied; nothing takes answers,
    // nothing is judged or recorded, the clock stands, and the exit cross is the only way on.
    RunBroken = 66,
};

class ScreenState {
public:
    // Nothing shown yet: the start-up sequence has not reached page 1.
    constexpr ScreenState() = default;
    constexpr ScreenState(TestingScreen screen) : code_(quint8(screen)) {}   // NOLINT: a screen is a state
    // Page `number`, 1..57; any other number is no page and no screen of the module.
    static constexpr ScreenState page(int number) { return ScreenState(quint8(number)); }

    constexpr bool isPage() const { return code_ >= FirstPage && code_ <= LastPage; }
    // The page number; 0 when the state is not a page.
    constexpr int page() const { return isPage() ? code_ : 0; }
    constexpr bool isTesting() const
    {
        return code_ >= quint8(TestingScreen::Opened) && code_ <= quint8(TestingScreen::RunBroken);
    }
    // The screen of the module; only meaningful when isTesting().
    constexpr TestingScreen testing() const { return TestingScreen(code_); }
    // The state as one number: 0, the page, or the screen's number.
    constexpr quint8 code() const { return code_; }

    // Only while a question is on screen: not under a results panel, not in a broken run.
    constexpr bool clockRuns() const
    {
        return *this == TestingScreen::Answering || *this == TestingScreen::Confirmed;
    }

    constexpr bool operator==(const ScreenState&) const = default;

private:
    constexpr explicit ScreenState(quint8 code) : code_(code) {}
    quint8 code_ = 0;
};

enum class WorkMode : quint8 { SelfTraining = 0, Testing = 1 };

// "page 5", "TestResults (64)", "nothing (0)": how test failures print a state.
std::ostream& operator<<(std::ostream& out, ScreenState state);
std::ostream& operator<<(std::ostream& out, TestingScreen screen);
std::ostream& operator<<(std::ostream& out, WorkMode mode);

// The working values every subsystem reads; one instance, owned by the main window.
struct AppState {
    ScreenState screenState;
    WorkMode workMode = WorkMode::SelfTraining;
    qint32 testSeconds = 0;
    QString startFolder;
};
