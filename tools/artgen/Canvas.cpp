// SPDX-License-Identifier: MIT
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Wraps a cairo image surface in path, paint, text and PNG calls, then builds buttons, tiles,
// panels, ribbons and backgrounds on top of them. A path callback is handed to shape, blob, shadow
// or highlightOf, which may run it several times because filling or clipping uses up the current
// path. Colours become cairo sources just before painting, and the transform in force scales both
// paths and line widths. Text goes through a FreeType face kept per thread, loaded from the one
// font path shared by all threads, so that path has to be set before the first lettering is
// measured or drawn.
std::string g_fontFile;

// One FreeType face per thread: the generator draws pictures on several threads at once and a
// FreeType face must not be shared between them.
struct ThreadFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    // Set before the load is attempted, so a failure is remembered too: later calls return null at
    // once and the message is not printed again on that thread.
    bool tried = false;

    // Loads the face on the first call and hands back the same pointer afterwards. A thread that
    // has already been through here ignores a later change of the font path. Null tells useFont to
    // fall back to a system font.
    cairo_font_face_t* get() {
        if (tried) return cairoFace;
        tried = true;
        if (FT_Init_FreeType(&library) != 0) return nullptr;
        if (FT_New_Face(library, g_fontFile.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "artgen: cannot open the font %s\n", g_fontFile.c_str());
            return nullptr;
        }
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        return cairoFace;
    }
    ~ThreadFont() {
        // The cairo face may outlive this thread inside cairo's caches; the process ends soon
        // after the threads, so the FreeType objects are left to it.
    }
};

thread_local ThreadFont t_font;

void setSource(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

} // namespace

void Canvas::setFontFile(const std::string& path) {
    g_fontFile = path;
}
const std::string& Canvas::fontFile() {
    return g_fontFile;
}

// A new image surface starts fully transparent, so whatever is not painted stays see-through in
// the PNG. Round joins are set once here and hold for later outlines; caps are set again by
// strokeKeep and shape.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The context holds its own reference to the surface, so the pixels go once both have been
// released.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::rotate(double degrees) {
    cairo_rotate(cr_, degrees * M_PI / 180.0);
}

// The radius is cut to half the shorter side, so 62 x 44 with a radius of 30 is drawn with 22 and
// the corner arcs never overlap. The arcs run clockwise from the top right, and cairo joins them
// with the straight sides.
void Canvas::roundRect(double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::circle(double cx, double cy, double r) {
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc whenever the path already holds something.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    // A zero radius would make the scale below impossible to invert, which puts the cairo context
    // into a lasting error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr_);
    // The path is not part of what save and restore cover, so the ellipse stays. Restoring before
    // the caller strokes it keeps the line evenly thick instead of stretched by rx and ry.
    cairo_restore(cr_);
}

void Canvas::star(double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and steps half a point at a time: with 4 points there are 8 corners,
        // 45 degrees apart, alternating between the outer and inner radius. The turn is in
        // degrees, clockwise on the picture.
        double a = -M_PI / 2 + turn * M_PI / 180.0 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr_, x, y);
        else
            cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

// Four curves, from the tip up the left side to the dip and back down the right. For s = 100 at cy
// = 0 the height is 90: tip at 45, widest at -18, dip at -28.8. The control points beside the
// widest points share their x, which keeps the sides smooth there and the width exactly s.
void Canvas::heart(double cx, double cy, double s) {
    // s is the heart's width; the point is at the bottom.
    double h = s * 0.9;
    double top = cy - h * 0.5, bottom = cy + h * 0.5;
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, cx, bottom);
    cairo_curve_to(cr_, cx - s * 0.15, bottom - h * 0.2, cx - s * 0.5, cy + h * 0.05, cx - s * 0.5,
                   top + h * 0.3);
    cairo_curve_to(cr_, cx - s * 0.5, top - h * 0.05, cx - s * 0.08, top - h * 0.08, cx, top + h * 0.18);
    cairo_curve_to(cr_, cx + s * 0.08, top - h * 0.08, cx + s * 0.5, top - h * 0.05, cx + s * 0.5,
                   top + h * 0.3);
    cairo_curve_to(cr_, cx + s * 0.5, cy + h * 0.05, cx + s * 0.15, bottom - h * 0.2, cx, bottom);
    cairo_close_path(cr_);
}

void Canvas::polygon(const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].x, points[i].y);
    cairo_close_path(cr_);
}

