/*
 * Builds RTF bytes shaped like a word processor's output, for benchmarks and tests. RtfText
 * collects the bytes: it turns Windows-1251 bytes from 0x80 up into \'hh escapes and remembers
 * where the current line began, so that long text can be broken. wordProcessorDocument writes a
 * header, then random paragraphs up to size marks, with a PNG picture, a table and a JPEG picture
 * between them. One fixed-seed mt19937 is passed through every step, so the random draws depend
 * only on the requested size. shortParagraphsDocument writes a minimal header and numbered
 * one-line paragraphs.
 */
#include "support/addinfo_documents.h"

#include "core/win1251.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Word writes the bytes of a Cyrillic text as "\'hh" escapes and breaks its lines near 255 characters.
class RtfText {
public:
    // Appends control words as they are given: no escaping, and the line length is not checked.
    void raw(QByteArrayView bytes) { out_ += bytes; }

    void text(const QString& text)
    {
        // The text is first converted to Windows-1251, so each character is one byte. ASCII bytes
        // pass through, and any other byte, such as 0xE0, becomes "\'e0".
        for (const char c : toWin1251(text)) {
            const auto byte = uchar(c);
            if (byte >= 0x80) {
                out_ += "\\'";
                out_ += QByteArray::number(byte, 16).rightJustified(2, '0');
            } else {
                out_ += c;
            }
        }
    }

    // Breaks only between calls, so a line can run past 240 by the length of the last text
    // appended. This keeps lines below the 255 noted above.
    void lineBreakIfLong()
    {
        if (out_.size() - lineStart_ > 240) {
            out_ += "\r\n";
            lineStart_ = out_.size();
        }
    }

    // An unconditional break that restarts the line count. It is used between control groups,
    // which raw() never breaks.
    void newLine()
    {
        out_ += "\r\n";
        lineStart_ = out_.size();
    }

    qsizetype size() const { return out_.size(); }
    // Moves the buffer out; call it once, at the end.
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
    // The offset in out_ where the current line starts; size() − lineStart_ is the current line's
    // length.
    qsizetype lineStart_ = 0;
};

const QStringList Words = QString::fromUtf8(
    "плакат обучение безопасность работа оборудование давление система контроль проверка персонал инструкция "
    "порядок требования эксплуатация установка защита электрический ток сосуд трубопровод монтаж ремонт "
    "измерение прибор схема участок цех смена мастер допуск").split(QLatin1Char(' '));

// A photograph-like picture: smooth colour with grain, which neither PNG nor JPEG compresses much.
QImage photo(int side, std::mt19937& random)
{
    // Red rises with x and green with y, blue stays around 128, and every channel gets up to ±40
    // of noise (blue ±80).
    QImage image(side, side, QImage::Format_RGB32);
    std::uniform_int_distribution<int> grain(-40, 40);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Integer division: with side 64, x = 32 gives 32 · 255 / 64 = 127 before the grain is
            // added.
            const int r = std::clamp(x * 255 / side + grain(random), 0, 255);
            const int g = std::clamp(y * 255 / side + grain(random), 0, 255);
            const int b = std::clamp(128 + grain(random) * 2, 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 90 is passed to the encoder; the result is whatever the encoder wrote into the
    // buffer.
    image.save(&buffer, format, 90);
    return bytes;
}

// A picture whose file is about `bytes` long: one trial encoding tells how many bytes a pixel takes.
QByteArray photoFile(qsizetype bytes, const char* format, std::mt19937& random)
{
    const int trialSide = 64;
    // The 64×64 trial's file size divided by 4096 pixels gives bytes per pixel. For a target of
    // 40000 at 2.5 bytes a pixel, the side is sqrt(16000) ≈ 126, and never below 8. The trial also
    // uses random draws, so it changes the grain of the picture that follows.
    const double perPixel = double(encoded(photo(trialSide, random), format).size()) / (trialSide * trialSide);
    const int side = std::max(8, int(std::sqrt(double(bytes) / perPixel)));
    return encoded(photo(side, random), format);
}

void hexLines(RtfText& out, QByteArrayView data)
{
    // Hex doubles the length. The hex is written in lines of 128 characters (64 file bytes), each
    // after a CRLF, and the last slice may be shorter.
    const QByteArray hex = data.toByteArray().toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128) {
        out.newLine();
        out.raw(QByteArrayView(hex).sliced(at, std::min<qsizetype>(128, hex.size() - at)));
    }
}

