#pragma once
// One fuzz target: a function that gives the input bytes to the program's own readers as the file they read.
// The same source builds a libFuzzer program (POSTER_LIBFUZZER, Clang) and a case of the replay tests, which run
// every stored input of the target under GoogleTest in an ordinary build.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using FuzzEntry = void (*)(QByteArrayView input);

struct FuzzTarget {
    std::string name;
    FuzzEntry entry;
};

// The targets linked into the replay tests.
std::vector<FuzzTarget>& fuzzTargets();

struct FuzzTargetRegistration {
    FuzzTargetRegistration(const char* name, FuzzEntry entry);
};

// A property the readers must keep on every input. Under libFuzzer a broken one aborts, so the input is kept as a
// crash; in the replay tests it fails the test.
void fuzzCheck(bool holds, const char* what);

#ifdef POSTER_LIBFUZZER
#define POSTER_FUZZ_TARGET(name)                                                                                      \
    static void name##Entry(QByteArrayView input);                                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                          \
    {                                                                                                                 \
        name##Entry(QByteArrayView(data, qsizetype(size)));                                                           \
        return 0;                                                                                                     \
    }                                                                                                                 \
    static void name##Entry(QByteArrayView input)
#else
#define POSTER_FUZZ_TARGET(name)                                                                                      \
    static void name##Entry(QByteArrayView input);                                                                    \
    static const FuzzTargetRegistration name##Registration(#name, name##Entry);                                       \
    static void name##Entry(QByteArrayView input)
#endif
