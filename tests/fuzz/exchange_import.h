#pragma once
// What an import must give on any input: questions the base carries, written to a base file and read back by the
// program's reader as they are, and exported and imported again as they are.

#include "bank/bank_file.h"
#include "bank/bank_problems.h"
#include "bank/gift_reader.h"
#include "bank/gift_writer.h"
#include "bank/moodle_xml_reader.h"
#include "bank/moodle_xml_writer.h"
#include "core/poster_error.h"
#include "fuzz_target.h"

// The questions without a picture: no picture file is read.
inline void checkExchangeRoundTrip(const QuestionBank& bank, bool gift)
{
    const QuestionPictureFolders noPictures{QString()};
    const QByteArray bytes = gift ? writeGift(bank, noPictures) : writeMoodleXml(bank, noPictures);
    const ImportResult again = gift ? readGift(bytes) : readMoodleXml(bytes);
    fuzzCheck(again.questions.size() == bank.questions.size(), "an exported question did not come back");
    for (qsizetype i = 0; i < std::min(again.questions.size(), bank.questions.size()); ++i)
        fuzzCheck(again.questions[i].question == bank.questions[i], "an exported question came back otherwise");
}

inline void checkImport(const ImportResult& result)
{
    fuzzCheck(result.questions.size() <= result.questionsRead, "more questions taken than read");
    QuestionBank bank;
    bank.form = {QuestionTextEncoding::Windows1251, false, 0};
    QuestionBank withoutPictures;
    for (const ImportedQuestion& imported : result.questions) {
        const BankQuestion& question = imported.question;
        fuzzCheck(questionProblems(question, bank.form).isEmpty(), "an imported question the base cannot carry");
        fuzzCheck(question.rightCount() >= 1, "an imported question without a right answer");
        fuzzCheck(imported.picture.has_value() == question.picture.has_value()
                      && (!imported.picture || imported.picture->name == *question.picture),
                  "a picture named otherwise than its question says");
        fuzzCheck(exchangeProblems(question).isEmpty(), "an imported question that cannot be exported");
        bank.questions << question;
        if (!question.picture)
            withoutPictures.questions << question;
    }
    // A bank whose Windows-1251 bytes all read as UTF-8 is refused by name, and rightly so.
    if (bankProblems(bank).isEmpty()) {
        const QByteArray file = encodeQuestionBank(bank);
        const QuestionBank read = readQuestionBank(QuestionBaseSource{SectionName, false, 0, {}, file});
        fuzzCheck(read.questions == bank.questions, "the base file read back otherwise than written");
    }
    checkExchangeRoundTrip(withoutPictures, true);
    checkExchangeRoundTrip(withoutPictures, false);
}
