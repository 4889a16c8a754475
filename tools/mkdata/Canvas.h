#pragma once
// A cairo drawing surface for the data set's pictures: colours given as
// 0xRRGGBB, y down from the top row as cairo has it, and the finished
// picture handed out as the writers' RGBA or RGB picture (top row first,
// alpha not premultiplied).

#include <cairo.h>

#include <cstdint>

#include "tools/common/ImageWriters.h"

namespace Tools {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Sets the source colour.
    void Colour(std::uint32_t rgb, double alpha = 1.0);
    // A path of a rectangle with rounded corners.
    void RoundedRect(double x, double y, double w, double h, double radius);
    // A path of an ellipse in the box.
    void Ellipse(double x, double y, double w, double h);
    // Fills the current path with the colour, then strokes it with the
    // outline of the width (no outline for width 0).
    void FillOutline(std::uint32_t fill, std::uint32_t outline, double width);
    // Fills the current path with a vertical gradient from top to bottom colour.
    void FillGradient(double top, double bottom, std::uint32_t topRgb, std::uint32_t bottomRgb);
    // Fills the whole surface.
    void Clear(std::uint32_t rgb, double alpha = 1.0);

    // The picture with its alpha (4 channels).
    Picture ToRgba() const;
    // The picture without alpha, over nothing (3 channels).
    Picture ToRgb() const;
    // The alpha as a grey picture (3 channels, for an opacity JPEG).
    Picture ToAlphaRgb() const;

private:
    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

// The red, green and blue of a colour as 0..1.
double Red(std::uint32_t rgb);
double Green(std::uint32_t rgb);
double Blue(std::uint32_t rgb);
// The colour mixed towards another by t (0 keeps it).
std::uint32_t Mix(std::uint32_t rgb, std::uint32_t other, double t);

}  // namespace Tools
