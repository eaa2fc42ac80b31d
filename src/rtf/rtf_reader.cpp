#include "rtf/rtf_reader.h"

#include "core/poster_error.h"
#include "rtf/rtf_code_pages.h"
#include "rtf/rtf_control_words.h"
#include "rtf/rtf_document_writer.h"
#include "rtf/rtf_picture.h"
#include "rtf/rtf_tokenizer.h"

#include <QColor>
#include <QHash>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Deeper groups share the state of the deepest one kept; real documents nest a few dozen levels at most.
constexpr qsizetype MaxGroupDepth = 1000;
constexpr int MaxFonts = 4096;
constexpr int MaxColors = 4096;
// Past this many distinct character states the cache is emptied, which bounds its memory for
// documents whose formatting keeps changing.
constexpr qsizetype MaxCachedFormats = 1024;
constexpr int MaxUnicodeSkip = 16;
// 24 half-points is 12 points.
constexpr int DefaultHalfPoints = 24;
constexpr int MaxHalfPoints = 2000;
// 22 inches at 1440 twips an inch; indents and spacing beyond this are clamped.
constexpr int MaxTwips = 1440 * 22;
constexpr double TwipsPerPixel = 15.0;

// Where a group's text and words go; Skipped swallows both.
enum class Destination { Text, Skipped, FontTable, ColorTable, Picture };

// Character formatting of one group. It is compared and hashed whole, so any difference breaks a
// run and gets its own cached format.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int halfPoints = DefaultHalfPoints;
    int font = 0;
    int foreColor = 0; // index in the colour table, 0 = automatic
    int backColor = 0;

    bool operator==(const CharState&) const = default;
};

size_t qHash(const CharState& c, size_t seed = 0)
{
    return qHashMulti(seed, c.bold, c.italic, c.underline, c.strike, c.hidden, int(c.vertical), c.halfPoints, c.font,
                      c.foreColor, c.backColor);
}

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    bool inTable = false;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharState chars;
    ParagraphState paragraph;
    int unicodeSkip = 1;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's
    // Set at the ';' that ends the entry, so later text in the entry is not added to the name.
    bool nameComplete = false;
};

struct ColorEntry {
    int red = 0;
    int green = 0;
    int blue = 0;
    // Whether \red, \green or \blue came before the ';'; without any of them the entry is the
    // automatic colour.
    bool given = false;
};

bool switchedOn(const RtfToken& token)
{
    // \b and \b1 switch on; \b0 switches off.
    return !token.hasParameter || token.parameter != 0;
}

int clamped(const RtfToken& token, int low, int high)
{
    return std::clamp(token.parameter, low, high);
}

// Only what differs from a plain paragraph is set, so equal paragraphs compare equal to a new block's format.
QTextBlockFormat blockFormat(const ParagraphState& paragraph)
{
    QTextBlockFormat format;
    if (paragraph.alignment != Qt::AlignLeft)
        format.setAlignment(paragraph.alignment);
    // Each indent or spacing value is converted from twips to pixels, and zero values stay unset.
    // Example: \li720 gives a left margin of 48.
    const std::pair<void (QTextBlockFormat::*)(qreal), int> margins[] = {
        {&QTextBlockFormat::setLeftMargin, paragraph.leftIndent},
        {&QTextBlockFormat::setRightMargin, paragraph.rightIndent},
        {&QTextBlockFormat::setTextIndent, paragraph.firstLineIndent},
        {&QTextBlockFormat::setTopMargin, paragraph.spaceBefore},
        {&QTextBlockFormat::setBottomMargin, paragraph.spaceAfter},
    };
    for (const auto& [set, twips] : margins)
        if (twips != 0)
            (format.*set)(twips / TwipsPerPixel);
    // A hanging first line (list text, then a tab) has a tab stop where the other lines start.
    if (paragraph.firstLineIndent < 0)
        format.setTabPositions({QTextOption::Tab(-paragraph.firstLineIndent / TwipsPerPixel, QTextOption::LeftTab)});
    return format;
}

// Reads the token stream as a state machine over a stack of group states.
class RtfReader {
public:
    RtfReader(QByteArrayView data, QTextDocument& document) : tokens_(data), writer_(document) {}

    void read();

private:
    GroupState& top() { return groups_.back(); }

    void handle(RtfToken token);
    RtfToken readEscapedBytes(RtfToken token);
    bool dropFallback(RtfToken& token);
    void openGroup();
    void closeGroup();

