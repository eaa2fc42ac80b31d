#pragma once
// The meaning of the RTF control words the reader acts on in the document body; every other word is ignored.

#include <QByteArrayView>

enum class RtfOp {
    Ignore,
    // destinations
    FontTable,
    ColorTable,
    Picture,
    SkippedDestination,
    // document
    AnsiCodePage,
    DefaultFont,
    // characters
    Character,
    ParagraphBreak,
    Unicode,
    UnicodeSkip,
    // character format
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Superscript,
    Subscript,
    NoSuperSub,
    FontSize,
    Font,
    ForeColor,
    BackColor,
    // paragraph format
    ParagraphDefault,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    InTable,
    TableDepth,
    // tables
    CellEnd,
    RowEnd,
    NestedCellEnd,
    NestedRowEnd,
};

struct RtfWordMeaning {
    RtfOp op = RtfOp::Ignore;
    char16_t character = 0; // of RtfOp::Character
};

RtfWordMeaning meaningOf(QByteArrayView word);