void picture(RtfText& out, const QByteArray& file, const char* blip, int side)
{
    // At 15 twips per pixel (1440 / 96 dpi), a side of 126 becomes 1890.
    const QByteArray twips = QByteArray::number(side * 15);
    out.newLine();
    out.raw("\\pard\\plain \\ltrpar\\qc \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0"
            "\\lin0\\itap0 ");
    out.raw("{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}}\\picscalex100\\picscaley100"
            "\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw" + twips + "\\pich" + twips + "\\picwgoal" + twips
            + "\\pichgoal" + twips + "\\" + blip + "\\bliptag-1061857352{\\*\\blipuid c0b5a2b8e1f34b5ea9d4f0e3c2b1a097}");
    hexLines(out, file);
    out.raw("}}{\\nonshppict{\\pict\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw"
            + twips + "\\pich" + twips + "\\picwgoal" + twips + "\\pichgoal" + twips + "\\wmetafile8\\bliptag-1061857352");
    // The fallback metafile of an older reader: as long as the picture, and never shown by this one.
    hexLines(out, QByteArray(file.size(), '\x5a'));
    out.raw("}}");
}

void header(RtfText& out)
{
    // \ansicpg1251 declares the code page that text()'s escapes are in. A newLine follows each
    // group because raw() never breaks lines itself.
    out.raw("{\\rtf1\\adeflang1025\\ansi\\ansicpg1251\\uc1\\adeff0\\deff0\\stshfdbch0\\stshfloch0\\stshfhich0"
            "\\stshfbi0\\deflang1049\\deflangfe1049");
    out.newLine();
    out.raw("{\\fonttbl{\\f0\\fbidi \\froman\\fcharset204\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
            "{\\f1\\fbidi \\fswiss\\fcharset204\\fprq2{\\*\\panose 020b0604020202020204}Arial;}}");
    out.newLine();
    out.raw("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red192\\green0\\blue0;}");
    out.newLine();
    out.raw("{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0"
            "\\itap0 \\rtlch\\fcs1 \\af0\\afs24\\alang1025 \\ltrch\\fcs0 \\fs24\\lang1049\\langfe1049\\cgrid"
            "\\langnp1049\\langfenp1049 \\snext0 \\sqformat \\spriority0 Normal;}}");
    out.newLine();
    out.raw("{\\*\\generator Microsoft Word 11.0.0000;}{\\info{\\title Doc}{\\author Author}}");
    out.newLine();
    out.raw("\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134\\gutter0\\ltrsect");
    out.newLine();
}

const char* const ParagraphStart = "\\pard\\plain \\ltrpar\\s0\\qj \\fi709\\li0\\ri0\\sa120\\widctlpar\\wrapdefault"
                                   "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0"
                                   "\\afs24\\alang1025 \\ltrch\\fcs0 \\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049"
                                   "\\langfenp1049 ";

// A paragraph of about 60 words in runs of a few words, now and then bold, italic or coloured.
void paragraph(RtfText& out, std::mt19937& random)
{
    // The starts are plain, bold, italic and colour 3 (the 192,0,0 entry of the colour table).
    // Weights 10:2:2:1 make two thirds of the runs plain.
    static const char* const RunStarts[] = {
        "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid5119257 ",
        "{\\rtlch\\fcs1 \\ab\\af0 \\ltrch\\fcs0 \\b\\insrsid5119257 ",
        "{\\rtlch\\fcs1 \\ai\\af0 \\ltrch\\fcs0 \\i\\insrsid5119257 ",
        "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\cf3\\insrsid5119257 ",
    };
    std::uniform_int_distribution<int> word(0, int(Words.size()) - 1);
    std::discrete_distribution<int> runKind({10, 2, 2, 1});
    out.raw(ParagraphStart);
    // 12 runs of 5 words give 60 words, with a possible line break after each word.
    for (int run = 0; run < 12; ++run) {
        out.raw(RunStarts[runKind(random)]);
        for (int w = 0; w < 5; ++w) {
            out.text(Words[word(random)] + QLatin1Char(' '));
            out.lineBreakIfLong();
        }
        out.raw("}");
    }
    // An empty run that carries the \par ending the paragraph.
    out.raw("{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid5119257 \\par }");
    out.newLine();
}

