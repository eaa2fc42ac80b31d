// The whole page change as the poster does it (find the file, read, unscramble, decode, make the pixmap, repaint the
// picture box), three ways on the same files: the program's path, the same path with Qt's decoder, and the program's
// path with the picture decoded ahead by the worker. One iteration changes to every page once, 1 to 57.

#include "core/built_in_settings.h"
#include "core/content_path.h"
#include "core/picture_file.h"
#include "core/scrambling.h"
#include "poster/page_pictures.h"
#include "poster/page_prefetcher.h"
#include "ui/image_box.h"

#include <QImage>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <array>

namespace {

bool haveDemoContent() { return contentFileExists(pictureFileName(pageBaseName(1))); }

// The picture box of the poster, page-sized, shown so that repaint paints. A top-level widget: the application
// deletes it when it ends.
ImageBox& pictureBox()
{
    static ImageBox* const box = [] {
        auto* made = new ImageBox(nullptr, QStringLiteral("Im_Pic"));
        made->resize(PosterSize);
        made->show();
        return made;
    }();
    return *box;
}

void show(QImage image)
{
    ImageBox& box = pictureBox();
    box.setPicture(QPixmap::fromImage(std::move(image)));
    box.repaint();
}

template <typename Change>
void changeEveryPage(benchmark::State& state, Change change)
{
    if (!haveDemoContent()) {
        state.SkipWithError("no demo content in the working folder (run from build/demo)");
        return;
    }
    for (auto _ : state)
        for (int page = 1; page <= PageCount; ++page)
            change(state, page);
    state.SetItemsProcessed(state.iterations() * PageCount);
}

void pageChangeFast(benchmark::State& state)
{
    changeEveryPage(state, [](benchmark::State&, int page) { show(loadPicture(pageBaseName(page))); });
}

// The same steps with Qt's reader decoding the bytes, as the program did before its own decoder.
void pageChangeQt(benchmark::State& state)
{
    QByteArray buffer;
    changeEveryPage(state, [&buffer](benchmark::State&, int page) {
        readPictureFile(findContentFile(pictureFileName(pageBaseName(page))), buffer);
        if (PicturesScrambled)
            xorBytes(buffer, PictureKey);
        QImage image;
        image.loadFromData(buffer, "PNG");
        show(std::move(image));
    });
}

// A page the worker decodes ahead for `page`: one whose hotspots lead there.
const std::array<int, PageCount + 1>& pageLeadingTo()
{
    static const std::array<int, PageCount + 1> from = [] {
        std::array<int, PageCount + 1> pages{};
        for (int page = PageCount; page >= 1; --page)
            for (int neighbour : PagePrefetcher::neighbourPages(page))
                pages[neighbour] = page;
        return pages;
    }();
    return from;
}

// The page shown before is one leading to the page changed to, and the worker has finished (outside the timing).
void pageChangeReady(benchmark::State& state)
{
    PagePrefetcher prefetcher;
    qint64 taken = 0;
    changeEveryPage(state, [&](benchmark::State& s, int page) {
        s.PauseTiming();
        prefetcher.pageShown(pageLeadingTo()[page]);
        prefetcher.waitUntilIdle();
        s.ResumeTiming();
        show(loadPicture(pageBaseName(page), [&](QByteArrayView bytes) {
            QImage image = prefetcher.take(page, bytes);
            taken += !image.isNull();
            return image;
        }));
    });
    // 1 when every change found its picture ready, as this measurement assumes.
    state.counters["ready"] = double(taken) / double(state.iterations() * PageCount);
}

} // namespace

BENCHMARK(pageChangeQt)->Name("PageChange/Qt")->Unit(benchmark::kMillisecond);
BENCHMARK(pageChangeFast)->Name("PageChange/Fast")->Unit(benchmark::kMillisecond);
BENCHMARK(pageChangeReady)->Name("PageChange/Ready")->Unit(benchmark::kMillisecond)->Iterations(3);
