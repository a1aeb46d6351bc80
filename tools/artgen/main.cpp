// SPDX-License-Identifier: MIT
// artgen: draws every picture the game loads and writes them as PNG files.
//
//   artgen --out DIR               write every picture into DIR
//   artgen --list                  print every picture's name and size, one a line
//   artgen --contact-sheet FILE    also write one PNG grid of every picture with its name
//   artgen --only TEXT[,TEXT...]   restrict to the pictures whose name contains one of the TEXTs
//   artgen --font FILE             the comic face used for lettering
//   artgen --jobs N                drawing threads (default: the machine's cores, at most 8)
//   artgen --icons DIR NAME        write the program's icon at every desktop size into DIR in the
//                                  hicolor layout (DIR/48x48/apps/NAME.png ...), and nothing else
//   artgen --compose LAYOUT FILE   lay written pictures out as a screen, for review: LAYOUT has
//                                  one "name x y" a line (design space, y up, centred); the
//                                  pictures are read from --out DIR
//   artgen --sheet DIR FILE        one PNG grid of the screenshots in DIR (every .png but FILE,
//                                  by name), each with its name; fails on an unreadable one
#include "AppIcon.h"
#include "Catalogue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef ARTGEN_DEFAULT_FONT
// Used only when the build does not define the macro. It is a bare file name, so it resolves
// against the working directory.
#define ARTGEN_DEFAULT_FONT "ComicNeue-Bold.otf"
#endif