    void controlWord(const RtfToken& token, bool ignorable);
    void bodyWord(const RtfToken& token);
    bool destinationWord(RtfOp op);
    bool characterFormatWord(RtfOp op, const RtfToken& token);
    bool paragraphFormatWord(RtfOp op, const RtfToken& token);
    void contentWord(RtfOp op, const RtfToken& token, char16_t character);
    void fontTableWord(const RtfToken& token);
    void colorTableWord(const RtfToken& token);
    void controlSymbol(char symbol);

    void text(QByteArrayView bytes);
    void fontName(QByteArrayView bytes);
    void colorTableText(QByteArrayView bytes);

    void addText(QByteArrayView bytes);
    void addCharacter(char16_t character);
    bool startRun();
    void flushRun();
    void endParagraph();
    void endCell();
    void endRow();
    void finishPicture();
    void finish();

    int codePageOfFont(int font) const;
    QColor colorAt(int index) const;
    const QTextCharFormat& charFormat(const CharState& chars);
    QTextCharFormat makeCharFormat(const CharState& chars) const;

    RtfTokenizer tokens_;
    RtfDocumentWriter writer_;
    // Starts with one state for outside any group. The document's own brace pushes a second, and
    // closing back down to one ends reading.
    std::vector<GroupState> groups_{GroupState{}};
    // Braces opened past MaxGroupDepth are only counted, so their closes are matched without
    // popping kept states.
    qsizetype overflowDepth_ = 0;
    bool documentEnded_ = false;
    // Set by \*; the next token reads and clears it.
    bool ignorableNext_ = false;
    int fallbackToSkip_ = 0;

    int documentCodePage_ = FallbackCodePage;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    int fontEntry_ = -1;
    std::vector<QColor> colors_;
    ColorEntry colorEntry_;
    std::optional<RtfPicture> picture_;
    // Stack size when \pict was read; popping below it means the picture's group has closed.
    qsizetype pictureDepth_ = 0;

    QByteArray escapedBytes_;
    // Keyed by the whole character state; see charFormat.
    QHash<CharState, QTextCharFormat> charFormats_;
    // Text not yet written. runChars_ and runInTable_ hold the state it was gathered under.
    QString run_;
    CharState runChars_;
    bool runInTable_ = false;
};

void RtfReader::read()
{
    RtfToken token = tokens_.next();
    // documentEnded_ stops reading at the brace that closes the document, so trailing bytes are
    // ignored.
    while (token.kind != RtfToken::Kind::End && !documentEnded_) {
        if (token.kind == RtfToken::Kind::HexByte && fallbackToSkip_ == 0) {
            token = readEscapedBytes(token);
            continue;
        }
        handle(token);
        token = tokens_.next();
    }
    finish();
}

// Text in a code page other than ASCII is all escaped bytes ("\'e0\'e1"): they are read as one run rather than
// one byte at a time. Returns the token after them.
RtfToken RtfReader::readEscapedBytes(RtfToken token)
{
    // As in handle, a run of escaped bytes uses up any pending \* mark.
    ignorableNext_ = false;
    escapedBytes_.clear();
    do {
        escapedBytes_ += char(token.byte);
        token = tokens_.next();
    } while (token.kind == RtfToken::Kind::HexByte);
    text(escapedBytes_);
    return token;
}

void RtfReader::handle(RtfToken token)
{
    // Every token clears the mark, so \* affects only the word right after it.
    const bool ignorable = std::exchange(ignorableNext_, false);
    // A brace ends any fallback still pending, so dropping never crosses a group boundary.
    if (token.kind == RtfToken::Kind::GroupOpen || token.kind == RtfToken::Kind::GroupClose)
        fallbackToSkip_ = 0;
    else if (fallbackToSkip_ > 0 && dropFallback(token))
        return;

    switch (token.kind) {
    case RtfToken::Kind::GroupOpen:
        openGroup();
        break;
    case RtfToken::Kind::GroupClose:
        closeGroup();
        break;
    case RtfToken::Kind::ControlWord:
        controlWord(token, ignorable);
        break;
    case RtfToken::Kind::ControlSymbol:
        controlSymbol(token.symbol);
        break;
    case RtfToken::Kind::HexByte:
        text(QByteArrayView(&token.byte, 1));
        break;
    case RtfToken::Kind::Text:
        text(token.text);
        break;
    case RtfToken::Kind::Binary:
        if (top().destination == Destination::Picture && picture_)
            picture_->addBinary(token.text);
        break;
    case RtfToken::Kind::End:
        break;
    }
}

