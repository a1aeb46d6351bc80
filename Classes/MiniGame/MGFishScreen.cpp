// SPDX-License-Identifier: MIT
#include "MiniGame/MGFishScreen.h"

#include "MiniGame/EffectLabel.h"
#include "ScreenScene.h"
#include "SoundTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

constexpr Color3B kGreen{0, 128, 0};
// hook() shows this bonus as the fixed text "+5s", so the two must change together.
constexpr int kBlinkSeconds = 5;

} // namespace

Ptr<Scene> MGFishScreen::scene() {
    return sceneOf(create());
}

// The one place where points are set: reelIn() scores with it and describe() reports it. An
// unknown kind is worth 0.
int MGFishScreen::pointsOf(int kind) {
    switch (kind) {
    case MGFISH_SURFACE:
        return 2;
    case MGFISH_BLINKING:
    case MGFISH_OTHER:
        return 5;
    case MGFISH_CLAM:
        return 10;
    default:
        return 0;
    }
}

void MGFishScreen::buildGameObjects() {
    Ptr<Sprite> bar = Sprite::create("fish_tackle_bar.png");
    // With its anchor at the top centre, the bar turns and stretches about the pivot, so its upper
    // end stays put.
    bar->setAnchorPoint({0.5f, 1.0f});
    bar->setPosition(kPivot);
    addChild(bar, 1);
    tackleBar = bar;
    Ptr<Sprite> tackle = Sprite::create("fish_tackle.png");
    tackle->setAnchorPoint({0.5f, 1.0f});
    addChild(tackle, 1);
    hookSprite = tackle;
    // Both sprites must be stored by now, as updateTackle() does nothing while either is missing.
    updateTackle(kRestLength, 0);
}

// Empties the water and the hook and sets the line hanging straight down. The line stays still
// until startGame() schedules the updates.
void MGFishScreen::initGame() {
    for (const Ptr<Sprite>& creature : creatures)
        creature->removeFromParent(true);
    creatures.clear();
    if (hooked) hooked->removeFromParent(true);
    hooked = nullptr;
    bCasting = false;
    updateTackle(kRestLength, 0);
    lineLength = kRestLength;
    // Degrees per second. The sign is the direction of the swing, and update() flips it, so a
    // restart has to set it again.
    swingSpeed = 30;
    lineSpeed = 300;
}

void MGFishScreen::startGame() {
    MGRoundScreen::startGame();
    scheduleUpdate();
}

// The bar's rotation is the only store of the angle. A cast keeps its direction because update()
// passes this same value back until the line is home.
float MGFishScreen::getAngle() const {
    return tackleBar ? tackleBar->getRotation() : 0;
}

Vec2 MGFishScreen::getHookPosition() const {
    return hookSprite ? hookSprite->getPosition() : kPivot;
}

void MGFishScreen::updateTackle(float length, float angle) {
    if (!tackleBar || !hookSprite) return;
    // The bar's picture is stretched to the wanted length: at rest 200 / 752, about 0.27 of its
    // height.
    tackleBar->setScaleY(length / kLinePictureLength);
    tackleBar->setRotation(angle);
    hookSprite->setRotation(angle);
    const double radians = double(angle) * M_PI / 180.0;
    // Angle 0 points straight down, and a positive angle moves the hook to the left. At length 200
    // and angle -60 the hook is at x = 270 + 173 = 443, y = 850 - 100 = 750.
    hookSprite->setPosition(float(double(kPivot.x) - double(length) * std::sin(radians)),
                            float(double(kPivot.y) - double(length) * std::cos(radians)));
}

bool MGFishScreen::onTouchBegan(Touch*) {
    if (!bCasting) {
        bCasting = true;
        // The last cast left the speed negative from reeling in, so it is made positive for the
        // line to run out again.
        lineSpeed = std::abs(lineSpeed);
    }
    return false;
}

Sprite* MGFishScreen::addCreature(const std::string& picture, int kind, Vec2 position) {
    Ptr<Sprite> creature = Sprite::create(picture);
    // The tag carries the kind to hook(), reelIn() and describe().
    creature->setTag(kind);
    creature->setPosition(position);
    addChild(creature, 0);
    creatures.push_back(creature);
    return creature;
}

// Ends a creature that was not caught. It is called from the creature's own action, so a reference
// is held until it is off both the list and the layer.
void MGFishScreen::forget(Node* creature) {
    Ptr<Node> keep(creature);
    auto it = std::find_if(creatures.begin(), creatures.end(),
                           [creature](const Ptr<Sprite>& s) { return s.get() == creature; });
    if (it != creatures.end()) creatures.erase(it);
    creature->removeFromParent(true);
}

