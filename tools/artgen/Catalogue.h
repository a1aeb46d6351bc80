// SPDX-License-Identifier: MIT
// The table of every picture the game loads. Each family of pictures is declared once, with its
// name (a printf format for numbered families), the numbers it takes, its size and the one
// drawing that makes every member of it; the member's number varies colour, pattern or shape.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

struct Picture {
    std::string name;
    int width = 0, height = 0;
    int n = 0;               // first number of a numbered family (1-based as in the name), else 0
    int m = 0;               // second number ("waxsalon_tape%d_%d.png"), else 0
    std::string key;         // the word of a named family ("minigame_btn_%s.png"), else ""
    bool fullScreen = false; // an opaque 800 x 1280 background
    std::function<void(Canvas&, const Picture&)> draw;
};

struct Size2 {
    int w, h;
};

class Catalogue {
public:
    using Draw = std::function<void(Canvas&, const Picture&)>;

    void single(const std::string& name, Size2 size, Draw draw);
    // format with one %d, filled with from..to.
    void numbered(const std::string& format, int from, int to, Size2 size, Draw draw);
    // format with two %d, the first from a range, the second from another.
    void numbered2(const std::string& format, int from, int to, int from2, int to2, Size2 size, Draw draw);
    // format with one %s, filled with each key; Picture::n is the key's 1-based place.
    void named(const std::string& format, const std::vector<std::string>& keys, Size2 size, Draw draw);
    // An 800 x 1280 opaque background.
    void background(const std::string& name, Draw draw);
    void backgrounds(const std::string& format, int from, int to, Draw draw);

    const std::vector<Picture>& pictures() const { return pictures_; }

private:
    std::vector<Picture> pictures_;
};

// The whole table, in the order of the contact sheet.
const Catalogue& catalogue();

// One function per source file of picture families.
void addTitlePictures(Catalogue& c);
void addControlPictures(Catalogue& c);
void addHallPictures(Catalogue& c);
void addHallFurniturePictures(Catalogue& c);
void addWaxPictures(Catalogue& c);
void addMiniGameMenuPictures(Catalogue& c);
void addMiniGameFramePictures(Catalogue& c);
void addMemoryCardPictures(Catalogue& c);
void addMiniGameObjectPictures(Catalogue& c);
void addOddOneOutPictures(Catalogue& c);
void addFishingPictures(Catalogue& c);
void addDressPictures(Catalogue& c);
void addAlbumPictures(Catalogue& c);
void addSpaPictures(Catalogue& c);
void addLipstickPictures(Catalogue& c);
void addHairColorPictures(Catalogue& c);
void addEyePictures(Catalogue& c);
void addNailPictures(Catalogue& c);
void addCoinScreenPictures(Catalogue& c);
