/*
 * Checks the poster generator from start to finish. A suite fixture parses the real page sources
 * once, renders every page, and the tests compare the drawn labels, navigation-key colours and
 * pixel hashes with the page map and the sources. Other tests run writeDemoPoster into a temporary
 * content folder and inspect the pictures and RTF it writes, read the source RTF back through
 * readRtf, and check the print-parameter file. The last part builds minimal JSON sources in
 * memory, breaks one page at a time through withPages and withPage, and expects parsePosterContent
 * or renderPage to throw a PosterError naming the file and page.
 */
#include "core/content_path.h"
#include "core/poster_error.h"
#include "core/win1251.h"
#include "demo_poster.h"
#include "demo_print_params.h"
#include "page_painter.h"
#include "poster/page_map.h"
#include "poster/page_pictures.h"
#include "poster_content.h"
#include "poster_style.h"
#include "rtf/rtf_reader.h"
#include "support/content_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The sources folder comes from the POSTER_CONTENT_SOURCE_DIR macro at build time, and every test
// that reads the real sources starts from it.
const QString ContentDir = QStringLiteral(POSTER_CONTENT_SOURCE_DIR);

// The two-point QRect constructor keeps right and bottom inside the rectangle, so a hotspot
// spanning 10 to 45 gives a width of 36, the same span the painter covers.
QRect clickRect(const Hotspot& h) { return QRect(QPoint(h.rect.left, h.rect.top), QPoint(h.rect.right, h.rect.bottom)); }

bool sameHotspot(const Hotspot& a, const Hotspot& b)
{
    // A drawn label is tied back to its page-map entry only when rectangle, action, target and
    // kind all agree, so two buttons with one rectangle but different targets stay apart.
    return clickRect(a) == clickRect(b) && a.action == b.action && a.target == b.target && a.kind == b.kind;
}

// Every page of the real sources, drawn once for the whole suite.
class DemoPosterPages : public ::testing::Test {
protected:
    // Runs once before the first test of the fixture: it parses pages.json from the real sources
    // and renders pages 1..PageCount into a map keyed by page number, so every test reads the same
    // images without drawing them again.
    static void SetUpTestSuite()
    {
        content_ = new PosterContent(loadPosterContent(ContentDir + QStringLiteral("/poster/pages.json")));
        renders_ = new std::map<int, PageRender>;
        for (int page = 1; page <= PageCount; ++page)
            renders_->emplace(page, renderPage(*content_, page));
    }
    // Runs after the last test of the fixture; the objects are held through static raw pointers
    // because gtest's suite hooks are static and run outside any test instance.
    static void TearDownTestSuite()
    {
        delete renders_;
        delete content_;
    }

    // map::at throws for a page outside 1..PageCount instead of inserting an empty render, so a
    // wrong page number fails loudly.
    static const PageRender& render(int page) { return renders_->at(page); }

    // Share of the rectangle's pixels (inside the picture) that have exactly the colour.
    static double shareOf(const QImage& image, const QRect& rect, const QColor& color)
    {
        // Clipping first keeps pixel() inside the image, so a key rectangle that reaches past the
        // edge is judged only on its visible part, and the denominator below counts only those
        // pixels.
        const QRect inside = rect.intersected(image.rect());
        int hits = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                hits += image.pixel(x, y) == color.rgb();
        return double(hits) / (inside.width() * inside.height());
    }

    // Shared by every test of the fixture; set in SetUpTestSuite and freed in TearDownTestSuite.
    static PosterContent* content_;
    static std::map<int, PageRender>* renders_;
};

PosterContent* DemoPosterPages::content_ = nullptr;
std::map<int, PageRender>* DemoPosterPages::renders_ = nullptr;

