/*
 * Tests the saving of a test protocol as an RTF file: the name proposed from the tested person's
 * name, the save dialog request, the written content read back against buildProtocol, the question
 * before replacing an earlier file, and the reports of failed writes. Dialogs run scripted. Each
 * test queues the chosen file name and any replace answer, and takeShown returns, in order, the
 * proposed name of the save dialog and the text of each question or message. Every save must make
 * the start folder current again. A failed save must leave the Result folder as it was, which the
 * fault cases check for a failure injected at each write step.
 */
#include "results/save_protocol.h"

#include "core/built_in_settings.h"
#include "core/poster_error.h"
#include "core/screen_state.h"
#include "results/protocol.h"
#include "results/whole_file.h"
#include "support/content_fixture.h"
#include "support/rtf_text.h"
#include "support/sample_record.h"
#include "testing/test_record.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array if it cannot be opened, so a missing file never equals
// the expected content.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The surname loses path separators, colons, wildcard, quote and control characters and runs of
// dots, and the first letters of the first name and patronymic follow. "../../etc/passwd" becomes
// "etcpasswd" and "..." leaves nothing. A leading space goes while a trailing one stays before the
// initials. Braces, hyphens and a single trailing dot stay, and an empty name part adds no
// initial.
TEST(ProposedProtocolName, AlwaysNamesAFileInsideTheDialogsFolder)
{
    struct Case {
        const char16_t* surname;
        const char16_t* firstName;
        const char16_t* patronymic;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"Иванов", u"Иван", u"Петрович", u"ИвановИП"},
        {u"../../etc/passwd", u"И", u"П", u"etcpasswdИП"},
        {u"..\\..\\Windows\\x", u"И", u"П", u"WindowsxИП"},
        {u"C:Кто?*<>|\"", u"И", u"П", u"CКтоИП"},
        {u"\tИв\nан\x7fов", u"И", u"П", u"ИвановИП"},
        {u"Ив..анов", u"И", u"П", u"ИвановИП"},
        {u"...", u"И", u"П", u"ИП"},
        {u"..", u"", u"", u""},
        {u" Иванов ", u"И", u"П", u"Иванов ИП"},
        {u"{Ив}ан-Дейк.", u"И", u"П", u"{Ив}ан-Дейк.ИП"},
        {u"Иванов", u"", u"", u"Иванов"},
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        TestRecord record;
        record.surname = QString::fromUtf16(c.surname);
        record.firstName = QString::fromUtf16(c.firstName);
        record.patronymic = QString::fromUtf16(c.patronymic);
        EXPECT_EQ(proposedProtocolName(record), QString::fromUtf16(c.name)) << record.surname.toStdString();
    }
    // safeFileName on its own: "a/../.b" keeps only "a.b".
    EXPECT_EQ(safeFileName(u"a/../.b"), QStringLiteral("a.b"));
}

class SaveProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Scripted dialogs make saveProtocol take its answers from the enqueue calls and record
        // what it shows.
        Dialogs::setScripted(true);
        QDir().mkpath(content.file(QStringLiteral("Result")));
        // 431 seconds, which the protocol prints as 00:07:11.
        state.testSeconds = 431;
        // saveProtocol must make this folder current again after each save, whatever the outcome.
        state.startFolder = start.path();
    }

    // Clears any fault a test injected so that it cannot reach the next test.
    void TearDown() override { clearFileWriteFault(); }

    QString resultFile(const QString& name) const { return content.file(QStringLiteral("Result/") + name); }
    // Hidden ones included: a temporary file left behind would be one.
    QStringList resultFiles() const
    {
        return QDir(content.file(QStringLiteral("Result"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Puts known bytes under the name, so a test can tell whether the save left the file whole.
    void writeEarlierProtocol(const QString& name) const
    {
        QFile existing(resultFile(name));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly) && existing.write(EarlierProtocol) > 0);
    }

    static inline const QByteArray EarlierProtocol = "earlier protocol";
    // The exact question expected before an existing ИвановИП.rtf is replaced.
    static inline const QString ReplaceQuestion = QStringLiteral("Файл «ИвановИП.rtf» уже существует.\nЗаменить его?");

    QTemporaryDir start;     // the folder the program started in
    ContentFolder content;   // current while the dialog is up, as if the dialog had moved there
    AppState state;
    // Sample record for Иванов Иван Петрович, whose proposed name is ИвановИП.
    TestRecord record = samplePassedTest();
};

TEST_F(SaveProtocolTest, WritesTheProtocolUnderTheChosenNameWithRtfAppended)
{
    // The user types the name without an extension, and ".rtf" is appended to it.
    Dialogs::enqueueSaveFileName(resultFile(QStringLiteral("ИвановИП")));
    saveProtocol(nullptr, record, state);

    const Dialogs::SaveRequest request = Dialogs::lastSaveRequest();
    // The dialog opens on Result inside the content folder, proposes the person's name and filters
    // to *.rtf.
    EXPECT_EQ(request.folder, QDir(content.path()).absoluteFilePath(QStringLiteral("Result")));
    EXPECT_EQ(request.proposedName, QStringLiteral("ИвановИП"));
    EXPECT_EQ(request.filter, QStringLiteral("*.rtf"));
    // The save dialog's proposed name is the only thing shown, so a successful save shows no
    // message.
    EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("ИвановИП")});

    EXPECT_EQ(resultFiles(), QStringList{QStringLiteral("ИвановИП.rtf")});
    const ReadBack back = readBack(contentOf(resultFile(QStringLiteral("ИвановИП.rtf"))));
    EXPECT_TRUE(back.balanced);
    // The file reads back as exactly buildProtocol's 41 paragraphs for this record and time. The
    // 23rd paragraph holds 00:07:11, from 431 seconds.
    EXPECT_EQ(back.paragraphs, buildProtocol(record, state.testSeconds));
    ASSERT_EQ(back.paragraphs.size(), 41);
    EXPECT_TRUE(back.paragraphs[22].text.contains(QStringLiteral("00:07:11")));
    EXPECT_TRUE(contentOf(resultFile(QStringLiteral("ИвановИП.rtf")))
                    .contains("{\\doccomm " + rtfText(QStringLiteral("Интерактивный плакат (training-poster) ")
                                                     + ProgramVersion) + '}'))
        << "the protocol names the build that wrote it";
    // The start folder is current again, compared by canonical path.
    EXPECT_EQ(QDir::currentPath(), QDir(start.path()).canonicalPath());
}

TEST_F(SaveProtocolTest, AChosenRtfNameGetsRtfOnceMoreAndTheExistingFileStays)
{
    writeEarlierProtocol(QStringLiteral("ИвановИП.rtf"));

    Dialogs::enqueueSaveFileName(resultFile(QStringLiteral("ИвановИП.rtf")));
    saveProtocol(nullptr, record, state);

    EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("ИвановИП")}) << "no file of the final name to ask about";
    EXPECT_EQ(contentOf(resultFile(QStringLiteral("ИвановИП.rtf"))), EarlierProtocol);
    // ".rtf" is appended even to a name that already ends in it, so ИвановИП.rtf.rtf is written
    // and the earlier file is untouched.
    EXPECT_EQ(readBack(contentOf(resultFile(QStringLiteral("ИвановИП.rtf.rtf")))).paragraphs,
              buildProtocol(record, state.testSeconds));
}

TEST_F(SaveProtocolTest, NamesTypedWithRtfCharactersStayText)
{
    // Names holding RTF's backslash and braces, plus a character the stored text cannot keep.
    storeText(record.surname, u"{Ив\\ан}ов漢", TestRecord::NameCapacity);
    storeText(record.firstName, u"\\par", TestRecord::NameCapacity);
    storeText(record.patronymic, u"}}{", TestRecord::NameCapacity);
    storeText(record.group, u"\\b0{\\fs72", TestRecord::NameCapacity);

    const QString proposed = proposedProtocolName(record);
    // The backslash and the "?" that 漢 became are dropped from the file name, and the first name
    // "\par" gives no initial. The "}" initial of the patronymic stays.
    EXPECT_EQ(proposed, QStringLiteral("{Иван}ов}"));
    Dialogs::enqueueSaveFileName(resultFile(proposed));
    saveProtocol(nullptr, record, state);
    EXPECT_EQ(Dialogs::takeShown(), QStringList{proposed});

    const ReadBack back = readBack(contentOf(resultFile(proposed + QStringLiteral(".rtf"))));
    EXPECT_TRUE(back.balanced);
    EXPECT_TRUE(back.trailingText.isEmpty());
    EXPECT_EQ(back.paragraphs, buildProtocol(record, state.testSeconds));
    // The names come back as typed text: 漢 as "?", and the backslash and braces as plain
    // characters.
    EXPECT_EQ(back.paragraphs[5].text, QStringLiteral("Тестируемый   : {Ив\\ан}ов? \\par }}{"));
    EXPECT_EQ(back.paragraphs[6].text, QStringLiteral("Группа №      : \\b0{\\fs72"));
    // There is one "par" control word per paragraph, so the typed "\par" did not become one.
    EXPECT_EQ(back.words.count("par"), back.paragraphs.size());
}

