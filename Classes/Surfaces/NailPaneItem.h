// SPDX-License-Identifier: MIT
// NailPaneItem: a decoration the player places and drags, on a nail (bears, fimo slices) or on
// the hand (butterflies). A sprite of one picture that remembers which picture it shows, so
// that the station can describe what lies where.
#pragma once

#include "engine/Nodes.h"

#include <string>

class NailPaneItem : public engine::Sprite {
public:
    // Null (and one log line) when the picture cannot be loaded.
    static engine::Ptr<NailPaneItem> create(const std::string& file);
    bool init(const std::string& file);

    const std::string& getPicture() const { return picture; }
    std::string describeClass() const override { return "NailPaneItem"; }

private:
    using engine::Sprite::init;
    std::string picture;
};
