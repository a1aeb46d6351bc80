// SPDX-License-Identifier: MIT
#include "Stations/StationRegistry.h"

#include "GameState.h"
#include "engine/Base.h"

// Station headers: a built station adds its include here, beside its row.
#include "Hall/HallUpdateScreen.h"
#include "Stations/DressScreen.h"
#include "Stations/EyelashScreen.h"
#include "Stations/HairColorScreen.h"
#include "Stations/LipstickScreen.h"
#include "Stations/NailSalonMainScreen.h"
#include "Stations/SpaScreen.h"
#include "Stations/WaxSalonScreen.h"

#include <array>

using Place = StationDescription::ToolPlace;

namespace {

// Tools standing in one column, shown.
std::vector<Place> column(float x, std::initializer_list<float> ys, bool visible = true) {
    // The order of ys becomes the order of the tools, and so their numbers: column(100, {950,
    // 770}) puts tool 1 at y 950 and tool 2 at y 770 when it stands alone.
    std::vector<Place> places;
    for (float y : ys)
        places.push_back(Place{{x, y}, visible});
    return places;
}

// Appends the parts one after another, so each part's tool numbers start where the previous part's
// end. For the spa, the column at x 100 gives tools 1 and 2 and the column at x 700 gives tools 3
// and 4.
std::vector<Place> join(std::initializer_list<std::vector<Place>> parts) {
    std::vector<Place> places;
    for (const auto& part : parts)
        places.insert(places.end(), part.begin(), part.end());
    return places;
}

// Built on first use, so no other static's initialisation reads it half made.
const std::array<StationRow, STATION_COUNT + 1>& rows() {
    // The array has 8 places, seven stations and hall furnishing. One row too many does not
    // compile, but one too few leaves a default row at the end, with number 0 and a null scene, so
    // STATION_COUNT and the rows must change together. The designated fields have to follow their
    // order in StationRow, and a field left out takes its default there, as keepsScratch does for
    // the dress station. The scene entries are only function addresses, so building the table
    // creates no screen.
    static const std::array<StationRow, STATION_COUNT + 1> table = {{
        {
            .number = STATION_LIPSTICK,
            .hallButton = {"hall_lipstick", {90, 230}},
            .scene = &LipstickScreen::scene,
            .keepsScratch = true,
            .family = {.className = "LipstickScreen",
                       .backgroundPicture = "lipstick_back.png",
                       .firstCategory = CATEGORY_BASE_LIPSTICK,
                       .toolPicturePrefix = "lipstick",
                       .tools = join({column(80, {950, 800, 650}), column(720, {950, 800})})},
        },
        {
            .number = STATION_WAX,
            .hallButton = {"hall_waxsalon", {245, 230}},
            .scene = &WaxSalonScreen::scene,
            .keepsScratch = true,
            .family = {.className = "WaxSalonScreen",
                       .backgroundPicture = "waxsalon_back.png",
                       .firstCategory = CATEGORY_BASE_WAX,
                       .toolPicturePrefix = "waxsalon",
                       .tools = column(80, {950, 820, 690, 560})},
        },
        {
            .number = STATION_NAIL,
            .hallButton = {"hall_nailsalon", {400, 230}},
            .scene = &NailSalonMainScreen::scene,
            .keepsScratch = true,
            // Tools 1-4 in the hand view, 5-11 in the close-up.
            .family = {.className = "NailSalonMainScreen",
                       .backgroundPicture = "nailsalon_back.png",
                       .firstCategory = CATEGORY_BASE_NAIL,
                       .toolPicturePrefix = "nailsalon",
                       .tools = join({column(100, {900, 750, 600, 450}),
                                      column(100, {900, 750, 600, 450, 300}, false),
                                      column(700, {900, 750}, false)}),
                       .stripMode = NSPM_MODE_NORMAL,
                       .resetsOnToolChange = false,
                       .toolHintPosition = {270, 900}},
        },
        {
            .number = STATION_DRESS,
            .hallButton = {"hall_dressup", {555, 230}},
            .scene = &DressScreen::scene,
            .family = {.className = "DressScreen",
                       .backgroundPicture = "dress_back.png",
                       .firstCategory = CATEGORY_BASE_DRESS,
                       .toolPicturePrefix = "dressup",
                       .tools = column(100, {950, 780, 610, 440, 270}),
                       .stripMode = NSPM_MODE_NORMAL,
                       .resetsOnToolChange = false},
        },
        {
            .number = STATION_EYELASH,
            .hallButton = {"hall_eyelash", {720, 230}},
            .scene = &EyelashScreen::scene,
            .keepsScratch = true,
            // Tools 1-2 in the first phase, 3-6 in the second; the curler (tool 2) shows Next.
            .family = {.className = "EyelashScreen",
                       .backgroundPicture = "eye_back.png",
                       .firstCategory = CATEGORY_BASE_EYE,
                       .toolPicturePrefix = "eye",
                       .tools = join({column(100, {950, 770}), column(100, {950, 770}, false),
                                      column(700, {950, 770}, false)}),
                       .toolOneShowsNext = false},
        },
        {
            .number = STATION_HAIRCOLOR,
            .hallButton = {"hall_hairstyle", {90, 80}},
            .scene = &HairColorScreen::scene,
            .keepsScratch = true,
            .family = {.className = "HairColorScreen",
                       .backgroundPicture = "dress_back.png",
                       .firstCategory = CATEGORY_BASE_HAIRCOLOR,
                       .toolPicturePrefix = "haircolor",
                       .tools = column(100, {950, 770})},
        },
        {
            .number = STATION_SPA,
            .hallButton = {"hall_spa", {245, 80}},
            .scene = &SpaScreen::scene,
            .keepsScratch = true,
            .family = {.className = "SpaScreen",
                       .backgroundPicture = "dress_back.png",
                       .firstCategory = CATEGORY_BASE_SPA,
                       .toolPicturePrefix = "spa",
                       .tools = join({column(100, {950, 770}), column(700, {950, 770})})},
        },
        {
            .number = STATION_HALL_FURNISHING,
            .hallButton = {}, // furnishing has no station button; the hall's own button opens it
            .scene = &HallUpdateScreen::scene,
            .backgroundIsCurrentHall = true,
            // Nothing is saved; the bench button only stops the hint.
            .family = {.className = "HallUpdateScreen",
                       .backgroundPicture = "", // the current hall's picture, resolved when asked
                       .firstCategory = CATEGORY_BASE_HALL,
                       .toolPicturePrefix = "hallupgrade",
                       .tools = column(100, {950, 780, 610}),
                       .stripMode = NSPM_MODE_NORMAL,
                       .resetsOnToolChange = false,
                       .hasNextButton = false,
                       .toolOneShowsNext = false},
        },
    }};
    // The table is a local static, so references, spans and row pointers taken from it stay valid
    // after the call, and later calls return the same rows.
    return table;
}

} // namespace

// Works on a copy, so the shared row keeps its empty background and the next call can resolve
// another hall: with g_currentHall at 3 the copy gets "hall3.png", while the other stations return
// their family unchanged.
StationDescription StationRow::description() const {
    StationDescription d = family;
    if (backgroundIsCurrentHall) d.backgroundPicture = engine::format("hall%d.png", g_currentHall);
    return d;
}

// The span only views the static table; nothing is copied, and the caller owns nothing.
std::span<const StationRow> stationRows() {
    return rows();
}

// Compares the number field, not the position in the table: 0 finds hall furnishing although it is
// the last row, and 8 or -1 gives null. StationOf dereferences the result while constructing a
// station, so every number used as its template argument must have a row.
const StationRow* stationRow(int number) {
    for (const StationRow& row : rows())
        if (row.number == number) return &row;
    return nullptr;
}

// Compares the text exactly, including case. StationScreen::onBtnNext looks up its own
// description's className here to learn the station number for the album, so the name in a row is
// a lookup key as well as a label. An unknown name gives null, and the first match wins, so two
// rows must not share a class name.
const StationRow* stationRowOfClass(std::string_view className) {
    for (const StationRow& row : rows())
        if (row.family.className == className) return &row;
    return nullptr;
}