TEST_F(DemoPosterPages, EveryTabAndOwnButtonHasOneLabelThatFitsInsideIt)
{
    // For each page, every Tab or Own hotspot in the page map must have exactly one drawn label.
    // That label's box lies inside the click rectangle, holds the text's bounding rectangle at the
    // fitted font, and uses at least 12 px.
    for (int page = 1; page <= PageCount; ++page) {
        const PageRender& drawn = render(page);
        size_t labelled = 0;
        for (const Hotspot& hotspot : pageHotspots(page).clicks) {
            if (hotspot.kind != HotspotKind::Tab && hotspot.kind != HotspotKind::Own)
                continue;
            ++labelled;
            int found = 0;
            for (const ButtonLabel& label : drawn.labels) {
                if (!sameHotspot(label.hotspot, hotspot))
                    continue;
                ++found;
                const FittedText& text = label.text;
                // Measures with the same font, box and flags the painter used, so a label that was
                // wrapped or shrunk is judged as it was drawn.
                const QRect needed = QFontMetrics(text.font).boundingRect(text.box, text.flags, text.text);
                EXPECT_FALSE(text.text.trimmed().isEmpty()) << "page " << page;
                EXPECT_TRUE(clickRect(hotspot).contains(text.box)) << "page " << page << ": " << text.text.toStdString();
                EXPECT_TRUE(text.box.contains(needed)) << "page " << page << ": " << text.text.toStdString();
                EXPECT_GE(text.font.pixelSize(), 12) << "page " << page << ": " << text.text.toStdString();
            }
            // A count of 0 means the button has no label, and 2 means it was labelled twice.
            EXPECT_EQ(found, 1) << "page " << page << ", button to " << int(hotspot.target);
        }
        // Each matched label was counted once against a Tab or Own hotspot, so equal totals mean
        // the page draws no label beyond those.
        EXPECT_EQ(drawn.labels.size(), labelled) << "page " << page;
    }
}

TEST_F(DemoPosterPages, TabAndButtonLabelsComeFromTheSourcesByTargetPage)
{
    // On page 5 every GoToPage label must carry its target page's button text. On page 16 a tab
    // label carries the target's tab text and any other label the target's button text.
    const PageRender& contents = render(5);
    const PageRender& gallery = render(16);
    for (const ButtonLabel& label : contents.labels) {
        if (label.hotspot.action == HotspotAction::GoToPage) {
            EXPECT_EQ(label.text.text, content_->page(label.hotspot.target).button);
        }
    }
    for (const ButtonLabel& label : gallery.labels) {
        const QString expected = label.hotspot.kind == HotspotKind::Tab ? content_->page(label.hotspot.target).tab
                                                                        : content_->page(label.hotspot.target).button;
        EXPECT_EQ(label.text.text, expected) << int(label.hotspot.target);
    }
    // Collecting by action keeps the last label seen for each action. Pages 5 and 1 together must
    // yield the testing and additional-information labels with these fixed texts, and the close
    // label taken from the sources.
    std::map<HotspotAction, QString> byAction;
    for (const ButtonLabel& label : contents.labels)
        byAction[label.hotspot.action] = label.text.text;
    for (const ButtonLabel& label : render(1).labels)
        byAction[label.hotspot.action] = label.text.text;
    EXPECT_EQ(byAction[HotspotAction::OpenTesting], QStringLiteral("Модуль тестирования и самоподготовки"));
    EXPECT_EQ(byAction[HotspotAction::ShowAddInfo], QStringLiteral("Дополнительная информация"));
    EXPECT_EQ(byAction[HotspotAction::CloseWindow], content_->closeLabel);
}

