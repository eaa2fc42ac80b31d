#pragma once
// The testing module's one pseudo-random generator: seeded once from the time of day, or with a fixed seed
// where a test needs the same draws every time.

#include <QRandomGenerator>

class RandomSource {
public:
    explicit RandomSource(quint32 seed);

    // The program's generator, seeded from the time of day on first use (the main window touches it at start-up).
    static RandomSource& shared();

    void seed(quint32 seed) { generator_.seed(seed); }
    // A uniform integer in low..high, both included.
    int uniform(int low, int high);

private:
    QRandomGenerator generator_;
};
