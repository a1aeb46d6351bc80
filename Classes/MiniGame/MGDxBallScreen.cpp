// SPDX-License-Identifier: MIT
#include "MiniGame/MGDxBallScreen.h"

#include "ScreenScene.h"
#include "SoundTable.h"

#include <algorithm>
#include <cmath>

using namespace engine;

// clang-format off
const std::array<int, MGDxBallScreen::kMapCount * MGDxBallScreen::kMapCells> MGDxBallScreen::fixed_map = {
    // map 0: a diamond over a small one
    0, 0, 0, 1, 0, 0, 0,
    0, 0, 1, 2, 1, 0, 0,
    0, 1, 2, 3, 2, 1, 0,
    1, 2, 3, 4, 3, 2, 1,
    0, 1, 2, 3, 2, 1, 0,
    0, 0, 1, 2, 1, 0, 0,
    0, 0, 0, 1, 0, 0, 0,
    0, 0, 1, 2, 1, 0, 0,
    0, 1, 2, 0, 2, 1, 0,
    0, 0, 1, 2, 1, 0, 0,
    // map 1: two funnels
    1, 1, 1, 1, 1, 1, 1,
    0, 2, 2, 2, 2, 2, 0,
    0, 0, 3, 3, 3, 0, 0,
    0, 0, 4, 4, 4, 0, 0,
    3, 3, 3, 3, 3, 3, 3,
    0, 2, 2, 2, 2, 2, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 3, 3, 3, 3, 3, 0,
    0, 0, 2, 2, 2, 0, 0,
    0, 0, 0, 4, 0, 0, 0,
    // map 2: a frame with a ring inside
    4, 4, 1, 1, 1, 4, 4,
    4, 0, 0, 3, 0, 0, 4,
    1, 0, 0, 3, 0, 0, 1,
    1, 2, 2, 2, 2, 2, 1,
    1, 2, 0, 0, 0, 2, 1,
    1, 2, 0, 0, 0, 2, 1,
    1, 2, 2, 2, 2, 2, 1,
    1, 0, 0, 3, 0, 0, 1,
    4, 0, 0, 3, 0, 0, 4,
    4, 4, 1, 1, 1, 4, 4,
};
// clang-format on

namespace {

// A new ball starts 20 points above the paddle window's upper limit of 145, so its first upward
// step cannot be taken for a paddle hit.
constexpr float kBallStartY = 165;
constexpr float kPowerUpSpeed = 200;
constexpr float kRocketSpeed = 200;
constexpr float kRocketTop = 900;
constexpr float kLeftWall = 90, kRightWall = 710, kTopWall = 930;
// Heights of a ball's centre at which the paddle can return it. At 200 points per second and 60
// frames per second a ball falls about 3.3 points a frame, so it lands inside this 10-point band
// on its way down.
constexpr float kPaddleWindowLow = 135, kPaddleWindowHigh = 145;
constexpr float kLostBelow = 20;

// Compares addresses only and does nothing when the item is not listed. The erased entry may be
// the last reference, so a caller that still needs the item must hold its own.
template <class T> void removeFrom(std::vector<Ptr<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const Ptr<T>& p) { return p.get() == item; });
    if (it != list.end()) list.erase(it);
}

const char* powerUpPicture(int kind) {
    return kind == MGDxBallScreen::POWER_UP_ROCKET ? "dxball_lighting.png" : "dxball_duplicate.png";
}

} // namespace

Ptr<Scene> MGDxBallScreen::scene() {
    return sceneOf(create());
}

// Cells run left to right, then down, seven to a row. Cell 10 is column 3 of row 1: x = 136 + 3 *
// 88 = 400, y = 850 - 51 = 799.
Vec2 MGDxBallScreen::cellPosition(int i) {
    return {136.0f + 88.0f * float(i % 7), 850.0f - 51.0f * float(i / 7)};
}

// Counts the non-zero cells in the map's own slice of 70. The map must be 0..2, as nothing here
// checks it. Map 0 gives 35, map 1 gives 42 and map 2 gives 48.
int MGDxBallScreen::brickCount(int map) {
    auto first = fixed_map.begin() + map * kMapCells;
    return int(std::count_if(first, first + kMapCells, [](int v) { return v != 0; }));
}

void MGDxBallScreen::buildGameObjects() {
    Ptr<Sprite> pad = Sprite::create("dxball_pad.png");
    pad->setPosition(400, kPaddleY);
    addChild(pad, 0);
    // A plain pointer is enough because the layer keeps the paddle as its child, and nothing in
    // this class takes it out again.
    paddle = pad;
    Ptr<Sprite> board = Sprite::create("dxball_board.png");
    board->setPosition(400, 485);
    addChild(board, 0);
    setTouchEnabled(true);
}

