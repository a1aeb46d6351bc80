// SPDX-License-Identifier: MIT
#include "MiniGame/MGFlappyScreen.h"

#include "MiniGame/EffectLabel.h"
#include "ScreenScene.h"
#include "SoundTable.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Tags let the hand's rocking and the bird's wingbeat be stopped singly, without touching other
// actions.
constexpr int kHandTag = 0x10;
constexpr int kFlapTag = 0x11;

// Pictures that fail to load are left out. If none loads the result is null, so callers check it
// before running it.
Ptr<Action> animationForever(std::initializer_list<const char*> pictures, float perFrame) {
    std::vector<Ptr<SpriteFrame>> frames;
    for (const char* name : pictures) {
        if (Ptr<SpriteFrame> frame = SpriteFrame::create(name)) frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    return repeatForever(animate(Animation::create(frames, perFrame)));
}

} // namespace

Ptr<Scene> MGFlappyScreen::scene() {
    return sceneOf(create());
}

MGFlappyScreen::~MGFlappyScreen() {
    if (terrain) terrain->removeFromParent();
}

void MGFlappyScreen::buildGameObjects() {
    // The terrain may be missing; every later use checks for it, and the game then runs without
    // hills.
    terrain = Terrain::create();
    if (terrain) addChild(terrain, 1);
    terrainOffset = 0;
    scheduleUpdate();
    // Built once and kept; initGame() puts it into the scene.
    hintLayer = LayerColor::create(Color4B{0, 0, 0, 128});
    Ptr<Sprite> hand = Sprite::create("jump_hand.png");
    hand->setPosition(400, 500);
    hintLayer->addChild(hand);
    hintHand = hand;
    Ptr<Sprite> who = Sprite::create("flappy_bird1.png");
    who->setPosition(kBirdX, kBirdStartY);
    addChild(who, 1);
    bird = who;
    flap();
}

// Stops a running wingbeat first, so calling it again does not stack a second one. One beat is
// four frames of 0.1 s.
void MGFlappyScreen::flap() {
    bird->stopActionByTag(kFlapTag);
    if (Ptr<Action> flapping = animationForever(
            {"flappy_bird1.png", "flappy_bird2.png", "flappy_bird3.png", "flappy_bird2.png"}, 0.1f)) {
        flapping->setTag(kFlapTag);
        bird->runAction(flapping);
    }
}

// Brings the screen back to waiting for the first touch, for the first round and for later ones
// alike.
void MGFlappyScreen::initGame() {
    bStarted = false;
    setTouchEnabled(true);
    score = 0;
    updateScoreLabel();
    // The layer may still be in the scene from an earlier round, where it was only hidden.
    if (!hintLayer->getParent()) addChild(hintLayer, 3);
    hintLayer->setVisible(true);
    hintHand->setVisible(true);
    // The old rocking is stopped and the tilt set back to 0, as a hand stopped halfway would
    // otherwise rock about a slanted position.
    hintHand->stopActionByTag(kHandTag);
    hintHand->setRotation(0);
    Ptr<Action> rock = repeatForever(sequence({rotateBy(0.5f, 30), rotateBy(0.5f, -30)}));
    rock->setTag(kHandTag);
    hintHand->runAction(rock);
    birdVelocity = 0;
    bSpawnDue = false;
    // A restart after a crash brings the bird back to life.
    if (bCrashed) {
        // Ends the dead bird's endless picture before the normal one is set; otherwise it would go
        // on replacing it.
        bird->stopAllActions();
        if (Ptr<SpriteFrame> frame = SpriteFrame::create("flappy_bird1.png")) bird->setDisplayFrame(frame);
        flap();
    }
    bCrashed = false;
    bird->setPosition(kBirdX, kBirdStartY);
    for (const Ptr<MGFlappyItem>& item : items)
        item->removeFromParent();
    items.clear();
    removeRisenLabels(true);
    scheduleUpdate(); // the hills scroll while the hint waits
}

void MGFlappyScreen::startGame() {
    MGRoundScreen::startGame(); // touch, the pause button, and the 25 s clock
    score = 0;
    updateScoreLabel();
    // The score is time in the air: one point each tenth of a second, so 10 seconds give 100.
    schedule([this](float) { updateScore(); }, 0.1f, "updateScore");
    hintHand->setVisible(false);
    hintLayer->setVisible(false);
}

void MGFlappyScreen::updateScore() {
    score += 1;
    updateScoreLabel();
}

