// Random input on the real window: clicks anywhere, on the hotspots of the page shown and on the visible controls,
// right and middle clicks, mouse moves, keys (Esc and Enter among them), typing into whatever has the focus, and
// ticks of the two timers; every box is answered through the dialog seam. After every event the window must still
// agree with itself: the screens shown match the screen state, the clock moves only on a tick with a question on
// screen, a page entered shows its picture, the marks shown are the marks of the answer set, the hand cursor shows
// over the page's hotspots alone, and a saved protocol is the whole protocol of the record.
//
// POSTER_MONKEY_EVENTS sets the length (default 2000), POSTER_MONKEY_SEED the seed (default 25, whose first 2000
// events reach the results of both modes and the review, and save a protocol). A failure prints the seed, the event
// number and the last events, so that the same run can be replayed.

#include "app/main_window.h"
#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/random_source.h"
#include "poster/page_map.h"
#include "poster/page_pictures.h"
#include "results/protocol.h"
#include "results/save_protocol.h"
#include "support/content_fixture.h"
#include "support/rtf_text.h"
#include "testing/answering_area.h"
#include "testing/formatting.h"
#include "testing/question_screen.h"
#include "testing/testing_flow.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/image_box.h"
#include "ui/panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

constexpr QSize Screen{1280, 768};
const QString ExitQuestion = QStringLiteral("Подтвердите выход из программы");
const QRegularExpression ReplaceQuestion(QStringLiteral("^Файл «.*» уже существует\\.\\nЗаменить его\\?$"),
                                         QRegularExpression::DotMatchesEverythingOption);

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value >= 0 ? value : fallback;
}

// The last events as text, kept where a fatal signal can still print them: a crash is replayed like a failure.
struct CrashLog {
    static inline std::string header;
    static inline std::deque<std::string> recent;
    static inline std::string text;

    static void note(const std::string& event)
    {
        recent.push_back(event);
        if (recent.size() > 20)
            recent.pop_front();
        text = header;
        for (const std::string& line : recent)
            text += "  " + line + '\n';
    }
    static void onSignal(int signal)
    {
        const std::string out = "\nmonkey: fatal signal " + std::to_string(signal) + " at\n" + text;
        [[maybe_unused]] const auto written = ::write(2, out.data(), out.size());
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
};

enum class Kind { Click, Move, Key, Type, Tick };

struct Event {
    Kind kind = Kind::Tick;
    Qt::MouseButton button = Qt::LeftButton;
    QPoint at;             // in the window
    QString target;        // what was aimed at, for the log
    Qt::Key key = Qt::Key_unknown;
    QString text;

    static Event click(Qt::MouseButton button, QPoint at, const QString& target = {})
    {
        Event event;
        event.kind = Kind::Click;
        event.button = button;
        event.at = at;
        event.target = target;
        return event;
    }
    static Event move(QPoint at)
    {
        Event event;
        event.kind = Kind::Move;
        event.at = at;
        return event;
    }
    static Event press(Qt::Key key)
    {
        Event event;
        event.kind = Kind::Key;
        event.key = key;
        return event;
    }
    static Event type(const QString& text)
    {
        Event event;
        event.kind = Kind::Type;
        event.text = text;
        return event;
    }

    std::string describe() const
    {
        std::ostringstream out;
        switch (kind) {
        case Kind::Click:
            out << (button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle")
                << " click at (" << at.x() << ',' << at.y() << ')';
            break;
        case Kind::Move: out << "move to (" << at.x() << ',' << at.y() << ')'; break;
        case Kind::Key: out << "key " << QKeySequence(key).toString().toStdString(); break;
        case Kind::Type: out << "type \"" << text.toStdString() << '"'; break;
        case Kind::Tick: out << "timer tick"; break;
        }
        if (!target.isEmpty())
            out << " on " << target.toStdString();
        if (kind == Kind::Click && !text.isEmpty())
            out << ", then type \"" << text.toStdString() << '"';
        return out.str();
    }
};

// What the clock showed before an event.
struct ClockReading {
    ScreenState state;
    qint32 seconds = 0;
    QString caption;
};

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(protocols_.isValid());
        // A copy of the demo content with its own base (the journal and the protocols the windows write stay out
        // of the demo), and the same content with a base of ten questions, so that self-training reaches its end as
        // often as a test does.
        ASSERT_TRUE(QDir(DemoFolder).exists()) << "run `make demo` first";
        demo_.emplace();
        demo_->copyFrom(DemoFolder);
        small_.emplace();
        small_->copyFrom(DemoFolder);
        small_->writeQuestionBase(10);
        // And one whose fourth question has a single answer: it cannot be read, and every run breaks there.
        broken_.emplace();
        broken_->copyFrom(DemoFolder);
        broken_->writeQuestionBase(10, 4);
        QDir::setCurrent(previousFolder_);
        Dialogs::setScripted(true);
    }

