// Memory over a long session: the main window changes page 1,000 times along its hotspots (a fixed pseudo-random
// walk), waiting after each change until the worker has decoded the new page's neighbours, as it does while a user
// reads. Prints the resident set after the first 57 changes and after all 1,000, and what the pictures decoded
// ahead hold. Changes 57 and 1,000 go to the contents page, so that both readings hold the same pictures ahead. Run from the demo content folder: poster-rss-probe [changes].

#include "app/main_window.h"
#include "core/screen_state.h"
#include "poster/page_prefetcher.h"
#include "poster/poster_view.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(57, std::atoi(argv[1])) : 1000;
    MainWindow window(QSize(1280, 768));
    window.show();
    app.processEvents();
    PosterView& view = *window.posterView();
    PagePrefetcher& prefetcher = view.pagePrefetcher();

    quint32 seed = 12345;
    int page = 1;
    double afterFirst = 0;
    double afterFirstTrimmed = 0;
    qint64 heldMost = 0;
    double heldSum = 0;
    for (int change = 1; change <= changes; ++change) {
        const std::vector<int> next = PagePrefetcher::neighbourPages(page);
        seed = seed * 1664525u + 1013904223u;
        page = change == 57 || change == changes ? 5 : next[(seed >> 8) % next.size()];
        window.state().screenState = ScreenState::page(page);
        view.loadPagePicture();
        view.repaint();
        app.processEvents();
        prefetcher.waitUntilIdle();
        heldMost = std::max(heldMost, prefetcher.bytesHeld());
        heldSum += double(prefetcher.bytesHeld());
        if (change == 57) {
            afterFirst = residentMb();
            malloc_trim(0);
            afterFirstTrimmed = residentMb();
        }
    }
    const double afterAll = residentMb();
    // The same after the allocator has given its free memory back: what the program still uses.
    malloc_trim(0);
    const double afterAllTrimmed = residentMb();
    std::printf("\nResident set with pages decoded ahead (%d page changes along the hotspots)\n", changes);
    std::printf("after 57 changes      %8.1f MB\n", afterFirst);
    std::printf("after %-4d changes    %8.1f MB\n", changes, afterAll);
    std::printf("difference            %8.2f MB\n", afterAll - afterFirst);
    std::printf("the same, free memory given back (malloc_trim): %.1f MB, %.1f MB, difference %.2f MB\n",
                afterFirstTrimmed, afterAllTrimmed, afterAllTrimmed - afterFirstTrimmed);
    std::printf("held ahead, mean      %8.1f MB\n", heldSum / changes / 1048576.0);
    std::printf("held ahead, most      %8.1f MB\n", double(heldMost) / 1048576.0);
    return 0;
}
