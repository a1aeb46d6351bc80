// SPDX-License-Identifier: MIT
#include "Stations/EyelashScreen.h"

#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Actions.h"
#include "engine/Base.h"
#include "engine/Director.h"
#include "engine/Textures.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr float kBrushSize = 50;
constexpr float kPluckWait = 0.5f;     // before the hair jumps to the tweezers, and again before it goes
constexpr float kCurlWait = 0.5f;      // before the lashes take their curled scale
constexpr float kToolFrameTime = 0.5f; // the tweezers' and the curler's frames
constexpr float kCurledScale = 1.0f;
constexpr int kHairZ = 1, kEyeshadowZ = 2, kEyeWhiteZ = 3, kEyeZ = 4, kDetailsZ = 5, kEyelashZ = 6,
              kEyelinerZ = 7;
// Tags of the frame animations, so that a finger moving over a hair or the lashes does not start
// a second one while the first still plays.
constexpr int kToolAnimationTag = 0xE1E;
// The customer's own lashes, liner and shadow, under the painted ones.
constexpr int kOwnItem = 8;
const Vec2 kTweezerAnchor(0.5f, 1.0f);
const Vec2 kRulerAnchor(0.5f, 0.8f);

std::string numbered(const char* fmt, int n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, fmt, n);
    return buffer;
}

// A frame animation of pictures, each named with `item`, `seconds` a frame; missing pictures are
// left out, so a tool without its frames just stays as it is.
ActionPtr frames(std::initializer_list<const char*> pictures, int item, float seconds) {
    std::vector<Ptr<SpriteFrame>> list;
    for (const char* picture : pictures)
        if (Ptr<SpriteFrame> frame = SpriteFrame::create(numbered(picture, item))) list.push_back(frame);
    if (list.empty()) return nullptr;
    ActionPtr action = animate(Animation::create(list, seconds));
    action->setTag(kToolAnimationTag);
    return action;
}

} // namespace

const Vec2 EyelashScreen::kHairPositions[kHairCount] = {
    {250, 900}, {350, 900}, {450, 900}, {550, 900}, {650, 900}};
const Vec2 EyelashScreen::kEyeshadowPosition(427, 603);
const Vec2 EyelashScreen::kEyelashPosition(465, 581);
const Vec2 EyelashScreen::kEyelinerPosition(424, 565);
const Vec2 EyelashScreen::kEyePosition(419, 548);
const Vec2 EyelashScreen::kRulerRest(400, 150);

std::optional<EyelashScreen::PaintSlot> EyelashScreen::paintSlot(int tool) {
    static const PaintStyle mascara{
        "eye_eyelashpic%d.png", kEyelashPosition, kEyelashZ, "eye_eyelashtool.png", {0.5f, 0.85f}};
    static const PaintStyle eyeliner{
        "eye_eyelinerpic%d.png", kEyelinerPosition, kEyelinerZ, "eye_eyeliner.png", {0.5f, 0.9f}};
    static const PaintStyle eyeshadow{
        "eye_eyeshadowpic%d.png", kEyeshadowPosition, kEyeshadowZ, "eye_eyeshadow.png", {0.5f, 0.9f}};
    switch (tool) {
    case TOOL_MASCARA:
        return PaintSlot{mascara, eyelashLayer, eyelashTool, eyelashSnapshot};
    case TOOL_EYELINER:
        return PaintSlot{eyeliner, eyelinerLayer, eyelinerTool, eyelinerSnapshot};
    case TOOL_EYESHADOW:
        return PaintSlot{eyeshadow, eyeshadowLayer, eyeshadowTool, eyeshadowSnapshot};
    default:
        return std::nullopt;
    }
}

Ptr<ScratchOffLayer> EyelashScreen::makeLayer(const std::string& picture, Vec2 at, int zOrder) {
    Ptr<ScratchOffLayer> layer(new ScratchOffLayer());
    background->addChild(layer, zOrder);
    Ptr<Sprite> target = Sprite::create(picture);
    target->setPosition(at);
    layer->setTargetSprite(target, false, false);
    layer->setBrushSize(kBrushSize, kBrushSize);
    return layer;
}