void Canvas::smooth(const std::vector<Point>& p) {
    // A closed Catmull-Rom curve through the points, as cubic Béziers.
    size_t n = p.size();
    // Fewer than three points enclose no area, so polygon takes them; it also deals with an empty
    // list.
    if (n < 3) return polygon(p);
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // The indices wrap round so that the curve closes on itself. Adding n before subtracting 1
        // keeps the unsigned index from going below zero when i is 0.
        const Point& p0 = p[(i + n - 1) % n];
        const Point& p1 = p[i];
        const Point& p2 = p[(i + 1) % n];
        const Point& p3 = p[(i + 2) % n];
        // The slope at a point is half the step between its neighbours, and a Bézier handle is a
        // third of the slope, hence the 6. Neighbours 60 apart in x put the handle 10 from the
        // point.
        cairo_curve_to(cr_, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr_);
}

// Uses up the path; fillKeep leaves it in place for a stroke or another fill.
void Canvas::fill(const Colour& c) {
    setSource(cr_, c);
    cairo_fill(cr_);
}

void Canvas::fillKeep(const Colour& c) {
    setSource(cr_, c);
    cairo_fill_preserve(cr_);
}

// y0 and y1 are in the coordinates in force at the call, not measured from the path. Beyond them
// cairo carries on with the end colours.
void Canvas::fillVertical(const Colour& top, const Colour& bottom, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    // The context keeps its own reference to the source, so this gives back just the one taken at
    // creation.
    cairo_pattern_destroy(g);
}

void Canvas::fillRadial(const Colour& inner, const Colour& outer, double cx, double cy, double r) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
}

void Canvas::stroke(const Colour& c, double width, bool round) {
    strokeKeep(c, width, round);
    cairo_new_path(cr_);
}

// The width is in current units and so grows or shrinks with the transform, unlike the outline
// drawn by shape. The chosen cap stays set on the context afterwards.
void Canvas::strokeKeep(const Colour& c, double width, bool round) {
    setSource(cr_, c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_stroke_preserve(cr_);
}

// Covers everything inside the current clip and pays no attention to the path.
void Canvas::paint(const Colour& c) {
    setSource(cr_, c);
    cairo_paint(cr_);
}

// Fills first, then adds the highlight, then strokes, so that the outline lies on top of both. The
// line is centred on the edge, with half its width outside the path: callers leave a margin for
// it. Any path the caller had begun is dropped, and none is left at the end.
void Canvas::shape(const Path& path, const Colour& colour, const Look& lk) {
    cairo_new_path(cr_);
    path(*this);
    double x0, y0, x1, y1;
    // The gradient is fitted to the path's own extent, so the shading runs from its top to its
    // bottom wherever it is drawn.
    cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
    if (lk.gradient) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
        Colour top = colour.lighter(0.35);
        Colour bottom = colour.darker(0.06);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
        cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
        cairo_set_source(cr_, g);
        cairo_fill_preserve(cr_);
        cairo_pattern_destroy(g);
    } else {
        setSource(cr_, colour);
        cairo_fill_preserve(cr_);
    }
    if (lk.highlight) {
        cairo_new_path(cr_);
        highlightOf(path);
        cairo_new_path(cr_);
        // highlightOf has consumed the path, so it is built again for the outline.
        path(*this);
    }
    if (lk.outline > 0) {
        // The outline keeps its width in picture pixels when a drawing is scaled up, and thins
        // a little (never below 60 %) when it is scaled down onto a small icon.
        double sx = 1, sy = 0;
        // Measures how long one unit is in pixels; taking the length of the transformed vector
        // gives the same answer when the drawing is rotated.
        cairo_user_to_device_distance(cr_, &sx, &sy);
        double scale = std::hypot(sx, sy);
        double device = lk.outline * std::clamp(scale, 0.6, 1.0);
        setSource(cr_, lk.line);
        // Dividing by the scale cancels the transform. An outline of 4 at scale 3 stays 4 pixels;
        // at scale 0.5 the factor is held at 0.6, giving 2.4 pixels, set as a width of 4.8 units.
        cairo_set_line_width(cr_, device / scale);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr_);
    }
    cairo_new_path(cr_);
}

// Strokes at double width first and then fills over it, so an opaque colour hides the inner half
// and the outline lies wholly outside the path. Lines where parts of the path overlap are covered
// as well, which makes them read as one body.
void Canvas::blob(const Path& path, const Colour& colour, const Look& lk) {
    if (lk.outline > 0) {
        double sx = 1, sy = 0;
        cairo_user_to_device_distance(cr_, &sx, &sy);
        double scale = std::hypot(sx, sy);
        double device = lk.outline * std::clamp(scale, 0.6, 1.0);
        cairo_new_path(cr_);
        path(*this);
        setSource(cr_, lk.line);
        cairo_set_line_width(cr_, 2 * device / scale);
        cairo_stroke(cr_);
    }
    Look inner = lk;
    // The outline is already there; leaving it on would make shape draw a second one over the
    // fill.
    inner.outline = 0;
    shape(path, colour, inner);
}