void table(RtfText& out, int rows)
{
    // Three cells 3190 twips wide, with right edges at 3082, 6272 and 9462. Here the row
    // definition is written at the end of each row, just before \row.
    const QByteArray rowStart = "\\trowd \\irow0\\irowband0\\ltrrow\\ts11\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10 "
                                "\\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 "
                                "\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\cltxlrtb\\clftsWidth3\\clwWidth3190 \\cellx3082"
                                "\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\cltxlrtb\\clftsWidth3\\clwWidth3190 \\cellx6272"
                                "\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\cltxlrtb\\clftsWidth3\\clwWidth3190 \\cellx9462";
    for (int row = 0; row < rows; ++row) {
        out.raw("\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\widctlpar\\intbl\\wrapdefault\\aspalpha\\aspnum\\faauto"
                "\\adjustright\\rin0\\lin0 \\rtlch\\fcs1 \\af0\\afs24 \\ltrch\\fcs0 \\fs24\\lang1049 ");
        for (int column = 0; column < 3; ++column) {
            out.raw("{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid5119257 ");
            // The cell text involves no random draw: "Ячейка r.c" followed by the word at (row +
            // column) mod the word count.
            out.text(QStringLiteral("Ячейка %1.%2 ").arg(row + 1).arg(column + 1) + Words[(row + column) % Words.size()]);
            out.raw("\\cell }");
        }
        out.newLine();
        out.raw("\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\widctlpar\\intbl\\wrapdefault {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 "
                "\\insrsid5119257 " + rowStart + "\\row }");
        out.newLine();
    }
}

} // namespace

QByteArray wordProcessorDocument(qsizetype bytes)
{
    // A fixed seed gives the same sequence of draws on every call.
    std::mt19937 random(20261216);
    RtfText out;
    header(out);
    // Each picture takes a quarter of the document: its hex-coded file and a fallback of the same length.
    const qsizetype pictureFile = std::max<qsizetype>(bytes / 16, 256);
    const QByteArray png = photoFile(pictureFile, "PNG", random);
    const QByteArray jpeg = photoFile(pictureFile, "JPEG", random);
    // The file is decoded again to learn the side photoFile actually chose.
    const auto sideOf = [](const QByteArray& file) { return QImage::fromData(file).width(); };

    // The marks are absolute output sizes, counting the header and the pictures, and each fill
    // overshoots by up to one paragraph. For 1,600,000 bytes the first mark is 160,000; after the
    // PNG (~400,000) the output is already past the 320,000 and 480,000 marks, so those fills
    // write nothing.
    const qsizetype textBytes = bytes / 2;
    const auto fillTo = [&](qsizetype size) {
        while (out.size() < size)
            paragraph(out, random);
    };
    fillTo(textBytes / 5);
    picture(out, png, "pngblip", sideOf(png));
    out.raw("\\par ");
    fillTo(textBytes / 5 * 2);
    // One row per 100,000 bytes, at least 3: 1,600,000 gives 16 rows.
    table(out, std::max(3, int(bytes / 100'000)));
    fillTo(textBytes / 5 * 3);
    picture(out, jpeg, "jpegblip", sideOf(jpeg));
    out.raw("\\par ");
    // Filling stops at bytes − 2 or later, and the closing brace adds one, so the result is at
    // least bytes − 1 long.
    fillTo(bytes - 2);
    out.raw("}");
    return out.take();
}

QByteArray shortParagraphsDocument(int count)
{
    RtfText out;
    // A minimal header: one font and the same code page.
    out.raw("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\\f0\\fs24");
    out.newLine();
    for (int line = 1; line <= count; ++line) {
        // "№" is outside ASCII in Windows-1251, so it is written as a single \'hh escape.
        out.text(QStringLiteral("№ %1").arg(line));
        out.raw("\\par");
        out.newLine();
    }
    out.raw("}");
    return out.take();
}