void MGFlappyScreen::setClock(int seconds) {
    timeLeft = seconds;
    updateTimeLabel();
}

// Only notes that a group is due. update() adds it after its pass over the items, and addObject()
// clears the note.
void MGFlappyScreen::onClockTick() {
    // Starting from 25 a group is due at 24, 21, 18...; items that change the clock shift it.
    if (timeLeft % 3 == 0) bSpawnDue = true;
}

bool MGFlappyScreen::onTouchBegan(Touch*) {
    if (!bStarted) {
        bStarted = true;
        startGame(); // the first touch only starts the round
        return false;
    }
    if (bCrashed) return false;
    // Dropping the old speed makes each tap lift the bird equally, however fast it was falling.
    birdVelocity = 0;
    // The new height is cut to a whole number and then held to kLiftCap, so tapping cannot carry
    // the bird above it.
    bird->setPositionY(std::min(std::trunc(bird->getPositionY() + kLift), kLiftCap));
    playCue(CUE_FLAP);
    return true;
}

MGFlappyItem* MGFlappyScreen::addItem(int type, Vec2 p) {
    Ptr<MGFlappyItem> item = MGFlappyItem::create(type);
    item->setPosition(p);
    addChild(item, 1);
    items.push_back(item);
    return item;
}

// An item no longer listed is ignored. The extra reference keeps the item alive between leaving
// the list and leaving the layer.
void MGFlappyScreen::removeItem(MGFlappyItem* item) {
    auto it = std::find_if(items.begin(), items.end(),
                           [item](const Ptr<MGFlappyItem>& p) { return p.get() == item; });
    if (it == items.end()) return;
    Ptr<MGFlappyItem> keep = *it;
    items.erase(it);
    keep->removeFromParent();
}

void MGFlappyScreen::addObject() {
    // Values 4..7 also become hearts, so five groups in eight are hearts and each other type comes
    // once in eight. A group holds one type only.
    int type = int(random32() & 7);
    if (type > MGFLAPPY_ITEM_HEART) type = MGFLAPPY_ITEM_HEART;
    const int count = 1 + int(random32() & 3);
    float x = 800;
    for (int i = 0; i < count; ++i) {
        float gap, y;
        // Floating items start low, at 150 to 349, since they rise in flight; the others are
        // spread from 150 to 999. Each gap adds to x, so the group arrives one by one from beyond
        // 800.
        if (MGFlappyItem::isFloating(type)) {
            gap = float(100 + random32() % 50);
            y = float(150 + random32() % 200);
        } else {
            gap = float(30 + random32() % 80);
            y = float(150 + random32() % 850);
        }
        x += gap;
        addItem(type, {x, y});
    }
    bSpawnDue = false;
}

// Does not end the round itself. It sets bCrashed, after which taps do nothing and the bird drops
// until update() sees it fall out.
void MGFlappyScreen::crash(const MGFlappyItem* item) {
    playCue(CUE_LIGHTNING);
    bCrashed = true;
    // Stops the wingbeat, which would otherwise compete with the dead bird's picture.
    bird->stopAllActions();
    if (Ptr<Action> dead = animationForever({"flappy_bird_dead.png"}, 0.1f)) bird->runAction(dead);
    // The explosion stays in the layer until the screen goes.
    Ptr<Sprite> boom = Sprite::create("flappy_explode1.png");
    boom->setPosition(item->getPositionX() - 30, item->getPositionY());
    addChild(boom, 1);
    if (Ptr<Action> burning = animationForever({"flappy_explode1.png", "flappy_explode2.png"}, 0.2f))
        boom->runAction(burning);
}

// Changes the clock and shows the change, but leaves the item in the list for update() to remove.
// Lightning does not get here, as update() sends it to crash().
void MGFlappyScreen::collect(const MGFlappyItem* item) {
    playCue(CUE_ITEM_CAUGHT);
    int change = 0;
    switch (item->itemType) {
    case MGFLAPPY_ITEM_BLACK:
        birdVelocity = kItemBounce;
        change = -1;
        break;
    case MGFLAPPY_ITEM_YELLOW:
        birdVelocity = kItemBounce;
        change = 1;
        break;
    // Hearts: three seconds and no bounce.
    default:
        change = 3;
        break;
    }
    timeLeft += change;
    updateTimeLabel();
    Ptr<Label> label = EffectLabel::create(
        format("%ds", change), 70, item->itemType == MGFLAPPY_ITEM_BLACK ? kBlack : Color3B{0, 255, 0});
    label->setPosition(item->getPositionX() - 20, item->getPositionY() + 20);
    addChild(label, 1);
    // Removed by the per-frame update once its rise is over: a node must not take itself out of
    // the scene from inside its own action.
    label->runAction(moveBy(1.0f, {0, 300}));
    risingLabels.push_back(label);
}

