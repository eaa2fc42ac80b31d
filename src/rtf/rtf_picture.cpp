/*
 * Collects one \pict group as the reader feeds it: control words set the format, the goal size and
 * the scale, and hex text or binary bytes build up the data. Once the group closes, image()
 * decodes the data and displaySize() gives the size to show it at. After a format is marked
 * Unsupported, later data is dropped. The state of a half-read hex pair (highNibble_) carries
 * across calls, so a pair split between two text runs still joins.
 */
#include "rtf/rtf_picture.h"

#include "rtf/rtf_hex.h"

#include <algorithm>

namespace {

constexpr double TwipsPerPixel = 15.0; // 1440 twips an inch at 96 pixels an inch
constexpr int MaxGoalTwips = 1440 * 100;
constexpr int MaxScalePercent = 1000;

} // namespace

void RtfPicture::controlWord(QByteArrayView word, int parameter)
{
    if (word == "pngblip")
        format_ = Format::Png;
    else if (word == "jpegblip")
        format_ = Format::Jpeg;
    else if (word == "emfblip" || word == "wmetafile" || word == "macpict" || word == "pmmetafile"
             || word == "dibitmap" || word == "wbitmap")
        format_ = Format::Unsupported;
    else if (word == "picwgoal")
        goalWidth_ = std::clamp(parameter, 0, MaxGoalTwips);
    else if (word == "pichgoal")
        goalHeight_ = std::clamp(parameter, 0, MaxGoalTwips);
    else if (word == "picscalex")
        scaleX_ = std::clamp(parameter, 1, MaxScalePercent);
    else if (word == "picscaley")
        scaleY_ = std::clamp(parameter, 1, MaxScalePercent);
}

void RtfPicture::addHexText(QByteArrayView text)
{
    if (format_ == Format::Unsupported)
        return;
    // Photographs come as megabytes of hex: written straight into the data rather than a byte at a time.
    qsizetype length = data_.size();
    // Two hex digits make one byte, and the extra byte covers a digit left over from the last
    // call. Example: 5 digits plus one pending digit make 3 bytes, and 5/2+1 = 3.
    data_.resize(length + text.size() / 2 + 1);
    char* out = data_.data();
    for (const char c : text) {
        const int value = hexDigitValue(c);
        // Non-hex bytes, such as blanks between lines, are skipped without breaking a pair.
        if (value < 0)
            continue;
        if (highNibble_ < 0) {
            highNibble_ = value;
        } else {
            out[length++] = char(highNibble_ * 16 + value);
            highNibble_ = -1;
        }
    }
    // Shrinks to the bytes written; an odd last digit waits in highNibble_ for the next call.
    data_.resize(length);
}

void RtfPicture::addBinary(QByteArrayView data)
{
    if (format_ != Format::Unsupported)
        data_ += data;
}

QImage RtfPicture::image() const
{
    switch (format_) {
    case Format::Png:
        return QImage::fromData(data_, "PNG");
    case Format::Jpeg:
        return QImage::fromData(data_, "JPEG");
    case Format::Unknown:
        // With no format word, QImage guesses the format from the data.
        return QImage::fromData(data_);
    case Format::Unsupported:
        break;
    }
    return {};
}

QSizeF RtfPicture::displaySize(QSize imageSize) const
{
    // Goal sizes are in twips: \picwgoal2880 gives 2880/15 = 192 pixels, and \picscalex50 then
    // halves that to 96.
    const double width = goalWidth_ > 0 ? goalWidth_ / TwipsPerPixel : imageSize.width();
    const double height = goalHeight_ > 0 ? goalHeight_ / TwipsPerPixel : imageSize.height();
    return {width * scaleX_ / 100.0, height * scaleY_ / 100.0};
}
