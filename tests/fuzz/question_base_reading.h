#pragma once
// A base file read the ways the program reads one: the count at start-up, self-training in file order, a test
// seeking drawn numbers, and the review reading recorded numbers again.

#include "core/poster_error.h"
#include "fuzz_target.h"
#include "results/review_question.h"
#include "testing/question_base.h"

#include <algorithm>

inline void readFuzzedQuestionBase(QByteArrayView input, bool scrambled)
{
    // Held in memory rather than written to a file: the reader then sees exactly the bytes a file would give it,
    // and a run costs no file system calls.
    QuestionBaseSource source;
    source.scrambled = scrambled;
    source.key = QuestionKey;
    source.contents = QByteArray(input.data(), input.size());

    int count = 0;
    try {
        count = countQuestions(source);
    } catch (const PosterError&) {
        return;
    }
    fuzzCheck(count >= 0, "negative question count");

    // Self-training: header after header in file order, as far as the questions read.
    QuestionFile file(source);
    try {
        file.open();
        for (int number = 1; number <= QuestionLimits::MaxSelfTraining; ++number) {
            file.skipNextHeader(number);
            const QuestionBody body = readQuestionBody(file, number);
            fuzzCheck(body.answerCount >= 2 && body.answerCount <= QuestionBody::MaxAnswers,
                      "a question read with fewer than two or more than five answers");
        }
    } catch (const PosterError&) {
    }

    // A test and its review: the first questions, the last, one past the end, and 0, which the review reads as the
    // first. Each seek reads the file from its start, so these few stand for the rest.
    for (const int number : {0, 1, 2, count, count + 1}) {
        try {
            if (number > 0 && file.findQuestion(number)) {
                const QuestionBody body = readQuestionBody(file, number);
                fuzzCheck(body.answerCount >= 2, "a question read with fewer than two answers");
            }
        } catch (const PosterError&) {
        }
        try {
            const ReviewQuestion question = readReviewQuestion(file, number);
            fuzzCheck(question.missing == (std::max(number, 1) > count), "the review misses a question the base has");
            fuzzCheck(question.answerCount >= 0 && question.answerCount <= MaxAnswers, "answer count out of range");
            fuzzCheck(question.text.size() <= ReviewQuestion::LineCapacity, "a review line longer than it keeps");
        } catch (const PosterError&) {
        }
    }
}
