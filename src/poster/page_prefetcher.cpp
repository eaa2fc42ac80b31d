#include "poster/page_prefetcher.h"

#include "core/poster_error.h"
#include "core/screen_state.h"
#include "poster/page_map.h"

#include <QMutexLocker>
#include <algorithm>
#include <cstring>

PagePrefetcher::PagePrefetcher()
    : PagePrefetcher([](int page) { return readPictureApart(pageBaseName(page)); })
{
}

PagePrefetcher::PagePrefetcher(Reader reader) : reader_(std::move(reader))
{
    // One thread: the other core stays with the user interface, which decodes itself when a picture is not ready.
    worker_.setMaxThreadCount(1);
    worker_.setObjectName(QStringLiteral("PagePrefetcher"));
}

PagePrefetcher::~PagePrefetcher()
{
    {
        const QMutexLocker lock(&mutex_);
        entries_.clear();
    }
    worker_.clear();
    worker_.waitForDone();
}

std::vector<int> PagePrefetcher::neighbourPages(int page)
{
    std::vector<int> pages;
    for (const Hotspot& hotspot : pageHotspots(page).clicks) {
        switch (hotspot.action) {
        case HotspotAction::GoToPage:
        case HotspotAction::HideAddInfoGoTo:
            pages.push_back(hotspot.target);
            break;
        case HotspotAction::ShowAddInfo:
            pages.push_back(AddInfoPage);
            break;
        case HotspotAction::CloseWindow:
        case HotspotAction::OpenTesting:
            break;
        }
    }
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

void PagePrefetcher::pageShown(int page)
{
    const std::vector<int> wanted = neighbourPages(page);
    std::vector<int> queue;
    {
        const QMutexLocker lock(&mutex_);
        std::erase_if(entries_, [&](const auto& entry) {
            // A failed read is tried again: the file may have been put right since.
            return entry.second.stage == Stage::Failed
                || !std::binary_search(wanted.begin(), wanted.end(), entry.first);
        });
        for (int neighbour : wanted)
            if (entries_.try_emplace(neighbour).second)
                queue.push_back(neighbour);
    }
    if (!held_)
        startQueued(queue);
}

void PagePrefetcher::hold() { held_ = true; }

void PagePrefetcher::release()
{
    if (!held_)
        return;
    held_ = false;
    std::vector<int> queue;
    {
        const QMutexLocker lock(&mutex_);
        for (const auto& [page, entry] : entries_)
            if (entry.stage == Stage::Queued)
                queue.push_back(page);
    }
    startQueued(queue);
}

void PagePrefetcher::startQueued(const std::vector<int>& pages)
{
    // Pages dropped before their turn leave their task behind; it finds no entry and returns at once.
    for (int page : pages)
        worker_.start([this, page] { decode(page); });
}

void PagePrefetcher::decode(int page)
{
    {
        const QMutexLocker lock(&mutex_);
        const auto it = entries_.find(page);
        if (it == entries_.end() || it->second.stage != Stage::Queued)
            return;
        it->second.stage = Stage::Decoding;
    }
    PictureFile picture;
    bool read = true;
    try {
        picture = reader_(page);
    } catch (const PosterError&) {
        // The page change reads the file itself and shows the error then.
        read = false;
    }
    const QMutexLocker lock(&mutex_);
    const auto it = entries_.find(page);
    // Released meanwhile: the picture goes. Released and queued anew: this result serves, the new task finds it.
    if (it == entries_.end())
        return;
    it->second.stage = read ? Stage::Ready : Stage::Failed;
    if (read)
        it->second.picture = std::move(picture);
}

QImage PagePrefetcher::take(int page, QByteArrayView fileBytes)
{
    PictureFile picture;
    {
        const QMutexLocker lock(&mutex_);
        const auto it = entries_.find(page);
        if (it == entries_.end() || it->second.stage != Stage::Ready)
            return {};
        picture = std::move(it->second.picture);
        // Used or stale, it is gone either way; pageShown queues it again if the new page leads to itself.
        entries_.erase(it);
    }
    if (picture.fileBytes.size() != fileBytes.size()
        || std::memcmp(picture.fileBytes.constData(), fileBytes.data(), size_t(fileBytes.size())) != 0)
        return {};
    return std::move(picture.image);
}

void PagePrefetcher::waitUntilIdle() { worker_.waitForDone(); }

std::vector<int> PagePrefetcher::readyPages() const
{
    const QMutexLocker lock(&mutex_);
    std::vector<int> pages;
    for (const auto& [page, entry] : entries_)
        if (entry.stage == Stage::Ready)
            pages.push_back(page);
    return pages;
}

qint64 PagePrefetcher::bytesHeld() const
{
    const QMutexLocker lock(&mutex_);
    qint64 bytes = 0;
    for (const auto& [page, entry] : entries_)
        bytes += entry.picture.fileBytes.size() + entry.picture.image.sizeInBytes();
    return bytes;
}
