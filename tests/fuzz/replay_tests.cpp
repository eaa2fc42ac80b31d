// Every stored input of every fuzz target, given to the target as libFuzzer gives it: the seed corpus and each
// input a fuzzing run found failing (a crash, a hang, running out of memory, a broken property). In an ordinary
// build this shows that the readers still handle each one; under POSTER_SANITIZE it checks memory as well.

#include "fuzz_target.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <cctype>
#include <gtest/gtest.h>

namespace {

struct StoredInput {
    std::string target;
    QString path;
    std::string testName;
};

const FuzzTarget* findTarget(const std::string& name)
{
    for (const FuzzTarget& target : fuzzTargets())
        if (target.name == name)
            return &target;
    return nullptr;
}

std::vector<StoredInput> storedInputs()
{
    std::vector<StoredInput> inputs;
    for (const FuzzTarget& target : fuzzTargets())
        for (const char* kind : {"corpus", "regressions"}) {
            const QDir folder(QStringLiteral(POSTER_SOURCE_DIR "/tests/fuzz/%1/%2")
                                  .arg(QLatin1String(kind), QString::fromStdString(target.name)));
            for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
                std::string name = target.name + "_" + kind + "_" + file.toStdString();
                for (char& c : name)
                    if (!std::isalnum(uchar(c)))
                        c = '_';
                inputs.push_back({target.name, folder.filePath(file), name});
            }
        }
    return inputs;
}

void PrintTo(const StoredInput& input, std::ostream* os) { *os << input.path.toStdString(); }

class StoredFuzzInput : public ::testing::TestWithParam<StoredInput> {};

TEST_P(StoredFuzzInput, IsHandled)
{
    const FuzzTarget* target = findTarget(GetParam().target);
    ASSERT_NE(target, nullptr);
    QFile file(GetParam().path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(GetParam().path);
    const QByteArray input = file.readAll();
    const QString home = QDir::currentPath();
    target->entry(input);
    QDir::setCurrent(home);
    // The readers report through exceptions, never a box; any box shown would be a box nobody reads.
    EXPECT_EQ(Dialogs::takeShown(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Fuzz, StoredFuzzInput, ::testing::ValuesIn(storedInputs()),
                         [](const ::testing::TestParamInfo<StoredInput>& row) { return row.param.testName; });

// A target whose seed folder is misnamed or empty would replay nothing and fuzz from nothing.
TEST(FuzzCorpus, EveryTargetHasSeeds)
{
    for (const FuzzTarget& target : fuzzTargets()) {
        const QDir folder(QStringLiteral(POSTER_SOURCE_DIR "/tests/fuzz/corpus/%1").arg(QString::fromStdString(target.name)));
        EXPECT_FALSE(folder.entryList(QDir::Files).isEmpty()) << target.name;
    }
}

} // namespace

void fuzzCheck(bool holds, const char* what)
{
    EXPECT_TRUE(holds) << what;
}
