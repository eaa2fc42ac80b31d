#pragma once
// A PNG writer for tests: the header fields, the filter of every row and the chunk boundaries are the test's to
// choose, so the decoder meets forms and faults that Qt's writer never makes.

#include <QByteArray>
#include <QList>
#include <functional>

// One complete chunk: length, type, body, CRC.
QByteArray pngChunk(const char* type, const QByteArray& body);

// The 13 bytes of a header chunk's body.
QByteArray headerBody(quint32 width, quint32 height, int bitDepth, int colourType, int interlace = 0);

QByteArray zlibCompressed(const QByteArray& bytes);

// Sample bytes of a picture with flat runs, vertical stripes, gradients and noise, so every filter and both paths
// of the Paeth step meet real work; alpha (the last channel of colour type 6) takes every value from 0 to 255.
QByteArray testSamples(int width, int height, int bytesPerPixel, quint32 seed);

struct PngWriter {
    int width = 16;
    int height = 16;
    int bitDepth = 8;
    int colourType = 2;
    bool interlaced = false;  // Adam7, every pass row unfiltered
    std::function<int(int row)> filterOfRow = [](int) { return 0; };
    int dataChunks = 1;       // the compressed stream cut into this many IDAT chunks of about equal size
    bool emptyDataChunkInMiddle = false;
    QList<QByteArray> chunksBeforeData; // complete chunks, e.g. from pngChunk()
    QList<QByteArray> chunksAfterData;
    QByteArray samples;       // rows of packed samples; testSamples() when empty

    int bytesPerPixel() const; // of the filter step: at least one
    QByteArray rowSamples() const;
    // The uncompressed image data: each row's filter byte and filtered bytes.
    QByteArray imageData() const;
    QByteArray png() const { return png(zlibCompressed(imageData())); }
    // The file around a given compressed stream, for streams that do not match the header.
    QByteArray png(const QByteArray& zlibStream) const;
};