TEST_F(SaveProtocolTest, CancelWritesNothingAndGoesBackToTheStartFolder)
{
    Dialogs::enqueueSaveFileName(QString());   // the dialog is cancelled
    saveProtocol(nullptr, record, state);
    // The dialog is still shown with the proposed name.
    EXPECT_EQ(Dialogs::takeShown(), QStringList{QStringLiteral("ИвановИП")});
    EXPECT_TRUE(resultFiles().isEmpty());
    EXPECT_EQ(QDir::currentPath(), QDir(start.path()).canonicalPath());
}

TEST_F(SaveProtocolTest, AFailedWriteIsShownWithTheFileNameAndTheStartFolderIsCurrentAgain)
{
    // A name inside a folder that does not exist makes the write fail.
    const QString target = content.file(QStringLiteral("Нет такой папки/ИвановИП"));
    Dialogs::enqueueSaveFileName(target);
    // guarded catches the failure and shows its message, which takeShown returns second.
    guarded(nullptr, [&] { saveProtocol(nullptr, record, state); });

    const QStringList shown = Dialogs::takeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("ИвановИП"));
    // The message starts with the full file name, ".rtf" included, followed by ": " and the
    // system's reason.
    EXPECT_TRUE(shown[1].startsWith(target + QStringLiteral(".rtf: "))) << shown[1].toStdString();
    // The failed save does not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(content.file(QStringLiteral("Нет такой папки"))));
    EXPECT_EQ(QDir::currentPath(), QDir(start.path()).canonicalPath());
}

TEST_F(SaveProtocolTest, AFailedWriteLeavesAnExistingProtocolWhole)
{
    // 250 bytes in UTF-8, near the limit of a file name: the temporary file beside it cannot be named.
    const QString name = QString(125, QChar(u'Ж'));
    writeEarlierProtocol(name + QStringLiteral(".rtf"));

    Dialogs::enqueueSaveFileName(resultFile(name));
    // The user agrees to replace the file, so the failure comes after the replace question.
    Dialogs::enqueueReplace(true);
    // Called without guarded, so the PosterError reaches the test itself.
    EXPECT_THROW(saveProtocol(nullptr, record, state), PosterError);
    EXPECT_EQ(Dialogs::takeShown(),
              (QStringList{QStringLiteral("ИвановИП"),
                           QStringLiteral("Файл «%1.rtf» уже существует.\nЗаменить его?").arg(name)}));

    // The earlier protocol keeps its bytes, and no temporary file is left beside it.
    EXPECT_EQ(contentOf(resultFile(name + QStringLiteral(".rtf"))), EarlierProtocol);
    EXPECT_EQ(resultFiles(), QStringList{name + QStringLiteral(".rtf")});
    EXPECT_EQ(QDir::currentPath(), QDir(start.path()).canonicalPath());
}

TEST_F(SaveProtocolTest, AnExistingProtocolIsReplacedOnlyWhenTheUserAgrees)
{
    // Runs twice, first refusing and then agreeing. Each round writes the earlier protocol afresh.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        writeEarlierProtocol(QStringLiteral("ИвановИП.rtf"));
        Dialogs::enqueueSaveFileName(resultFile(QStringLiteral("ИвановИП")));
        Dialogs::enqueueReplace(replace);
        saveProtocol(nullptr, record, state);

        EXPECT_EQ(Dialogs::takeShown(), (QStringList{QStringLiteral("ИвановИП"), ReplaceQuestion}));
        // Either way, Result holds only the one file.
        EXPECT_EQ(resultFiles(), QStringList{QStringLiteral("ИвановИП.rtf")});
        const QByteArray saved = contentOf(resultFile(QStringLiteral("ИвановИП.rtf")));
        if (replace) {
            EXPECT_EQ(readBack(saved).paragraphs, buildProtocol(record, state.testSeconds));
        } else {
            EXPECT_EQ(saved, EarlierProtocol);
        }
        EXPECT_EQ(QDir::currentPath(), QDir(start.path()).canonicalPath());
    }
}

