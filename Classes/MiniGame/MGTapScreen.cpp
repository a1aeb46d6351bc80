// SPDX-License-Identifier: MIT
#include "MiniGame/MGTapScreen.h"

#include "MiniGame/EffectLabel.h"
#include "ScreenScene.h"
#include "SoundTable.h"

#include <algorithm>

using namespace engine;

namespace {

// Runs the tap game's play on top of the round base class. A clock tick draws a few kinds, popUp
// puts a sprite for each into a free tube, and a touch reads the tube's value to score or to shift
// the clock. Two members carry the state: holes has one value per tube, and objects lists the
// sprites that are showing, tied to their tubes by a tag of tube + 1. A value is 0 for a free
// tube, kind + 1 for a taken one, and 100 more while a tap counts. A show ends with markObject and
// then removeThing, whether the thing sank or was tapped.
constexpr float kRise = 100;
constexpr int kLabelZ = 7;
constexpr float kLabelSize = 60, kLabelRise = 50, kLabelPeakScale = 1.5f;
constexpr int kBombSeconds = 5, kClockSeconds = 5;
// The effect labels in onTouchBegan spell these numbers out as text, so a changed value needs its
// label changed too.
constexpr int kObjectPoints = 40, kCoinPoints = 200, kUnlockedPoints = 100;
constexpr Color3B kMagenta{255, 0, 255}, kYellow{255, 255, 0}, kCyan{0, 255, 255};
// Free tubes are drawn at random; past this many draws something is wrong with the tubes.
constexpr int kMaxTubeDraws = 10000;

// An unlocked object falls to the default picture, the same one onTouchBegan swaps in on the first
// tap.
const char* thingPicture(int kind) {
    switch (kind) {
    case MGTapScreen::MGTAP_BOMB:
        return "tap_bomb.png";
    case MGTapScreen::MGTAP_LOCKED:
        return "tap_locked_object.png";
    case MGTapScreen::MGTAP_COIN:
        return "tap_coin.png";
    case MGTapScreen::MGTAP_CLOCK:
        return "tap_clock.png";
    default:
        return "tap_object.png";
    }
}

// The names are indexed by kind, so their order must follow MGTAP_KIND. The -1 that describe
// passes for an empty tube gives "none".
const char* kindName(int kind) {
    static const char* const kNames[] = {"bomb", "locked", "object", "coin", "clock", "unlocked"};
    return kind >= 0 && kind <= 5 ? kNames[kind] : "none";
}

// Row 0 is the bottom row: tube 5 is in row 1, column 2.
int row(int i) {
    return i / 3;
}
int column(int i) {
    return i % 3;
}
// The fronts of lower rows hide the things of the rows behind them.
int thingZ(int i) {
    return 5 - 2 * row(i);
}
// One above the things of its own row and one below those of the next lower row. From the bottom
// row up, things are at 5, 3, 1 and fronts at 6, 4, 2, so a thing is covered by its own tube's
// front while it is low. Effect labels at 7 clear them all.
int frontZ(int i) {
    return 6 - 2 * row(i);
}

} // namespace

Ptr<Scene> MGTapScreen::scene() {
    return sceneOf(create());
}

Vec2 MGTapScreen::tubePosition(int i) {
    return {132.0f + 267.0f * float(column(i)), 312.0f + 227.0f * float(row(i))};
}

// The areas touch without gaps. Tube 4 spans x 266 to 533 and y 526 to 753, which holds its
// thing's whole path from y 549 to 649.
Rect MGTapScreen::tubeTouchArea(int i) {
    return {267.0f * float(column(i)) - 1.0f, 299.0f + 227.0f * float(row(i)), 267.0f, 227.0f};
}

Vec2 MGTapScreen::thingStart(int i) {
    return tubePosition(i) + Vec2(0, 10);
}

int MGTapScreen::tubeAt(Vec2 p) {
    for (int i = 0; i < kTubeCount; ++i) {
        if (tubeTouchArea(i).containsPoint(p)) return i;
    }
    return -1;
}