// The navigation keys are drawn where the page map has them and nowhere else: the close cross is red, the other
// keys yellow, and a rectangle without its hotspot keeps neither colour.
TEST_F(DemoPosterPages, NavigationKeysAreDrawnExactlyAtTheirHotspots)
{
    struct Key { HotspotKind kind; QRect rect; QColor color; };
    // The corners are inclusive, like hotspot rectangles, so these areas match the ones clickRect
    // builds from the page map.
    const Key keys[] = {
        {HotspotKind::CloseCross, QRect(QPoint(1235, 0), QPoint(1265, 35)), QColor(198, 40, 40)},
        {HotspotKind::Home, QRect(QPoint(10, 0), QPoint(45, 35)), QColor(255, 194, 14)},
        {HotspotKind::Previous, QRect(QPoint(500, 690), QPoint(595, 747)), QColor(255, 194, 14)},
        {HotspotKind::Back, QRect(QPoint(605, 690), QPoint(675, 747)), QColor(255, 194, 14)},
        {HotspotKind::Next, QRect(QPoint(685, 690), QPoint(780, 747)), QColor(255, 194, 14)},
    };
    for (int page = 1; page <= PageCount; ++page) {
        const QImage& image = render(page).image;
        for (const Key& key : keys) {
            bool present = false;
            for (const Hotspot& h : pageHotspots(page).clicks)
                present |= h.kind == key.kind;
            // The thresholds leave a margin both ways: a present key must fill more than a quarter
            // of its rectangle with its exact colour, and an absent one less than 5%. Text on a
            // key or other artwork near the area then doesn't flip the result.
            const double share = shareOf(image, key.rect, key.color);
            if (present) {
                EXPECT_GT(share, 0.25) << "page " << page << ", key " << int(key.kind);
            } else {
                EXPECT_LT(share, 0.05) << "page " << page << ", key " << int(key.kind);
            }
        }
    }
}

TEST_F(DemoPosterPages, EveryPageIsItsOwnPictureWithBodyTextFromTheSources)
{
    std::set<QByteArray> seen;
    // Each page must have PosterSize, at least one body block at 16 px or more, and raw pixel
    // bytes whose SHA-1 no earlier page had.
    for (int page = 1; page <= PageCount; ++page) {
        const PageRender& drawn = render(page);
        EXPECT_EQ(drawn.image.size(), PosterSize) << page;
        EXPECT_GT(drawn.bodyBlocks, 0) << page;
        EXPECT_GE(drawn.bodyPixelSize, 16) << page;
        // Hashes the whole pixel buffer, so two pages count as repeats only when every byte
        // matches.
        const QByteArray bytes(reinterpret_cast<const char*>(drawn.image.constBits()), drawn.image.sizeInBytes());
        // set::insert reports false in .second when the hash is already present, which names the
        // later of the two equal pages.
        EXPECT_TRUE(seen.insert(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)).second)
            << "page " << page << " repeats another page";
    }
}

