// SPDX-License-Identifier: MIT
#include "MiniGame/MGJumpScreen.h"

#include "ScreenScene.h"
#include "SoundTable.h"
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int kHandTag = 0x10;
constexpr int kRowPitch = 120;
// Slanted patterns shift each row by 35, half this pitch, so their blocks sit between those of the
// row below.
constexpr int kColumnPitch = 70;

} // namespace

Ptr<Scene> MGJumpScreen::scene() {
    return sceneOf(create());
}

void MGJumpScreen::buildGameObjects() {
    // The round loads the sorting game's background, whose middle lane means nothing here: the
    // jump game's own sky covers it, under the blocks (added later at the same z-order).
    Ptr<Sprite> sky = Sprite::create("jump_sky.png");
    Size visible = Director::instance().getVisibleSize();
    sky->setPosition(visible.width / 2, visible.height / 2);
    addChild(sky, 0);
    // The hint is only made here; initGame adds it to the screen. hintHand and character are plain
    // pointers, kept alive by the nodes they are children of.
    hintLayer = LayerColor::create(Color4B{0, 0, 0, 128});
    Ptr<Sprite> hand = Sprite::create("jump_hand.png");
    hand->setPosition(400, 640);
    hintLayer->addChild(hand);
    hintHand = hand;
    Ptr<Sprite> who = Sprite::create("jump_character1.png");
    addChild(who, 1);
    character = who;
}

// Sets up the waiting state: hint shown, character low at y 150, a first pattern laid. Nothing
// moves until startGame schedules update. It can run again, so it clears the old blocks and adds
// the hint only when it has no parent.
void MGJumpScreen::initGame() {
    score = 0;
    updateScoreLabel();
    if (!hintLayer->getParent()) addChild(hintLayer, 4);
    hintLayer->setVisible(true);
    // Without this a repeated call would add a second rocking to the first. The rotation is reset
    // too, because rotateBy turns relative to the angle at which the old rocking stopped.
    hintHand->stopActionByTag(kHandTag);
    Ptr<Action> rock = repeatForever(sequence({rotateBy(0.5f, 30), rotateBy(0.5f, -30)}));
    rock->setTag(kHandTag);
    hintHand->setRotation(0);
    hintHand->runAction(rock);
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    character->setPosition(400, 150);
    removeAllBlocks();
    initProblem();
}

void MGJumpScreen::initProblem() {
    patternTop = addObject(int(random32() % kPatternCount), 500);
}

void MGJumpScreen::startGame() {
    MGRoundScreen::startGame(); // touch and the pause button on; no clock runs
    bScrolling = false;
    hintLayer->setVisible(false);
    verticalSpeed = 0;
    horizontalSpeed = 0;
    // From y 150 this gives 350. With speed 0 the character first drops to the floor, which throws
    // it up at 11; at 60 frames per second that carries it about 1460 points, well past the scroll
    // height.
    character->setPositionY(character->getPositionY() + 200);
    scheduleUpdate();
    score = 0;
    updateScoreLabel();
    schedule([this](float) { updateScore(); }, 0.05f, "updateScore");
}

Sprite* MGJumpScreen::addBlock(Vec2 p) {
    const int picture = 1 + int(random32() % 15);
    Ptr<Sprite> block = Sprite::create(format("jump_tool%d.png", picture));
    block->setTag(picture);
    block->setPosition(p);
    addChild(block, 0);
    blocks.push_back(block);
    return block;
}

void MGJumpScreen::removeAllBlocks() {
    for (const Ptr<Sprite>& b : blocks)
        b->removeFromParent();
    blocks.clear();
}

// Erases from blocks, so a caller looping over that vector must loop over a copy or leave the loop
// at once. A block not in the list is ignored.
void MGJumpScreen::removeBlock(Sprite* block) {
    auto it = std::find_if(blocks.begin(), blocks.end(),
                           [block](const Ptr<Sprite>& p) { return p.get() == block; });
    if (it == blocks.end()) return;
    // Holds the sprite while its list entry goes, so that it is still valid for removeFromParent.
    Ptr<Sprite> keep = *it;
    blocks.erase(it);
    keep->removeFromParent();
}

int MGJumpScreen::addObject(int pattern, int y) {
    // The first row lies half a row pitch above y. Each pattern returns y + 120 per row, so its
    // last row is 60 below the returned value and stacked patterns keep the even spacing: 6 rows
    // give y + 720.
    const int b = y + 60;
    auto at = [this](int x, int yy) { addBlock({float(x), float(yy)}); };
    switch (pattern) {
    case 0: { // a block of 4 columns and 10 rows
        const int x0 = 35 + int(random32() % 520);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 4; ++c)
                at(x0 + kColumnPitch * c, b + kRowPitch * r);
        return y + 1200;
    }
    case 1: // a staircase against the right
        // Row r starts r columns further right and has r blocks fewer, so every row ends at x 765.
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 6 - r; ++k)
                at(415 + kColumnPitch * r + kColumnPitch * k, b + kRowPitch * r);
        return y + 720;
    case 2: // a staircase against the left
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 6 - r; ++k)
                at(35 + kColumnPitch * k, b + kRowPitch * r);
        return y + 720;
    case 3: // a pyramid centred on x 400
        // Row 0 spans x 85 to 715; row 9 is the single block at 85 + 35 * 9 = 400.
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < 10 - r; ++k)
                at(85 + 35 * r + kColumnPitch * k, b + kRowPitch * r);
        return y + 1200;
    case 4: { // a zig-zag pair
        int d = 210 + int(random32() % 450);
        // Goes left for three rows, right for three, left for three, then right: rows 0, 6 and 12
        // are at the starting d, rows 3 and 9 at d - 210. As d starts between 210 and 659, block
        // centres stay within x 35 to 764.
        for (int r = 0; r < 13; ++r) {
            at(d + 35, b + kRowPitch * r);
            at(d + 105, b + kRowPitch * r);
            d += (r <= 2 || (r >= 6 && r <= 8)) ? -kColumnPitch : kColumnPitch;
        }
        return y + 1560;
    }
    case 5: { // a diagonal rising to the right
        const int x0 = 35 + int(random32() % 450);
        for (int k = 0; k < 10; ++k)
            at(x0 + 35 * k, b + kRowPitch * k);
        return y + 1200;
    }
    case 6: { // a diagonal rising to the left; its top can lie beyond x 800, out of reach
        const int x0 = 385 + int(random32() % 450);
        for (int k = 0; k < 10; ++k)
            at(x0 - 35 * k, b + kRowPitch * k);
        return y + 1200;
    }
    default:
        log("MGJumpScreen: no block pattern %d", pattern);
        return y;
    }
}

