// SPDX-License-Identifier: MIT
#include "Catalogue.h"

#include <cstdio>

namespace {

// Expands families of pictures into rows, one per file name, and collects them in a single table.
// The helpers turn a printf format into a name, the registering methods append rows in call order,
// and catalogue() runs the add functions one after another, so their order becomes the table's
// order. Rows of one family share a drawing; the numbers or key stored in the row tell it which
// member to make. Names go through 256-byte buffers, so at most 255 characters survive.
std::string format1(const std::string& format, int a) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), a);
    return buffer;
}

std::string format2(const std::string& format, int a, int b) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), a, b);
    return buffer;
}

std::string formatS(const std::string& format, const std::string& s) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), s.c_str());
    return buffer;
}

} // namespace

void Catalogue::single(const std::string& name, Size2 size, Draw draw) {
    pictures_.push_back({name, size.w, size.h, 0, 0, "", false, std::move(draw)});
}

void Catalogue::numbered(const std::string& format, int from, int to, Size2 size, Draw draw) {
    // Both ends are included, and a from greater than to adds nothing.
    for (int n = from; n <= to; ++n)
        pictures_.push_back({format1(format, n), size.w, size.h, n, 0, "", false, draw});
}

void Catalogue::numbered2(const std::string& format, int from, int to, int from2, int to2, Size2 size,
                          Draw draw) {
    // The second number runs fastest: 1..2 with 1..3 gives (1, 1), (1, 2), (1, 3), (2, 1) and so
    // on.
    for (int n = from; n <= to; ++n)
        for (int m = from2; m <= to2; ++m)
            pictures_.push_back({format2(format, n, m), size.w, size.h, n, m, "", false, draw});
}

void Catalogue::named(const std::string& format, const std::vector<std::string>& keys, Size2 size,
                      Draw draw) {
    for (size_t i = 0; i < keys.size(); ++i)
        pictures_.push_back({formatS(format, keys[i]), size.w, size.h, int(i) + 1, 0, keys[i], false, draw});
}

void Catalogue::background(const std::string& name, Draw draw) {
    pictures_.push_back({name, 800, 1280, 0, 0, "", true, std::move(draw)});
}

void Catalogue::backgrounds(const std::string& format, int from, int to, Draw draw) {
    for (int n = from; n <= to; ++n)
        pictures_.push_back({format1(format, n), 800, 1280, n, 0, "", true, draw});
}

const Catalogue& catalogue() {
    // Built on the first call and then kept; a local static is initialised once even if several
    // threads arrive together.
    static const Catalogue table = [] {
        Catalogue c;
        addTitlePictures(c);
        addControlPictures(c);
        addHallPictures(c);
        addHallFurniturePictures(c);
        addWaxPictures(c);
        addDressPictures(c);
        addSpaPictures(c);
        addLipstickPictures(c);
        addHairColorPictures(c);
        addEyePictures(c);
        addNailPictures(c);
        addCoinScreenPictures(c);
        addMiniGameMenuPictures(c);
        addMiniGameFramePictures(c);
        addMemoryCardPictures(c);
        addMiniGameObjectPictures(c);
        addOddOneOutPictures(c);
        addFishingPictures(c);
        addAlbumPictures(c);
        return c;
    }();
    return table;
}