// The text a writer put after \uN for readers without Unicode: a byte of text, an escaped byte or a control
// word each count as one character. Returns whether the whole token was dropped.
bool RtfReader::dropFallback(RtfToken& token)
{
    if (token.kind != RtfToken::Kind::Text) {
        --fallbackToSkip_;
        return true;
    }
    // Example: with 2 to skip and the text "abc", "ab" is dropped, the token keeps "c" and the
    // count drops to 0.
    const qsizetype dropped = std::min<qsizetype>(fallbackToSkip_, token.text.size());
    fallbackToSkip_ -= int(dropped);
    token.text = token.text.sliced(dropped);
    return token.text.isEmpty();
}

void RtfReader::openGroup()
{
    // Beyond the limit no state is copied, so deeper groups write into the deepest kept one.
    if (groups_.size() > MaxGroupDepth)
        ++overflowDepth_;
    else
        groups_.push_back(groups_.back());
}

void RtfReader::closeGroup()
{
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    groups_.pop_back();
    // Example: \pict read with 3 states on the stack sets pictureDepth_ to 3; the close that
    // leaves 2 writes the picture.
    if (picture_ && qsizetype(groups_.size()) < pictureDepth_)
        finishPicture();
    // The group that opened the document is closed: what follows is not part of it.
    documentEnded_ = groups_.size() <= 1;
}

void RtfReader::controlWord(const RtfToken& token, bool ignorable)
{
    // "{\*\word" marks a destination an older reader may skip; this one skips all but a few containers.
    if (ignorable && token.text != "shppict" && token.text != "nesttableprops")
        top().destination = Destination::Skipped;
    // The destination, which may have just become Skipped, decides which words apply.
    switch (top().destination) {
    case Destination::Text:
        bodyWord(token);
        break;
    case Destination::FontTable:
        fontTableWord(token);
        break;
    case Destination::ColorTable:
        colorTableWord(token);
        break;
    case Destination::Picture:
        if (picture_)
            picture_->controlWord(token.text, token.parameter);
        break;
    case Destination::Skipped:
        break;
    }
}

void RtfReader::bodyWord(const RtfToken& token)
{
    // Each handler returns whether it took the op. The first one that does ends the chain, and
    // anything left goes to contentWord.
    const RtfWordMeaning meaning = meaningOf(token.text);
    if (!destinationWord(meaning.op) && !characterFormatWord(meaning.op, token)
        && !paragraphFormatWord(meaning.op, token))
        contentWord(meaning.op, token, meaning.character);
}

bool RtfReader::destinationWord(RtfOp op)
{
    switch (op) {
    case RtfOp::FontTable:
        top().destination = Destination::FontTable;
        fontEntry_ = -1;
        return true;
    case RtfOp::ColorTable:
        top().destination = Destination::ColorTable;
        colorEntry_ = {};
        return true;
    case RtfOp::Picture:
        // One picture is gathered at a time; a \pict inside one being read is skipped.
        if (picture_) {
            top().destination = Destination::Skipped;
        } else {
            top().destination = Destination::Picture;
            picture_.emplace();
            pictureDepth_ = qsizetype(groups_.size());
        }
        return true;
    case RtfOp::SkippedDestination:
        top().destination = Destination::Skipped;
        return true;
    default:
        return false;
    }
}

bool RtfReader::characterFormatWord(RtfOp op, const RtfToken& token)
{
    CharState& chars = top().chars;
    switch (op) {
    case RtfOp::Plain:
        // \plain resets to the defaults but keeps the default font set by \deffN.
        chars = CharState{};
        chars.font = defaultFont_;
        return true;
    case RtfOp::Bold:
        chars.bold = switchedOn(token);
        return true;
    case RtfOp::Italic:
        chars.italic = switchedOn(token);
        return true;
    case RtfOp::Underline:
        chars.underline = switchedOn(token);
        return true;
    case RtfOp::UnderlineNone:
        chars.underline = false;
        return true;
    case RtfOp::Strike:
        chars.strike = switchedOn(token);
        return true;
    case RtfOp::Hidden:
        chars.hidden = switchedOn(token);
        return true;
    case RtfOp::Superscript:
        chars.vertical = QTextCharFormat::AlignSuperScript;
        return true;
    case RtfOp::Subscript:
        chars.vertical = QTextCharFormat::AlignSubScript;
        return true;
    case RtfOp::NoSuperSub:
        chars.vertical = QTextCharFormat::AlignNormal;
        return true;
    case RtfOp::FontSize:
        // A zero or missing size falls back to 12 points; other sizes are clamped to 2 to
        // MaxHalfPoints. Example: \fs0 gives 24, \fs5000 gives 2000.
        chars.halfPoints = token.parameter > 0 ? clamped(token, 2, MaxHalfPoints) : DefaultHalfPoints;
        return true;
    case RtfOp::Font:
        chars.font = clamped(token, 0, RtfTokenizer::ParameterLimit);
        return true;
    case RtfOp::ForeColor:
        // Indexes beyond the table are kept, and colorAt turns them into the automatic colour.
        chars.foreColor = clamped(token, 0, MaxColors);
        return true;
    case RtfOp::BackColor:
        chars.backColor = clamped(token, 0, MaxColors);
        return true;
    default:
        return false;
    }
}

