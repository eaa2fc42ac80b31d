// Imported questions added to a bank: the ones it holds already are not added twice, and pictures go into the
// section's picture folders without overwriting another picture.

#include "bank/gift_reader.h"
#include "bank/import_merge.h"
#include "bank_fixture.h"
#include "core/poster_error.h"
#include "import_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a PNG data URI to embed in GIFT text; the colon is backslash-escaped because GIFT treats
// it as special, as it does the equals sign escaped in the src attributes below.
QString dataUri(QColor color)
{
    return QStringLiteral("data\\:image/png;base64,") + QString::fromLatin1(pictureBytes(color).toBase64());
}

TEST(ImportMerge, QuestionsTheBankHoldsAreNotAddedTwice)
{
    QTemporaryDir dir;
    const QuestionPictureFolders pictures(dir.path(), QStringLiteral("Раздел"));
    QuestionBank bank;
    bank.questions = {bankQuestion(QStringLiteral("Сколько фаз?"), {right(QStringLiteral("три")), wrong(QStringLiteral("две"))}),
                      bankQuestion(QStringLiteral("Что на рисунке?"), {right(QStringLiteral("a")), wrong(QStringLiteral("b"))},
                                   QStringLiteral("p.png"))};
    // Puts the bank's red picture into the section folders, so the file's third question can be
    // matched against it by the same red data.
    ASSERT_EQ(pictures.place({QStringLiteral("p.png"), pictureBytes(Qt::red)}), QStringLiteral("p.png"));

    const QString gift = QStringLiteral("Сколько фаз?{~две =три}\n\n"                                  // answers reordered
                                        "Сколько фаз?{=две ~три}\n\n"                                  // another right one
                                        "[html]Что на рисунке?<img src\\=\"%1\">{=a ~b}\n\n"            // the same picture
                                        "[html]Что на рисунке?<img src\\=\"%2\">{=a ~b}\n\n"            // another picture
                                        "Что на рисунке?{=a ~b}\n\n"                                   // none
                                        "Сколько фаз?{~три =две}\n")                                    // as the second
                             .arg(dataUri(Qt::red), dataUri(Qt::blue));
    ImportResult result = readGift(gift.toUtf8());
    ASSERT_EQ(result.questions.size(), 6);
    // File questions 1 and 3 match bank questions 1 and 2, since answer order and an identical
    // picture make no difference. Question 6 repeats file question 2. Each is removed with a
    // Notice, which leaves questions 2, 4 and 5.
    dropKnownQuestions(result, bank, pictures);

    QList<int> numbers;
    for (const ImportedQuestion& imported : result.questions)
        numbers << imported.number;
    // number keeps each question's place in the file, not its place after dropping, so the kept
    // ones read 2, 4 and 5.
    EXPECT_EQ(numbers, (QList<int>{2, 4, 5}));
    // The blue picture of question 4 differs from the bank's red one. It is expected under
    // picture-4.png, a name carrying the question's number, because a data URI holds no file name.
    expectImport(result,
                 {bankQuestion(QStringLiteral("Сколько фаз?"), {right(QStringLiteral("две")), wrong(QStringLiteral("три"))}),
                  bankQuestion(QStringLiteral("Что на рисунке?"), {right(QStringLiteral("a")), wrong(QStringLiteral("b"))},
                               QStringLiteral("picture-4.png")),
                  bankQuestion(QStringLiteral("Что на рисунке?"), {right(QStringLiteral("a")), wrong(QStringLiteral("b"))})},
                 {{ImportNoteKind::Notice, "уже есть в базе (вопрос 1)"},
                  {ImportNoteKind::Notice, "уже есть в базе (вопрос 2)"},
                  {ImportNoteKind::Notice, "повторяет вопрос 2 этого файла"}});
    // Only Notices were produced, so the exit code stays 0.
    EXPECT_EQ(importExitCode(result), 0);

    addImportedQuestions(bank, result.questions, pictures);
    // Two bank questions plus three kept ones make five. Index 3 is file question 4, the second
    // one added.
    ASSERT_EQ(bank.questions.size(), 5);
    EXPECT_EQ(bank.questions[3].picture, QStringLiteral("picture-4.png"));
    EXPECT_EQ(pictures.read(QStringLiteral("picture-4.png")), pictureBytes(Qt::blue));
}

