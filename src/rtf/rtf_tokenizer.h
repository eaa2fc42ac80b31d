#pragma once
// Splits RTF bytes into group braces, control words and symbols, escaped bytes, text runs and binary data.

#include <QByteArrayView>

struct RtfToken {
    enum class Kind { End, GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text, Binary };

    Kind kind = Kind::End;
    QByteArrayView text;      // a word's name, a text run or binary data; views into the tokenized bytes
    int parameter = 0;        // clamped to +-RtfTokenizer::ParameterLimit
    bool hasParameter = false;
    char symbol = 0;          // of a control symbol; a line break after "\" comes as '\n'
    uchar byte = 0;           // of "\'hh"
};

class RtfTokenizer {
public:
    static constexpr int ParameterLimit = 1'000'000'000;

    explicit RtfTokenizer(QByteArrayView data) : data_(data) {}

    // The next token; End once the data is used up, however it ends.
    RtfToken next();

private:
    RtfToken readControl();
    RtfToken readControlWord();
    RtfToken readHexByte();
    RtfToken readText();
    RtfToken readBinary(int length);
    int readParameter(bool& present);

    QByteArrayView data_;
    qsizetype pos_ = 0;
};