// Also serves a restart, so it clears whatever the last round left behind. Per-frame updates stay
// off while the board is rebuilt.
void MGDxBallScreen::initGame() {
    unscheduleUpdate();
    score = 0;
    updateScoreLabel();
    initProblem();
    removeAllBalls();
    for (const Ptr<Sprite>& p : powerUps)
        p->removeFromParent();
    powerUps.clear();
    removeRocket();
    paddle->setPosition(400, kPaddleY);
    bDragging = false;
    // The ball has to be listed before updates start again, as update() ends the round when it
    // finds no balls.
    addBall({400, kBallStartY});
    scheduleUpdate();
}

// Replaces the wall only; balls, power-ups and score are left to initGame().
void MGDxBallScreen::initProblem() {
    removeAllBricks();
    mapIndex = int(random32() % kMapCount);
    colourShift = int(random32() & 3);
    for (int i = 0; i < kMapCells; ++i) {
        int v = fixed_map[size_t(mapIndex * kMapCells + i)];
        if (v == 0) continue;
        // Rotates the colours within 1..4, leaving empty cells empty. With a shift of 3, colour 1
        // becomes 4, and colour 2 becomes 5 and wraps to 1.
        int colour = v + colourShift;
        if (colour > 4) colour -= 4;
        addBrick(cellPosition(i), colour);
    }
}

// The ball goes into both the layer, which shows it, and the list, which moves it; removal has to
// undo both. Its speed comes from MGDxBall::create().
MGDxBall* MGDxBallScreen::addBall(Vec2 p) {
    Ptr<MGDxBall> ball = MGDxBall::create();
    ball->setPosition(p);
    addChild(ball, 0);
    balls.push_back(ball);
    return ball;
}

Sprite* MGDxBallScreen::addBrick(Vec2 p, int colour) {
    Ptr<Sprite> brick = Sprite::create(format("dxball_block%d.png", colour));
    brick->setPosition(p);
    // The tag is the only record of the colour, and describe() reads it back.
    brick->setTag(colour);
    addChild(brick, 0);
    bricks.push_back(brick);
    return brick;
}

Sprite* MGDxBallScreen::addPowerUp(int kind, Vec2 p) {
    Ptr<Sprite> item = Sprite::create(powerUpPicture(kind));
    // movePowerUps() decides from this tag what the catch gives.
    item->setTag(kind);
    item->setPosition(p);
    addChild(item, 0);
    powerUps.push_back(item);
    return item;
}

// Taking the sprites off the layer is a separate step: clearing the list alone would leave them on
// the board.
void MGDxBallScreen::removeAllBricks() {
    for (const Ptr<Sprite>& b : bricks)
        b->removeFromParent();
    bricks.clear();
}

void MGDxBallScreen::removeAllBalls() {
    for (const Ptr<MGDxBall>& b : balls)
        b->removeFromParent();
    balls.clear();
}

// May be called with no rocket in play. The hit count goes back to 0 here, so the next rocket gets
// its full five bricks.
void MGDxBallScreen::removeRocket() {
    if (rocket) rocket->removeFromParent();
    rocket = nullptr;
    rocketHits = 0;
}

// Shared by balls and the rocket. It erases from the list of bricks, so a caller walking that list
// must use a copy or stop right after the call.
void MGDxBallScreen::breakBrick(Sprite* brick) {
    Ptr<Sprite> keep = brick; // the list may hold the last reference
    brick->removeFromParent();
    removeFrom(bricks, brick);
    playCue(CUE_BRICK_HIT);
    score += 1;
    updateScoreLabel();
}

// The top 10 points of the paddle's box. Power-ups are caught by this strip, so one that touches
// only the lower part of the paddle falls on.
Rect MGDxBallScreen::paddleTopStrip() const {
    Rect box = paddle->getBoundingBox();
    return {box.getMinX(), box.getMaxY() - 10, box.size.width, 10};
}

bool MGDxBallScreen::onTouchBegan(Touch* touch) {
    Vec2 p = convertTouchToNodeSpace(touch);
    if (p.y > kTouchTop) return false;
    bDragging = true;
    lastTouch = p;
    // The touch that starts a drag can also fire the rocket. Lifting it from 177 to 187 is the
    // whole launch: moveRocket() takes any height other than kRocketRestY as flying, and there is
    // no separate flag.
    if (rocket && rocket->getBoundingBox().containsPoint(p)) {
        rocket->setPositionY(rocket->getPositionY() + 10);
        playCue(CUE_ROCKET);
    }
    return true;
}

