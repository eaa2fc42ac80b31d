/*
 * Walks the RTF bytes once and keeps a stack of group states (font size in half-points and whether
 * the group is skipped). A "{" pushes the current state and a "}" restores it. Plain characters
 * and escapes build the current paragraph's bytes. Each \par turns those bytes into a paragraph,
 * decoded from Windows-1251, with its size in points. Control words met outside skipped groups are
 * listed in order, and brace balance is judged once the input ends.
 */
#include "support/rtf_text.h"

#include "core/win1251.h"

#include <vector>

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

ReadBack readBack(const QByteArray& rtf)
{
    // 24 half-points is 12 pt, the same size \plain returns to.
    struct GroupState {
        int halfPoints = 24;
        bool skipped = false;
    };
    ReadBack result;
    std::vector<GroupState> groups;
    GroupState state;
    QByteArray text;
    // Counts groups opened at depth zero; a well-formed document opens exactly one.
    int outerGroups = 0;
    bool overClosed = false;

    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            if (groups.empty())
                ++outerGroups;
            groups.push_back(state);
        } else if (c == '}') {
            // An unmatched "}" is only noted, and reading goes on with the state unchanged.
            if (groups.empty()) {
                overClosed = true;
                continue;
            }
            // Restoring the pushed copy undoes any \fs or skipping set inside the group, so "{\*\x
            // …}" or "{\fonttbl …}" hides only its own group.
            state = groups.back();
            groups.pop_back();
        } else if (c == '\r' || c == '\n') {
            continue;
        } else if (c != '\\') {
            if (!state.skipped)
                text += c;
        } else if (i + 1 < rtf.size()) {
            const char next = rtf[++i];
            if (next == '\\' || next == '{' || next == '}') {
                if (!state.skipped)
                    text += next;
            } else if (next == '\'') {
                // Two hex digits follow the quote: \'e0 gives byte 0xE0, decoded with the rest at
                // \par. The index then moves past both digits.
                const char byte = char(rtf.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
                if (!state.skipped)
                    text += byte;
            } else if (next == '*') {
                state.skipped = true;
            } else if (isLetter(next)) {
                QByteArray word(1, next);
                while (i + 1 < rtf.size() && isLetter(rtf[i + 1]))
                    word += rtf[++i];
                QByteArray parameter;
                // An optional minus and then digits form the parameter, and one following space is
                // a delimiter, not text: "\fs28 Hi" gives word "fs", parameter "28", and the text
                // starts at "H".
                if (i + 1 < rtf.size() && rtf[i + 1] == '-')
                    parameter += rtf[++i];
                while (i + 1 < rtf.size() && isDigit(rtf[i + 1]))
                    parameter += rtf[++i];
                if (i + 1 < rtf.size() && rtf[i + 1] == ' ')
                    ++i;
                // Word processors show neither the fonts nor the document's information as text.
                if (word == "fonttbl" || word == "info")
                    state.skipped = true;
                if (state.skipped)
                    continue;
                result.words << word + parameter;
                if (word == "fs") {
                    // \fs28 stores 28 half-points, recorded as 28 / 2 = 14 points at the next
                    // \par.
                    state.halfPoints = parameter.toInt();
                } else if (word == "plain") {
                    state.halfPoints = 24;
                } else if (word == "par") {
                    // The size is the one in force at \par, not where the paragraph's text began.
                    result.paragraphs.append({fromWin1251(text), state.halfPoints / 2});
                    text.clear();
                }
            }
        }
    }
    // Any of an open group, a stray "}" or two top-level groups makes the document unbalanced.
    result.balanced = groups.empty() && !overClosed && outerGroups == 1;
    result.trailingText = text;
    return result;
}
