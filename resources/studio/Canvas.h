#pragma once

#include "resources/studio/Palette.h"
#include "resources/studio/Shapes.h"

#include <filesystem>
#include <initializer_list>
#include <memory>

/// A colour or a gradient.
class Paint {
public:
    struct Stop {
        double position;
        Colour colour;
    };

    Paint(Colour colour);

    /// The stops lie at fractions of the box's height.
    static Paint downwards(Box box, std::initializer_list<Stop> stops);
    static Paint downwards(Box box, Colour top, Colour bottom);

    /// The stops lie at radii, in pixels.
    static Paint outwards(Point centre, std::initializer_list<Stop> stops);

    cairo_pattern_t* get() const { return pattern.get(); }

private:
    Paint(cairo_pattern_t* gradient, std::initializer_list<Stop> stops, double length);

    std::shared_ptr<cairo_pattern_t> pattern;
};

/// One image. It is drawn in the coordinates of whatever it lies on, in which it takes up `bounds()`.
class Canvas {
public:
    explicit Canvas(Box bounds);

    Box bounds() const { return area; }
    Point centre() const { return area.centre(); }
    Box boundsOf(const Shape& shape);

    void fill(const Shape& shape, const Paint& paint);
    void stroke(const Shape& shape, double width, const Paint& paint);
    void erase(const Shape& shape);

    /// A line along the inside of the outline.
    void rim(const Shape& shape, double width, const Paint& paint);

    /// The shape out of focus, for shadows and glows; softness is the standard deviation of the blur.
    void haze(const Shape& shape, double softness, Colour colour);

    /// Whatever `draw` draws stays inside the shape.
    void within(const Shape& shape, const std::function<void()>& draw);

    void save(const std::filesystem::path& file) const;

private:
    Box area;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context;
};
