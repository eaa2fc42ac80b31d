#pragma once
// What the main window shows: 1..57 poster pages, 58..66 the screens of the testing module.

#include <QString>

namespace Screen {
inline constexpr quint8 None = 0;
inline constexpr quint8 FirstPage = 1;
inline constexpr quint8 ContentsPage = 5;
inline constexpr quint8 AddInfoPage = 57;
inline constexpr quint8 LastPage = 57;
inline constexpr quint8 TestingOpened = 58;
inline constexpr quint8 Options = 59;
inline constexpr quint8 Names = 60;
inline constexpr quint8 Answering = 61;
inline constexpr quint8 Confirmed = 62;
inline constexpr quint8 SelfTrainingResults = 63;
inline constexpr quint8 TestResults = 64;
inline constexpr quint8 Review = 65;
// A question of the run could not be read: the run is over and its screen emptied; nothing takes answers, nothing
// is judged or recorded, the clock stands, and the exit cross is the only way on.
inline constexpr quint8 RunBroken = 66;

constexpr bool isPosterPage(int state) { return state >= FirstPage && state <= LastPage; }
constexpr bool isTestingModule(int state) { return state >= TestingOpened && state <= RunBroken; }
// Only while a question is on screen: not under a results panel, not in a broken run.
constexpr bool clockRuns(int state) { return state == Answering || state == Confirmed; }
} // namespace Screen

// The working values every subsystem reads; one instance, owned by the main window.
struct AppState {
    quint8 ScreenState = Screen::None;
    quint8 WorkMode = 0;       // 0 self-training, 1 testing
    qint32 TestSeconds = 0;
    QString StartFolder;
};