void EyelashScreen::buildContent() {
    // The background holds what is placed on it for as long as the station lives.
    auto place = [this](const std::string& picture, Vec2 at, int zOrder) -> Sprite* {
        Ptr<Sprite> sprite = Sprite::create(picture);
        sprite->setPosition(at);
        background->addChild(sprite, zOrder);
        return sprite;
    };
    for (int i = 0; i < kHairCount; ++i)
        hairs[size_t(i)] = place(numbered("eye_hair%d.png", i + 1), kHairPositions[i], kHairZ);
    place("eye_eyewhite.png", Vec2(404, 549), kEyeWhiteZ);
    place("eye_eyehd.png", Vec2(413, 585), kDetailsZ);
    place("eye_eyeid.png", Vec2(410, 507), kDetailsZ);
    // Each paint layer lies over the customer's own make-up (item 8) and starts empty.
    place(numbered("eye_eyeshadowpic%d.png", kOwnItem), kEyeshadowPosition, kEyeshadowZ);
    eyeshadowLayer = makeLayer(numbered("eye_eyeshadowpic%d.png", kOwnItem), kEyeshadowPosition, kEyeshadowZ);
    place(numbered("eye_eyelinerpic%d.png", kOwnItem), kEyelinerPosition, kEyelinerZ);
    eyelinerLayer = makeLayer(numbered("eye_eyelinerpic%d.png", kOwnItem), kEyelinerPosition, kEyelinerZ);
    Ptr<Sprite> lashes = place(numbered("eye_eyelashpic%d.png", kOwnItem), kEyelashPosition, kEyelashZ);
    lashes->setScale(kUncurledScale);
    eyelashPicture = lashes;
    eyelashLayer = makeLayer(numbered("eye_eyelashpic%d.png", kOwnItem), kEyelashPosition, kEyelashZ);
    eyePicture = place("eye_eye1.png", kEyePosition, kEyeZ);
    eyeColour = 1;
}

bool EyelashScreen::isSecondPhase() const {
    return toolButtons.size() > size_t(TOOL_MASCARA) && toolButtons[TOOL_MASCARA]->isVisible();
}

bool EyelashScreen::lashesCurled() const {
    return eyelashPicture && eyelashPicture->getScale() == kCurledScale;
}

void EyelashScreen::showPhase(bool second) {
    for (size_t i = 0; i < toolButtons.size(); ++i)
        toolButtons[i]->setVisible(second == (int(i) >= TOOL_MASCARA));
    hideItemSelectMenu();
    // The other phase's tools are out of reach, and so is an item picked with one of them.
    bItemInHand = false;
}

void EyelashScreen::onBtnTool(MenuItem* sender) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    if (!toggle) return;
    if (toggle->getTag() != TOOL_CURLER + 1) {
        if (ruler) ruler->setVisible(false);
        StationScreen::onBtnTool(sender);
        return;
    }
    // The curler has no items: it is taken up from where it rests, and its button shows it out.
    const bool selected = toggle->getSelectedIndex() == 1;
    if (nextButton) nextButton->setVisible(true);
    hideItemSelectMenu();
    if (currentTool != TOOL_CURLER) {
        // An item in hand never outlives its tool.
        bItemInHand = false;
        selectedItem = 0;
        appliedItem = 0;
    }
    if (selected) {
        toggle->setSelectedIndex(1);
        if (ruler) ruler->removeFromParent();
        ruler = Sprite::create("eye_cruler1.png");
        ruler->setAnchorPoint(kRulerAnchor);
        ruler->setPosition(kRulerRest);
        addChild(ruler, 2);
        currentTool = TOOL_CURLER;
    } else {
        if (ruler) ruler->setVisible(false);
        currentTool = -1;
        bItemInHand = false;
    }
}