bool RtfReader::paragraphFormatWord(RtfOp op, const RtfToken& token)
{
    ParagraphState& paragraph = top().paragraph;
    switch (op) {
    case RtfOp::ParagraphDefault:
        paragraph = ParagraphState{};
        return true;
    case RtfOp::AlignLeft:
        paragraph.alignment = Qt::AlignLeft;
        return true;
    case RtfOp::AlignCenter:
        paragraph.alignment = Qt::AlignHCenter;
        return true;
    case RtfOp::AlignRight:
        paragraph.alignment = Qt::AlignRight;
        return true;
    case RtfOp::AlignJustify:
        paragraph.alignment = Qt::AlignJustify;
        return true;
    case RtfOp::LeftIndent:
        paragraph.leftIndent = clamped(token, -MaxTwips, MaxTwips);
        return true;
    case RtfOp::RightIndent:
        paragraph.rightIndent = clamped(token, -MaxTwips, MaxTwips);
        return true;
    case RtfOp::FirstLineIndent:
        paragraph.firstLineIndent = clamped(token, -MaxTwips, MaxTwips);
        return true;
    case RtfOp::SpaceBefore:
        paragraph.spaceBefore = clamped(token, 0, MaxTwips);
        return true;
    case RtfOp::SpaceAfter:
        paragraph.spaceAfter = clamped(token, 0, MaxTwips);
        return true;
    case RtfOp::InTable:
        paragraph.inTable = true;
        return true;
    case RtfOp::TableDepth:
        // Any positive depth counts as in a table; nesting levels are not told apart.
        paragraph.inTable = token.parameter > 0;
        return true;
    default:
        return false;
    }
}

void RtfReader::contentWord(RtfOp op, const RtfToken& token, char16_t character)
{
    switch (op) {
    case RtfOp::AnsiCodePage:
        // \ansicpg without a positive number keeps the current code page.
        if (token.parameter > 0)
            documentCodePage_ = token.parameter;
        break;
    case RtfOp::DefaultFont:
        defaultFont_ = clamped(token, 0, RtfTokenizer::ParameterLimit);
        top().chars.font = defaultFont_;
        break;
    case RtfOp::Character:
        addCharacter(character);
        break;
    case RtfOp::ParagraphBreak:
    case RtfOp::NestedRowEnd:
        endParagraph();
        break;
    case RtfOp::Unicode: {
        if (!token.hasParameter)
            break;
        const int value = clamped(token, -32768, 65535);
        addCharacter(char16_t(value < 0 ? value + 65536 : value));
        // The next unicodeSkip characters are the fallback for readers without Unicode; handle
        // drops them through dropFallback.
        fallbackToSkip_ = top().unicodeSkip;
        break;
    }
    case RtfOp::UnicodeSkip:
        top().unicodeSkip = clamped(token, 0, MaxUnicodeSkip);
        break;
    case RtfOp::CellEnd:
        endCell();
        break;
    case RtfOp::RowEnd:
        endRow();
        break;
    case RtfOp::NestedCellEnd:
        // A nested table's cells become tabs and its row ends become paragraph ends inside the
        // outer cell.
        addCharacter(u'\t');
        break;
    default:
        break;
    }
}