// Spawning follows the seconds left: at 35 fish and bubbles come, at 40 a clam and bubbles. The
// five seconds from a blinking fish shift this pattern.
void MGFishScreen::onClockTick() {
    const int t = timeLeft;
    if (t % 3 == 2) spawnFish();
    if (t % 8 == 0) spawnClam();
    if (t % 5 == 0) spawnBubbles();
}

void MGFishScreen::spawnFish() {
    // Zero to four fish, so a due tick can pass with none.
    const int n = int(random32() % 5);
    for (int i = 0; i < n; ++i) {
        std::string picture = engine::format("fish_fish%d.png", 1 + int(random32() % 15));
        const float y = float(random32() % 550 + 40);
        // Heights run from 40 to 589. Those above 550 make a surface fish; of the rest, one in ten
        // blinks.
        int kind = y > 550 ? MGFISH_SURFACE : random32() % 10 == 0 ? MGFISH_BLINKING : MGFISH_OTHER;
        // Time for the 1000 points between -100 and 900 at 100 to 249 points per second, so about
        // 10 down to 4 seconds.
        const float seconds = 1000.0f / float(100 + random32() % 150);
        const bool fromRight = (random32() & 1) != 0;
        Sprite* fish = addCreature(picture, kind, {fromRight ? 900.0f : -100.0f, y});
        if (kind == MGFISH_BLINKING)
            fish->runAction(repeatForever(sequence({fadeTo(0.5f, 96), fadeTo(0.5f, 255)})));
        if (!fromRight) fish->setFlippedX(true);
        Node* node = fish;
        // Swimming runs beside the endless blinking as an action of its own, so it can finish and
        // call forget(). Catching the fish stops both.
        fish->runAction(sequence(
            {moveTo(seconds, {fromRight ? -100.0f : 900.0f, y}), callFunc([this, node] { forget(node); })}));
    }
}

void MGFishScreen::spawnClam() {
    const float x = float(80 + random32() % 640);
    const float y = float(85 + random32() % 20);
    Sprite* clam = addCreature("fish_clam1.png", MGFISH_CLAM, {x, y});
    std::vector<Ptr<SpriteFrame>> frames;
    for (int n : {1, 2, 3, 2, 1, 2}) {
        if (Ptr<SpriteFrame> frame = SpriteFrame::create(engine::format("fish_clam%d.png", n)))
            frames.push_back(frame);
    }
    // Six frames of 0.7 s last 4.2 s. If a picture is missing, a plain wait of the same length
    // keeps the clam's time in the water unchanged.
    ActionPtr opening = frames.size() == 6 ? animate(Animation::create(frames, 0.7f)) : delay(4.2f);
    Node* node = clam;
    clam->runAction(sequence({opening, fadeOut(0.5f), callFunc([this, node] { forget(node); })}));
}

void MGFishScreen::spawnBubbles() {
    // The first bubble is always made, so one to three.
    for (int made = 0;; ++made) {
        // The limit is drawn again on each pass, as 2, 3 or 4. A second bubble follows in two
        // cases of three, a third in one of three after that, and a fourth is impossible.
        const int k = 2 + int(random32() % 3);
        if (made + 1 >= k) break;
        Ptr<Sprite> bubble = Sprite::create(engine::format("fish_bubble%d.png", 1 + int(random32() & 3)));
        bubble->setPosition(float(25 + random32() % 750), 0);
        // Bubbles go into the layer but not into creatures, so the hook passes through them.
        addChild(bubble, 0);
        const float seconds = 700.0f / float(100 + random32() % 150);
        Node* node = bubble;
        bubble->runAction(
            sequence({moveBy(seconds, {0, 700}), callFunc([node] { node->removeFromParent(true); })}));
    }
}