void EyelashScreen::onBtnNext(MenuItem* sender) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    if (isSecondPhase()) {
        StationScreen::onBtnNext(sender);
        return;
    }
    showPhase(true);
    // The lashes end the first phase curled, whether or not the curler was used.
    eyelashPicture->setScale(kCurledScale);
    if (ruler) ruler->setVisible(false);
}

void EyelashScreen::onBtnBack(MenuItem* sender) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    if (!isSecondPhase()) {
        StationScreen::onBtnBack(sender);
        return;
    }
    // Back to the tweezers and the curler; the hairs, lashes and paint stay as they are.
    showPhase(false);
}

void EyelashScreen::onBackKey() {
    if (!Director::instance().isOnTop(this)) return;
    leaveStation();
}

bool EyelashScreen::onTouchBegan(Touch* touch) {
    Vec2 point = convertTouchToNodeSpace(touch);
    // The curler is picked up where it lies; only one that is out can be.
    if (currentTool == TOOL_CURLER && ruler && ruler->isVisible() &&
        ruler->getBoundingBox().containsPoint(point)) {
        bItemInHand = true;
        startStrokeSound();
        return true;
    }
    if (bItemInHand) {
        if (currentTool == TOOL_TWEEZERS) {
            replaceFingerTool(tweezerTool, numbered("eye_tweezer%d_open.png", selectedItem), point,
                              kTweezerAnchor);
        } else if (currentTool == TOOL_EYECOLOUR) {
            if (eyePicture) eyePicture->removeFromParent();
            eyePicture = Sprite::create(numbered("eye_eye%d.png", selectedItem));
            eyePicture->setPosition(kEyePosition);
            background->addChild(eyePicture, kEyeZ);
            eyeColour = selectedItem;
        } else if (std::optional<PaintSlot> paint = paintSlot(currentTool)) {
            replaceFingerTool(paint->fingerPicture, paint->style.toolPicture, point, paint->style.toolAnchor);
            if (appliedItem != selectedItem) {
                // Another item of the tool starts its layer again: what it painted before goes.
                Ptr<Sprite> target = Sprite::create(numbered(paint->style.itemPicture, selectedItem));
                target->setPosition(paint->style.position);
                paint->layer->setTargetSprite(target, false, false);
            }
            // Only puts the brush under the finger.
            paint->layer->doScratch(point, false);
            paint->layer->bDrawing = true;
            appliedItem = selectedItem;
        }
    }
    if (bItemInHand) startStrokeSound();
    purgeCaches();
    return bItemInHand;
}

void EyelashScreen::pluckHairsAt(Vec2 point) {
    bool plucked = false;
    for (Sprite* hair : hairs) {
        if (!hair->isVisible() || !hair->getBoundingBox().containsPoint(point)) continue;
        // The hair is caught, follows the tweezers a moment and is gone; a move over it while it
        // still shows starts this again, and it ends hidden all the same.
        hair->runAction(sequence({delay(kPluckWait), moveTo(0, point), delay(kPluckWait), engine::hide()}));
        plucked = true;
    }
    if (plucked && tweezerTool && !tweezerTool->getActionByTag(kToolAnimationTag)) {
        if (ActionPtr pinch =
                frames({"eye_tweezer%d_open.png", "eye_tweezer%d_close.png", "eye_tweezer%d_open.png"},
                       selectedItem, kToolFrameTime))
            tweezerTool->runAction(pinch);
    }
}

void EyelashScreen::curlLashesAt(Vec2 point) {
    if (!eyelashPicture->getBoundingBox().containsPoint(point)) return;
    eyelashPicture->runAction(sequence({delay(kCurlWait), scaleTo(0, kCurledScale)}));
    if (!ruler->getActionByTag(kToolAnimationTag)) {
        if (ActionPtr clamp = frames({"eye_cruler1.png", "eye_cruler2.png"}, 0, kToolFrameTime))
            ruler->runAction(clamp);
    }
}