TEST(DemoPoster, WritesEveryPictureAndTheAdditionalInformationDocument)
{
    ContentFolder folder;
    // Writes every page picture, the test background and the additional-information RTF into the
    // temporary folder; each picture is then checked for PosterSize.
    ASSERT_TRUE(writeDemoPoster(ContentDir, folder.path()));

    for (int page = 1; page <= PageCount; ++page)
        EXPECT_EQ(loadPicture(pageBaseName(page)).size(), PosterSize) << page;
    EXPECT_EQ(loadPicture(TestBackgroundBaseName).size(), PosterSize);

    QFile rtf(folder.file(QStringLiteral("AddInfo\\AddInfo.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray document = rtf.readAll();
    EXPECT_TRUE(document.startsWith("{\\rtf1"));
    EXPECT_TRUE(document.contains("\\ansicpg1251"));
    EXPECT_TRUE(document.contains("\\fcharset204"));
    EXPECT_TRUE(document.contains("\\trowd"));
    // Every byte must be 7-bit, so any letter outside ASCII has to appear as an RTF escape.
    EXPECT_TRUE(std::all_of(document.begin(), document.end(), [](char c) { return uchar(c) < 128; }))
        << "Cyrillic must be written as \\'hh escapes";
    // Tracks brace depth. The character after each backslash is skipped, so escaped braces don't
    // count; the loop stops as soon as depth goes negative, and a balanced document ends at 0.
    // Example: "{\rtf1 {x}}" goes 1, 2, 1, 0.
    int depth = 0;
    for (qsizetype i = 0; i < document.size() && depth >= 0; ++i) {
        if (document[i] == '\\')
            ++i;
        else
            depth += document[i] == '{' ? 1 : document[i] == '}' ? -1 : 0;
    }
    EXPECT_EQ(depth, 0) << "unbalanced groups";
}

TEST(DemoPoster, AdditionalInformationReadsAsTextWithItsTables)
{
    QFile source(ContentDir + QStringLiteral("/poster/AddInfo.rtf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QTextDocument document;
    // Reads the source RTF, not the written one, through the project's reader into a
    // QTextDocument, then checks headings in the plain text and the shape of the two tables.
    readRtf(source.readAll(), document, QStringLiteral("AddInfo.rtf"));
    const QString text = document.toPlainText();
    for (const char* expected : {"Дополнительная информация", "Основные нормативные документы", "ГОСТ 12.1.038-82",
                                 "Предельно допустимые напряжения прикосновения", "Телефоны экстренных служб"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    std::vector<QTextTable*> tables;
    // Only direct children of the root frame are collected, so a table nested inside another would
    // not be counted.
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->columns(), 3);
    EXPECT_EQ(tables[1]->rows(), 7);
    // cellAt is zero-based: (1, 1) is the second row and second column of the second table.
    EXPECT_EQ(tables[1]->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("550"));
}

TEST(DemoPrintParams, TesterAndOrganisationInWindows1251AndAnEmptyResultFolder)
{
    ContentFolder folder;
    // Reads the parameters back: decoding with fromWin1251 and encoding again must give the same
    // bytes, so the text holds only characters that Windows-1251 keeps unchanged.
    ASSERT_TRUE(writeDemoPrintParams(folder.path()));
    QFile ini(folder.file(QStringLiteral("ResultPrintParams.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray bytes = ini.readAll();
    const QString text = fromWin1251(bytes);
    EXPECT_EQ(toWin1251(text), bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[RESULT_PRINT]\r\n")));
    for (const char* key : {"SURNAME", "NAME", "PATNAME", "ORGANIZATION_NAME"}) {
        // Each key must stand at the start of the text or after a newline, carry a non-empty value
        // and end in CRLF; the value then needs at least one Cyrillic letter.
        const QRegularExpression line(QStringLiteral("(^|\\n)%1=([^\\r\\n]+)\\r\\n").arg(QLatin1String(key)));
        const QRegularExpressionMatch match = line.match(text);
        ASSERT_TRUE(match.hasMatch()) << key;
        EXPECT_TRUE(match.captured(2).contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")))) << key;
    }

    const QDir results(folder.file(QStringLiteral("Result")));
    EXPECT_TRUE(results.exists());
    // Result must exist and hold no entries.
    EXPECT_TRUE(results.isEmpty());
}

TEST(DemoPoster, MissingSourcesFailWithoutWritingPictures)
{
    ContentFolder folder;
    // Pointing at a sources folder that doesn't exist must return false. The check then confirms
    // that page 1's picture was not written.
    EXPECT_FALSE(writeDemoPoster(folder.path() + QStringLiteral("/no-such-sources"), folder.path()));
    EXPECT_FALSE(contentFileExists(pictureFileName(pageBaseName(1))));
}

// ---- the sources' checks ---------------------------------------------------------------------------------

// The smallest sources the generator accepts: every page with a title, a paragraph and its labels.
QJsonObject minimalSources()
{
    // Every page from 1 to PageCount gets the title, tab, button and body text that the failure
    // cases below remove or break one at a time; all pages sit in a single group.
    QJsonArray pages;
    for (int page = 1; page <= PageCount; ++page)
        pages.append(QJsonObject{{QStringLiteral("page"), page},
                                 {QStringLiteral("title"), QStringLiteral("Страница %1").arg(page)},
                                 {QStringLiteral("tab"), QStringLiteral("Вкладка")},
                                 {QStringLiteral("button"), QStringLiteral("Кнопка")},
                                 {QStringLiteral("body"), QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("Текст.")}}}}});
    // The three labels for the close, testing and additional-information buttons are required
    // alongside the pages.
    return QJsonObject{
        {QStringLiteral("buttons"), QJsonObject{{QStringLiteral("close"), QStringLiteral("Выход")},
                                                {QStringLiteral("testing"), QStringLiteral("Тест")},
                                                {QStringLiteral("addInfo"), QStringLiteral("Справка")}}},
        {QStringLiteral("groups"), QJsonArray{QJsonObject{{QStringLiteral("header"), QStringLiteral("Заголовок")},
                                                          {QStringLiteral("pages"), pages}}}}};
}

// The minimal sources with a change to their list of pages.
QByteArray withPages(const std::function<void(QJsonArray&)>& change)
{
    // QJson containers hand out copies, so each nested level is taken out, changed and written
    // back from the inside out; without the write-backs root would stay unchanged.
    QJsonObject root = minimalSources();
    QJsonArray groups = root[QStringLiteral("groups")].toArray();
    QJsonObject group = groups[0].toObject();
    QJsonArray pages = group[QStringLiteral("pages")].toArray();
    change(pages);
    group[QStringLiteral("pages")] = pages;
    groups[0] = group;
    root[QStringLiteral("groups")] = groups;
    return QJsonDocument(root).toJson();
}

// The minimal sources with a change to the description of one page.
QByteArray withPage(int page, const std::function<void(QJsonObject&)>& change)
{
    return withPages([&](QJsonArray& pages) {
        // Pages are stored in order, so page n sits at index n - 1. The change may rewrite the
        // page number itself, as the duplicate and out-of-range cases do.
        QJsonObject described = pages[page - 1].toObject();
        change(described);
        pages[page - 1] = described;
    });
}

// Wraps one block into a one-element body array.
QJsonArray body(const QJsonObject& block) { return QJsonArray{block}; }

TEST(PosterSources, FaultsAreReportedWithTheFileAndThePage)
{
    // The untouched minimal sources must parse. Each case below changes one thing and must throw a
    // PosterError whose text starts with the file name and contains the expected fragment.
    EXPECT_NO_THROW(parsePosterContent(QJsonDocument(minimalSources()).toJson(), QStringLiteral("pages.json")));

    struct Case { const char* what; QByteArray json; const char* expected; };
    // removeAt(8) drops page 9. Renumbering page 9 as 8 leaves two pages 8. The last two cases
    // remove the label needed by a button leading to page 3, and by page 5's button leading to
    // page 44.
    const Case cases[] = {
        {"broken JSON", QByteArray("{\"groups\": ["), "ошибка JSON"},
        {"a page left out", withPages([](QJsonArray& pages) { pages.removeAt(8); }), "страница 9: не описана"},
        {"a page described twice", withPage(9, [](QJsonObject& p) { p[QStringLiteral("page")] = 8; }),
         "страница 8: описана дважды"},
        {"a page out of the catalogue", withPage(9, [](QJsonObject& p) { p[QStringLiteral("page")] = PageCount + 1; }),
         "номер страницы вне 1..57"},
        {"a page without text",
         withPage(12, [](QJsonObject& p) { p[QStringLiteral("body")] = body({{QStringLiteral("diagram"), QStringLiteral("rcd")}}); }),
         "страница 12: нет текста"},
        {"a page without title", withPage(30, [](QJsonObject& p) { p.remove(QStringLiteral("title")); }),
         "страница 30: нет заголовка"},
        {"an unknown drawing",
         withPage(7, [](QJsonObject& p) {
             p[QStringLiteral("body")] = QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("Т.")}},
                                                    QJsonObject{{QStringLiteral("diagram"), QStringLiteral("nothing")}}};
         }),
         "нет рисунка \"nothing\""},
        {"a block of two kinds",
         withPage(7, [](QJsonObject& p) {
             // A block may carry only one content key, so text and note together are refused.
             p[QStringLiteral("body")] = body({{QStringLiteral("text"), QStringLiteral("Т.")}, {QStringLiteral("note"), QStringLiteral("Н.")}});
         }),
         "в одном блоке"},
        {"a misspelt key",
         withPage(7, [](QJsonObject& p) {
             // An unknown block key is refused by name rather than ignored.
             p[QStringLiteral("body")] = body({{QStringLiteral("text"), QStringLiteral("Т.")}, {QStringLiteral("heigth"), 3}});
         }),
         "неизвестный ключ блока \"heigth\""},
        {"a ragged table",
         withPage(7, [](QJsonObject& p) {
             // Rows of unequal length, two cells then one, are refused.
             p[QStringLiteral("body")] = body({{QStringLiteral("table"), QJsonArray{QJsonArray{QStringLiteral("a"), QStringLiteral("b")},
                                                                                     QJsonArray{QStringLiteral("c")}}}});
         }),
         "разное число ячеек"},
        {"a tab target without its label", withPage(3, [](QJsonObject& p) { p.remove(QStringLiteral("tab")); }),
         "нет подписи кнопки, ведущей на страницу 3"},
        {"a contents target without its label", withPage(44, [](QJsonObject& p) { p.remove(QStringLiteral("button")); }),
         "страница 5: нет подписи кнопки, ведущей на страницу 44"},
    };
    // ADD_FAILURE runs only when parsing returned normally; an exception other than PosterError
    // escapes the loop and fails the test.
    for (const Case& c : cases) {
        try {
            parsePosterContent(c.json, QStringLiteral("pages.json"));
            ADD_FAILURE() << c.what << " must be refused";
        } catch (const PosterError& error) {
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("pages.json: "))) << c.what << ": " << error.what();
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.expected))) << c.what << ": " << error.what();
        }
    }
}

