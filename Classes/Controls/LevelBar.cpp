// SPDX-License-Identifier: MIT
#include "Controls/LevelBar.h"

#include "engine/Textures.h"

using namespace engine;

// Turns experience points into a level and a fill, and shows both on a bar. The bar stores no
// points: init builds the fill and the label first, then calls updateExperience, which needs both.
LevelProgress levelForExperience(int experience) {
    LevelProgress p;
    p.rest = experience;
    // 8 points go to 5 (level 2), then 1 (level 3), where 1 > 4 fails, so the fill is 1 / 5.
    while (p.rest > p.level + 1) {
        p.rest -= p.level + 2;
        ++p.level;
    }
    p.fill = float(p.rest) / float(p.level + 2);
    return p;
}

Ptr<LevelBar> LevelBar::create(Vec2 position, int experience) {
    return make<LevelBar>(position, experience);
}

bool LevelBar::init(Vec2 position, int experience) {
    if (!Sprite::init()) return false;
    // A missing picture leaves the bar empty (the texture cache has logged it).
    if (Ptr<Texture2D> texture = TextureCache::instance().addImage(kPicture)) setTexture(texture);
    setPosition(position);

    Ptr<Sprite> fill = Sprite::create(kFillPicture);
    // Anchored at its left edge, so setScaleX stretches the fill to the right only.
    fill->setAnchorPoint({0, 0.5f});
    fill->setPosition(kFillPosition);
    addChild(fill, 1);
    fill_ = fill;

    Ptr<Label> label = Label::create("1", "Comic Sans MS", 40);
    if (!label) return false;
    label->setColor(kBlack);
    label->setPosition(kLabelPosition);
    addChild(label, 2);
    levelLabel_ = label;

    updateExperience(experience);
    return true;
}

void LevelBar::updateExperience(int experience) {
    const LevelProgress p = levelForExperience(experience);
    level_ = p.level;
    levelLabel_->setString(std::to_string(p.level));
    fill_->setScaleX(p.fill);
}
