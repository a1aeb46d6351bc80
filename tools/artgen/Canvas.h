// SPDX-License-Identifier: MIT
// The drawing layer every picture family uses: a transparent Cairo surface in picture pixels
// (origin top left, y down), the shapes of the game's look, soft vertical gradients, the single
// white highlight, the plum outline and the comic lettering.
#pragma once

#include "Palette.h"

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

struct Point {
    double x = 0, y = 0;
};

class Canvas;
// Builds a path on the canvas (no painting); shapes are passed around this way so that one
// outline can be filled, highlighted and stroked.
using Path = std::function<void(Canvas&)>;

// How a shape is painted by Canvas::shape.
struct Look {
    double outline = 4.0;  // plum line width; 0 for none (backgrounds)
    bool gradient = true;  // lighter at the top, the colour itself at the bottom
    bool highlight = true; // one soft white highlight at the upper left
    Colour line = palette::plum;
};

inline constexpr Look kFlat{0.0, false, false};
inline constexpr Look kSoft{0.0, true, false};
inline constexpr Look kThin{2.5, true, true};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() { return cr_; }
    cairo_surface_t* surface() { return surface_; }

    // --- transform and state ---
    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void scale(double s) { cairo_scale(cr_, s, s); }
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
    void rotate(double degrees);

    // --- paths (added to the current path) ---
    void roundRect(double x, double y, double w, double h, double r);
    void pill(double x, double y, double w, double h) { roundRect(x, y, w, h, h / 2); }
    void circle(double cx, double cy, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void star(double cx, double cy, double outer, double inner, int points = 5, double turn = 0);
    void heart(double cx, double cy, double size);
    void polygon(const std::vector<Point>& points);
    void smooth(const std::vector<Point>& points); // closed curve through the points
    void moveTo(double x, double y) { cairo_move_to(cr_, x, y); }
    void lineTo(double x, double y) { cairo_line_to(cr_, x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
    }
    void close() { cairo_close_path(cr_); }
    void newPath() { cairo_new_path(cr_); }

    // --- painting ---
    void fill(const Colour& c);
    void fillKeep(const Colour& c);
    void fillVertical(const Colour& top, const Colour& bottom, double y0, double y1);
    void fillRadial(const Colour& inner, const Colour& outer, double cx, double cy, double r);
    void stroke(const Colour& c, double width, bool round = true);
    void strokeKeep(const Colour& c, double width, bool round = true);
    void paint(const Colour& c); // the whole canvas (or the clip)
    void clip() { cairo_clip(cr_); }

    // The game's look for one shape: gradient fill, highlight, plum outline.
    void shape(const Path& path, const Colour& colour, const Look& look = Look{});
    // Like shape, for a path made of overlapping pieces (curls, clouds): one outline round the
    // union, none inside it.
    void blob(const Path& path, const Colour& colour, const Look& look = Look{});
    // The single soft white highlight of a shape, at the upper left of its extents, clipped to it.
    void highlightOf(const Path& path, double strength = 0.55);
    // A soft dark shadow under a shape (offset down), drawn before the shape.
    void shadow(const Path& path, double dy = 8, double alpha = 0.18);

    // --- lettering in the comic face, centred on (cx, cy); shrinks to fit maxWidth if given ---
    struct Lettering {
        Colour fill = palette::white;
        Colour line = palette::plum;
        double outline = 5.0; // 0 for plain text
        double maxWidth = 0;
        bool drop = true; // a plum drop under the letters
    };
    void text(const std::string& s, double cx, double cy, double size, const Lettering& how);
    void text(const std::string& s, double cx, double cy, double size) { text(s, cx, cy, size, Lettering{}); }
    double textWidth(const std::string& s, double size);
    // Word-wrapped lines centred on cx, the first line's middle at top; returns the next line's y.
    double paragraph(const std::string& s, double cx, double top, double size, double maxWidth,
                     const Lettering& how);

    // Copies another canvas in, scaled to fit the box and centred in it.
    void drawCanvas(Canvas& other, double x, double y, double w, double h);

    bool writePng(const std::string& path);
    // True when no pixel has alpha below 255 (full-screen backgrounds must be opaque).
    bool opaque();

    // The comic face; set once before any lettering (each thread opens its own FreeType face).
    static void setFontFile(const std::string& path);
    static const std::string& fontFile();

private:
    void useFont();
    int width_, height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Common pieces of the look, shared by all families.
namespace look {

// A pill or circle button with a darker lower edge; a pressed one has its face moved down onto
// the edge and darkened. The face box is returned so that callers can put a label or icon on it.
struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};
Box pillButton(Canvas& c, double x, double y, double w, double h, const Colour& colour, bool pressed);
Box roundButton(Canvas& c, double cx, double cy, double r, const Colour& colour, bool pressed);
Box tileButton(Canvas& c, double x, double y, double w, double h, double radius, const Colour& colour,
               bool pressed);

// A rounded panel with a cream face and a coloured border band (dialogs, tips, pads).
void panel(Canvas& c, double x, double y, double w, double h, double radius, const Colour& border);
// The tile behind a strip icon: a rounded cream card with a coloured rim; returns the inner box.
Box itemTile(Canvas& c, double w, double h, const Colour& rim);
// Draws an item picture (drawn by `draw` into a w x h box at the origin) scaled onto a tile.
void onTile(Canvas& c, double tileW, double tileH, const Colour& rim, double itemW, double itemH,
            const std::function<void(Canvas&)>& draw);
// A full-screen sky of sparkles and faint hearts (menus and dialogs behind the games).
void sparkleBackground(Canvas& c, const Colour& top, const Colour& bottom);
// A title ribbon with folded ends, its lettering centred on (cx, cy).
void ribbon(Canvas& c, const std::string& text, double cx, double cy, double w, const Colour& colour,
            double h = 70);
// A station's tool button (normal or selected) with an item drawn by `draw` in an itemW x itemH
// box, scaled onto the button's face.
void toolButton(Canvas& c, bool selected, const Colour& colour, double itemW, double itemH,
                const std::function<void(Canvas&)>& draw);
// A soft sparkle (four-point star) for decoration.
void sparkle(Canvas& c, double cx, double cy, double size, const Colour& colour = palette::white);

} // namespace look
