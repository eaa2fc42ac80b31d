#pragma once
// Start-up measurement: when a widget has painted for the first time (and the window system has its frame), prints
// the monotonic clock in nanoseconds and ends the process at once, so that its CPU time is that of start-up alone.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QObject* watched) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After this paint and the flush of its frame, which run before the next turn of the event loop.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};
