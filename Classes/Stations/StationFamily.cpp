/*
 * Builds the description of each station as a fresh value on every call. The helpers column and
 * join produce the tool places, row fills in the fields that every station sets, and a station
 * function then changes the few fields row does not take. The order of the places is significant:
 * StationScreen::initToolMenu turns the place at index i into tool i + 1, which picks its pictures
 * and tag.
 */
#include "Stations/StationFamily.h"

#include "GameState.h"

#include <string>

using Place = StationDescription::ToolPlace;

namespace {

// Tools standing in one column, shown.
std::vector<Place> column(float x, std::initializer_list<float> ys, bool visible = true) {
    std::vector<Place> places;
    for (float y : ys)
        places.push_back(Place{{x, y}, visible});
    return places;
}

// Keeps the order of the parts, so later parts get higher tool numbers: the nail station's 4, 5
// and 2 places make tools 1-4, 5-9 and 10-11.
std::vector<Place> join(std::initializer_list<std::vector<Place>> parts) {
    std::vector<Place> places;
    for (const auto& part : parts)
        places.insert(places.end(), part.begin(), part.end());
    return places;
}

// Fields without a parameter here, such as toolHintPosition and hasNextButton, keep the defaults
// of StationDescription unless the caller sets them afterwards.
StationDescription row(const char* className, std::string background, int firstCategory, const char* prefix,
                       std::vector<Place> tools, NSPM_MODE mode, bool resets) {
    StationDescription d;
    d.className = className;
    d.backgroundPicture = std::move(background);
    d.firstCategory = firstCategory;
    d.toolPicturePrefix = prefix;
    d.tools = std::move(tools);
    d.stripMode = mode;
    d.resetsOnToolChange = resets;
    return d;
}

} // namespace

StationDescription nailStationFamily() {
    // Tools 1-4 in the hand view, 5-11 in the close-up.
    StationDescription d =
        row("NailSalonMainScreen", "nailsalon_back.png", CATEGORY_BASE_NAIL, "nailsalon",
            join({column(100, {900, 750, 600, 450}), column(100, {900, 750, 600, 450, 300}, false),
                  column(700, {900, 750}, false)}),
            NSPM_MODE_NORMAL, false);
    d.toolHintPosition = {270, 900};
    return d;
}

StationDescription waxStationFamily() {
    return row("WaxSalonScreen", "waxsalon_back.png", CATEGORY_BASE_WAX, "waxsalon",
               column(80, {950, 820, 690, 560}), NSPM_MODE_PRESS, true);
}

StationDescription eyelashStationFamily() {
    // Tools 1-2 in the first phase, 3-6 in the second; the curler (tool 2) shows Next.
    StationDescription d =
        row("EyelashScreen", "eye_back.png", CATEGORY_BASE_EYE, "eye",
            join({column(100, {950, 770}), column(100, {950, 770}, false), column(700, {950, 770}, false)}),
            NSPM_MODE_PRESS, true);
    // With this false, StationScreen::onToolOneTapped stops the hint but leaves Next hidden.
    d.toolOneShowsNext = false;
    return d;
}

// The left column holds tools 1 and 2 and the right one tools 3 and 4, in the order of
// SpaScreen::Tool, whose values count from 0.
StationDescription spaStationFamily() {
    return row("SpaScreen", "dress_back.png", CATEGORY_BASE_SPA, "spa",
               join({column(100, {950, 770}), column(700, {950, 770})}), NSPM_MODE_PRESS, true);
}

StationDescription lipstickStationFamily() {
    return row("LipstickScreen", "lipstick_back.png", CATEGORY_BASE_LIPSTICK, "lipstick",
               join({column(80, {950, 800, 650}), column(720, {950, 800})}), NSPM_MODE_PRESS, true);
}

StationDescription hairColorStationFamily() {
    return row("HairColorScreen", "dress_back.png", CATEGORY_BASE_HAIRCOLOR, "haircolor",
               column(100, {950, 770}), NSPM_MODE_PRESS, true);
}

// Without the reset, selectedItem and appliedItem survive a change of tool.
StationDescription dressStationFamily() {
    return row("DressScreen", "dress_back.png", CATEGORY_BASE_DRESS, "dressup",
               column(100, {950, 780, 610, 440, 270}), NSPM_MODE_NORMAL, false);
}

StationDescription hallUpdateStationFamily() {
    // The name is fixed when the function runs: in hall 2 it gives "hall2.png", and a description
    // kept after the hall changes still names the old picture.
    StationDescription d =
        row("HallUpdateScreen", "hall" + std::to_string(g_currentHall) + ".png", CATEGORY_BASE_HALL,
            "hallupgrade", column(100, {950, 780, 610}), NSPM_MODE_NORMAL, false);
    d.hasNextButton = false; // nothing is saved; the bench button only stops the hint
    d.toolOneShowsNext = false;
    return d;
}

std::vector<StationDescription> allStationFamilies() {
    return {nailStationFamily(),  waxStationFamily(),       eyelashStationFamily(),
            spaStationFamily(),   lipstickStationFamily(),  hairColorStationFamily(),
            dressStationFamily(), hallUpdateStationFamily()};
}