void MGJumpScreen::updateScore() {
    if (verticalSpeed > 0) {
        score += 1;
        updateScoreLabel();
    }
}

// Moves the character until it reaches the scroll height, from then on the blocks. In the second
// phase the order matters: shift the blocks, test for the end, test for a bounce, then lay the
// next pattern.
void MGJumpScreen::update(float dt) {
    verticalSpeed += kGravity * dt;
    float x = character->getPositionX() + horizontalSpeed * dt;
    // Wrapping needs the speed to point outward too. At x 803 moving right the character reappears
    // at 3; if the tilt has been reversed it simply comes back over the edge.
    if (x < 0 && horizontalSpeed < 0) x += kScreenWidth;
    if (x > kScreenWidth && horizontalSpeed > 0) x -= kScreenWidth;

    if (!bScrolling) {
        // Climbing: the character passes through the blocks without using them.
        float y = character->getPositionY() + kStep * verticalSpeed;
        if (y > kScrollHeight) {
            // One way for the round: only startGame clears this flag. The speed restarts at 0, so
            // scrolling begins with a fall towards the blocks.
            bScrolling = true;
            verticalSpeed = 0;
            y = kScrollHeight;
        }
        character->setPosition(x, y);
        if (y < 0) verticalSpeed = kFloorSpeed;
        return;
    }

    character->setPosition(x, kScrollHeight);
    // Positive while rising, which moves the blocks down; negative while falling, which moves them
    // up. Blocks that drop below y 0 are removed for good, so falling does not bring them back.
    const float shift = kStep * verticalSpeed;
    const std::vector<Ptr<Sprite>> all = blocks; // each once, whatever is removed
    for (const Ptr<Sprite>& block : all) {
        const float y = block->getPositionY() - shift;
        block->setPositionY(y);
        if (y < 0) removeBlock(block);
    }
    const bool inPlay = std::any_of(blocks.begin(), blocks.end(),
                                    [](const Ptr<Sprite>& b) { return b->getPositionY() <= kPlayTop; });
    // Also true when no block is left. Returning here keeps a finished round from bouncing or
    // laying another pattern.
    if (!inPlay) {
        endRound();
        return;
    }
    const Rect me = character->getBoundingBox();
    for (const Ptr<Sprite>& block : blocks) {
        if (block->getBoundingBox().intersectsRect(me)) {
            removeBlock(block.get()); // at most one block per frame
            // The speed is set, not added to, so a block gives the same throw whether it is met
            // rising or falling.
            verticalSpeed = kBounceSpeed;
            playCue(CUE_JUMP_BOUNCE);
            // Needed as well because removeBlock has just changed the vector this loop runs over.
            break;
        }
    }
    patternTop = int(float(patternTop) - kStep * verticalSpeed);
    // At 999 the old top row is at 939 and the next pattern starts at 1249, its first row at 1309.
    // That gap of 370 is within one bounce, which rises about 970 points at 60 frames per second.
    if (patternTop <= 999) patternTop = addObject(int(random32() % kPatternCount), patternTop + 250);
}

void MGJumpScreen::pauseGame() {
    // Touch and the accelerometer stay as they are.
    pauseSchedulerAndActions();
}

void MGJumpScreen::resumeGame() {
    resumeSchedulerAndActions();
}

void MGJumpScreen::onRoundEnded() {
    // Undoes the switch in initGame, so another round needs initGame before tilting steers again.
    setAccelerometerEnabled(false);
}

bool MGJumpScreen::onTouchBegan(Touch*) {
    // startGame hides the hint, so later touches cannot start the round again until initGame shows
    // it.
    if (hintLayer->isVisible() && phase == ROUND_STARTING) startGame();
    return false; // the first touch only starts the round; no touch is claimed
}

void MGJumpScreen::onAcceleration(const Acceleration& a) {
    // Each reading replaces the speed, without smoothing: a tilt of 0.5 gives 500 points per
    // second.
    horizontalSpeed = float(a.x * 1000.0);
    log("didAccelerated-- %f,", double(horizontalSpeed));
}

void MGJumpScreen::describe(Json& d) const {
    MGRoundScreen::describe(d);
    Json who = jsonRect(character->getBoundingBox());
    who["centreX"] = character->getPositionX();
    who["centreY"] = character->getPositionY();
    d["character"] = who;
    d["verticalSpeed"] = verticalSpeed;
    d["horizontalSpeed"] = horizontalSpeed;
    d["scrolling"] = bScrolling;
    d["hint"] = isHintShown();
    d["patternTop"] = patternTop;
    Json& list = d["blocks"] = Json::array();
    for (const Ptr<Sprite>& b : blocks) {
        Json block{{"picture", b->getTag()}};
        list.push_back(addPoint(block, b->getPosition()));
    }
}
