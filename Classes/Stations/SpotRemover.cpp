// SPDX-License-Identifier: MIT
#include "Stations/SpotRemover.h"

#include "engine/Actions.h"

using namespace engine;

namespace spotremover {

// A finger moving over the spots can call this again and again, so the test for a running action
// is what stops a second fade from being queued on the same spot.
void fadeSpotsAt(std::span<Sprite* const> spots, Vec2 point) {
    for (Sprite* spot : spots) {
        if (!spot || !spot->isVisible() || spot->getNumberOfRunningActions() > 0) continue;
        if (!spot->getBoundingBox().containsPoint(point)) continue;
        spot->runAction(sequence({delay(kFadeDelay), fadeOut(kFadeTime), hide()}));
    }
}

Json describeSpots(std::span<Sprite* const> spots) {
    Json list = Json::array();
    for (size_t i = 0; i < spots.size(); ++i) {
        // Null entries are skipped but the numbering follows the index, so with only the first
        // entry null the list starts at number 2.
        if (!spots[i]) continue;
        // A spot still showing may already be fading away.
        bool visible = spots[i]->isVisible();
        Json spot = {{"number", int(i) + 1},
                     {"visible", visible},
                     {"fading", visible && spots[i]->getNumberOfRunningActions() > 0}};
        list.push_back(addPoint(spot, spots[i]->getPosition()));
    }
    return list;
}

} // namespace spotremover
