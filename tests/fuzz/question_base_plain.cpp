// The question base as stored in plain text.
#include "question_base_reading.h"

POSTER_FUZZ_TARGET(question_base_plain) { readFuzzedQuestionBase(input, false); }