void RtfReader::fontTableWord(const RtfToken& token)
{
    if (token.text == "f") {
        const int font = clamped(token, 0, RtfTokenizer::ParameterLimit);
        // A new number is taken only while the table has fewer than MaxFonts entries, and a
        // repeated \fN starts that entry over. Otherwise fontEntry_ is -1 and the words and name
        // of that entry are ignored.
        fontEntry_ = fonts_.contains(font) || fonts_.size() < MaxFonts ? font : -1;
        if (fontEntry_ >= 0)
            fonts_[fontEntry_] = FontEntry{};
    } else if (fontEntry_ >= 0 && token.text == "fcharset") {
        fonts_[fontEntry_].codePage = codePageOfCharset(token.parameter);
    } else if (fontEntry_ >= 0 && token.text == "cpg") {
        fonts_[fontEntry_].codePage = std::max(token.parameter, 0);
    }
}

void RtfReader::colorTableWord(const RtfToken& token)
{
    // Words other than the three components are ignored.
    int* component = token.text == "red"     ? &colorEntry_.red
                      : token.text == "green" ? &colorEntry_.green
                      : token.text == "blue"  ? &colorEntry_.blue
                                              : nullptr;
    if (component) {
        *component = clamped(token, 0, 255);
        colorEntry_.given = true;
    }
}

void RtfReader::controlSymbol(char symbol)
{
    // \* marks the next control word, not this symbol; controlWord reads the mark.
    if (symbol == '*') {
        ignorableNext_ = true;
        return;
    }
    if (top().destination != Destination::Text)
        return;
    // \~ is a no-break space, \- a soft hyphen and \_ a non-breaking hyphen; escaped braces and
    // backslashes are literal text.
    switch (symbol) {
    case '~':
        addCharacter(u'\x00A0');
        break;
    case '-':
        addCharacter(u'\x00AD');
        break;
    case '_':
        addCharacter(u'\x2011');
        break;
    case '{':
    case '}':
    case '\\':
        addCharacter(char16_t(symbol));
        break;
    case '\n':
        // A backslash before a line break ends a paragraph, as \par does.
        endParagraph();
        break;
    default:
        break;
    }
}

void RtfReader::text(QByteArrayView bytes)
{
    switch (top().destination) {
    case Destination::Text:
        addText(bytes);
        break;
    case Destination::FontTable:
        fontName(bytes);
        break;
    case Destination::ColorTable:
        colorTableText(bytes);
        break;
    case Destination::Picture:
        // Inside a picture group, text is the hex-encoded data.
        if (picture_)
            picture_->addHexText(bytes);
        break;
    case Destination::Skipped:
        break;
    }
}

// A font's name runs up to the ";" that ends its entry.
void RtfReader::fontName(QByteArrayView bytes)
{
    if (fontEntry_ < 0 || fonts_[fontEntry_].nameComplete)
        return;
    FontEntry& font = fonts_[fontEntry_];
    const qsizetype end = bytes.indexOf(';');
    // Text before the ';' is decoded with the document's code page. A name split over several text
    // tokens or escaped-byte runs is joined.
    appendDecoded(font.name, end < 0 ? bytes : bytes.first(end), documentCodePage_);
    if (end >= 0) {
        font.name = font.name.trimmed();
        font.nameComplete = true;
    }
}

// Every ";" ends an entry; an entry without any colour given is the automatic colour.
void RtfReader::colorTableText(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (c != ';')
            continue;
        // Entries past MaxColors are dropped, but each ';' still resets the entry being built. A
        // leading ';' makes entry 0 an invalid colour, so index 0 means automatic.
        if (colors_.size() < MaxColors)
            colors_.push_back(colorEntry_.given ? QColor(colorEntry_.red, colorEntry_.green, colorEntry_.blue)
                                                : QColor());
        colorEntry_ = {};
    }
}

void RtfReader::addText(QByteArrayView bytes)
{
    // Bytes are decoded with the current font's code page, or with the document's when the font
    // gives none.
    if (startRun())
        appendDecoded(run_, bytes, codePageOfFont(top().chars.font));
}

void RtfReader::addCharacter(char16_t character)
{
    // A character of 0 adds nothing.
    if (top().destination == Destination::Text && character != 0 && startRun())
        run_ += QChar(character);
}

// Prepares the run for text in the current state; false when that text is hidden.
bool RtfReader::startRun()
{
    const GroupState& state = top();
    if (state.chars.hidden)
        return false;
    // A change of character state or table membership writes out the pending run first, under the
    // state it was gathered with.
    if (!run_.isEmpty() && (state.chars != runChars_ || state.paragraph.inTable != runInTable_))
        flushRun();
    runChars_ = state.chars;
    runInTable_ = state.paragraph.inTable;
    return true;
}