void Canvas::highlightOf(const Path& path, double strength) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    path(*this);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
    // Clipping to the path keeps the gleam inside the shape, and uses the path up. The restore at
    // the end lifts the clip again.
    cairo_clip(cr_);
    double w = x1 - x0, h = y1 - y0;
    // A soft crescent: a white ellipse in the upper left, minus a shifted copy.
    cairo_new_path(cr_);
    // The ellipse spans from 0.10 to 0.34 of the height, inside the gradient's 0.36, so it fades
    // from the given strength at the top towards almost nothing.
    ellipse(x0 + w * 0.36, y0 + h * 0.22, w * 0.26, h * 0.12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + h * 0.36);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
    cairo_restore(cr_);
}

// The offset has to be in force before the path runs, since points are transformed as they are
// added. Call this before drawing the shape that casts the shadow.
void Canvas::shadow(const Path& path, double dy, double alpha) {
    cairo_save(cr_);
    cairo_translate(cr_, 0, dy);
    cairo_new_path(cr_);
    path(*this);
    setSource(cr_, palette::plum.withAlpha(alpha));
    cairo_fill(cr_);
    cairo_restore(cr_);
}

// When the font file cannot be loaded, lettering still appears in a bold system sans, with
// different widths.
void Canvas::useFont() {
    cairo_font_face_t* face = t_font.get();
    if (face)
        cairo_set_font_face(cr_, face);
    else
        cairo_select_font_face(cr_, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

// Gives the advance, the distance the pen moves, rather than the inked width. It leaves the font
// and size set on the context.
double Canvas::textWidth(const std::string& s, double size) {
    useFont();
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    return e.x_advance;
}

void Canvas::text(const std::string& s, double cx, double cy, double size, const Lettering& how) {
    useFont();
    double width = textWidth(s, size);
    double room = how.maxWidth - how.outline * 2;
    if (how.maxWidth > 0 && width > room && width > 0) {
        size *= room / width;
        width = textWidth(s, size);
    }
    cairo_set_font_size(cr_, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    // Centre the cap height, not the full ascent, on cy: capitals and digits sit in the middle.
    double capHeight = size * 0.7;
    // cairo places text by its baseline, so y is pushed down by half the capital height: at size
    // 40 that is 14 below cy.
    double x = cx - width / 2, y = cy + capHeight / 2;
    cairo_save(cr_);
    cairo_new_path(cr_);
    // A copy in the line colour, 7 % of the size lower, goes down first and shows as a thick lower
    // edge beneath the letters.
    if (how.outline > 0 && how.drop) {
        cairo_move_to(cr_, x, y + size * 0.07);
        cairo_text_path(cr_, s.c_str());
        setSource(cr_, how.line);
        cairo_set_line_width(cr_, how.outline * 2);
        cairo_stroke_preserve(cr_);
        cairo_fill(cr_);
    }
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, s.c_str());
    if (how.outline > 0) {
        setSource(cr_, how.line);
        // Doubled because the fill that follows covers the inner half, leaving the letters at full
        // weight with the outline around them.
        cairo_set_line_width(cr_, how.outline * 2);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr_);
    }
    setSource(cr_, how.fill);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

// Packs words greedily into centred lines. top is the middle of the first line, and the result is
// where the middle of the next would be: two lines of size 20 from 100 return 150, and text
// without words returns top unchanged.
double Canvas::paragraph(const std::string& s, double cx, double top, double size, double maxWidth,
                         const Lettering& how) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find(' ', start);
        if (end == std::string::npos) end = s.size();
        // Leading, doubled and trailing spaces give empty pieces, which are dropped.
        if (end > start) words.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    double y = top;
    std::string line;
    auto flush = [&] {
        if (line.empty()) return;
        text(line, cx, y, size, how);
        y += size * 1.25;
        line.clear();
    };
    for (const std::string& word : words) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // A word too wide by itself still gets a line, since an empty line never breaks; text then
        // shrinks it if the lettering has a maxWidth.
        if (!line.empty() && textWidth(candidate, size) + how.outline * 2 > maxWidth) {
            flush();
            line = word;
        } else {
            line = candidate;
        }
    }
    flush();
    return y;
}