namespace {

// An empty string means the option was not given, and main picks its mode by testing for that. The
// paired strings belong to one option each and are filled together by parse.
struct Options {
    std::string outDir;
    std::string contactSheet;
    std::string only;
    std::string font = ARTGEN_DEFAULT_FONT;
    std::string composeLayout, composeFile;
    std::string sheetDir, sheetFile;
    std::string iconsDir, iconName;
    bool list = false;
    // Zero or less lets main derive the thread count from the machine.
    int jobs = 0;
};

void usage() {
    std::fprintf(stderr, "usage: artgen [--out DIR] [--list] [--contact-sheet FILE] [--only TEXT] "
                         "[--font FILE] [--jobs N] [--icons DIR NAME] [--compose LAYOUT FILE] "
                         "[--sheet DIR FILE]\n");
}

// Reads the arguments left to right, so a repeated option keeps its last value. On false the
// reason has already been printed, and main adds the usage text and exits with 2.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference: taking a value also moves the outer loop past it, so the value
        // is not then read as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "artgen: %s needs a value\n", a.c_str());
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--out") {
            if (!value(o.outDir)) return false;
        } else if (a == "--contact-sheet") {
            if (!value(o.contactSheet)) return false;
        } else if (a == "--only") {
            if (!value(o.only)) return false;
        } else if (a == "--font") {
            if (!value(o.font)) return false;
        } else if (a == "--jobs") {
            std::string n;
            if (!value(n)) return false;
            // atoi gives 0 for text that is not a number, which falls back to the default thread
            // count.
            o.jobs = std::atoi(n.c_str());
        } else if (a == "--compose") {
            // The || runs left to right, so the layout is taken before the output file, and a
            // missing second value fails the parse too.
            if (!value(o.composeLayout) || !value(o.composeFile)) return false;
        } else if (a == "--sheet") {
            if (!value(o.sheetDir) || !value(o.sheetFile)) return false;
        } else if (a == "--icons") {
            if (!value(o.iconsDir) || !value(o.iconName)) return false;
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            // Asking for help is a success, unlike the status 2 that main returns after a bad
            // command line.
            std::exit(0);
        } else {
            std::fprintf(stderr, "artgen: unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

// One cell of the contact sheet: the picture scaled into a box, its name under it.
constexpr int kCellW = 200, kCellH = 230, kThumb = 180, kColumns = 16;

// Cells fill row by row: index 17 is column 1 of row 1, so its corner is at x = 200, y = 230. The
// sheet is shared by the worker threads, so the caller must hold sheetMutex.
void drawCell(Canvas& sheet, Canvas& picture, const Picture& p, int index) {
    double x = (index % kColumns) * kCellW, y = (index / kColumns) * kCellH;
    cairo_t* cr = sheet.cr();
    // A light checker shows what is transparent.
    cairo_save(cr);
    // The clip holds the checker inside the thumbnail box. The save and restore around it matter,
    // because the two lines of text further down lie outside that box and would otherwise be cut
    // away.
    cairo_rectangle(cr, x + 10, y + 8, kThumb, kThumb);
    cairo_clip(cr);
    for (int cy = 0; cy < kThumb; cy += 12)
        for (int cx = 0; cx < kThumb; cx += 12) {
            // Parity of the tile's column plus row: offset (12, 0) gives 1, dark, and (12, 12)
            // gives 2, light.
            bool dark = ((cx + cy) / 12) % 2;
            cairo_rectangle(cr, x + 10 + cx, y + 8 + cy, 12, 12);
            if (dark)
                cairo_set_source_rgb(cr, 0.86, 0.86, 0.9);
            else
                cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
            cairo_fill(cr);
        }
    cairo_restore(cr);
    sheet.drawCanvas(picture, x + 10, y + 8, kThumb, kThumb);
    Canvas::Lettering plain{palette::plum, palette::plum, 0, kCellW - 8, false};
    sheet.text(p.name, x + kCellW / 2.0, y + kThumb + 20, 15, plain);
    char size[32];
    std::snprintf(size, sizeof size, "%d x %d", p.width, p.height);
    Canvas::Lettering small{palette::plum.withAlpha(0.6), palette::plum, 0, kCellW - 8, false};
    sheet.text(size, x + kCellW / 2.0, y + kThumb + 38, 13, small);
}

// Lays pictures out as a screen would: each centred on its design position (origin bottom left).
int compose(const Options& o) {
    // Pictures are painted in the order of the layout's lines, so a later line covers an earlier
    // one. A bad line or an unreadable picture is reported and skipped; the screen is still
    // written, but the result is 1.
    FILE* in = std::fopen(o.composeLayout.c_str(), "r");
    if (!in) {
        std::fprintf(stderr, "artgen: cannot read %s\n", o.composeLayout.c_str());
        return 1;
    }
    Canvas screen(800, 1280);
    screen.paint(palette::white);
    char line[512];
    int lineNumber = 0, failures = 0;
    while (std::fgets(line, sizeof line, in)) {
        ++lineNumber;
        char name[256];
        double x, y;
        // Skipped lines have already been counted, so the numbers in the error messages match the
        // file.
        if (line[0] == '#' || line[0] == '\n') continue;
        // The width 255 leaves room for the terminator in name. %s stops at white space, so a
        // picture's name cannot contain a blank.
        if (std::sscanf(line, "%255s %lf %lf", name, &x, &y) != 3) {
            std::fprintf(stderr, "artgen: %s:%d: expected \"name x y\"\n", o.composeLayout.c_str(),
                         lineNumber);
            ++failures;
            continue;
        }
        std::string path = (std::filesystem::path(o.outDir) / name).string();
        // Cairo returns a surface object even when loading fails, so the status is what tells, and
        // the destroy below is due on both paths.
        cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "artgen: %s:%d: cannot load %s\n", o.composeLayout.c_str(), lineNumber,
                         name);
            ++failures;
        } else {
            int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
            // Turns the centre, measured from the bottom, into a top left corner measured from the
            // top. A 100 x 50 picture at (400, 640) lands at x = 350, y = 640 - 25 = 615.
            cairo_set_source_surface(screen.cr(), picture, x - w / 2.0, (1280 - y) - h / 2.0);
            cairo_paint(screen.cr());
        }
        cairo_surface_destroy(picture);
    }
    std::fclose(in);
    if (!screen.writePng(o.composeFile)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", o.composeFile.c_str());
        return 1;
    }
    return failures ? 1 : 0;
}