// With `all` set every label goes, as a restart needs; otherwise those still rising stay.
void MGFlappyScreen::removeRisenLabels(bool all) {
    std::erase_if(risingLabels, [all](const Ptr<Label>& label) {
        if (!all && label->getNumberOfRunningActions() > 0) return false;
        label->removeFromParent();
        return true;
    });
}

// Each frame scrolls the hills, moves the bird, then moves and tests the items. The early returns
// mark the stages: before the first touch only the hills move, and after a crash the hills and the
// bird.
void MGFlappyScreen::update(float dt) {
    if (!risingLabels.empty()) removeRisenLabels(false);
    if (terrain) {
        terrainOffset += kScrollSpeed * dt;
        // The terrain's end repeats its start, so the jump back is seamless.
        if (terrainOffset > terrain->keyPoint(41).x) {
            terrainOffset = terrain->keyPoint(2).x;
            terrain->resetVisibleKeyPoints();
        }
        terrain->setOffsetX(terrainOffset);
    }
    if (!bStarted) return;

    // Gravity changes the speed before the bird moves, so the pull already counts in this frame.
    birdVelocity += kGravity * dt;
    const float y = bird->getPositionY() + kBirdStep * birdVelocity;
    bird->setPosition(kBirdX, y);
    log("%f", double(y));
    // Both a missed tap and a crash end here. Updates are stopped before the round ends, and
    // initGame() starts them again.
    if (y < kFallOut) {
        unscheduleUpdate();
        bird->stopAllActions();
        endRound();
        return;
    }
    if (bCrashed) return; // the items freeze where they are

    const Rect birdBox = bird->getBoundingBox();
    const std::vector<Ptr<MGFlappyItem>> all = items; // each once, whatever is removed
    for (const Ptr<MGFlappyItem>& item : all) {
        Vec2 p = item->getPosition();
        // Items move left at the speed of the hills, so they seem fixed to the landscape.
        p.x -= kScrollSpeed * dt;
        if (MGFlappyItem::isFloating(item->itemType)) {
            // The rising speed starts at 0 and grows by 0.98 a second, so floating items climb
            // faster the longer they fly.
            item->riseSpeed += 0.98f * dt;
            p.y += kBirdStep * item->riseSpeed;
        }
        item->setPosition(p);
        const Rect box = item->getBoundingBox();
        if (box.intersectsRect(birdBox)) {
            log("CRASHED --- ");
            if (item->itemType == MGFLAPPY_ITEM_LIGHTING) {
                // Two lightning items can touch the bird in one frame; only the first sets off the
                // crash.
                if (!bCrashed) crash(item);
            } else {
                // collect() reads the item's type and place, so it comes before the removal. The
                // copied list still holds the item until the loop is done.
                collect(item);
                removeItem(item);
                continue;
            }
        }
        // A full width past the left edge, so nothing visible disappears: an item 60 wide goes
        // once its x is below -60.
        if (p.x + box.size.width < 0) removeItem(item);
    }
    // Added after the loop, so a new group first moves on the next frame.
    if (bSpawnDue) addObject();
}

void MGFlappyScreen::describe(Json& d) const {
    MGRoundScreen::describe(d);
    Json who = jsonRect(bird->getBoundingBox());
    who["centreX"] = bird->getPositionX();
    who["centreY"] = bird->getPositionY();
    who["velocity"] = birdVelocity;
    d["bird"] = who;
    d["started"] = bStarted;
    d["crashed"] = bCrashed;
    d["hint"] = isHintShown();
    d["terrainOffset"] = terrainOffset;
    Json& list = d["items"] = Json::array();
    for (const Ptr<MGFlappyItem>& item : items) {
        Json one = jsonRect(item->getBoundingBox());
        // Reported by name, so a reader of the state needs no item numbers.
        one["kind"] = MGFlappyItem::typeName(item->itemType);
        one["centreX"] = item->getPositionX();
        one["centreY"] = item->getPositionY();
        list.push_back(one);
    }
}
