#pragma once
// Draws one page of the demo poster: header band, body from the sources, and every button of the page map
// at its click rectangle.

#include "poster_content.h"
#include "poster_style.h"

#include "poster/page_map.h"

#include <QImage>
#include <vector>

struct ButtonLabel {
    Hotspot hotspot;       // the button the label belongs to
    FittedText text;
};

struct PageRender {
    QImage image;                      // PosterSize
    std::vector<ButtonLabel> labels;   // one per labelled button (tabs and own buttons)
    int bodyBlocks = 0;                // blocks of the sources drawn in the body
    int bodyPixelSize = 0;             // text size the body was set in to fit its area
};

// Throws PosterError when a text does not fit its place.
PageRender renderPage(const PosterContent& content, int page);

// The testing module's background.
QImage renderTestBackground();
