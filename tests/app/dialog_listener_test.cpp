// The listener of every test program (support/dialog_listener.h) fails a test that leaves something in the dialog
// seam; these tests leave each kind behind, check it is named, and read the failure it raises.

#include "support/dialog_listener.h"
#include "ui/dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The exact text of the exit question, as takeShown reads it back.
const QString ExitQuestion = QStringLiteral("Подтвердите выход из программы");

// One kind of leftover: the action that leaves it behind, and a fragment its leftover line has to
// contain.
struct LeftoverCase {
    const char* name;
    std::function<void()> leave;
    const char* named;      // a part of the leftover's line
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.name; }

class DialogLeftover : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(DialogLeftover, IsNamedAndTheCheckFailsTheTest)
{
    GetParam().leave();
    const QStringList leftovers = dialogLeftovers();
    // Each case must leave exactly one thing behind, so its leave action may touch only one queue
    // or record.
    ASSERT_EQ(leftovers.size(), 1) << leftovers.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(leftovers[0].contains(QString::fromUtf8(GetParam().named))) << leftovers[0].toStdString();

    // The check must raise a nonfatal failure whose message contains "dialog seam: ";
    // EXPECT_NONFATAL_FAILURE catches it, so this test does not fail from it.
    EXPECT_NONFATAL_FAILURE(checkDialogLeftovers(), "dialog seam: ");
    EXPECT_TRUE(dialogLeftovers().isEmpty()) << "the check empties the seam for the next test";
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogLeftover,
    ::testing::Values(
        LeftoverCase{"UnreadMessage", [] { Dialogs::showMessage(nullptr, QStringLiteral("Сообщение")); },
                     "never read: «Сообщение»"},
        LeftoverCase{"UnreadError", [] { Dialogs::showError(nullptr, QStringLiteral("Ошибка чтения")); },
                     "«Ошибка чтения»"},
        LeftoverCase{"UnusedExitAnswer", [] { Dialogs::enqueueConfirm(true); }, "exit answer"},
        LeftoverCase{"UnusedReplaceAnswer", [] { Dialogs::enqueueReplace(false); }, "replace answer"},
        LeftoverCase{"UnusedSaveName", [] { Dialogs::enqueueSaveFileName(QStringLiteral("a.rtf")); },
                     "save file name"},
        LeftoverCase{"ExitAskedUnanswered",
                     [] {
                         Dialogs::confirmExit(nullptr);
                         // Reading the shown box takes it away, so the question asked with no
                         // answer queued is the only leftover.
                         Dialogs::takeShown();
                     },
                     "no answer queued: «Подтвердите выход из программы»"},
        LeftoverCase{"ReplaceAskedUnanswered",
                     [] {
                         // The expected leftover names the file without its folder.
                         Dialogs::confirmReplace(nullptr, QStringLiteral("Result/ИвановИП.rtf"));
                         Dialogs::takeShown();
                     },
                     "no answer queued: «Файл «ИвановИП.rtf»"},
        LeftoverCase{"SaveAskedUnanswered",
                     [] {
                         // An unanswered save question is named by its proposed file name.
                         Dialogs::saveFileName(nullptr, QString(), QStringLiteral("ИвановИП"), QString());
                         Dialogs::takeShown();
                     },
                     "no answer queued: «ИвановИП»"}),
    [](const auto& row) { return std::string(row.param.name); });

// An answer that a question uses up, and boxes that are all taken, leave nothing for the listener
// to report.
TEST(DialogListener, ReadBoxesAndUsedAnswersLeaveNothing)
{
    Dialogs::enqueueConfirm(false);
    EXPECT_FALSE(Dialogs::confirmExit(nullptr));
    Dialogs::showMessage(nullptr, QStringLiteral("Сообщение"));
    // takeShown returns boxes in the order they were shown, the exit question first.
    EXPECT_EQ(Dialogs::takeShown(), (QStringList{ExitQuestion, QStringLiteral("Сообщение")}));
    EXPECT_TRUE(dialogLeftovers().isEmpty()) << dialogLeftovers().join(QLatin1Char('\n')).toStdString();
}

TEST(DialogListener, DismissingBoxesReadsThem)
{
    Dialogs::showError(nullptr, QStringLiteral("Ошибка"));
    // dismissShownBoxes returns what was shown, and that counts as reading it.
    EXPECT_EQ(dismissShownBoxes(), QStringList{QStringLiteral("Ошибка")});
    EXPECT_TRUE(dialogLeftovers().isEmpty());
}

} // namespace
