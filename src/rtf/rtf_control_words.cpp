/*
 * Maps RTF control word names, without the backslash or parameter, to what the reader does with
 * them. The table is built once, on the first call of meaningOf, and lookups are exact and
 * case-sensitive, so a name absent from it, or written in another case, gives the default meaning
 * RtfOp::Ignore with character 0.
 */
#include "rtf/rtf_control_words.h"

#include <string_view>
#include <unordered_map>

namespace {

using Words = std::unordered_map<std::string_view, RtfWordMeaning>;

const Words& words()
{
    // A function-local static, so construction happens once even with concurrent first calls, and
    // its keys point into string literals that live for the whole program.
    static const Words table = [] {
        Words w;
        // Groups whose content is never part of the visible text.
        for (std::string_view name :
             {"stylesheet", "info",      "header",     "headerl",    "headerr",    "headerf",  "footer",
              "footerl",    "footerr",   "footerf",    "footnote",   "listtable",  "listoverridetable",
              "revtbl",     "rsidtbl",   "filetbl",    "nonshppict", "objdata",    "objclass", "objname",
              "fldinst",    "xe",        "tc",         "txe",        "template",   "private",  "annotation",
              "atnid",      "atnauthor", "atnref",     "atndate",    "atrfstart",  "atrfend",  "ftnsep",
              "ftnsepc",    "ftncn",     "aftnsep",    "aftnsepc",   "aftncn",     "pgdsctbl", "datafield",
              "themedata",  "colorschememapping",      "latentstyles",           "bkmkstart", "bkmkend",
              "pn",         "pnseclvl",  "pntxta",     "pntxtb",     "listpicture", "userprops", "docvar",
              "xmlnstbl",   "generator", "shpinst",    "picprop",    "falt",       "panose",   "fontemb",
              "fontfile",   "mmathPr",   "pgptbl",     "protusertbl", "nonesttables"})
            w[name] = {RtfOp::SkippedDestination};
        // Every underline style is read as plain underlining; only ulnone turns it off.
        for (std::string_view name : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
                                      "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                                      "ululdbwave", "ulw", "ulwave"})
            w[name] = {RtfOp::Underline};
        // Page, section and column breaks all end a paragraph and do nothing more.
        for (std::string_view name : {"par", "page", "sect", "column"})
            w[name] = {RtfOp::ParagraphBreak};
        // All three set the character background colour the same way.
        for (std::string_view name : {"cb", "highlight", "chcbpat"})
            w[name] = {RtfOp::BackColor};

        // Words that stand for one character each; the character travels in
        // RtfWordMeaning::character, so the reader need not know the name.
        const std::pair<std::string_view, char16_t> characters[] = {
            {"tab", u'\t'},         {"line", u'\x2028'},    {"emdash", u'\x2014'},    {"endash", u'\x2013'},
            {"emspace", u'\x2003'}, {"enspace", u'\x2002'}, {"qmspace", u'\x2005'},   {"bullet", u'\x2022'},
            {"lquote", u'\x2018'},  {"rquote", u'\x2019'},  {"ldblquote", u'\x201C'}, {"rdblquote", u'\x201D'},
            {"zwj", u'\x200D'},     {"zwnj", u'\x200C'},    {"zwbo", u'\x200B'},      {"ltrmark", u'\x200E'},
            {"rtlmark", u'\x200F'},
        };
        // Each gets RtfOp::Character with its code point; tab gives the same character that
        // appendDecoded keeps from a raw tab byte.
        for (const auto& [name, character] : characters)
            w[name] = {RtfOp::Character, character};

        // Both strike and striked strike through, and qd is read the same as qj.
        const std::pair<std::string_view, RtfOp> others[] = {
            {"fonttbl", RtfOp::FontTable},
            {"colortbl", RtfOp::ColorTable},
            {"pict", RtfOp::Picture},
            {"ansicpg", RtfOp::AnsiCodePage},
            {"deff", RtfOp::DefaultFont},
            {"u", RtfOp::Unicode},
            {"uc", RtfOp::UnicodeSkip},
            {"plain", RtfOp::Plain},
            {"b", RtfOp::Bold},
            {"i", RtfOp::Italic},
            {"ulnone", RtfOp::UnderlineNone},
            {"strike", RtfOp::Strike},
            {"striked", RtfOp::Strike},
            {"v", RtfOp::Hidden},
            {"super", RtfOp::Superscript},
            {"sub", RtfOp::Subscript},
            {"nosupersub", RtfOp::NoSuperSub},
            {"fs", RtfOp::FontSize},
            {"f", RtfOp::Font},
            {"cf", RtfOp::ForeColor},
            {"pard", RtfOp::ParagraphDefault},
            {"ql", RtfOp::AlignLeft},
            {"qc", RtfOp::AlignCenter},
            {"qr", RtfOp::AlignRight},
            {"qj", RtfOp::AlignJustify},
            {"qd", RtfOp::AlignJustify},
            {"li", RtfOp::LeftIndent},
            {"ri", RtfOp::RightIndent},
            {"fi", RtfOp::FirstLineIndent},
            {"sb", RtfOp::SpaceBefore},
            {"sa", RtfOp::SpaceAfter},
            {"intbl", RtfOp::InTable},
            {"itap", RtfOp::TableDepth},
            {"cell", RtfOp::CellEnd},
            {"row", RtfOp::RowEnd},
            {"nestcell", RtfOp::NestedCellEnd},
            {"nestrow", RtfOp::NestedRowEnd},
        };
        for (const auto& [name, op] : others)
            w[name] = {op};
        return w;
    }();
    return table;
}

} // namespace

RtfWordMeaning meaningOf(QByteArrayView word)
{
    // Wrapped in a string_view for the lookup, so no bytes are copied and the word need not be
    // NUL-terminated.
    const auto found = words().find(std::string_view(word.data(), size_t(word.size())));
    return found == words().end() ? RtfWordMeaning{} : found->second;
}
