/*
 * Tests PagePrefetcher, which reads ahead the pictures of the pages that the shown page's hotspots
 * lead to. It hands one over only when the caller's file bytes match the bytes that picture was
 * decoded from. neighbourPages is checked against a table. The other tests drive pageShown, hold
 * and release, then call waitUntilIdle before they inspect readyPages, bytesHeld and take.
 * RecordingReader builds each picture from its page number and logs every request, so the tests
 * see what was read and can make chosen pages fail. PrefetchedLoad runs the same flow on real
 * files through loadPicture's callback.
 */
#include "core/poster_error.h"
#include "poster/page_pictures.h"
#include "poster/page_prefetcher.h"
#include "support/content_fixture.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace {

// One table row: a page and the sorted pages its hotspots lead to, which can include the page
// itself (2, 16, 44).
struct NeighbourCase {
    const char* name;
    int page;
    std::vector<int> neighbours;
};

class NeighbourPages : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourPages, AreThePagesItsHotspotsLeadTo)
{
    EXPECT_EQ(PagePrefetcher::neighbourPages(GetParam().page), GetParam().neighbours);
}

// The last argument turns each row's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    PagePrefetcher, NeighbourPages,
    ::testing::Values(
        NeighbourCase{"TitleMenuWithoutClose", 1, {2, 5, 6}},
        NeighbourCase{"ContentsWithAddInfoBehind57", 5, {1, 7, 10, 15, 29, 33, 36, 40, 44, 57}},
        NeighbourCase{"RingOfThreeWithOwnTab", 2, {1, 2, 3, 4}},
        NeighbourCase{"ThumbnailsAndTabs", 16, {5, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        NeighbourCase{"GalleryRingStart", 19, {16, 20, 25}},
        NeighbourCase{"GalleryRingMiddle", 22, {16, 21, 23}},
        NeighbourCase{"TabsWithoutRing", 44, {5, 44, 45, 50, 54}},
        NeighbourCase{"RingWithoutTabs", 40, {5, 41, 43}},
        NeighbourCase{"AddInfoPageBack", 57, {5}},
        NeighbourCase{"PageBehindTheMenuBack", 6, {1}}),
    [](const ::testing::TestParamInfo<NeighbourCase>& row) { return std::string(row.param.name); });

// A reader that makes each page's picture from its number and records what it was asked for.
class RecordingReader {
public:
    // Locked because the prefetcher calls this while the test thread reads asked_ or replaces
    // failing_.
    PictureFile operator()(int page)
    {
        const QMutexLocker lock(&mutex_);
        // The request is logged before any failure is thrown, so failed reads also count as asked.
        asked_.push_back(page);
        if (failing_.contains(page))
            throw PosterError(QStringLiteral("файл не найден"));
        // The bytes are derived from the page number, so a test can pass the matching bytes to
        // take.
        return {bytesOf(page), solidPicture(pageColor(page), {8, 8})};
    }
    static QByteArray bytesOf(int page) { return "bytes of page " + QByteArray::number(page); }
    std::vector<int> takeAsked()
    {
        const QMutexLocker lock(&mutex_);
        // Returns everything asked so far and leaves the log empty for the next step.
        return std::exchange(asked_, {});
    }
    void setFailing(std::set<int> pages)
    {
        const QMutexLocker lock(&mutex_);
        failing_ = std::move(pages);
    }

private:
    QMutex mutex_;
    std::vector<int> asked_;
    std::set<int> failing_;
};

class Prefetching : public ::testing::Test {
protected:
    // Declared before prefetcher, so it is built first and destroyed last; the prefetcher's reader
    // lambda captures this and calls it.
    RecordingReader reader;
    PagePrefetcher prefetcher{[this](int page) { return reader(page); }};
};

TEST_F(Prefetching, HoldsExactlyTheNeighboursOfTheShownPageAndReadsNothingElse)
{
    std::vector<int> held;
    for (int page = 1; page <= PageCount; ++page) {
        prefetcher.pageShown(page);
        // Lets the reads started by pageShown finish before anything is checked.
        prefetcher.waitUntilIdle();
        const std::vector<int> neighbours = PagePrefetcher::neighbourPages(page);
        EXPECT_EQ(prefetcher.readyPages(), neighbours) << page;
        // Only neighbours not held for the previous page are read again.
        std::vector<int> expectedReads;
        // Example: after page 1 the held pages are {2, 5, 6}; showing page 2 ({1, 2, 3, 4}) must
        // then read only 1, 3 and 4.
        std::set_difference(neighbours.begin(), neighbours.end(), held.begin(), held.end(),
                            std::back_inserter(expectedReads));
        std::vector<int> asked = reader.takeAsked();
        // Sorted so that the order in which reads happen does not matter.
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, expectedReads) << page;
        held = neighbours;
    }
    // The last page's neighbours are still held, so the byte count is positive.
    EXPECT_GT(prefetcher.bytesHeld(), 0);
}

TEST_F(Prefetching, WhileHeldReadsNothingAndOnReleaseTheLastShownPagesNeighbours)
{
    // Held before any page is shown, so pageShown reads nothing.
    prefetcher.hold();
    prefetcher.pageShown(1);
    prefetcher.pageShown(5);
    prefetcher.waitUntilIdle();
    EXPECT_TRUE(reader.takeAsked().empty());
    EXPECT_TRUE(prefetcher.readyPages().empty());

    // After release only the last page shown while held, 5, has its neighbours read.
    prefetcher.release();
    prefetcher.waitUntilIdle();
    EXPECT_EQ(prefetcher.readyPages(), PagePrefetcher::neighbourPages(5));
    std::vector<int> asked = reader.takeAsked();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, PagePrefetcher::neighbourPages(5));
}