TEST(QuestionPictureFolders, TheAnsweringScreensAndTheReviewsFolders)
{
    // A short section name gives one folder. A long one also gives a second folder, cut to the
    // name's first 25 characters.
    EXPECT_EQ(QuestionPictureFolders(QStringLiteral("c"), QStringLiteral("Электробезопасность")).folders(),
              QStringList{QStringLiteral("Images/Электробезопасность")});
    EXPECT_EQ(QuestionPictureFolders(QStringLiteral("c"), QStringLiteral("Охрана труда при работе на высоте")).folders(),
              (QStringList{QStringLiteral("Images/Охрана труда при работе н"), QStringLiteral("Images/Охрана труда при работе на высоте")}));
}

TEST(QuestionPictureFolders, PlacesAPictureWithoutOverwritingAnother)
{
    QTemporaryDir dir;
    const QuestionPictureFolders pictures(dir.path(), QStringLiteral("Охрана труда при работе на высоте"));
    const QByteArray red = pictureBytes(Qt::red);
    const QByteArray blue = pictureBytes(Qt::blue);
    EXPECT_EQ(pictures.place({QStringLiteral("image.png"), red}), QStringLiteral("image.png"));
    // The same name with the same bytes reuses the file already there and returns its name
    // unchanged.
    EXPECT_EQ(pictures.place({QStringLiteral("image.png"), red}), QStringLiteral("image.png"));
    // This name differs from image.png only in case, and its bytes differ, so the picture gets a
    // -2 suffix; names are compared without regard to case.
    EXPECT_EQ(pictures.place({QStringLiteral("IMAGE.png"), blue}), QStringLiteral("IMAGE-2.png"));
    // Placing it again finds the blue copy under IMAGE-2.png and returns that name instead of
    // making a third file.
    EXPECT_EQ(pictures.place({QStringLiteral("IMAGE.png"), blue}), QStringLiteral("IMAGE-2.png"));
    // Every folder gets both files, and the suffixed one holds the blue bytes.
    for (const QString& folder : pictures.folders()) {
        const QDir images(QDir(dir.path()).filePath(folder));
        EXPECT_EQ(images.entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("IMAGE-2.png"), QStringLiteral("image.png")}))
            << folder.toStdString();
        QFile file(images.filePath(QStringLiteral("IMAGE-2.png")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), blue);
    }
    // A picture of the same name in one folder only: the other gets it, the name stays.
    ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath(pictures.folders().last() + QStringLiteral("/image.png"))));
    EXPECT_EQ(pictures.place({QStringLiteral("image.png"), red}), QStringLiteral("image.png"));
    // A fresh instance reads by a differently cased name, so lookup also ignores case.
    EXPECT_EQ(QuestionPictureFolders(dir.path(), QStringLiteral("Охрана труда при работе на высоте")).read(QStringLiteral("Image.PNG")), red);
}

TEST(QuestionPictureFolders, AFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir dir;
    QFile images(dir.filePath(QStringLiteral("Images")));
    ASSERT_TRUE(images.open(QIODevice::WriteOnly));     // a file where the folder should be
    images.close();
    try {
        // Making Images/Раздел fails because Images is a file, and the error must name the folder
        // that could not be made.
        QuestionPictureFolders(dir.path(), QStringLiteral("Раздел")).place({QStringLiteral("a.png"), pictureBytes(Qt::red)});
        ADD_FAILURE() << "placed under a file";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Images/Раздел"))) << error.text().toStdString();
    }
    // Reading also throws rather than returning empty bytes.
    EXPECT_THROW(QuestionPictureFolders(dir.path(), QStringLiteral("Раздел")).read(QStringLiteral("a.png")), PosterError);
}

} // namespace