void Canvas::drawCanvas(Canvas& other, double x, double y, double w, double h) {
    // The smaller ratio keeps the proportions and fits the whole picture in: 200 x 100 into a 100
    // x 100 box is drawn 100 x 50, with 25 left free above and below.
    double s = std::min(w / other.width(), h / other.height());
    double dw = other.width() * s, dh = other.height() * s;
    cairo_save(cr_);
    cairo_translate(cr_, x + (w - dw) / 2, y + (h - dh) / 2);
    cairo_scale(cr_, s, s);
    cairo_set_source_surface(cr_, other.surface(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only once the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool Canvas::writePng(const std::string& path) {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::opaque() {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        // ARGB32 pixels are native 32-bit values with alpha in the top byte, so the shift works on
        // either byte order. Rows are found by the stride, which is in bytes.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

namespace look {

// Draws a darker copy lower down, then the face over it; pressing slides the face over most of
// that edge. For h = 100 the edge is 10, the face 86 high and the slide 8. The returned box is the
// face where it was drawn, so a label placed by it moves along when pressed.
Box pillButton(Canvas& c, double x, double y, double w, double h, const Colour& colour, bool pressed) {
    double edge = h * 0.1; // the darker lower edge under the face
    double faceH = h - edge - 4;
    double drop = pressed ? edge * 0.8 : 0;
    Colour face = pressed ? colour.darker(0.14) : colour;
    c.shadow([&](Canvas& k) { k.pill(x + 2, y + 2 + edge, w - 4, faceH); }, 2, 0.12);
    c.shape([&](Canvas& k) { k.pill(x + 2, y + 2 + edge, w - 4, faceH); }, colour.darker(0.3),
            Look{4.0, false, false});
    c.shape([&](Canvas& k) { k.pill(x + 2, y + 2 + drop, w - 4, faceH); }, face, Look{4.0, true, !pressed});
    return {x + 2, y + 2 + drop, w - 4, faceH};
}

Box roundButton(Canvas& c, double cx, double cy, double r, const Colour& colour, bool pressed) {
    double edge = r * 0.14;
    // The face and its lower edge together fit the given radius, less 2 for half the outline. With
    // r = 100 the face radius is 91, and the two circles reach from cy - 98 to cy + 98.
    double faceR = r - edge / 2 - 2;
    double top = cy - edge / 2;
    double drop = pressed ? edge * 0.8 : 0;
    Colour face = pressed ? colour.darker(0.14) : colour;
    c.shape([&](Canvas& k) { k.circle(cx, top + edge, faceR); }, colour.darker(0.3), Look{4.0, false, false});
    c.shape([&](Canvas& k) { k.circle(cx, top + drop, faceR); }, face, Look{4.0, true, !pressed});
    return {cx - faceR, top + drop - faceR, faceR * 2, faceR * 2};
}

Box tileButton(Canvas& c, double x, double y, double w, double h, double radius, const Colour& colour,
               bool pressed) {
    double edge = h * 0.07;
    double faceH = h - edge - 4;
    double drop = pressed ? edge * 0.8 : 0;
    Colour face = pressed ? colour.darker(0.14) : colour;
    c.shape([&](Canvas& k) { k.roundRect(x + 2, y + 2 + edge, w - 4, faceH, radius); }, colour.darker(0.3),
            Look{4.0, false, false});
    c.shape([&](Canvas& k) { k.roundRect(x + 2, y + 2 + drop, w - 4, faceH, radius); }, face,
            Look{4.0, true, !pressed});
    return {x + 2, y + 2 + drop, w - 4, faceH};
}

void panel(Canvas& c, double x, double y, double w, double h, double radius, const Colour& border) {
    c.shadow([&](Canvas& k) { k.roundRect(x + 2, y + 2, w - 4, h - 4, radius); }, 8, 0.2);
    c.shape([&](Canvas& k) { k.roundRect(x + 2, y + 2, w - 4, h - 4, radius); }, border,
            Look{4.0, true, false});
    // The border is 5 % of the shorter side but at least 10: a 544 x 364 panel gets 18.2.
    double inset = std::max(10.0, std::min(w, h) * 0.05);
    c.shape([&](Canvas& k) { k.roundRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius * 0.7); },
            palette::cream, Look{3.0, false, false, border.darker(0.35)});
}

Box itemTile(Canvas& c, double w, double h, const Colour& rim) {
    c.shadow([&](Canvas& k) { k.roundRect(4, 4, w - 8, h - 10, 26); }, 5, 0.15);
    c.shape([&](Canvas& k) { k.roundRect(4, 4, w - 8, h - 10, 26); }, rim, Look{4.0, true, false});
    c.shape([&](Canvas& k) { k.roundRect(13, 13, w - 26, h - 28, 18); }, palette::cream.lighter(0.3),
            Look{0, false, false});
    c.newPath();
    // The tint fills the lower 45 % of the inner face and ends flush with it: for h = 228 it runs
    // from 123 to 213.
    c.roundRect(13, 13 + (h - 28) * 0.55, w - 26, (h - 28) * 0.45, 18);
    c.fill(rim.lighter(0.6).withAlpha(0.6));
    return {13, 13, w - 26, h - 28};
}

// draw works in its own itemW x itemH box with the origin at the top left. It is scaled evenly and
// centred: a 212 x 228 tile leaves 174 x 188 after padding, so an 87 x 94 item is drawn at scale
// 2.
void onTile(Canvas& c, double tileW, double tileH, const Colour& rim, double itemW, double itemH,
            const std::function<void(Canvas&)>& draw) {
    Box box = itemTile(c, tileW, tileH, rim);
    double pad = 6;
    double s = std::min((box.w - 2 * pad) / itemW, (box.h - 2 * pad) / itemH);
    c.save();
    c.translate(box.cx() - itemW * s / 2, box.cy() - itemH * s / 2);
    c.scale(s);
    draw(c);
    c.restore();
}

void toolButton(Canvas& c, bool selected, const Colour& colour, double itemW, double itemH,
                const std::function<void(Canvas&)>& draw) {
    // A selected tool is shown pressed and in pink, whatever its own colour. The item is placed
    // from the returned face, so it sinks with the button.
    Box face = tileButton(c, 2, 2, c.width() - 4, c.height() - 4, 30, selected ? palette::candyPink : colour,
                          selected);
    double s = std::min((face.w - 18) / itemW, (face.h - 14) / itemH);
    c.save();
    c.translate(face.cx() - itemW * s / 2, face.cy() - itemH * s / 2);
    c.scale(s);
    draw(c);
    c.restore();
    if (selected) sparkle(c, face.x + face.w - 16, face.y + 16, 11);
}

void sparkleBackground(Canvas& c, const Colour& top, const Colour& bottom) {
    c.newPath();
    c.roundRect(-4, -4, c.width() + 8, c.height() + 8, 0);
    c.fillVertical(top, bottom, 0, c.height());
    for (int i = 0; i < 36; ++i) {
        // Steps wrapped round by fmod scatter the sparkles without random numbers, so each run
        // gives the same picture. For i = 4, x is 932 - 800 = 132 and y is 604 + 70 = 674.
        double x = std::fmod(i * 233.0, 800.0), y = std::fmod(i * 151.0 + (i % 3) * 70, 1280.0);
        sparkle(c, x, y, 8 + (i % 4) * 4, palette::white.withAlpha(0.55));
    }
    for (int i = 0; i < 14; ++i) {
        c.newPath();
        c.heart(std::fmod(i * 311.0 + 40, 800.0), std::fmod(i * 197.0 + 90, 1280.0), 26 + (i % 3) * 10);
        c.fill(palette::white.withAlpha(0.18));
    }
}

void ribbon(Canvas& c, const std::string& text, double cx, double cy, double w, const Colour& colour,
            double h) {
    double f = h / 70.0; // the folded ends grow with the ribbon
    c.shape(
        [&](Canvas& k) {
            // The notched ends reach 10 units under the band, which is drawn afterwards and hides
            // the joint.
            k.polygon({{cx - w / 2 - 40 * f, cy - 10 * f},
                       {cx - w / 2 + 10 * f, cy - 10 * f},
                       {cx - w / 2 + 10 * f, cy + 40 * f},
                       {cx - w / 2 - 40 * f, cy + 40 * f},
                       {cx - w / 2 - 22 * f, cy + 15 * f}});
            k.polygon({{cx + w / 2 + 40 * f, cy - 10 * f},
                       {cx + w / 2 - 10 * f, cy - 10 * f},
                       {cx + w / 2 - 10 * f, cy + 40 * f},
                       {cx + w / 2 + 40 * f, cy + 40 * f},
                       {cx + w / 2 + 22 * f, cy + 15 * f}});
        },
        colour.darker(0.25), Look{4, false, false});
    c.shape([&](Canvas& k) { k.roundRect(cx - w / 2, cy - h * 0.54, w, h, 18 * f); }, colour);
    // The band sits slightly above cy, from 0.54 of h over it to 0.46 below, so the title is
    // raised to match. Long titles shrink to fit within w - 20.
    c.text(text, cx, cy - 3 * f, h * 0.68, Canvas::Lettering{palette::white, palette::plum, 5, w - 20});
}

void sparkle(Canvas& c, double cx, double cy, double size, const Colour& colour) {
    c.newPath();
    c.star(cx, cy, size, size * 0.28, 4);
    c.fill(colour);
}

} // namespace look