// The result n stands for kinds 0 to n - 1, so the enum's order matters: 43 gives 3, 44 gives 4,
// 40 gives 5. onClockTick writes out the same split, so the two must change together.
int MGTapScreen::kindsForSecond(int t) {
    if (t % 5 == 0) return 5;
    return t % 2 != 0 ? 3 : 4;
}

void MGTapScreen::buildAfterDialogs() {
    for (int i = 0; i < kTubeCount; ++i) {
        Ptr<Sprite> tube = Sprite::create("tap_tube.png");
        tube->setPosition(tubePosition(i));
        addChild(tube, 0);
        // The front half is a sprite of its own, so that a thing's z can lie between it and the
        // tube.
        Ptr<Sprite> front = Sprite::create("tap_halftube.png");
        front->setPosition(tubePosition(i));
        addChild(front, frontZ(i));
    }
}

void MGTapScreen::initGame() {
    hideObjects(false);
    holes.fill(0);
}

// Stopping the actions also drops their pending markObject and removeThing calls, so an old thing
// can't free a tube later. The list is emptied at once even with fade, while the sprites stay
// children until their fade ends. The tube values are not touched here; initGame zeroes them
// itself.
void MGTapScreen::hideObjects(bool fade) {
    for (const Ptr<Sprite>& thing : objects) {
        thing->stopAllActions();
        if (fade) {
            Sprite* going = thing;
            thing->runAction(sequence({fadeOut(1.0f), callFunc([going] { going->removeFromParent(true); })}));
        } else {
            thing->removeFromParent(true);
        }
    }
    objects.clear();
}

void MGTapScreen::onClockTick() {
    const int t = timeLeft;
    // 0 to 3 things; a tick with 0 shows nothing new.
    const int n = int(random32() & 3);
    int kinds[3];
    for (int k = 0; k < n; ++k) {
        uint32_t r = random32();
        kinds[k] = t % 5 == 0 ? int(r % 5) : t % 2 != 0 ? int(r % 3) : int(r & 3);
    }
    // All kinds are drawn before the first popUp, which takes random numbers too. Merging the
    // loops would change what a given random sequence produces.
    for (int k = 0; k < n; ++k)
        popUp(kinds[k]);
}

int MGTapScreen::popUp(int kind) {
    int tube = -1;
    for (int draws = 0; draws < kMaxTubeDraws; ++draws) {
        int i = int(random32() % kTubeCount);
        if (holes[i] == 0) {
            tube = i;
            break;
        }
    }
    if (tube < 0) {
        log("MGTapScreen: no free tube for a thing of kind %d", kind);
        return -1;
    }
    // The + 1 keeps 0 free to mean an empty tube: a coin is stored as 4, and as 104 once kUp is
    // added below.
    holes[tube] = kind + 1;
    Ptr<Sprite> thing = Sprite::create(thingPicture(kind));
    thing->setTag(tube + 1);
    thing->setPosition(thingStart(tube));
    addChild(thing, thingZ(tube));
    objects.push_back(thing);
    Node* node = thing;
    // The show lasts 0.3 + 1.4 + 0.3 = 2 s. markObject comes first because it reads the tag of a
    // node that removeThing may release.
    thing->runAction(sequence({moveBy(0.3f, {0, kRise}), delay(1.4f), moveBy(0.3f, {0, -kRise}),
                               callFunc([this, node] { markObject(node); }),
                               callFunc([this, node] { removeThing(node); })}));
    holes[tube] += kUp; // up, and tappable, from the moment it starts
    return tube;
}

void MGTapScreen::markObject(Node* thing) {
    int tube = thing->getTag() - 1;
    if (tube >= 0 && tube < kTubeCount) holes[tube] = 0;
}

void MGTapScreen::removeThing(Node* thing) {
    Ptr<Node> keep(thing); // the list may hold the last reference
    auto it = std::find_if(objects.begin(), objects.end(),
                           [thing](const Ptr<Sprite>& s) { return s.get() == thing; });
    if (it != objects.end()) objects.erase(it);
    thing->removeFromParent(true);
}

