// SPDX-License-Identifier: MIT
#include "AppIcon.h"

#include "Canvas.h"
#include "Icons.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace palette;

namespace {

// Drawn in a 100 x 100 box scaled to the icon's size. The tile leaves a small margin, as the
// desktop's other icons do, so that the icon does not look larger than its neighbours.
void drawAppIcon(Canvas& c) {
    double size = c.width();
    c.save();
    c.scale(size / 100.0);
    // Outlines are given in picture pixels: thinner on the small sizes, never a hairline.
    double line = std::clamp(size / 64.0, 1.5, 6.0);
    Path tile = [](Canvas& k) { k.roundRect(6, 6, 88, 88, 20); };
    c.shadow(tile, 2.0, 0.22);
    c.shape(tile, candyPink, Look{line, true, false});
    // A cream mirror behind the two things, so that they read on the pink at any size.
    c.shape([](Canvas& k) { k.circle(50, 53, 33); }, cream, Look{line * 0.8, false, true});
    c.restore();

    // The station symbols are drawn in their own 100-unit box; they keep their look here.
    drawIcon(c, Icon::LIPSTICK, size * 0.38, size * 0.55, size * 0.52);
    drawIcon(c, Icon::NAIL_POLISH, size * 0.62, size * 0.58, size * 0.44);
    look::sparkle(c, size * 0.76, size * 0.24, size * 0.10, butter);
    look::sparkle(c, size * 0.22, size * 0.80, size * 0.06, white);
}

} // namespace

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {48, 64, 128, 192, 256, 512};
    return sizes;
}

bool writeAppIcons(const std::string& dir, const std::string& name, std::string* error) {
    namespace fs = std::filesystem;
    for (int size : appIconSizes()) {
        fs::path folder = fs::path(dir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        fs::path path = folder / (name + ".png");
        Canvas canvas(size, size);
        drawAppIcon(canvas);
        // Written beside the final name, then renamed, as the pictures are.
        std::string temporary = path.string() + ".tmp";
        if (ec || !canvas.writePng(temporary) || std::rename(temporary.c_str(), path.c_str()) != 0) {
            *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}
