/*
 * Tests for reading ResultPrintParams.ini. loadPrintParams fills a TestRecord's four tester fields
 * from the file in a content folder. decodePrintParams picks the file's encoding. readPrintParams
 * reports each key's value and capacity. readJournalServer and loadJournalServer read the
 * [JOURNAL] section. Each case writes raw bytes into a fresh ContentFolder, calls the reader and
 * compares the result. It then drains Dialogs::takeShown(), which must be empty on success and
 * hold the exact missing-file message otherwise. Start-up tests build a MainWindow over minimal
 * content to check the same reading inside the window.
 */
#include "results/print_params.h"

#include "app/main_window.h"
#include "core/poster_error.h"
#include "core/win1251.h"
#include "support/content_fixture.h"
#include "testing/test_record.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Compared word for word with what the dialogs recorded.
const QString MissingMessage = QStringLiteral("Не найден файл ResultPrintParams.ini");

// Gathers the four record fields so one EXPECT_EQ checks them all; the stream operator below lets
// gtest print a mismatch.
struct Tester {
    QString surname, firstName, patronymic, organization;
    bool operator==(const Tester&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tester& t)
{
    return out << '[' << t.surname.toStdString() << "|" << t.firstName.toStdString() << "|"
               << t.patronymic.toStdString() << "|" << t.organization.toStdString() << ']';
}

Tester testerOf(const TestRecord& r)
{
    return {r.testerSurname, r.testerFirstName, r.testerPatronymic, r.organization};
}

QByteArray cp1251(const QString& text) { return toWin1251(text); }

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    // WriteBom makes the output start with the encoding's byte order mark, which the BOM cases
    // rely on.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// CRLF line ends; the other cases use bare LF, so both must parse alike.
const QString StandardIni = QStringLiteral("[RESULT_PRINT]\r\nSURNAME=Смирнова\r\nNAME=Ольга\r\nPATNAME=Викторовна\r\n"
                                           "ORGANIZATION_NAME=Учебный центр «Энергия»\r\n");
const Tester StandardTester = {QStringLiteral("Смирнова"), QStringLiteral("Ольга"), QStringLiteral("Викторовна"),
                               QStringLiteral("Учебный центр «Энергия»")};

QByteArray garbage()
{
    static const char bytes[] = "\x00\xff\xfe garbage [[[ ===\n\x80\x81\x00\n";
    // Taking sizeof minus one keeps the embedded zero bytes and drops only the terminator; a plain
    // const char* constructor would stop at the first zero.
    return QByteArray(bytes, sizeof bytes - 1);
}

QByteArray everyByte()
{
    QByteArray bytes;
    // All 256 values include bytes that are invalid as UTF-8, so this input can only be read as
    // Windows-1251.
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

TEST(loadPrintParams, ReadsTheFourValuesWhateverTheFileLooksLike)
{
    const QByteArray utf8Surname = QStringLiteral("Иванов").toUtf8();
    const QByteArray koi8Surname("\xE9\xD7\xC1\xCE\xCF\xD7");   // "Иванов" in KOI8-R
    struct Case { const char* what; QString fileName; QByteArray bytes; Tester expected; };
    const Case cases[] = {
        {"Windows-1251", QStringLiteral("ResultPrintParams.ini"), cp1251(StandardIni), StandardTester},
        {"names in other letter cases, spaces, comments",
         QStringLiteral("resultprintparams.INI"),
         cp1251(QStringLiteral("; tester\n[ result_print ]\nsurname = Смирнова \nName=Ольга\n# x\n"
                               "patName=Викторовна\norganization_name=Учебный центр «Энергия»")),
         StandardTester},
        {"no section", QStringLiteral("ResultPrintParams.ini"),
         cp1251(QStringLiteral("SURNAME=Смирнова\nNAME=Ольга\n")), {}},
        {"keys of other sections", QStringLiteral("ResultPrintParams.ini"),
         cp1251(QStringLiteral("[OTHER]\nSURNAME=Чужой\n[RESULT_PRINT]\nNAME=Ольга\n[RESULT_PRINT_2]\nPATNAME=Нет\n")),
         {QString(), QStringLiteral("Ольга"), QString(), QString()}},
        {"a missing key", QStringLiteral("ResultPrintParams.ini"),
         cp1251(QStringLiteral("[RESULT_PRINT]\nSURNAME=Смирнова\nNAME=Ольга\nORGANIZATION_NAME=Центр\n")),
         {QStringLiteral("Смирнова"), QStringLiteral("Ольга"), QString(), QStringLiteral("Центр")}},
        {"over-long values, a line longer than the reader's buffer", QStringLiteral("ResultPrintParams.ini"),
         cp1251(QStringLiteral("[RESULT_PRINT]\nSURNAME=") + QString(25, QChar(u'Ж')) + QStringLiteral("\nNAME=")
                + QString(194, QChar(u'А')) + QStringLiteral("PATNAME=Хвост\nORGANIZATION_NAME=")
                + QString(150, QChar(u'Щ')) + QStringLiteral("\n")),
         {QString(20, QChar(u'Ж')), QString(20, QChar(u'А')), QString(), QString(100, QChar(u'Щ'))}},
        {"';' and ':' are text; a colon pair is no key", QStringLiteral("ResultPrintParams.ini"),
         cp1251(QStringLiteral("[RESULT_PRINT]\nORGANIZATION_NAME=ООО «Ромашка» ; филиал: Москва\n"
                               "SURNAME:Смирнова\nNAME=Оль\x01га\x02\n")),
         {QString(), QStringLiteral("Ольга"), QString(), QStringLiteral("ООО «Ромашка» ; филиал: Москва")}},
        {"the first value of a key counts, indented lines do not continue it", QStringLiteral("ResultPrintParams.ini"),
         cp1251(QStringLiteral("[RESULT_PRINT]\nSURNAME=Смирнова\n   продолжение\nSURNAME=Другая\n")),
         {QStringLiteral("Смирнова"), QString(), QString(), QString()}},
        {"UTF-8 with a byte order mark", QStringLiteral("ResultPrintParams.ini"),
         encoded(QStringConverter::Utf8,
                 QString(StandardIni).replace(QStringLiteral("Смирнова"), QStringLiteral("Łukasz"))),
         {QStringLiteral("?ukasz"), StandardTester.firstName, StandardTester.patronymic, StandardTester.organization}},
        {"UTF-16 with a byte order mark", QStringLiteral("ResultPrintParams.ini"),
         encoded(QStringConverter::Utf16LE, StandardIni), StandardTester},
        {"UTF-8 without a byte order mark, as a Linux editor saves it", QStringLiteral("ResultPrintParams.ini"),
         StandardIni.toUtf8(), StandardTester},
        {"UTF-8 without a byte order mark: long values are cut by characters, not bytes",
         QStringLiteral("ResultPrintParams.ini"),
         "[RESULT_PRINT]\nSURNAME=" + utf8Surname + utf8Surname + "\nORGANIZATION_NAME="
             + QString(150, QChar(u'Щ')).toUtf8() + "\n",
         {QStringLiteral("ИвановИванов"), QString(), QString(), QString(100, QChar(u'Щ'))}},
        {"UTF-8 without a byte order mark: a character Windows-1251 lacks becomes ?",
         QStringLiteral("ResultPrintParams.ini"),
         QString(StandardIni).replace(QStringLiteral("Смирнова"), QStringLiteral("Łukasz")).toUtf8(),
         {QStringLiteral("?ukasz"), StandardTester.firstName, StandardTester.patronymic, StandardTester.organization}},
        {"neither UTF-8 nor Windows-1251 (KOI8-R) is read as Windows-1251, byte for byte",
         QStringLiteral("ResultPrintParams.ini"),
         "[RESULT_PRINT]\nSURNAME=" + koi8Surname + "\n",
         {fromWin1251(koi8Surname), QString(), QString(), QString()}},
        {"UTF-8 cut inside a character is read as Windows-1251", QStringLiteral("ResultPrintParams.ini"),
         "[RESULT_PRINT]\nSURNAME=" + utf8Surname.left(3) + "\n",
         {fromWin1251(utf8Surname.left(3)), QString(), QString(), QString()}},
        {"garbage before the section", QStringLiteral("ResultPrintParams.ini"),
         garbage() + cp1251(StandardIni), StandardTester},
        {"every byte value", QStringLiteral("ResultPrintParams.ini"), everyByte() + everyByte(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case keeps one case's file from leaking into the next.
        ContentFolder folder;
        folder.write(c.fileName, c.bytes);
        TestRecord record;
        loadPrintParams(nullptr, record);
        EXPECT_EQ(testerOf(record), c.expected);
        // Every form of file here, however malformed, must load silently, with no dialog shown.
        EXPECT_TRUE(Dialogs::takeShown().isEmpty());
    }
}

// The order checked is a byte order mark first, then valid UTF-8, then Windows-1251 for anything
// else. The encoding name is display text compared exactly.
TEST(DecodePrintParams, TakesTheByteOrderMarkThenValidUtf8ThenWindows1251)
{
    struct Case { const char* what; QByteArray bytes; PrintParamsEncoding encoding; QString name; QString text; };
    const Case cases[] = {
        {"Windows-1251", cp1251(StandardIni), PrintParamsEncoding::Windows1251, QStringLiteral("Windows-1251"),
         StandardIni},
        {"UTF-8", StandardIni.toUtf8(), PrintParamsEncoding::Utf8, QStringLiteral("UTF-8"), StandardIni},
        {"UTF-8 with a byte order mark", encoded(QStringConverter::Utf8, StandardIni),
         PrintParamsEncoding::ByteOrderMark, QStringLiteral("UTF-8 с меткой порядка байтов"), StandardIni},
        {"UTF-16 with a byte order mark", encoded(QStringConverter::Utf16BE, StandardIni),
         PrintParamsEncoding::ByteOrderMark, QStringLiteral("UTF-16BE с меткой порядка байтов"), StandardIni},
        {"only ASCII", "[RESULT_PRINT]\r\nSURNAME=Smith\r\n", PrintParamsEncoding::Windows1251,
         QStringLiteral("Windows-1251 (только знаки ASCII, как и в UTF-8)"),
         QStringLiteral("[RESULT_PRINT]\r\nSURNAME=Smith\r\n")},
        {"neither", everyByte(), PrintParamsEncoding::Windows1251, QStringLiteral("Windows-1251"),
         fromWin1251(everyByte())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintParamsText decoded = decodePrintParams(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.encodingName, c.name);
        EXPECT_EQ(decoded.text, c.text);
    }
}

TEST(loadPrintParams, MissingFileIsReportedAndLeavesTheFieldsAsTheyAre)
{
    ContentFolder folder;
    // Only the exact file name counts; a similar name does not stand in for it.
    folder.write(QStringLiteral("ResultPrintParams.ini.bak"), cp1251(StandardIni));
    TestRecord record;
    record.testerSurname = QStringLiteral("Прежняя");
    loadPrintParams(nullptr, record);
    EXPECT_EQ(Dialogs::takeShown(), QStringList{MissingMessage});
    // A surname set before the call survives, so a missing file clears nothing.
    EXPECT_EQ(testerOf(record), (Tester{QStringLiteral("Прежняя"), QString(), QString(), QString()}));
}

class StartUpPrintParams : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeMinimalContent();
        // Set in SetUp so that it holds before any test builds its window.
        Dialogs::setScripted(true);
    }

    ContentFolder folder;
};

TEST_F(StartUpPrintParams, TheWindowReadsThemIntoItsRecord)
{
    folder.write(QStringLiteral("ResultPrintParams.ini"), cp1251(StandardIni));
    MainWindow window({1280, 1024});
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
    EXPECT_EQ(testerOf(window.testRecord()), StandardTester);
}

TEST_F(StartUpPrintParams, WithoutTheFileTheStartUpSaysSoAndGoesOn)
{
    // The removal must succeed, so the minimal content is expected to include this file.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("ResultPrintParams.ini"))));
    MainWindow window({1280, 1024});
    EXPECT_EQ(Dialogs::takeShown(), QStringList{MissingMessage});
    EXPECT_EQ(testerOf(window.testRecord()), Tester{});
    // Start-up still completes and records the current folder as the start folder.
    EXPECT_EQ(window.state().startFolder, QDir::currentPath());
}


TEST(ReadPrintParams, TellsAnAbsentKeyFromAnEmptyOne)
{
    const std::vector<PrintParam> params =
        readPrintParams(cp1251(QStringLiteral("[RESULT_PRINT]\r\nSURNAME=Смирнова\r\nNAME=\r\n[OTHER]\r\n"
                                              "PATNAME=Викторовна\r\n")));
    // The list always has these four keys in this order, whatever the file holds.
    ASSERT_EQ(params.size(), 4u);
    const char* keys[] = {"SURNAME", "NAME", "PATNAME", "ORGANIZATION_NAME"};
    const qsizetype capacities[] = {20, 20, 20, 100};
    for (std::size_t i = 0; i < params.size(); ++i) {
        EXPECT_STREQ(params[i].key, keys[i]);
        EXPECT_EQ(params[i].capacity, capacities[i]);
    }
    EXPECT_EQ(params[0].value, QStringLiteral("Смирнова"));
    // An empty value is an empty string, while a key that never appears is nullopt.
    EXPECT_EQ(params[1].value, QString());
    EXPECT_EQ(params[2].value, std::nullopt) << "a key of another section is not the key";
    EXPECT_EQ(params[3].value, std::nullopt);
}

TEST(ReadJournalServer, ReadsSectionJournalByThePrintParametersRules)
{
    const QString section = QStringLiteral("[JOURNAL]\r\nHOST=db.класс.local\r\nPORT=6543\r\nDATABASE=журнал\r\n"
                                           "USER=учитель\r\n");
    const JournalServer full{QStringLiteral("db.класс.local"), 6543, QStringLiteral("журнал"),
                             QStringLiteral("учитель")};
    struct Case { const char* what; QByteArray bytes; std::optional<JournalServer> expected; };
    const Case cases[] = {
        {"Windows-1251, beside the tester", cp1251(StandardIni + section), full},
        {"UTF-8 without a byte order mark", (section + StandardIni).toUtf8(), full},
        {"UTF-16 with a byte order mark", encoded(QStringConverter::Utf16LE, section), full},
        {"names in other letter cases, spaces",
         cp1251(QStringLiteral("[ journal ]\nhost = db.класс.local \nPort=6543\ndatabase=журнал\nuser=учитель\n")),
         full},
        {"a local socket folder, the default port, libpq's defaults for the rest",
         cp1251(QStringLiteral("[JOURNAL]\nHOST=/var/run/postgresql\n")),
         JournalServer{QStringLiteral("/var/run/postgresql"), 5432, QString(), QString()}},
        {"an empty PORT is the default one", cp1251(QStringLiteral("[JOURNAL]\nHOST=db\nPORT=\n")),
         JournalServer{QStringLiteral("db"), 5432, QString(), QString()}},
        {"the first value of a key counts", cp1251(QStringLiteral("[JOURNAL]\nHOST=first\nHOST=second\n")),
         JournalServer{QStringLiteral("first"), 5432, QString(), QString()}},
        {"no section: no central journal", cp1251(StandardIni), std::nullopt},
        {"no HOST: no central journal", cp1251(QStringLiteral("[JOURNAL]\nPORT=5432\nDATABASE=журнал\n")),
         std::nullopt},
        {"the keys in another section", cp1251(QStringLiteral("[RESULT_PRINT]\nHOST=db\n[JOURNAL_OLD]\nHOST=x\n")),
         std::nullopt},
        {"garbage", everyByte(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readJournalServer(c.bytes), c.expected);
    }
}

TEST(ReadJournalServer, APortThatIsNoPortNumberIsAnErrorNamingIt)
{
    // Rejected forms: not digits, 0 and 65536 just outside 1–65535, and digits split by a space.
    for (const QString& port : {QStringLiteral("пять"), QStringLiteral("0"), QStringLiteral("65536"),
                               QStringLiteral("54 32")}) {
        SCOPED_TRACE(port.toStdString());
        try {
            readJournalServer(cp1251(QStringLiteral("[JOURNAL]\nHOST=db\nPORT=") + port + QStringLiteral("\n")));
            // Reached only when the call returns instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const PosterError& error) {
            // The message quotes the raw PORT value as the file gave it.
            EXPECT_EQ(error.text(), QStringLiteral("ResultPrintParams.ini: в разделе [JOURNAL] PORT=") + port
                                        + QStringLiteral(" — не номер порта (1…65535)"));
        }
    }
}

TEST(LoadJournalServer, ReadsTheCurrentFolderAndNeedsNoFile)
{
    ContentFolder folder;
    // With no file the result is simply nullopt; unlike loadPrintParams, no missing-file dialog
    // follows, as the check below confirms.
    EXPECT_EQ(loadJournalServer(), std::nullopt);
    folder.write(QStringLiteral("ResultPrintParams.ini"), cp1251(StandardIni + QStringLiteral("[JOURNAL]\nHOST=db\n")));
    EXPECT_EQ(loadJournalServer(), (JournalServer{QStringLiteral("db"), 5432, QString(), QString()}));
    EXPECT_TRUE(Dialogs::takeShown().isEmpty());
}

} // namespace