    void TearDown() override
    {
        window_.reset();
        QDir::setCurrent(previousFolder_);
        QLocale::setDefault(previousLocale_);
        std::signal(SIGSEGV, SIG_DFL);
        std::signal(SIGABRT, SIG_DFL);
        std::signal(SIGFPE, SIG_DFL);
    }

    // ---- The window -------------------------------------------------------------------------------------------

    // A fresh window in one of the three content folders in turn, its timers stopped: the test ticks them itself.
    std::optional<std::string> openWindow()
    {
        window_.reset();
        ++windows_;
        QDir::setCurrent(windows_ % 3 == 1 ? demo_->path() : windows_ % 3 == 2 ? small_->path() : broken_->path());
        window_ = std::make_unique<MainWindow>(Screen);
        for (const char* name : {"TimerTest_100", "TimerTest_1000"})
            window_->findChild<QTimer*>(QLatin1String(name))->stop();
        RandomSource::shared().seed(seed_ + windows_);
        window_->show();
        if (!QTest::qWaitForWindowActive(window_.get()))
            return "the window did not become active";
        marked_ = readContentPicture(AnsweringPictures::Marked).convertToFormat(QImage::Format_RGB32);
        unmarked_ = readContentPicture(AnsweringPictures::Unmarked).convertToFormat(QImage::Format_RGB32);
        if (const QStringList shown = Dialogs::takeShown(); !shown.isEmpty())
            return "start-up showed " + shown.join(QLatin1Char('|')).toStdString();
        return std::nullopt;
    }

    template <class T = QWidget>
    T* control(const char* name) const
    {
        return window_->findChild<T*>(QLatin1String(name));
    }
    bool isShown(const char* name) const
    {
        const QWidget* widget = control(name);
        return widget && widget->isVisibleTo(window_.get());
    }
    ScreenState state() const { return window_->state().screenState; }
    QString clockCaption() const { return control<Panel>("PTestTime")->caption(); }
    ClockReading readClock() const { return {state(), window_->state().testSeconds, clockCaption()}; }

    // ---- Choosing events --------------------------------------------------------------------------------------

    int below(int n) { return int(rng_() % quint32(n)); }
    QPoint pointIn(const QRect& rect) { return {rect.left() + below(rect.width()), rect.top() + below(rect.height())}; }

    // A click hotspot of the page shown, at a point inside it; nothing when no page is shown.
    std::optional<Event> hotspotClick()
    {
        if (!state().isPage())
            return std::nullopt;
        const std::vector<Hotspot>& clicks = pageHotspots(state().page()).clicks;
        if (clicks.empty())
            return std::nullopt;
        const Hotspot& hotspot = clicks[below(int(clicks.size()))];
        const QRect rect(QPoint(hotspot.rect.left, hotspot.rect.top), QPoint(hotspot.rect.right, hotspot.rect.bottom));
        const QWidget* picture = control("Im_Pic");
        return Event::click(Qt::LeftButton, picture->mapTo(window_.get(), pointIn(rect)),
                            QStringLiteral("hotspot to %1 on page %2").arg(hotspot.target).arg(state().page()));
    }