// A contact sheet of screenshots: portrait cells, eight to a row, the file name under each.
int screenSheet(const Options& o) {
    namespace fs = std::filesystem;
    std::vector<fs::path> shots;
    std::error_code ec;
    // Lets a sheet left in the same directory by an earlier run be excluded. Both sides are made
    // canonical so that relative and absolute spellings compare equal, and the weak form accepts a
    // file that does not exist yet.
    const fs::path sheetPath = fs::weakly_canonical(o.sheetFile, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(o.sheetDir, ec))
        if (e.path().extension() == ".png" && fs::weakly_canonical(e.path()) != sheetPath)
            shots.push_back(e.path());
    // A directory that cannot be opened gives an empty loop, so ec is what separates it from one
    // without screenshots.
    if (ec) {
        std::fprintf(stderr, "artgen: cannot read %s: %s\n", o.sheetDir.c_str(), ec.message().c_str());
        return 1;
    }
    if (shots.empty()) {
        std::fprintf(stderr, "artgen: no screenshots in %s\n", o.sheetDir.c_str());
        return 1;
    }
    // Directory iteration has no defined order; sorting makes the sheet the same on each run.
    std::sort(shots.begin(), shots.end());
    // These hide the constants of the same names used by drawCell, so changing one set leaves the
    // other sheet alone.
    constexpr int kColumns = 8, kThumbW = 200, kThumbH = 320, kCellW = 220, kCellH = 360;
    // Rounds up: 9 screenshots give (9 + 7) / 8 = 2 rows.
    const int rows = (int(shots.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kCellW * kColumns, kCellH * rows);
    sheet.paint(palette::white);
    int failures = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        const double x = double(i % kColumns) * kCellW + (kCellW - kThumbW) / 2.0;
        const double y = double(i / kColumns) * kCellH + 8;
        cairo_surface_t* shot = cairo_image_surface_create_from_png(shots[i].c_str());
        if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "artgen: cannot load %s\n", shots[i].c_str());
            ++failures;
        } else {
            cairo_t* cr = sheet.cr();
            const int w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
            // The smaller ratio fits the whole shot without distortion. For 1280 x 800 it is
            // min(0.156, 0.4), giving 200 x 125, and the translation below centres that with 97.5
            // above and below.
            const double scale = std::min(double(kThumbW) / w, double(kThumbH) / h);
            cairo_save(cr);
            // Must come before the scale, so that the offset is counted in sheet pixels and not in
            // those of the shot.
            cairo_translate(cr, x + (kThumbW - w * scale) / 2, y + (kThumbH - h * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, shot, 0, 0);
            // The filter belongs to the current source pattern, so it has to be set after the
            // source is.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(shot);
        Canvas::Lettering plain{palette::plum, palette::plum, 0, kCellW - 8, false};
        // Drawn for an unreadable shot as well, so its blank cell still shows which file failed.
        sheet.text(shots[i].stem().string(), x + kThumbW / 2.0, y + kThumbH + 22, 14, plain);
    }
    if (!sheet.writePng(o.sheetFile)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", o.sheetFile.c_str());
        return 1;
    }
    std::fprintf(stderr, "artgen: a sheet of %zu screenshots in %s\n", shots.size(), o.sheetFile.c_str());
    return failures ? 1 : 0;
}

} // namespace

