// The question base as stored line-scrambled with the built-in key.
#include "question_base_reading.h"

POSTER_FUZZ_TARGET(question_base_scrambled) { readFuzzedQuestionBase(input, true); }