// Failures a root-run test cannot cause for real are injected at the step where the system reports them.
struct WriteFault {
    const char* name;
    // The write step at which the injected failure is reported.
    FileWriteStep step;
    // The system message the failure carries. The shown message must end with it.
    const char* reason;
    bool earlier;   // an earlier protocol of that name, which the user agreed to replace
};

// Lets googletest print a parameter by its name in failure output.
void PrintTo(const WriteFault& fault, std::ostream* out) { *out << fault.name; }

class SaveProtocolFaultTest : public SaveProtocolTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(SaveProtocolFaultTest, IsShownAndLeavesTheFolderAsItWas)
{
    const WriteFault& fault = GetParam();
    if (fault.earlier)
        writeEarlierProtocol(QStringLiteral("ИвановИП.rtf"));
    // The listing before the save, hidden files included, which must be the same afterwards.
    const QStringList before = resultFiles();

    Dialogs::enqueueSaveFileName(resultFile(QStringLiteral("ИвановИП")));
    if (fault.earlier)
        Dialogs::enqueueReplace(true);
    // Injected after the dialog answers are queued and before the save. TearDown clears it.
    injectFileWriteFault(fault.step, QString::fromUtf8(fault.reason));
    guarded(nullptr, [&] { saveProtocol(nullptr, record, state); });

    QStringList expected{QStringLiteral("ИвановИП")};
    if (fault.earlier)
        expected << ReplaceQuestion;
    // Expected in order: the proposed name, the replace question when an earlier file exists, then
    // the file path, ": " and the reason.
    expected << resultFile(QStringLiteral("ИвановИП.rtf")) + QStringLiteral(": ") + QString::fromUtf8(fault.reason);
    EXPECT_EQ(Dialogs::takeShown(), expected);
    EXPECT_EQ(resultFiles(), before);
    if (fault.earlier) {
        EXPECT_EQ(contentOf(resultFile(QStringLiteral("ИвановИП.rtf"))), EarlierProtocol);
    }
    EXPECT_EQ(QDir::currentPath(), QDir(start.path()).canonicalPath());
}

// Each write step (Open, Write, Flush, Sync, Replace) fails once without and once with an earlier
// protocol to replace.
const WriteFault WriteFaults[] = {
    {"ReadOnlyFolder", FileWriteStep::Open, "Permission denied", false},
    {"ReadOnlyFolderWithAnEarlierProtocol", FileWriteStep::Open, "Permission denied", true},
    {"FullDiskAtWrite", FileWriteStep::Write, "No space left on device", false},
    {"FullDiskAtWriteWithAnEarlierProtocol", FileWriteStep::Write, "No space left on device", true},
    {"FullDiskAtFlush", FileWriteStep::Flush, "No space left on device", false},
    {"FullDiskAtFlushWithAnEarlierProtocol", FileWriteStep::Flush, "No space left on device", true},
    // The disk did not confirm the bytes: a medium failing or pulled out, a network share gone.
    {"FailedSync", FileWriteStep::Sync, "Input/output error", false},
    {"FailedSyncWithAnEarlierProtocol", FileWriteStep::Sync, "Input/output error", true},
    {"FailedRename", FileWriteStep::Replace, "Device or resource busy", false},
    {"FailedRenameWithAnEarlierProtocol", FileWriteStep::Replace, "Device or resource busy", true},
};
// The last argument names each instance after its fault, such as
// Faults/SaveProtocolFaultTest.IsShownAndLeavesTheFolderAsItWas/FullDiskAtFlush.
INSTANTIATE_TEST_SUITE_P(Faults, SaveProtocolFaultTest, ::testing::ValuesIn(WriteFaults),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
