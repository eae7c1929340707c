/*
 * Draws vector shapes into Cairo images in memory and writes them out as PNG. A `Shape` is a
 * function that adds its outline to a Cairo context; the drawing methods call it, set a source and
 * then paint, which also clears the path for the next shape. `Paint` wraps the Cairo pattern used
 * as that source. Blurs are made in a separate mask of one byte per pixel, then painted through
 * it. Drawing calls report no errors themselves: Cairo remembers the first on the context, and
 * `save` throws for it.
 */
#include "resources/studio/Canvas.h"

#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Context createContext(cairo_format_t format, Box area) {
    cairo_surface_t* surface =
        cairo_image_surface_create(format, static_cast<int>(area.width), static_cast<int>(area.height));
    Context context(cairo_create(surface), cairo_destroy);
    // The context holds its own reference to the surface, so this gives up only ours and the
    // surface lives as long as the context.
    cairo_surface_destroy(surface);
    cairo_set_tolerance(context.get(), 0.01);
    // Puts the area's corner at pixel 0: with an area that begins at x = 32, a point at x = 48
    // lands in column 16.
    cairo_translate(context.get(), -area.x, -area.y);
    return context;
}

// Gives 2 * reach + 1 weights. They are scaled to a sum of 1, so that blurring an evenly covered
// area leaves its value alone. The deviation must be above zero, or the middle weight becomes 0 /
// 0.
std::vector<double> gaussianKernel(double deviation, int reach) {
    std::vector<double> kernel;
    for (int offset = -reach; offset <= reach; ++offset)
        kernel.push_back(std::exp(-offset * offset / (2 * deviation * deviation)));
    const double sum = std::accumulate(kernel.begin(), kernel.end(), 0.0);
    for (double& weight : kernel)
        weight /= sum;
    return kernel;
}

void blurLine(unsigned char* pixels, int count, int step, const std::vector<double>& kernel) {
    // The line is copied because it is overwritten in place, and later pixels still need the old
    // values of earlier ones. The zeros at both ends make everything beyond the line count as
    // empty.
    std::vector<double> padded(count + kernel.size());
    for (int i = 0; i < count; ++i)
        padded[i + kernel.size() / 2] = pixels[i * step];
    // The sum starts at 0.5 so that the cast, which cuts off the fraction, rounds to the nearest
    // value.
    for (int i = 0; i < count; ++i)
        pixels[i * step] =
            static_cast<unsigned char>(std::inner_product(kernel.begin(), kernel.end(), padded.begin() + i, 0.5));
}

// A Gaussian blur can be split into a pass along the rows and one down the columns, far cheaper
// than a square kernel. Works on one byte per pixel, so only on A8 surfaces. Cairo needs the flush
// before its pixels are touched directly and the dirty mark afterwards.
void blur(cairo_surface_t* mask, const std::vector<double>& kernel) {
    cairo_surface_flush(mask);
    unsigned char* pixels = cairo_image_surface_get_data(mask);
    const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < height; ++y)
        blurLine(pixels + y * stride, width, 1, kernel);
    for (int x = 0; x < width; ++x)
        blurLine(pixels + x, height, stride, kernel);
    cairo_surface_mark_dirty(mask);
}

}  // namespace

Paint::Paint(Colour colour)
    : pattern(cairo_pattern_create_rgba(colour.red, colour.green, colour.blue, colour.alpha), cairo_pattern_destroy) {}

// Takes over the gradient, which is destroyed with the last copy of the paint. Cairo wants
// positions from 0 to 1, hence the division: with a length of 79.5, a stop at 46.5 lands at 0.585.
Paint::Paint(cairo_pattern_t* gradient, std::initializer_list<Stop> stops, double length)
    : pattern(gradient, cairo_pattern_destroy) {
    for (const auto& [position, colour] : stops)
        cairo_pattern_add_color_stop_rgba(gradient, position / length, colour.red, colour.green, colour.blue,
                                          colour.alpha);
}

Paint Paint::downwards(Box box, std::initializer_list<Stop> stops) {
    return {cairo_pattern_create_linear(0, box.y, 0, box.bottom()), stops, 1};
}

Paint Paint::downwards(Box box, Colour top, Colour bottom) {
    return downwards(box, {{0, top}, {1, bottom}});
}

Paint Paint::outwards(Point centre, std::initializer_list<Stop> stops) {
    // The last stop sets the radius, so the list must not be empty and its largest position, above
    // zero, must come last.
    const double radius = std::rbegin(stops)->position;
    return {cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius), stops, radius};
}

Canvas::Canvas(Box bounds) : area(bounds), context(createContext(CAIRO_FORMAT_ARGB32, bounds)) {}

// Measures the bare outline, without any line width. The path is cleared by hand because nothing
// is painted here, and it would otherwise join the next shape.
Box Canvas::boundsOf(const Shape& shape) {
    double left, top, right, bottom;
    shape(context.get());
    cairo_path_extents(context.get(), &left, &top, &right, &bottom);
    cairo_new_path(context.get());
    return {left, top, right - left, bottom - top};
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    shape(context.get());
    cairo_set_source(context.get(), paint.get());
    cairo_fill(context.get());
}

void Canvas::stroke(const Shape& shape, double width, const Paint& paint) {
    shape(context.get());
    cairo_set_source(context.get(), paint.get());
    cairo_set_line_width(context.get(), width);
    cairo_stroke(context.get());
}

// The clear operator ignores the colour; black is there only because `fill` needs a paint. The
// usual operator must come back, or later drawing would erase too.
void Canvas::erase(const Shape& shape) {
    cairo_set_operator(context.get(), CAIRO_OPERATOR_CLEAR);
    fill(shape, black);
    cairo_set_operator(context.get(), CAIRO_OPERATOR_OVER);
}

void Canvas::rim(const Shape& shape, double width, const Paint& paint) {
    // A stroke lies half on each side of the outline. Twice the width is drawn and the outer half
    // cut away, so a width of 1.2 strokes 2.4.
    within(shape, [&] { stroke(shape, 2 * width, paint); });
}

void Canvas::haze(const Shape& shape, double softness, Colour colour) {
    // Three deviations hold nearly all of a Gaussian's weight: a softness of 5 reaches 15 pixels.
    // The mask is larger than the canvas by that much on each side, so that parts of a shape just
    // outside still spread into the image.
    const int reach = static_cast<int>(std::ceil(3 * softness));
    const Box maskArea = area.inset(-reach);
    const Context mask = createContext(CAIRO_FORMAT_A8, maskArea);
    shape(mask.get());
    cairo_fill(mask.get());
    blur(cairo_get_target(mask.get()), gaussianKernel(softness, reach));

    cairo_set_source(context.get(), Paint(colour).get());
    cairo_mask_surface(context.get(), cairo_get_target(mask.get()), maskArea.x, maskArea.y);
}

// Draws into a layer of its own, then fills the shape with that layer. The shape's soft edge is
// thus applied once to the finished result, not to each thing drawn. Calls may be nested, as Cairo
// stacks its groups.
void Canvas::within(const Shape& shape, const std::function<void()>& draw) {
    cairo_push_group(context.get());
    draw();
    cairo_pop_group_to_source(context.get());
    shape(context.get());
    cairo_fill(context.get());
}

void Canvas::save(const std::filesystem::path& file) const {
    cairo_status_t status = cairo_status(context.get());
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png(cairo_get_target(context.get()), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(file.string() + ": " + cairo_status_to_string(status));
}