void MGDxBallScreen::onTouchMoved(Touch* touch) {
    if (!bDragging) return;
    Vec2 p = convertTouchToNodeSpace(touch);
    // The paddle follows the finger's movement, not its place, so it does not jump to where the
    // touch began.
    float x = std::clamp(paddle->getPositionX() + (p.x - lastTouch.x), kPaddleMinX, kPaddleMaxX);
    // Updated even when the paddle is held at its limit. From 630 a move of +30 stops at 640, and
    // a move of -10 then brings it back to 630 at once.
    lastTouch = p;
    paddle->setPositionX(x);
    // A resting rocket rides on the paddle.
    if (rocket && rocket->getPositionY() == kRocketRestY) rocket->setPosition(x, kRocketRestY);
}

void MGDxBallScreen::onTouchEnded(Touch*) {
    bDragging = false;
}

// The lists are worked in a fixed order: power-ups come first, so an extra ball caught now already
// moves in this frame. When the last ball is lost, the check at the top ends the round on the next
// frame.
void MGDxBallScreen::update(float dt) {
    if (balls.empty()) {
        onGameOver();
        return;
    }
    movePowerUps(dt);
    moveRocket(dt);
    moveBalls(dt);
}

void MGDxBallScreen::movePowerUps(float dt) {
    const Rect strip = paddleTopStrip();
    const std::vector<Ptr<Sprite>> all = powerUps; // each once, whatever is removed
    for (const Ptr<Sprite>& item : all) {
        // The catch is tested where the item stands before this frame's fall.
        Rect a = item->getBoundingBox();
        if (a.intersectsRect(strip)) {
            playCue(CUE_POWER_UP);
            if (item->getTag() == POWER_UP_BALL) {
                // The new ball starts above the paddle's present place and joins those already in
                // play.
                addBall({paddle->getPositionX(), kBallStartY});
            } else if (!rocket) {
                rocket = Sprite::create("dxball_rocket.png");
                rocket->setPosition(paddle->getPositionX(), kRocketRestY);
                addChild(rocket, 0);
            } // a second rocket while one is there is used up for nothing
            item->removeFromParent();
            removeFrom(powerUps, item.get());
            continue;
        }
        float y = a.getMidY() - kPowerUpSpeed * dt;
        item->setPosition(a.getMidX(), y);
        if (y < 0) {
            item->removeFromParent();
            removeFrom(powerUps, item.get());
        }
    }
}

// Breaks the bricks the rocket overlaps now, then moves it up unless it is resting. The hit count
// carries over from frame to frame.
void MGDxBallScreen::moveRocket(float dt) {
    if (!rocket) return;
    const Rect a = rocket->getBoundingBox();
    // breakBrick() erases from the live list, so the loop walks a copy.
    const std::vector<Ptr<Sprite>> all = bricks;
    for (const Ptr<Sprite>& brick : all) {
        if (!brick->getBoundingBox().intersectsRect(a)) continue;
        breakBrick(brick);
        // The fifth brick uses the rocket up, and other bricks it overlaps stay. The return is
        // needed because rocket is null from here on.
        if (++rocketHits >= kRocketMaxHits) {
            removeRocket();
            return;
        }
    }
    if (rocket->getPositionY() != kRocketRestY) {
        rocket->setPositionY(rocket->getPositionY() + kRocketSpeed * dt);
        if (rocket->getPositionY() > kRocketTop) removeRocket();
    }
}

