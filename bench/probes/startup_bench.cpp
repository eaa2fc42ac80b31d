// Start-up to the first painted picture: the program against a bare Qt program showing page 1's picture, started
// in turn, each timed from its spawn to the moment it reports its first paint (wall), with its CPU time to then.
// Run from the demo content folder under an X server: poster-startup-bench <rounds> <poster probe> <bare program>.

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/scrambling.h"
#include "poster/page_pictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Used so that each spawned program gets this bench's environment, which includes the display it
// needs.
extern char** environ;

namespace {

// Result of one start; both fields stay -1 when the start failed or no paint time was reported,
// and main treats a negative wall time as failure.
struct Start {
    double wallMs = -1;
    double cpuMs = -1;
};

double nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

Start startOnce(const std::vector<std::string>& command)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Taken just before the spawn, so the wall time includes creating the process.
    const double spawned = nowNs();
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop below would never see end of file.
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        return {};
    }
    std::string text;
    char chunk[64];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    // Reaps the child and collects its resource use over its whole run until exit.
    wait4(pid, &status, 0, &usage);
    // A signal, a nonzero exit or no output counts as a failed start.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        return {};
    const double painted = std::stod(text);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return {(painted - spawned) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// Takes a copy so the caller's order stays; with an even count the upper middle is used, so
// {1,2,3,4} gives 3, and empty gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: poster-startup-bench <rounds> <poster probe> <bare program>\n");
        return 2;
    }
    // Fewer than one round, or text that is not a number (atoi gives 0), becomes one round.
    const int rounds = std::max(1, std::atoi(argv[1]));
    // The bare program gets page 1 as a plain PNG file.
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("page1.png"));
    QByteArray bytes = readContentFile(pictureFileName(pageBaseName(1)));
    // Scrambled pictures are restored with the picture key, so the bare program gets a plain PNG
    // file.
    if (PicturesScrambled)
        xorBytes(bytes, PictureKey);
    QFile file(plain);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();

    std::vector<double> posterWall, posterCpu, bareWall, bareCpu;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts the poster probe and then the bare program, so both series run under
        // the same changing conditions.
        const Start poster = startOnce({argv[2]});
        const Start bare = startOnce({argv[3], plain.toStdString()});
        if (poster.wallMs < 0 || bare.wallMs < 0) {
            std::fprintf(stderr, "a program did not report its first paint (is an X server there?)\n");
            return 1;
        }
        posterWall.push_back(poster.wallMs);
        posterCpu.push_back(poster.cpuMs);
        bareWall.push_back(bare.wallMs);
        bareCpu.push_back(bare.cpuMs);
    }
    std::printf("\nStart-up to the first painted picture, medians of %d alternating starts\n", rounds);
    std::printf("%-10s %12s %12s\n", "", "wall ms", "CPU ms");
    std::printf("%-10s %12.1f %12.1f\n", "bare Qt", median(bareWall), median(bareCpu));
    std::printf("%-10s %12.1f %12.1f\n", "poster", median(posterWall), median(posterCpu));
    std::printf("%-10s %12.2f %12.2f\n", "x bare", median(posterWall) / median(bareWall),
                median(posterCpu) / median(bareCpu));
    return 0;
}