void RtfReader::flushRun()
{
    if (run_.isEmpty())
        return;
    writer_.text(run_, charFormat(runChars_), runInTable_);
    run_.clear();
}

void RtfReader::endParagraph()
{
    flushRun();
    // The pending run is written first so that it lands in the paragraph being ended.
    writer_.paragraphEnd(blockFormat(top().paragraph), top().paragraph.inTable);
}

void RtfReader::endCell()
{
    flushRun();
    writer_.cellEnd(blockFormat(top().paragraph));
}

void RtfReader::endRow()
{
    flushRun();
    writer_.rowEnd();
}

void RtfReader::finishPicture()
{
    // The size is worked out before the picture is released. A null image (unsupported format or
    // bad data) writes nothing and leaves the run pending.
    const QImage image = picture_->image();
    const QSizeF size = picture_->displaySize(image.size());
    picture_.reset();
    if (image.isNull())
        return;
    flushRun();
    writer_.picture(image, size, top().paragraph.inTable);
}

void RtfReader::finish()
{
    // A picture whose group never closed is written before the last run.
    if (picture_)
        finishPicture();
    flushRun();
    writer_.finish(blockFormat(top().paragraph));
}

int RtfReader::codePageOfFont(int font) const
{
    const auto found = fonts_.constFind(font);
    // An unknown font number, or a font with code page 0, uses the document's code page.
    return found != fonts_.constEnd() && found->codePage > 0 ? found->codePage : documentCodePage_;
}

QColor RtfReader::colorAt(int index) const
{
    // Index 0 and out-of-range indexes give an invalid colour, which leaves that colour unset in
    // the format.
    return index > 0 && index < int(colors_.size()) ? colors_[index] : QColor();
}

// Documents use a few formats over and over; building each once saves most of the work of a run.
const QTextCharFormat& RtfReader::charFormat(const CharState& chars)
{
    auto found = charFormats_.find(chars);
    if (found == charFormats_.end()) {
        // Clearing every entry keeps the cache at MaxCachedFormats at most; formats are rebuilt as
        // they come back.
        if (charFormats_.size() >= MaxCachedFormats)
            charFormats_.clear();
        found = charFormats_.insert(chars, makeCharFormat(chars));
    }
    return *found;
}

QTextCharFormat RtfReader::makeCharFormat(const CharState& chars) const
{
    QTextCharFormat format;
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    format.setVerticalAlignment(chars.vertical);
    // Half-points to points: \fs24 is 12 pt.
    format.setFontPointSize(chars.halfPoints / 2.0);
    const auto font = fonts_.constFind(chars.font);
    // An unknown font, or one with an empty name, leaves the family to the document's default.
    if (font != fonts_.constEnd() && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    if (const QColor color = colorAt(chars.foreColor); color.isValid())
        format.setForeground(color);
    if (const QColor color = colorAt(chars.backColor); color.isValid())
        format.setBackground(color);
    return format;
}

// Where the document starts: after a byte order mark and blank space, if any.
qsizetype documentStart(const QByteArray& data)
{
    // Skips a UTF-8 byte order mark.
    qsizetype start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < data.size() && QByteArrayView(" \t\r\n").contains(data[start]))
        ++start;
    return start;
}

// Loading is not an edit the user could undo.
class UndoPause {
public:
    explicit UndoPause(QTextDocument& document) : document_(document), enabled_(document.isUndoRedoEnabled())
    {
        document_.setUndoRedoEnabled(false);
    }
    // Restores the earlier setting even when reading throws.
    ~UndoPause() { document_.setUndoRedoEnabled(enabled_); }
    UndoPause(const UndoPause&) = delete;
    UndoPause& operator=(const UndoPause&) = delete;

private:
    QTextDocument& document_;
    bool enabled_;
};

} // namespace

void readRtf(const QByteArray& data, QTextDocument& document, const QString& fileName)
{
    if (data.isEmpty())
        throw PosterError::file(fileName, QStringLiteral("файл пуст"));
    const qsizetype start = documentStart(data);
    if (!QByteArrayView(data).sliced(start).startsWith("{\\rtf"))
        throw PosterError::file(fileName, QStringLiteral("файл не является документом RTF"));
    UndoPause pause(document);
    // Cleared while undo is off, so the clear leaves nothing to undo either.
    document.clear();
    RtfReader(QByteArrayView(data).sliced(start), document).read();
}
