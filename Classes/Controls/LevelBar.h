// SPDX-License-Identifier: MIT
// The player's level and a green bar filling towards the next one, at the top of the hall, the
// coin-earning screen and every station. The level comes from the experience points by
// levelForExperience, the one level rule of the game.
#pragma once

#include "engine/Nodes.h"

// Leaving level L takes L + 2 points, so level L is reached at (L - 1) * (L + 4) / 2 points:
// 0, 3, 7, 12, 18, 25, 33, ... The fill never reaches the full bar: at most (L + 1) / (L + 2).
struct LevelProgress {
    int level = 1;
    int rest = 0;   // points gathered towards the next level
    float fill = 0; // rest / (level + 2)
};
LevelProgress levelForExperience(int experience);
inline int levelOf(int experience) {
    return levelForExperience(experience).level;
}

class LevelBar : public engine::Sprite {
public:
    static engine::Ptr<LevelBar> create(engine::Vec2 position, int experience);
    bool init(engine::Vec2 position, int experience);

    void updateExperience(int experience);
    int getLevel() const { return level_; }
    engine::Sprite* getFill() const { return fill_; }
    engine::Label* getLevelLabel() const { return levelLabel_; }

    std::string describeClass() const override { return "LevelBar"; }

    static constexpr const char* kPicture = "levelbar.png";
    static constexpr const char* kFillPicture = "levelbar_green.png";
    static constexpr engine::Vec2 kFillPosition{95, 55};
    static constexpr engine::Vec2 kLabelPosition{48, 57};

private:
    using engine::Sprite::init;
    engine::Sprite* fill_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    int level_ = 1;
};