TEST_F(Prefetching, HandsOverAPictureOnlyForTheBytesItWasDecodedFrom)
{
    prefetcher.pageShown(5);
    prefetcher.waitUntilIdle();

    // A take with mismatching bytes drops page 7's picture, so the next take with the right bytes
    // also gets nothing.
    EXPECT_TRUE(prefetcher.take(7, "other bytes").isNull());
    EXPECT_TRUE(prefetcher.take(7, RecordingReader::bytesOf(7)).isNull()) << "a stale picture is dropped";
    // A prefix of the right bytes also counts as a mismatch and drops page 10.
    EXPECT_TRUE(prefetcher.take(10, RecordingReader::bytesOf(10).chopped(1)).isNull()) << "a shorter file";
    EXPECT_TRUE(prefetcher.take(8, RecordingReader::bytesOf(8)).isNull()) << "not a neighbour";

    // Page 15's bytes match, and its picture is filled with its page colour.
    const QImage taken = prefetcher.take(15, RecordingReader::bytesOf(15));
    ASSERT_FALSE(taken.isNull());
    EXPECT_EQ(taken.pixel(0, 0), pageColor(15).rgb());
    EXPECT_TRUE(prefetcher.take(15, RecordingReader::bytesOf(15)).isNull()) << "handed over once";

    // Page 5's neighbours less 7 and 10, dropped by mismatches, and 15, already taken.
    const std::vector<int> left{1, 29, 33, 36, 40, 44, 57};
    EXPECT_EQ(prefetcher.readyPages(), left);
}

TEST_F(Prefetching, AFailedReadHoldsNothingAndIsTriedAgainOnTheNextChange)
{
    // Page 7's read throws; the other neighbours are still read and held.
    reader.setFailing({7});
    prefetcher.pageShown(5);
    prefetcher.waitUntilIdle();
    EXPECT_TRUE(prefetcher.take(7, RecordingReader::bytesOf(7)).isNull());
    const std::vector<int> withoutSeven{1, 10, 15, 29, 33, 36, 40, 44, 57};
    EXPECT_EQ(prefetcher.readyPages(), withoutSeven);

    reader.setFailing({});
    // Discards the log of the first round.
    reader.takeAsked();
    // Showing the same page again reads only the page that is not held.
    prefetcher.pageShown(5);
    prefetcher.waitUntilIdle();
    EXPECT_EQ(reader.takeAsked(), std::vector<int>{7});
    EXPECT_FALSE(prefetcher.take(7, RecordingReader::bytesOf(7)).isNull());
}

// The page change's load with the real files: the picture decoded ahead serves only while the file is unchanged.
class PrefetchedLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Real page files for the fixture's default PagePrefetcher to read.
        folder.writeMinimalContent();
        prefetcher.pageShown(5);
        prefetcher.waitUntilIdle();
        ASSERT_EQ(prefetcher.readyPages(), PagePrefetcher::neighbourPages(5));
    }
    QImage load(int page)
    {
        // The callback receives the bytes loadPicture read from disk. take returns the prefetched
        // picture only when those bytes match; otherwise the picture comes from the file itself.
        return loadPicture(pageBaseName(page), [&](QByteArrayView bytes) { return prefetcher.take(page, bytes); });
    }

    // Declared before prefetcher, so the files exist for the prefetcher's whole life.
    ContentFolder folder;
    PagePrefetcher prefetcher;
};

TEST_F(PrefetchedLoad, UsesThePictureDecodedAheadForTheSameBytes)
{
    // Proof that the picture came from the worker: a reader whose pictures differ from the files' content.
    PagePrefetcher marked([&](int page) {
        // The real file bytes are kept so that take still matches them; only the image is
        // replaced.
        PictureFile file = readPictureApart(pageBaseName(page));
        file.image = solidPicture(Qt::black, MinimalPictureSize);
        return file;
    });
    marked.pageShown(5);
    marked.waitUntilIdle();
    const QImage shown
        = loadPicture(pageBaseName(7), [&](QByteArrayView bytes) { return marked.take(7, bytes); });
    // A black pixel can only have come from marked's replaced picture.
    EXPECT_EQ(shown.pixel(0, 0), QColor(Qt::black).rgb());
}

TEST_F(PrefetchedLoad, APageChangedOnDiskShowsTheNewPicture)
{
    const QColor changed(12, 34, 56);
    // Page 7 is rewritten after the prefetch, so the held picture no longer matches the file.
    folder.writePicture(pageBaseName(7), solidPicture(changed, MinimalPictureSize));
    EXPECT_EQ(load(7).pixel(0, 0), changed.rgb());
    // Changed to a file of the same size as well: the bytes are compared, not only their number.
    const QColor sameSize(12, 34, 57);
    folder.writePicture(pageBaseName(10), solidPicture(sameSize, MinimalPictureSize));
    // The new file has exactly the old size, so comparing lengths alone would miss the change.
    ASSERT_EQ(QFile(folder.file(pictureFileName(pageBaseName(10)))).size(),
              encodePicture(solidPicture(pageColor(10), MinimalPictureSize)).size());
    EXPECT_EQ(load(10).pixel(0, 0), sameSize.rgb());
}

TEST_F(PrefetchedLoad, APageDeletedOrDamagedOnDiskFailsAsWithoutIt)
{
    ASSERT_TRUE(QFile::remove(folder.file(pictureFileName(pageBaseName(7)))));
    // The held picture does not hide a missing file: the load throws as it would with no prefetch.
    EXPECT_THROW(load(7), PosterError);
    // Text that is not a PNG replaces page 10's file.
    folder.write(pictureFileName(pageBaseName(10)), "no picture here");
    EXPECT_THROW(load(10), PosterError);
}

} // namespace