void EyelashScreen::onTouchMoved(Touch* touch) {
    if (!bItemInHand) return;
    Vec2 point = convertTouchToNodeSpace(touch);
    switch (currentTool) {
    case TOOL_TWEEZERS:
        if (tweezerTool) tweezerTool->setPosition(point);
        pluckHairsAt(point);
        break;
    case TOOL_CURLER:
        if (ruler) {
            ruler->setPosition(point);
            curlLashesAt(point);
        }
        break;
    default:
        if (std::optional<PaintSlot> paint = paintSlot(currentTool)) {
            if (paint->fingerPicture) paint->fingerPicture->setPosition(point);
            paint->layer->doScratch(point, false);
        }
        break;
    }
}

void EyelashScreen::finishStroke() {
    stopStrokeSound();
    bItemInHand = false;
    if (currentTool == TOOL_TWEEZERS) {
        if (tweezerTool) tweezerTool->setVisible(false);
    } else if (currentTool == TOOL_CURLER) {
        if (ruler) ruler->setPosition(kRulerRest);
    } else if (std::optional<PaintSlot> paint = paintSlot(currentTool)) {
        if (paint->fingerPicture) paint->fingerPicture->setVisible(false);
        paint->layer->bDrawing = false;
    }
    // For the curler, whose category has no items, this raises an empty strip.
    showItemSelectMenu();
}

void EyelashScreen::saveScratch() {
    takeSnapshot(eyeshadowLayer, eyeshadowSnapshot);
    takeSnapshot(eyelashLayer, eyelashSnapshot);
    takeSnapshot(eyelinerLayer, eyelinerSnapshot);
    snapshotsPending = true;
}

void EyelashScreen::loadScratch() {
    if (!snapshotsPending) {
        engine::log("EyelashScreen: no snapshot to restore, the layers stay as they are");
        return;
    }
    snapshotsPending = false;
    // Only the layer of the tool in use is rebuilt, with the item chosen last.
    std::optional<PaintSlot> paint = paintSlot(currentTool);
    if (!paint) return;
    paint->layer = restoreSnapshot(paint->layer, paint->snapshot,
                                   numbered(paint->style.itemPicture, selectedItem == 0 ? 1 : selectedItem),
                                   paint->style.position, false, paint->style.zOrder);
}

void EyelashScreen::describe(Json& d) const {
    StationScreen::describe(d);
    d["phase"] = isSecondPhase() ? 2 : 1;
    // The tools the player can reach in this phase, and which one is selected.
    Json tools = Json::array();
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        if (!toolButtons[i]->isVisible()) continue;
        Json tool = {{"number", int(i) + 1}, {"selected", toolButtons[i]->getSelectedIndex() == 1}};
        tools.push_back(addPoint(tool, toolButtons[i]->getPosition()));
    }
    d["tools"] = tools;
    static const char* const inHand[] = {"tweezers", "curler",     "mascara",
                                         "eyeliner", "eye shadow", "eye colour"};
    d["inHand"] =
        bItemInHand && currentTool >= 0 && currentTool < 6 ? Json(inHand[currentTool]) : Json(nullptr);
    // A hair still showing may already be caught (its plucking under way).
    Json hairList = Json::array();
    for (size_t i = 0; i < hairs.size(); ++i) {
        Json hair = {{"number", int(i) + 1},
                     {"visible", hairs[i]->isVisible()},
                     {"plucking", hairs[i]->isVisible() && hairs[i]->getNumberOfRunningActions() > 0}};
        hairList.push_back(addPoint(hair, hairs[i]->getPosition()));
    }
    d["hairs"] = hairList;
    d["lashes"] = {{"curled", lashesCurled()},
                   {"scale", eyelashPicture->getScale()},
                   {"box", jsonRect(eyelashPicture->getBoundingBox())}};
    Json curler = {{"out", ruler && ruler->isVisible()}};
    if (ruler) addPoint(curler, ruler->getPosition());
    d["curler"] = curler;
    d["eyeColour"] = eyeColour;
}
