/*
 * Checks encodeQuestionBase, which turns question text into base file bytes: Windows-1251 by
 * default or UTF-8 on request, CR LF after each line, and each non-empty line XOR-ed with the key
 * when scrambled. Round trips go through decodeBaseFile, small inputs are compared byte for byte,
 * and text that would not read back as written is refused with a PosterError naming its line and
 * character.
 */
#include "core/poster_error.h"
#include "core/win1251.h"
#include "support/question_base_bytes.h"
#include "testing/question_base_writer.h"

#include <gtest/gtest.h>

namespace {

// Windows-1251 holds every character here, including the dashes, guillemets, № and ё; one header
// has leading spaces and one line holds a tab.
const QString Source = QStringLiteral("?1\n"
                                      "Какой ток — «неотпускающий»? № 2, ёж\n"
                                      "@pic 1.png\n"
                                      "+10–15 мА\n"
                                      "-0,6 мА\n"
                                      "\n"
                                      "\n"
                                      "   ?2 with leading spaces\n"
                                      "Text: ASCII ~!#$%^&*()_{}|<>, tab\there\n"
                                      "-a\n"
                                      "+b\n"
                                      "\n");

TEST(EncodeQuestionBase, DecodesBackToTheSourceWithPlainEmptyLinesAndCrLf)
{
    struct Case { bool scrambled; quint8 key; };
    // With a plain base the key of 91 plays no part; every scrambling key is non-zero, so each
    // byte of a scrambled line changes.
    for (const Case c : {Case{false, 0}, Case{false, 91}, Case{true, 149}, Case{true, 91}, Case{true, 1}}) {
        SCOPED_TRACE(testing::Message() << "scrambled " << c.scrambled << ", key " << int(c.key));
        const QByteArray file = encodeQuestionBase(Source, c.scrambled, c.key);
        const DecodedBase base = decodeBaseFile(file, c.scrambled, c.key);
        QStringList expected = Source.split(QLatin1Char('\n'));
        // Splitting leaves an empty string after the final newline, and that string is no line of
        // the file.
        expected.removeLast();
        EXPECT_EQ(base.lines, expected);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QByteArray plain = toWin1251(expected[i]);
            EXPECT_EQ(base.rawLines[i].isEmpty(), plain.isEmpty()) << "line " << i + 1;
            // A scrambled line differs in every byte; a plain one is the text as it is.
            for (qsizetype b = 0; b < plain.size(); ++b)
                EXPECT_EQ(base.rawLines[i][b] != plain[b], c.scrambled) << "line " << i + 1 << ", byte " << b;
        }
    }
}

TEST(EncodeQuestionBase, WritesTheExactBytes)
{
    // "?" 0x3F, "1" 0x31, "А" 0xC0, each XOR 0x95; the empty line stays empty.
    EXPECT_EQ(encodeQuestionBase(QStringLiteral("?1\n\nА\n"), true, 0x95), QByteArray("\xAA\xA4\r\n\r\n\x55\r\n"));
    // Text without a final newline still gets CR LF after its last line.
    EXPECT_EQ(encodeQuestionBase(QStringLiteral("?1\n\nА"), false, 0x95), QByteArray("?1\r\n\r\n\xC0\r\n"));
}

TEST(EncodeQuestionBase, LineEndsOfTheSourceDoNotMatter)
{
    QString crlf = Source;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(encodeQuestionBase(crlf, true, 149), encodeQuestionBase(Source, true, 149));
    EXPECT_EQ(encodeQuestionBase(QStringLiteral("?1\nтекст"), false, 0), QByteArray("?1\r\n\xF2\xE5\xEA\xF1\xF2\r\n"));
    // Empty text gives an empty file with no line break.
    EXPECT_TRUE(encodeQuestionBase(QString(), true, 149).isEmpty());
}

TEST(EncodeQuestionBase, RefusesWhatWouldNotReadBackAndNamesThePlace)
{
    struct Case { const char* text; bool scrambled; quint8 key; const char* place; };
    // Places count lines and characters from 1, so in "группа 日" the ideograph is the eighth
    // character. A refusal comes for a character outside Windows-1251, for a byte that XOR-s with
    // the key to CR or LF, and for a CR inside a line in either form.
    const Case cases[] = {
        {"?1\nгруппа 日\n", false, 0, "Строка 2, знак 8"},
        {"?1\n+x\xF0\x9F\x98\x80y\n", true, 149, "Строка 2, знак 3"},     // an emoji, beyond 16 bits
        {"?1\nгруппа V\n", true, 91, "Строка 2, знак 8"},                  // "V" XOR 91 is CR
        {"?1\n\n+Q\n", true, 91, "Строка 3, знак 2"},                      // "Q" XOR 91 is LF
        {"?1\nџ\n", true, 149, "Строка 2, знак 1"},                         // 0x9F XOR 149 is LF
        {"?1\na\rb\n", false, 0, "Строка 2, знак 2"},
        {"?1\na\rb\n", true, 149, "Строка 2, знак 2"},
    };
    for (const Case& c : cases) {
        try {
            encodeQuestionBase(QString::fromUtf8(c.text), c.scrambled, c.key);
            ADD_FAILURE() << c.place << " must be refused";
        } catch (const PosterError& error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.place))) << error.text().toStdString();
        }
    }
}

TEST(EncodeQuestionBase, ABytePairedWithTheKeyMattersOnlyWhenScrambled)
{
    const QString text = QStringLiteral("?1\nгруппа V, Q\n");
    // Only key 91 turns V and Q into CR and LF; written plain the key plays no part, and with 149
    // neither character becomes a break.
    EXPECT_THROW(encodeQuestionBase(text, true, 91), PosterError);
    EXPECT_EQ(encodeQuestionBase(text, false, 91), toWin1251(QStringLiteral("?1\r\nгруппа V, Q\r\n")));
    EXPECT_NO_THROW(encodeQuestionBase(text, true, 149));
}

TEST(EncodeQuestionBase, WritesUtf8WhenAskedAndTheReaderTakesItSo)
{
    const QString text = QStringLiteral("?1\nгруппа 日 😀\n+да\n-нет\n");
    const QByteArray file = encodeQuestionBase(text, false, 0, QuestionTextEncoding::Utf8);
    EXPECT_EQ(file, QStringLiteral("?1\r\nгруппа 日 😀\r\n+да\r\n-нет\r\n").toUtf8());
    // The source carries the encoded bytes itself and no content folder is written; after open the
    // reader must report UTF-8.
    QuestionFile reader(QuestionBaseSource{QStringLiteral("Раздел"), false, 0, {}, file});
    reader.open();
    EXPECT_EQ(reader.encoding(), QuestionTextEncoding::Utf8);
    reader.seekQuestion(1);
    EXPECT_EQ(readQuestionBody(reader, 1).text, QStringLiteral("группа 日 😀"));

    try {
        encodeQuestionBase(QStringLiteral("?1\nab") + QChar(0xD800) + QStringLiteral("\n"), false, 0,
                           QuestionTextEncoding::Utf8);
        ADD_FAILURE() << "a lone surrogate must be refused";
    } catch (const PosterError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Строка 2, знак 3"))) << error.text().toStdString();
    }
}

} // namespace
