#pragma once

#include <cairo.h>

#include <functional>
#include <numbers>
#include <vector>

// Lengths are pixels. Angles are degrees, clockwise from twelve o'clock.

struct Point {
    double x = 0, y = 0;

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
};

struct Box {
    double x = 0, y = 0, width = 0, height = 0;

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    constexpr Box inset(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    constexpr Box inset(double margin) const { return inset(margin, margin); }
};

constexpr Box boxAround(Point centre, double width, double height) {
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

constexpr double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

Point polar(Point centre, double radius, double angle);

/// Adds an outline to Cairo's current path.
using Shape = std::function<void(cairo_t*)>;

struct Sector {
    double innerRadius, outerRadius, fromAngle, toAngle;
};

Shape rectangle(Box box, double cornerRadius = 0);
Shape pill(Box box);
Shape disc(Point centre, double radius);
Shape ring(Point centre, double innerRadius, double outerRadius);
Shape polygon(std::vector<Point> corners);
Shape arrowhead(Point centre, double size, double angle);
Shape minusSign(Point centre, double size, double weight);
Shape plusSign(Point centre, double size, double weight);

/// The straight sides stand back by half the gap, so that neighbouring segments are parted by a slot of even width.
Shape ringSegment(Point centre, Sector sector, double cornerRadius, double gap = 0);

/// A radial bar with round ends.
Shape spoke(Point centre, double innerRadius, double outerRadius, double angle, double width);

Shape rotated(Shape shape, Point pivot, double angle);
Shape moved(Shape shape, Point offset);
Shape joined(std::vector<Shape> shapes);