    // A visible named control, mostly one that reacts to the mouse. The exit cross of the module counts as any
    // other panel: were it as likely as a button, no run would ever reach its end.
    QWidget* visibleControl()
    {
        // Half the time a person looks at the box in front: the review, a results panel or a dialog of the module.
        const QWidget* within = window_.get();
        if (below(2) == 0)
            for (const char* front : {"P_TestShow_Down", "PResult_TestDown", "PResult_EducationDown", "PName",
                                      "POptions", "PStart"})
                if (isShown(front)) {
                    within = control(front);
                    break;
                }
        QList<QWidget*> reacting;
        QList<QWidget*> any;
        for (QWidget* widget : within->findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty() || !widget->isVisible() || widget->window() != window_.get())
                continue;
            // Not under another screen: the poster picture stays visible behind the testing module.
            const QWidget* top = window_->childAt(widget->mapTo(window_.get(), widget->rect().center()));
            if (top != widget && !widget->isAncestorOf(top))
                continue;
            any << widget;
            if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
                || qobject_cast<ImageBox*>(widget) || qobject_cast<QTextEdit*>(widget)
                || widget->objectName().startsWith(QLatin1String("P_Qst_Num")))
            {
                reacting << widget;
                if (qobject_cast<QAbstractButton*>(widget))
                    reacting << widget << widget << widget << widget;   // buttons lead on: five times as likely
            }
        }
        const QList<QWidget*>& from = !reacting.isEmpty() && below(4) != 0 ? reacting : any;
        return from.isEmpty() ? nullptr : from[below(int(from.size()))];
    }

    Event clickOnControl(Qt::MouseButton button)
    {
        if (QWidget* widget = visibleControl())
            return Event::click(button, widget->mapTo(window_.get(), pointIn(widget->rect())), widget->objectName());
        return Event::click(button, pointIn(window_->rect()));
    }

    QString someText()
    {
        static const QStringList words = {QStringLiteral("Иванов"), QStringLiteral("Пётр"), QStringLiteral("101"),
                                          QStringLiteral(" "), QStringLiteral("{\\rtf}"), QStringLiteral("a/b:c*?"),
                                          QStringLiteral("Щ"), QStringLiteral(".."), QStringLiteral("Ёлкина-Белых"),
                                          QStringLiteral("x")};
        QString text;
        for (int n = 1 + below(3); n > 0; --n)
            text += words[below(int(words.size()))];
        return text;
    }

    // A click into a visible name field, then typing: how names get into the name dialog.
    Event fillField()
    {
        QList<QLineEdit*> fields;
        for (QLineEdit* field : window_->findChildren<QLineEdit*>())
            if (field->isVisible() && field->width() > 1 && field->window() == window_.get())
                fields << field;
        if (fields.isEmpty())
            return Event::type(someText());
        QLineEdit* field = fields[below(int(fields.size()))];
        Event event = Event::click(Qt::LeftButton, field->mapTo(window_.get(), pointIn(field->rect())),
                                   field->objectName());
        event.text = someText();
        return event;
    }

    // Weights differ between the poster and the testing module, so that both are walked far: on the poster the
    // hotspots lead on, in the module its buttons and fields.
    Event nextEvent()
    {
        static const Qt::Key otherKeys[] = {Qt::Key_Tab,  Qt::Key_Backtab,   Qt::Key_Space,    Qt::Key_Up,
                                            Qt::Key_Down, Qt::Key_Left,      Qt::Key_Right,    Qt::Key_Backspace,
                                            Qt::Key_Home, Qt::Key_End,       Qt::Key_PageDown, Qt::Key_Delete,
                                            Qt::Key_F1,   Qt::Key_A,         Qt::Key_1};
        enum Choice { Anywhere, Hotspot, Control, Fill, Right, Middle, Move, Escape, Enter, OtherKey, Type, Tick };
        static const int onPoster[] = {16, 30, 10, 0, 6, 2, 4, 3, 4, 5, 5, 10};
        static const int inModule[] = {10, 0, 38, 10, 5, 2, 2, 2, 4, 5, 8, 14};
        const int* weights = state().isPage() ? onPoster : inModule;
        int roll = below(std::accumulate(weights, weights + Tick + 1, 0));
        int choice = 0;
        while (roll >= weights[choice])
            roll -= weights[choice++];
        switch (Choice(choice)) {
        case Anywhere: return Event::click(Qt::LeftButton, pointIn(window_->rect()));
        case Hotspot:
            if (std::optional<Event> event = hotspotClick())
                return *event;
            return clickOnControl(Qt::LeftButton);
        case Control: return clickOnControl(Qt::LeftButton);
        case Fill: return fillField();
        case Right:
            return below(2) ? clickOnControl(Qt::RightButton) : Event::click(Qt::RightButton, pointIn(window_->rect()));
        case Middle: return clickOnControl(Qt::MiddleButton);
        case Move: return Event::move(pointIn(window_->rect()));
        case Escape: return Event::press(Qt::Key_Escape);
        case Enter: return Event::press(below(2) ? Qt::Key_Return : Qt::Key_Enter);
        case OtherKey: return Event::press(otherKeys[below(int(std::size(otherKeys)))]);
        case Type: return Event::type(someText());
        case Tick: break;
        }
        return Event();
    }

    // ---- Sending them -----------------------------------------------------------------------------------------

    // Where keys go: the open popup (a context menu), else the focused widget, else the window.
    QWidget* keyTarget() const
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (QWidget* focused = QApplication::focusWidget())
            return focused;
        return window_.get();
    }

    // Each character a key of its own, to whatever takes keys at that moment.
    void typeText(const QString& text) const
    {
        for (const QChar ch : text) {
            if (!window_->isVisible())
                return;
            QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
        }
    }

    // Names what lies under a click aimed at no control, for the log.
    void nameTarget(Event& event) const
    {
        if (event.kind != Kind::Click || !event.target.isEmpty())
            return;
        if (const QWidget* under = window_->childAt(event.at))
            event.target = under->objectName().isEmpty() ? QLatin1String(under->metaObject()->className())
                                                         : under->objectName();
    }

    // Qt's own scroll bars open their context menu in a loop of its own (QMenu::exec); a person answers it, and
    // so does this: Esc or one of its entries, chosen like every other input. A modal dialog that opens in a loop
    // of its own did not go through the dialog seam: it is a fault, closed so that the run can say so.
    void answerNestedLoops()
    {
        if (QThread::currentThread()->loopLevel() == 0)
            return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            nestedFault_ = std::string("a modal ") + modal->metaObject()->className() + " opened outside the seam";
            modal->close();
            return;
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        QList<QAction*> entries;
        for (QAction* action : menu->actions())
            if (action->isEnabled() && !action->isSeparator() && action->isVisible())
                entries << action;
        if (entries.isEmpty() || below(3) == 0) {
            CrashLog::note("   a context menu of its own, closed with Esc");
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        QAction* entry = entries[below(int(entries.size()))];
        CrashLog::note("   a context menu of its own, entry \"" + entry->text().toStdString() + '"');
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    void send(const Event& event)
    {
        QWindow* handle = window_->windowHandle();
        switch (event.kind) {
        case Kind::Click:
            QTest::mouseClick(handle, event.button, {}, event.at);
            typeText(event.text);
            break;
        case Kind::Move:
            QTest::mouseMove(handle, event.at);
            break;
        case Kind::Key:
            QTest::keyClick(handle, event.key);
            break;
        case Kind::Type:
            typeText(event.text);
            break;
        case Kind::Tick:
            window_->testingFlow()->onFocusTimer();
            window_->testingFlow()->onClockTick();
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- Invariants -------------------------------------------------------------------------------------------

    // The screens shown are the screens of the state.
    std::optional<std::string> checkScreens() const
    {
        const ScreenState now = state();
        std::ostringstream why;
        const auto expect = [&](const char* name, bool shown) {
            if (isShown(name) != shown)
                why << name << (shown ? " hidden; " : " shown; ");
        };
        if (now.isPage()) {
            expect("PDates_Down", true);
            expect("PTest_Down", false);
            expect("P_TestShow_Down", false);
            if (now.page() != AddInfoPage)
                expect("P_AddInfo", false);
        } else if (now.isTesting()) {
            const TestingScreen screen = now.testing();
            const bool selfTraining = window_->state().workMode == WorkMode::SelfTraining;
            const bool question = screen == TestingScreen::Answering || screen == TestingScreen::Confirmed
                                  || screen == TestingScreen::RunBroken;
            const bool results = screen == TestingScreen::SelfTrainingResults
                                 || screen == TestingScreen::TestResults || screen == TestingScreen::Review;
            expect("PTest_Down", true);
            expect("P_TestShow_Down", screen == TestingScreen::Review);
            expect("PStart", screen == TestingScreen::Opened);
            expect("POptions", screen == TestingScreen::Options);
            expect("PName", screen == TestingScreen::Names);
            expect("PTestProc_Down", question || results);
            expect("PResult_EducationDown", screen == TestingScreen::SelfTrainingResults);
            expect("PResult_TestDown", screen == TestingScreen::TestResults || screen == TestingScreen::Review);
            const bool cross = screen == TestingScreen::Opened || screen == TestingScreen::Options
                               || screen == TestingScreen::Names || screen == TestingScreen::RunBroken
                               || selfTraining;
            expect("P_TestExit", cross);
            if (screen == TestingScreen::Confirmed && !selfTraining)
                why << "a confirmed question waits for \"Дальше\" in a test; ";
        } else {
            why << "no state after start-up; ";
        }
        if (why.tellp() == 0)
            return std::nullopt;
        std::ostringstream out;
        out << "screens do not match " << now << ": " << why.str();
        return out.str();
    }

    // The clock counts on a tick with a question on screen, and only then.
    // A run that starts shows its own time, zero, from its start (the run may break on its first question).
    static bool runStarted(const ClockReading& before, const ClockReading& after)
    {
        return !before.state.clockRuns()
               && (after.state == TestingScreen::Answering || after.state == TestingScreen::RunBroken)
               && after.seconds == 0 && after.caption == QStringLiteral("Время теста 00:00:00");
    }

    std::optional<std::string> checkClock(const ClockReading& before, bool tick) const
    {
        const ClockReading after = readClock();
        std::ostringstream out;
        if (tick && before.state.clockRuns()) {
            const QString shown = QStringLiteral("Время теста ") + formatSeconds(before.seconds + 1);
            if (after.seconds != before.seconds + 1 || after.caption != shown)
                out << "a tick in " << before.state << " left " << after.seconds << "s, \""
                    << after.caption.toStdString() << "\" after " << before.seconds << "s";
        } else if (after.caption != before.caption && !runStarted(before, after)) {
            out << "the clock changed from \"" << before.caption.toStdString() << "\" to \""
                << after.caption.toStdString() << "\" " << (tick ? "on a tick in " : "without a tick in ")
                << before.state;
        } else if (after.seconds != before.seconds && after.seconds != 0) {
            // A run that starts sets the clock to zero; nothing else moves it.
            out << "the test time went from " << before.seconds << " to " << after.seconds << " in "
                << before.state << " -> " << after.state;
        }
        return out.tellp() == 0 ? std::nullopt : std::optional<std::string>(out.str());
    }

    // A page entered shows its own picture. Both content folders hold the same pictures.
    std::optional<std::string> checkPicture(ScreenState before)
    {
        const ScreenState now = state();
        if (!now.isPage() || now == before)
            return std::nullopt;
        QImage& expected = pages_[now.page()];
        if (expected.isNull())
            expected = loadPicture(pageBaseName(now.page())).convertToFormat(QImage::Format_RGB32);
        const QImage shown = control<ImageBox>("Im_Pic")->picture().toImage().convertToFormat(QImage::Format_RGB32);
        if (!expected.isNull() && shown == expected)
            return std::nullopt;
        std::ostringstream out;
        out << "page " << now.page() << " entered from " << before << " shows another picture";
        return out.str();
    }

    // After a move over the poster picture the hand shows exactly over a hover hotspot of the page. An open context
    // menu takes the move itself.
    std::optional<std::string> checkCursor(const Event& event, bool menuOpen) const
    {
        const QWidget* picture = control("Im_Pic");
        if (event.kind != Kind::Move || menuOpen || !state().isPage() || window_->childAt(event.at) != picture)
            return std::nullopt;
        const QPoint at = picture->mapFrom(window_.get(), event.at);
        const bool hand = picture->cursor().shape() == Qt::PointingHandCursor;
        if (hand == hoverHotspotAt(state().page(), at.x(), at.y()))
            return std::nullopt;
        std::ostringstream out;
        out << (hand ? "the hand" : "no hand") << " at (" << at.x() << ',' << at.y() << ") of page " << state().page();
        return out.str();
    }

    // With a question on screen, its answer panels, marks and colours are those of the answer set.
    std::optional<std::string> checkMarks() const
    {
        const ScreenState now = state();
        const TestingSession& session = window_->testingSession();
        const bool question = now == TestingScreen::Answering || now == TestingScreen::Confirmed;
        if (!question && now != TestingScreen::RunBroken)
            return std::nullopt;
        const int count = question ? session.answers.answerCount : 0;
        std::ostringstream out;
        int marked = 0;
        for (int slot = 1; slot <= MaxAnswers; ++slot) {
            const auto name = QStringLiteral("PVar%1").arg(slot).toLatin1();
            if (isShown(name.constData()) != (slot <= count))
                out << "answer panel " << slot << (slot <= count ? " hidden; " : " shown; ");
            const bool isMarked = session.marks[slot] != 0;
            marked += isMarked;
            if (slot > count) {
                if (isMarked)
                    out << "slot " << slot << " marked without an answer; ";
                continue;
            }
            const QImage mark = control<ImageBox>(QStringLiteral("ImAnswer%1").arg(slot).toLatin1().constData())
                                    ->picture()
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            if (mark != (isMarked ? marked_ : unmarked_))
                out << "slot " << slot << " shows " << (isMarked ? "no mark" : "a mark") << " against the set; ";
            const bool green = control<Panel>(name.constData())->color() == Colors::Green;
            const bool shouldBeGreen = now == TestingScreen::Confirmed && session.answers.correctBySlot[slot] != 0;
            if (green != shouldBeGreen)
                out << "slot " << slot << (green ? " green" : " not green") << " in " << now << "; ";
        }
        if (question && countCorrectAnswers(session.answers) == 1 && marked > 1)
            out << marked << " marks on a question with one correct answer; ";
        if (out.tellp() == 0)
            return std::nullopt;
        return "marks: " + out.str();
    }

    // Every saved protocol is the whole protocol of the record on screen; a kept file is left byte for byte.
    std::optional<std::string> checkSave(const QStringList& shown, const QString& chosen, bool replace,
                                         bool existed, const QByteArray& before)
    {
        const Dialogs::SaveRequest request = Dialogs::lastSaveRequest();
        if (request.filter.isEmpty())
            return std::nullopt;
        ++saves_;
        const TestRecord& record = window_->testRecord();
        if (request.proposedName != proposedProtocolName(record))
            return "the save dialog proposed " + request.proposedName.toStdString();
        if (chosen.isEmpty())
            return std::nullopt;
        const QString file = chosen + QStringLiteral(".rtf");
        QFile in(file);
        const QByteArray now = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        saved_[file] = now;
        const bool asked = std::any_of(shown.begin(), shown.end(),
                                       [](const QString& text) { return ReplaceQuestion.match(text).hasMatch(); });
        if (asked != existed)
            return existed ? "an existing protocol was replaced without asking" : "asked to replace a new file";
        if (existed && !replace) {
            if (now != before)
                return "a protocol the user kept was changed";
            return std::nullopt;
        }
        const ReadBack back = readBack(now);
        if (!now.startsWith("{\\rtf1") || !back.balanced || !back.trailingText.isEmpty())
            return "the protocol " + file.toStdString() + " is no whole RTF document";
        if (back.paragraphs != buildProtocol(record, window_->state().testSeconds))
            return "the protocol " + file.toStdString() + " is not the record's";
        return std::nullopt;
    }

    // Every box shown is one the program knows; an error box only where a question that cannot be read broke a run.
    static std::optional<std::string> checkShown(const QStringList& shown, const QString& proposed, bool brokeRun)
    {
        int errors = 0;
        for (const QString& text : shown)
            if (text != ExitQuestion && !ReplaceQuestion.match(text).hasMatch() && text != proposed
                && (!brokeRun || ++errors > 1))
                return "unexpected box: " + text.toStdString();
        if (brokeRun && errors == 0)
            return "a run broke without saying why";
        return std::nullopt;
    }

    // ---- The run ----------------------------------------------------------------------------------------------

    std::optional<std::string> step(const Event& event)
    {
        // Answers for whatever the event may ask: the exit box mostly Cancel, the save dialog a file of the
        // temporary folder (sometimes Cancel), a repeated name replaced or kept.
        const bool exitOk = below(12) == 0;
        const QString chosen = below(6) == 0
                                   ? QString()
                                   : protocols_.path() + QStringLiteral("/протокол%1").arg(below(3));
        const bool replace = below(2) == 0;
        Dialogs::enqueueConfirm(exitOk);
        Dialogs::enqueueSaveFileName(chosen);
        Dialogs::enqueueReplace(replace);
        const QString target = chosen + QStringLiteral(".rtf");
        const bool existed = QFileInfo::exists(target);
        const QByteArray before = existed ? saved_[target] : QByteArray();
        const ClockReading clock = readClock();
        const bool menuOpen = QApplication::activePopupWidget() != nullptr;

        nestedFault_.reset();
        QTimer nestedLoops;
        nestedLoops.setInterval(10);
        QObject::connect(&nestedLoops, &QTimer::timeout, [this] { answerNestedLoops(); });
        nestedLoops.start();
        send(event);
        nestedLoops.stop();
        if (nestedFault_)
            return nestedFault_;

        const QStringList shown = Dialogs::takeShown();
        const QString proposed = Dialogs::lastSaveRequest().proposedName;
        const bool brokeRun = state() == TestingScreen::RunBroken && clock.state != TestingScreen::RunBroken;
        std::optional<std::string> fault = checkShown(shown, proposed, brokeRun);
        if (!fault)
            fault = checkSave(shown, chosen, replace, existed, before);
        Dialogs::setScripted(true);   // answers the event did not ask for are dropped
        if (fault)
            return fault;
        if (QApplication::activeModalWidget())
            return "a modal dialog is open: " + QApplication::activeModalWidget()->objectName().toStdString();

        const bool asked = shown.contains(ExitQuestion);
        if (asked && exitOk) {
            if (window_->isVisible())
                return "the window stayed open after the exit was confirmed";
            ++exits_;
            return openWindow();
        }
        if (!window_->isVisible())
            return asked ? "the window closed although the exit was cancelled" : "the window closed unasked";
        if (QDir::currentPath() != window_->state().startFolder)
            return "the current folder moved to " + QDir::currentPath().toStdString();
        if ((fault = checkScreens()))
            return fault;
        if ((fault = checkClock(clock, event.kind == Kind::Tick)))
            return fault;
        if ((fault = checkCursor(event, menuOpen)))
            return fault;
        if ((fault = checkPicture(clock.state)))
            return fault;
        return checkMarks();
    }

    std::optional<ContentFolder> demo_;
    std::optional<ContentFolder> small_;
    std::optional<ContentFolder> broken_;
    QTemporaryDir protocols_;
    QString previousFolder_;
    QLocale previousLocale_;
    std::unique_ptr<MainWindow> window_;
    QImage marked_, unmarked_;
    std::map<QString, QByteArray> saved_;
    std::map<int, QImage> pages_;
    std::optional<std::string> nestedFault_;
    std::mt19937 rng_;
    quint32 seed_ = 0;
    int windows_ = 0;
    int exits_ = 0;
    int saves_ = 0;
};

TEST_F(MonkeyTest, RandomInputKeepsTheWindowConsistent)
{
    constexpr quint32 DefaultSeed = 25;
    constexpr int DefaultEvents = 2000;
    seed_ = quint32(environmentNumber("POSTER_MONKEY_SEED", int(DefaultSeed)));
    const int events = environmentNumber("POSTER_MONKEY_EVENTS", DefaultEvents);
    rng_.seed(seed_);
    CrashLog::header = "seed " + std::to_string(seed_) + " (POSTER_MONKEY_SEED), last events:\n";
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE})
        std::signal(sig, &CrashLog::onSignal);

    ASSERT_EQ(openWindow(), std::nullopt);
    std::map<int, int> visits;
    QElapsedTimer time;
    time.start();
    for (int n = 1; n <= events; ++n) {
        Event event = nextEvent();
        nameTarget(event);
        std::ostringstream line;
        line << n << ": " << state() << ", " << event.describe();
        CrashLog::note(line.str());
        if (const std::optional<std::string> fault = step(event))
            FAIL() << "event " << n << " of " << events << ": " << *fault << "\n" << CrashLog::text;
        ++visits[state().code()];
    }
    std::ostringstream summary;
    summary << events << " events in " << time.elapsed() << " ms, " << windows_ << " windows, " << exits_
            << " confirmed exits, " << saves_ << " save dialogs, " << saved_.size() << " protocol files; states:";
    for (const auto& [code, count] : visits)
        summary << ' ' << int(code) << 'x' << count;
    std::cout << summary.str() << '\n';
    RecordProperty("summary", summary.str());

    // The default run must get where the checks matter: were the module to stop opening or a run to stop ending,
    // the checks would pass without ever looking at a result, the review or a protocol. Other seeds and shorter
    // runs replay failures and may reach less.
    if (seed_ == DefaultSeed && events >= DefaultEvents) {
        for (const TestingScreen screen :
             {TestingScreen::SelfTrainingResults, TestingScreen::TestResults, TestingScreen::Review})
            EXPECT_GT(visits[ScreenState(screen).code()], 0) << "never reached screen " << int(screen);
        EXPECT_FALSE(saved_.empty()) << "no protocol was saved";
    }
}

} // namespace