// The modes are tried in a fixed order: icons, screenshot sheet, compose, then the catalogue. The
// first one requested runs alone and the others are ignored. The exit status is 2 for a wrong
// command line, 1 when some work failed and 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    if (!o.iconsDir.empty()) {
        std::string error;
        if (!writeAppIcons(o.iconsDir, o.iconName, &error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (!o.sheetDir.empty()) {
        Canvas::setFontFile(o.font);
        return screenSheet(o);
    }
    if (!o.composeLayout.empty()) {
        if (o.outDir.empty()) {
            std::fprintf(stderr, "artgen: --compose reads the pictures from --out DIR\n");
            return 2;
        }
        Canvas::setFontFile(o.font);
        return compose(o);
    }
    // Holds addresses of the catalogue's own entries, which must stay in place until the workers
    // have finished.
    std::vector<const Picture*> chosen;
    std::vector<std::string> filters;
    // Splits at commas: "cat,dog" gives [0, 3) and [4, 7), then start = 8 ends the loop. Empty
    // parts are dropped, because an empty filter would match every name.
    for (size_t start = 0; start <= o.only.size();) {
        size_t end = o.only.find(',', start);
        if (end == std::string::npos) end = o.only.size();
        if (end > start) filters.push_back(o.only.substr(start, end - start));
        start = end + 1;
    }
    for (const Picture& p : catalogue().pictures()) {
        bool wanted = filters.empty();
        for (const std::string& f : filters)
            wanted = wanted || p.name.find(f) != std::string::npos;
        if (wanted) chosen.push_back(&p);
    }

    // The list goes to stdout and messages go to stderr, so it can be piped. On its own it ends
    // here, before a font is needed; with an output option the drawing follows.
    if (o.list) {
        for (const Picture* p : chosen)
            std::printf("%s %dx%d\n", p->name.c_str(), p->width, p->height);
        if (o.outDir.empty() && o.contactSheet.empty()) return 0;
    }
    if (o.outDir.empty() && o.contactSheet.empty()) {
        usage();
        return 2;
    }
    if (!std::filesystem::exists(o.font)) {
        std::fprintf(stderr, "artgen: the font %s does not exist\n", o.font.c_str());
        return 1;
    }
    Canvas::setFontFile(o.font);
    if (!o.outDir.empty()) {
        std::error_code ec;
        // An existing directory is no error here, so repeated runs into the same place work.
        std::filesystem::create_directories(o.outDir, ec);
        if (ec || !std::filesystem::is_directory(o.outDir)) {
            std::fprintf(stderr, "artgen: cannot create %s: %s\n", o.outDir.c_str(), ec.message().c_str());
            return 1;
        }
    }

    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Canvas> sheet;
    if (!o.contactSheet.empty()) {
        // Rounds up, so 33 pictures take 3 rows. The max below keeps the canvas from having zero
        // height when no name matched the filters.
        int rows = (int(chosen.size()) + kColumns - 1) / kColumns;
        sheet = std::make_unique<Canvas>(kCellW * kColumns, std::max(1, rows) * kCellH);
        sheet->paint(palette::white);
    }
    std::mutex sheetMutex;
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one thread, and a thread takes another
        // when it is done, so a slow picture does not hold up the rest. Each picture has its own
        // canvas and is drawn without a lock, so draw functions must not change shared state
        // unguarded.
        for (size_t i = next++; i < chosen.size(); i = next++) {
            const Picture& p = *chosen[i];
            Canvas canvas(p.width, p.height);
            p.draw(canvas, p);
            // A see-through background is counted as a failure but still written, so it can be
            // looked at.
            if (p.fullScreen && !canvas.opaque()) {
                std::fprintf(stderr, "artgen: background %s is not opaque\n", p.name.c_str());
                ++failures;
            }
            if (!o.outDir.empty()) {
                std::string path = (std::filesystem::path(o.outDir) / p.name).string();
                std::string temporary = path + ".tmp";
                // Written beside the final name, then renamed, so a game running meanwhile
                // never loads half a file.
                if (!canvas.writePng(temporary) || std::rename(temporary.c_str(), path.c_str()) != 0) {
                    std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
                    ++failures;
                }
            }
            if (sheet) {
                // Only the shared sheet needs the lock. The cell comes from i, so the layout does
                // not depend on which thread finishes first.
                std::lock_guard<std::mutex> lock(sheetMutex);
                drawCell(*sheet, canvas, p, int(i));
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 1;
    // 16 cores give 8. A number from --jobs is not capped.
    int jobs = o.jobs > 0 ? o.jobs : std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t)
        threads.emplace_back(worker);
    // All threads must be joined before the sheet is written, since they draw into it, and before
    // the vector goes away, since destroying a joinable thread ends the program.
    for (std::thread& t : threads)
        t.join();

    if (sheet && !sheet->writePng(o.contactSheet)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", o.contactSheet.c_str());
        ++failures;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "artgen: %zu pictures in %.2f s%s\n", chosen.size(), seconds,
                 failures ? ", with errors" : "");
    // Counts problems, not pictures: one background can add two, for not being opaque and for not
    // being written.
    return failures ? 1 : 0;
}