// Swings the line or runs it out and back, then lets the hook carry its catch or look for one. The
// tackle is laid out first, so the hook's position is this frame's.
void MGFishScreen::update(float dt) {
    if (!bCasting) {
        float angle = getAngle() + swingSpeed * dt;
        if (angle > kSwingLimitRight) {
            // Turning also takes the step back: at 30 degrees per second a swing from 39.8 to 40.3
            // returns to 39.8 before the next frame goes the other way.
            swingSpeed = -swingSpeed;
            angle += swingSpeed * dt;
        }
        if (angle < kSwingLimitLeft) {
            swingSpeed = -swingSpeed;
            angle += swingSpeed * dt;
        }
        updateTackle(kRestLength, angle);
    } else {
        lineLength += float(lineSpeed) * dt;
        if (lineLength < kRestLength) {
            // The line is home. The catch is scored before the swing resumes, and an empty hook
            // scores nothing.
            reelIn();
            lineLength = kRestLength;
            updateTackle(kRestLength, getAngle());
            bCasting = false;
            return;
        }
        updateTackle(lineLength, getAngle());
        Vec2 h = getHookPosition();
        // Forcing the sign, rather than flipping it, keeps the line coming home even if the hook
        // is still outside on the next frame.
        if (h.x < 0 || h.x > 800 || h.y < 0) lineSpeed = -std::abs(lineSpeed);
    }
    // A full hook looks no further, so one cast brings in one creature at most.
    if (hooked) {
        hooked->setPosition(getHookPosition());
        return;
    }
    const Vec2 at = getHookPosition();
    for (const Ptr<Sprite>& creature : creatures) {
        if (creature->getBoundingBox().containsPoint(at)) {
            // hook() erases from the list being walked, so the loop must end here.
            hook(creature); // only the first in line
            return;
        }
    }
}

// Moves a creature from the water to the hook and turns the line back. The creature must be in the
// list, as the erase below does not check for a missing entry.
void MGFishScreen::hook(Sprite* creature) {
    Ptr<Sprite> keep(creature);
    if (creature->getTag() == MGFISH_BLINKING) {
        timeLeft += kBlinkSeconds;
        updateTimeLabel();
        riseAndGo("+5s", creature->getPosition(), 200);
    }
    creatures.erase(std::find_if(creatures.begin(), creatures.end(),
                                 [creature](const Ptr<Sprite>& s) { return s.get() == creature; }));
    hooked = keep;
    reorderChild(creature, 1);
    // Ends the swim or the clam's opening together with the forget() that follows it, which would
    // otherwise take the creature off the hook.
    creature->stopAllActions();
    creature->setOpacity(255); // caught between two blinks, it shows in full
    creature->setFlippedX(false);
    creature->setRotation(-45);
    lineSpeed = -std::abs(lineSpeed);
}

void MGFishScreen::reelIn() {
    if (!hooked) return;
    const int points = pointsOf(hooked->getTag());
    playCue(CUE_FISH_CAUGHT);
    score += points;
    updateScoreLabel();
    riseAndGo(engine::format("+%d", points), {300, 800}, 250);
    Node* node = hooked;
    // Five turns, a move in two parts (0.5 + 1.5 s) and the shrinking all last 2 seconds, matching
    // the delay before the removal below.
    hooked->runAction(
        spawn({rotateBy(2.0f, 1800), sequence({moveBy(0.5f, {-50, 250}), moveTo(1.5f, {474, 765})}),
               scaleTo(2.0f, 0)}));
    hooked->runAction(sequence({delay(2.0f), callFunc([node] { node->removeFromParent(true); })}));
    // Frees the hook for the next cast at once, while the layer keeps the sprite until its flight
    // is over.
    hooked = nullptr;
}

void MGFishScreen::riseAndGo(const std::string& text, Vec2 at, float rise) {
    Ptr<Label> label = EffectLabel::create(text, 50, kGreen);
    // Without a label only the floating text is lost; points and time are counted by the callers.
    if (!label) return;
    label->setPosition(at);
    addChild(label, 7);
    Node* node = label;
    label->runAction(sequence({moveBy(1.5f, {0, rise}), callFunc([node] { node->removeFromParent(true); })}));
}

void MGFishScreen::describe(Json& d) const {
    MGRoundScreen::describe(d);
    Json line{{"angle", getAngle()}, {"length", bCasting ? lineLength : kRestLength}, {"casting", bCasting}};
    line["pivot"] = jsonPoint(kPivot);
    line["hook"] = jsonPoint(getHookPosition());
    d["line"] = line;
    Json& list = d["creatures"] = Json::array();
    for (const Ptr<Sprite>& c : creatures) {
        Json creature{
            {"kind", c->getTag()}, {"points", pointsOf(c->getTag())}, {"box", jsonRect(c->getBoundingBox())}};
        list.push_back(addPoint(creature, c->getPosition()));
    }
    // An empty hook is reported as null.
    d["hooked"] = hooked ? Json{{"kind", hooked->getTag()}, {"points", pointsOf(hooked->getTag())}} : Json();
}
