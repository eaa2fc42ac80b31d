#pragma once
// Decodes ahead, on a worker thread, the pictures of the pages the shown page's hotspots lead to, so that a page
// change finds its picture ready. Nothing is trusted blindly: a page change still reads its file, and a picture
// decoded ahead is used only when the file's bytes are identical to the bytes it was decoded from.
//
// The bytes kept for that comparison are the file's own bytes, not a hash of them: comparing them costs a memcmp
// (a few hundredths of a millisecond for a page), less than hashing them would, and nothing about a collision has
// to be argued. They cost the size of the file, a fraction of the decoded picture's.

#include "poster/page_pictures.h"

#include <QImage>
#include <QMutex>
#include <QThreadPool>
#include <functional>
#include <map>
#include <vector>

class PagePrefetcher {
public:
    // Reads and decodes the picture of a page in buffers of its own; called on the worker thread.
    using Reader = std::function<PictureFile(int page)>;

    // Reads the pages' pictures from the content folder (readPictureApart).
    PagePrefetcher();
    explicit PagePrefetcher(Reader reader);
    // Drops what is queued and waits for the picture being decoded.
    ~PagePrefetcher();
    PagePrefetcher(const PagePrefetcher&) = delete;
    PagePrefetcher& operator=(const PagePrefetcher&) = delete;

    // The pages the hotspots of `page` lead to, ascending, each once: every page a click goes to, page 57 behind
    // the additional-information hotspot, the ring's neighbours. The page itself when one of its tabs leads to it.
    static std::vector<int> neighbourPages(int page);

    // The screen state names `page` now: pictures of pages that are not its neighbours are released, the
    // neighbours not held yet are queued for the worker.
    void pageShown(int page);

    // While held, pageShown only notes the neighbours; release starts the worker on them. The poster holds it until
    // its first page is painted, so that decoding ahead does not compete with start-up for the processor.
    void hold();
    void release();

    // The picture of `page` decoded ahead from exactly `fileBytes`, handed over; a null image when there is none
    // ready (not decoded yet, failed, or decoded from other bytes). Never waits for the worker.
    QImage take(int page, QByteArrayView fileBytes);

    // For tests and measurements: waits until the worker has nothing left to do.
    void waitUntilIdle();
    // The pages whose picture is ready, ascending.
    std::vector<int> readyPages() const;
    // Bytes held by the ready pictures and their files' bytes.
    qint64 bytesHeld() const;

private:
    enum class Stage { Queued, Decoding, Ready, Failed };
    struct Entry {
        Stage stage = Stage::Queued;
        PictureFile picture;
    };

    void decode(int page);
    void startQueued(const std::vector<int>& pages);

    Reader reader_;
    mutable QMutex mutex_;
    std::map<int, Entry> entries_; // the neighbours of the page shown, and nothing else
    bool held_ = false;            // user-interface thread only
    QThreadPool worker_;
};
