/*
 * Turns RTF bytes into tokens one call at a time, keeping only a position in the data. Token text
 * is a view into that data, so the data must outlive the tokens. next() skips line breaks and
 * NULs, then picks on the next byte: a brace, a backslash leading to a control word, escaped byte
 * or symbol, or else a text run up to the next special byte. A \bin word takes its count of raw
 * bytes as one Binary token.
 */
#include "rtf/rtf_tokenizer.h"

#include "rtf/rtf_hex.h"

#include <algorithm>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Line breaks and NULs carry no meaning in RTF text; they only split runs.
bool isIgnoredByte(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

bool endsText(char c)
{
    return c == '\\' || c == '{' || c == '}' || isIgnoredByte(c);
}

RtfToken token(RtfToken::Kind kind, QByteArrayView text = {})
{
    RtfToken t;
    t.kind = kind;
    t.text = text;
    return t;
}

RtfToken symbolToken(char symbol)
{
    RtfToken t = token(RtfToken::Kind::ControlSymbol);
    t.symbol = symbol;
    return t;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    while (pos_ < data_.size() && isIgnoredByte(data_[pos_]))
        ++pos_;
    if (pos_ >= data_.size())
        return {};
    switch (data_[pos_]) {
    case '{':
        ++pos_;
        return token(RtfToken::Kind::GroupOpen);
    case '}':
        ++pos_;
        return token(RtfToken::Kind::GroupClose);
    case '\\':
        ++pos_;
        return readControl();
    default:
        return readText();
    }
}

RtfToken RtfTokenizer::readControl()
{
    if (pos_ >= data_.size())
        return {};
    const char c = data_[pos_];
    if (isLetter(c))
        return readControlWord();
    if (c == '\'')
        return readHexByte();
    ++pos_;
    // A backslash before a carriage return is reported like one before a line feed, so the reader
    // sees a single kind of escaped line break.
    return symbolToken(c == '\r' ? '\n' : c);
}

RtfToken RtfTokenizer::readControlWord()
{
    const qsizetype start = pos_;
    while (pos_ < data_.size() && isLetter(data_[pos_]))
        ++pos_;
    RtfToken word = token(RtfToken::Kind::ControlWord, data_.sliced(start, pos_ - start));
    word.parameter = readParameter(word.hasParameter);
    // The one space after a control word only ends the word and is not text.
    if (pos_ < data_.size() && data_[pos_] == ' ')
        ++pos_;
    // A negative \bin count reads no bytes.
    if (word.text == "bin")
        return readBinary(word.parameter);
    return word;
}

int RtfTokenizer::readParameter(bool& present)
{
    // A '-' is a sign only when a digit follows it; otherwise it stays for the text.
    const bool negative = pos_ + 1 < data_.size() && data_[pos_] == '-' && isDigit(data_[pos_ + 1]);
    if (negative)
        ++pos_;
    present = pos_ < data_.size() && isDigit(data_[pos_]);
    qint64 value = 0;
    while (pos_ < data_.size() && isDigit(data_[pos_])) {
        // Clamping at each step prevents overflow: digits past ParameterLimit leave the value at
        // the limit.
        value = std::min<qint64>(value * 10 + (data_[pos_] - '0'), ParameterLimit);
        ++pos_;
    }
    return int(negative ? -value : value);
}

RtfToken RtfTokenizer::readHexByte()
{
    ++pos_; // the quote
    const int high = pos_ < data_.size() ? hexDigitValue(data_[pos_]) : -1;
    const int low = pos_ + 1 < data_.size() ? hexDigitValue(data_[pos_ + 1]) : -1;
    // A malformed escape such as \'zz becomes a quote symbol, and the bytes after the quote are
    // read again as text.
    if (high < 0 || low < 0)
        return symbolToken('\'');
    pos_ += 2;
    RtfToken hex = token(RtfToken::Kind::HexByte);
    hex.byte = uchar(high * 16 + low);
    return hex;
}

RtfToken RtfTokenizer::readText()
{
    const qsizetype start = pos_;
    while (pos_ < data_.size() && !endsText(data_[pos_]))
        ++pos_;
    return token(RtfToken::Kind::Text, data_.sliced(start, pos_ - start));
}

RtfToken RtfTokenizer::readBinary(int length)
{
    // The count is limited to the bytes that remain, so a truncated document gives a short Binary
    // token and then End.
    const qsizetype count = std::clamp<qsizetype>(length, 0, data_.size() - pos_);
    const qsizetype start = pos_;
    pos_ += count;
    return token(RtfToken::Kind::Binary, data_.sliced(start, count));
}