bool MGTapScreen::onTouchBegan(Touch* touch) {
    const int tube = tubeAt(convertTouchToNodeSpace(touch));
    if (tube < 0 || holes[tube] < kUp) return false; // nothing up there, or already tapped
    Sprite* thing = nullptr;
    for (const Ptr<Sprite>& s : objects)
        if (s->getTag() == tube + 1) thing = s;
    // Undoes the encoding: 104 % 100 - 1 = 3, a coin.
    const int kind = holes[tube] % kUp - 1;
    playCue(kind == MGTAP_BOMB ? CUE_BOMB : CUE_TUBE_POP);
    // A locked thing keeps its running moves, so both taps must fall within the one 2 s show.
    if (kind != MGTAP_LOCKED) {
        holes[tube] -= kUp; // no further taps
        if (thing) {
            Node* node = thing;
            // This cancels the sinking and the two closing calls with it, so the new sequence has
            // to end with them again. Until then the tube's value stays above 0, for a coin 4, and
            // popUp won't choose it.
            thing->stopAllActions();
            thing->runAction(sequence({scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1.0f),
                                       callFunc([this, node] { markObject(node); }),
                                       callFunc([this, node] { removeThing(node); })}));
        }
    }
    switch (kind) {
    case MGTAP_BOMB:
        // The clock may go to 0 or below here; the next tick ends the round.
        timeLeft -= kBombSeconds;
        showEffectLabel(tube, "- 5s", kMagenta);
        break;
    case MGTAP_LOCKED:
        // 5 + 1 + 100 = 106: still tappable, and the next tap reads it as kind 5.
        holes[tube] = MGTAP_UNLOCKED + 1 + kUp;
        if (thing) {
            if (Ptr<SpriteFrame> frame = SpriteFrame::create("tap_object.png")) thing->setDisplayFrame(frame);
        }
        break;
    case MGTAP_OBJECT:
        score += kObjectPoints;
        showEffectLabel(tube, "40", kYellow);
        break;
    case MGTAP_COIN:
        score += kCoinPoints;
        showEffectLabel(tube, "200", kYellow);
        break;
    case MGTAP_CLOCK:
        timeLeft += kClockSeconds;
        showEffectLabel(tube, "+ 5s", kCyan);
        break;
    case MGTAP_UNLOCKED:
        score += kUnlockedPoints;
        showEffectLabel(tube, "100", kYellow);
        break;
    default:
        break;
    }
    updateScoreLabel(); // the time label follows at the next tick
    return true;
}

// The label starts 250 above the tube's centre. Its scaling takes 0.3 + 0.2 s, the same 0.5 s as
// the rise beside it, and then it removes itself.
void MGTapScreen::showEffectLabel(int tube, const char* text, Color3B color) {
    Ptr<Label> label = EffectLabel::create(text, kLabelSize, color);
    if (!label) return;
    const Vec2 at{132.0f + 267.0f * float(column(tube)), 562.0f + 227.0f * float(row(tube))};
    label->setPosition(at);
    addChild(label, kLabelZ);
    Node* node = label;
    label->runAction(sequence({spawn({sequence({scaleTo(0.3f, kLabelPeakScale), scaleTo(0.2f, 1.0f)}),
                                      moveBy(0.5f, {0, kLabelRise})}),
                               callFunc([node] { node->removeFromParent(true); })}));
}

void MGTapScreen::describe(Json& d) const {
    MGRoundScreen::describe(d);
    Json& tubes = d["tubes"] = Json::array();
    for (int i = 0; i < kTubeCount; ++i) {
        const int value = holes[i];
        const int kind = value == 0 ? -1 : value % kUp - 1;
        Json tube{{"index", i},
                  {"value", value},
                  {"kind", kindName(kind)},
                  {"tappable", value >= kUp},
                  {"touchArea", jsonRect(tubeTouchArea(i))}};
        tubes.push_back(addPoint(tube, tubePosition(i)));
    }
    Json& things = d["things"] = Json::array();
    for (const Ptr<Sprite>& s : objects) {
        int tube = s->getTag() - 1;
        // A sprite doesn't know its kind, so it is looked up through the tag in its tube's value.
        int kind = tube >= 0 && tube < kTubeCount && holes[tube] ? holes[tube] % kUp - 1 : -1;
        Json thing{{"tube", tube}, {"kind", kindName(kind)}};
        things.push_back(addPoint(thing, s->getPosition()));
    }
}