// Works out each ball's next place, turns it at walls and paddle, then tests bricks against the
// box it had before the step.
bool MGDxBallScreen::moveBalls(float dt) {
    const Rect pad = paddle->getBoundingBox();
    const std::vector<Ptr<MGDxBall>> all = balls;
    for (const Ptr<MGDxBall>& ball : all) {
        const Rect s = ball->getBoundingBox();
        Vec2 p = ball->getPosition() + Vec2(float(ball->xSpeed), float(ball->ySpeed)) * dt;
        if (p.x < kLeftWall || p.x > kRightWall) {
            // Flipping the speed and adding it again cancels the step. A ball at 92 with speed
            // -150 would reach 89.5 in 1/60 s; it goes back to 92 and moves away from the wall on
            // the next frame.
            ball->xSpeed = -ball->xSpeed;
            p.x += float(ball->xSpeed) * dt;
        }
        if (p.y > kTopWall) {
            ball->ySpeed = -ball->ySpeed;
            p.y += float(ball->ySpeed) * dt;
        }
        // The paddle never changes the angle; a ball overhanging either end falls through.
        if (p.y > kPaddleWindowLow && p.y < kPaddleWindowHigh && pad.getMinX() < s.getMinX() &&
            pad.getMaxX() > s.getMaxX()) {
            // The step is undone here too: from 146 a ball drops to 142.7, is put back at 146 and
            // rises to 149.3 next, above the window, so it does not turn twice.
            ball->ySpeed = -ball->ySpeed;
            p.y += float(ball->ySpeed) * dt;
        }
        if (p.y < kLostBelow) {
            ball->removeFromParent();
            removeFrom(balls, ball.get());
            continue;
        }
        // This also notices a wall cleared by the rocket in the same frame. After a ball breaks
        // the last brick, the next ball in the loop, or the next frame, gets here.
        if (bricks.empty()) {
            onGameOver();
            return false;
        }
        for (const Ptr<Sprite>& brick : bricks) {
            const Rect b = brick->getBoundingBox();
            if (!b.intersectsRect(s)) continue;
            // One brick in ten hit by a ball drops something, half of these rockets and half
            // balls. Bricks broken by the rocket drop nothing.
            if (random32() % 10 == 0)
                addPowerUp(random32() % 2 == 1 ? POWER_UP_ROCKET : POWER_UP_BALL, {b.getMidX(), b.getMidY()});
            // The side hit is the axis whose gap the ball would close first at its speed there.
            const Vec2 q = ball->getPosition() - Vec2(float(ball->xSpeed), float(ball->ySpeed)) * dt;
            // Distance between the centres on each axis, one step back, less a fixed allowance.
            // For a brick at (400, 799) and q at (410, 740), gx = 10 - 64 = -54 and gy = 59 - 45 =
            // 14.
            const int gx = std::abs(int(std::trunc(b.getMidX() - q.x))) - 64;
            const int gy = std::abs(int(std::trunc(b.getMidY() - q.y))) - 45;
            log("xDelta - %d,  yDelta - %d, xSpeed - %d, ySpeed %d", gx, gy, ball->xSpeed, ball->ySpeed);
            // Compares times rather than distances. With speeds 150 and 200 the example gives 54 /
            // 150 = 0.36 against 14 / 200 = 0.07, so the ball turns vertically. A tie turns it
            // sideways.
            if (std::fabs(float(gx)) / std::fabs(float(ball->xSpeed)) >
                std::fabs(float(gy)) / std::fabs(float(ball->ySpeed))) {
                ball->ySpeed = -ball->ySpeed;
                log("Y Converted");
            } else {
                ball->xSpeed = -ball->xSpeed;
                log("X Converted");
            }
            // This erases from the list being walked, so neither the loop nor `brick` may be used
            // afterwards.
            breakBrick(brick.get());
            break; // one brick per ball per frame
        }
        // p was worked out before the brick turned the ball, so the bounce shows from the next
        // frame.
        ball->setPosition(p);
    }
    return true;
}

// Reads the state without changing it; bricks, balls and power-ups appear in the order they were
// added.
void MGDxBallScreen::describe(Json& d) const {
    MGRoundScreen::describe(d);
    d["map"] = mapIndex;
    d["colourShift"] = colourShift;
    Json& list = d["bricks"] = Json::array();
    for (const Ptr<Sprite>& b : bricks) {
        Json brick{{"colour", b->getTag()}};
        list.push_back(addPoint(brick, b->getPosition()));
    }
    Json& ballList = d["balls"] = Json::array();
    for (const Ptr<MGDxBall>& b : balls) {
        Json ball{{"xSpeed", b->xSpeed}, {"ySpeed", b->ySpeed}};
        ballList.push_back(addPoint(ball, b->getPosition()));
    }
    Json& items = d["powerUps"] = Json::array();
    for (const Ptr<Sprite>& p : powerUps) {
        Json item{{"kind", p->getTag() == POWER_UP_ROCKET ? "rocket" : "ball"}};
        items.push_back(addPoint(item, p->getPosition()));
    }
    Json pad = jsonRect(paddle->getBoundingBox());
    pad["centreX"] = paddle->getPositionX();
    pad["centreY"] = paddle->getPositionY();
    d["paddle"] = pad;
    // "resting" uses the same height test as moveRocket(), so the report agrees with what the
    // rocket will do.
    if (rocket) {
        Json r{{"resting", rocket->getPositionY() == kRocketRestY}, {"hits", rocketHits}};
        d["rocket"] = addPoint(r, rocket->getPosition());
    } else {
        d["rocket"] = nullptr;
    }
}