TEST(PosterSources, BodyTooLongForItsPageIsRefused)
{
    QStringList items;
    // Sixty bullet lines, each long enough to fill a line, make page 7 too tall. Parsing still
    // succeeds because the overflow shows only when the page is rendered, and page 8 of the same
    // content renders without error.
    for (int i = 0; i < 60; ++i)
        items << QStringLiteral("Пункт списка, который занимает целую строку на странице плаката, номер %1.").arg(i);
    const QByteArray json = withPage(7, [&](QJsonObject& p) {
        p[QStringLiteral("body")] = body({{QStringLiteral("bullets"), QJsonArray::fromStringList(items)}});
    });
    const PosterContent content = parsePosterContent(json, QStringLiteral("pages.json"));
    EXPECT_NO_THROW(renderPage(content, 8));
    try {
        renderPage(content, 7);
        ADD_FAILURE() << "an overflowing page must be refused";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Страница 7"))) << error.what();
    }
}

TEST(FitText, ShrinksAndWrapsALabelUntilItFitsOrRefusesIt)
{
    auto fits = [](const FittedText& fitted) {
        // The same fit test the label check applies: the text's bounding rectangle at the chosen
        // font and flags must lie inside the box.
        return fitted.box.contains(QFontMetrics(fitted.font).boundingRect(fitted.box, fitted.flags, fitted.text));
    };
    // A short word in a 200 × 50 box keeps the starting 21 px and needs no wrapping.
    const FittedText shortLabel = fitText(QRect(0, 0, 200, 50), QStringLiteral("УЗО"), 21, 12, true);
    EXPECT_EQ(shortLabel.font.pixelSize(), 21);
    EXPECT_FALSE(shortLabel.flags & Qt::TextWordWrap);

    // Two words too wide for 110 px on one line must wrap and still fit.
    const FittedText twoWords = fitText(QRect(0, 0, 110, 56), QStringLiteral("Малое напряжение"), 21, 12, true);
    EXPECT_TRUE(fits(twoWords));
    EXPECT_TRUE(twoWords.flags & Qt::TextWordWrap);

    // A single word can't wrap, so it fits only by shrinking below 21 px but not under 12 px.
    const FittedText longWord = fitText(QRect(0, 0, 150, 50), QStringLiteral("Электротехнологический"), 21, 12, true);
    EXPECT_TRUE(fits(longWord));
    EXPECT_LT(longWord.font.pixelSize(), 21);
    EXPECT_GE(longWord.font.pixelSize(), 12);

    // Text that can't fit a 60 × 20 box even at the lowest size is refused with PosterError rather
    // than drawn overflowing.
    EXPECT_THROW(fitText(QRect(0, 0, 60, 20), QStringLiteral("Административно-технический персонал"), 21, 12, true),
                 PosterError);
}

} // namespace
