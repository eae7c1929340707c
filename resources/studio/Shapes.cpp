#include "resources/studio/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

void arc(cairo_t* context, Point centre, double radius, double fromAngle, double toAngle) {
    const auto trace = toAngle >= fromAngle ? cairo_arc : cairo_arc_negative;
    trace(context, centre.x, centre.y, radius, radians(fromAngle - 90), radians(toAngle - 90));
}

}  // namespace

Point polar(Point centre, double radius, double angle) {
    return {centre.x + radius * std::sin(radians(angle)), centre.y - radius * std::cos(radians(angle))};
}

Shape rectangle(Box box, double cornerRadius) {
    return [inner = box.inset(cornerRadius), cornerRadius](cairo_t* context) {
        cairo_new_sub_path(context);
        arc(context, {inner.right(), inner.y}, cornerRadius, 0, 90);
        arc(context, {inner.right(), inner.bottom()}, cornerRadius, 90, 180);
        arc(context, {inner.x, inner.bottom()}, cornerRadius, 180, 270);
        arc(context, inner.topLeft(), cornerRadius, 270, 360);
        cairo_close_path(context);
    };
}

Shape pill(Box box) {
    return rectangle(box, std::min(box.width, box.height) / 2);
}

Shape disc(Point centre, double radius) {
    return pill(boxAround(centre, 2 * radius, 2 * radius));
}

Shape ring(Point centre, double innerRadius, double outerRadius) {
    return [=](cairo_t* context) {
        disc(centre, outerRadius)(context);
        cairo_new_sub_path(context);
        arc(context, centre, innerRadius, 360, 0);
        cairo_close_path(context);
    };
}

Shape polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](cairo_t* context) {
        cairo_new_sub_path(context);
        for (const Point corner : corners)
            cairo_line_to(context, corner.x, corner.y);
        cairo_close_path(context);
    };
}

Shape arrowhead(Point centre, double size, double angle) {
    const double halfBase = size / 2, halfHeight = size * 0.42;
    return moved(rotated(polygon({{0, -halfHeight}, {halfBase, halfHeight}, {-halfBase, halfHeight}}), {}, angle),
                 centre);
}

Shape minusSign(Point centre, double size, double weight) {
    return rectangle(boxAround(centre, size, weight));
}

Shape plusSign(Point centre, double size, double weight) {
    return joined({minusSign(centre, size, weight), rectangle(boxAround(centre, weight, size))});
}

Shape ringSegment(Point centre, Sector sector, double cornerRadius, double gap) {
    return [=](cairo_t* context) {
        // The corners are arcs about four points, each one corner radius away from a side and from a rim.
        const double outer = sector.outerRadius - cornerRadius, inner = sector.innerRadius + cornerRadius;
        const auto setBack = [&](double radius) { return std::asin((gap / 2 + cornerRadius) / radius) / radians(1); };
        const double outerFrom = sector.fromAngle + setBack(outer), outerTo = sector.toAngle - setBack(outer);
        const double innerFrom = sector.fromAngle + setBack(inner), innerTo = sector.toAngle - setBack(inner);

        cairo_new_sub_path(context);
        arc(context, centre, sector.outerRadius, outerFrom, outerTo);
        arc(context, polar(centre, outer, outerTo), cornerRadius, outerTo, sector.toAngle + 90);
        arc(context, polar(centre, inner, innerTo), cornerRadius, sector.toAngle + 90, innerTo + 180);
        arc(context, centre, sector.innerRadius, innerTo, innerFrom);
        arc(context, polar(centre, inner, innerFrom), cornerRadius, innerFrom + 180, sector.fromAngle + 270);
        arc(context, polar(centre, outer, outerFrom), cornerRadius, sector.fromAngle - 90, outerFrom);
        cairo_close_path(context);
    };
}

Shape spoke(Point centre, double innerRadius, double outerRadius, double angle, double width) {
    return rotated(pill({centre.x - width / 2, centre.y - outerRadius, width, outerRadius - innerRadius}), centre,
                   angle);
}

Shape rotated(Shape shape, Point pivot, double angle) {
    return [shape = std::move(shape), pivot, angle](cairo_t* context) {
        cairo_save(context);
        cairo_translate(context, pivot.x, pivot.y);
        cairo_rotate(context, radians(angle));
        cairo_translate(context, -pivot.x, -pivot.y);
        shape(context);
        cairo_restore(context);
    };
}

Shape moved(Shape shape, Point offset) {
    return [shape = std::move(shape), offset](cairo_t* context) {
        cairo_save(context);
        cairo_translate(context, offset.x, offset.y);
        shape(context);
        cairo_restore(context);
    };
}

Shape joined(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](cairo_t* context) {
        for (const Shape& shape : shapes)
            shape(context);
    };
}
