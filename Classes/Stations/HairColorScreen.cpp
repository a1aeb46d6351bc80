// SPDX-License-Identifier: MIT
#include "Stations/HairColorScreen.h"

#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Actions.h"
#include "engine/Base.h"
#include "engine/Textures.h"

using namespace engine;

namespace {

constexpr int kBodyZ = 1, kFaceZ = 1, kHairZ = 2, kDyeZ = 3;
constexpr int kStationOverlayZ = 2; // towel and stand, over the picture but not part of it
constexpr float kBrushSize = 50;
const Vec2 kBodyPosition(400, 640);
const Vec2 kFacePosition(500, 501);
const Vec2 kTowelPosition(492, 743);
const Vec2 kStandAnchor(0.75f, 0.8f);
const Vec2 kBrushAnchor(0.5f, 0.9f);
constexpr int kFaceFrames = 9;

// The stand's way: in from the left, down over the head, a small bounce; then, after the new
// style is on, up and out the same way. 1.4 s in, 1.0 s out.
constexpr float kAcross = 1100, kDown = 210, kBounce = 50;

} // namespace

const Vec2 HairColorScreen::kHairPosition(400, 640);
const Vec2 HairColorScreen::kStandRest(-600, 1000);

std::string HairColorScreen::hairPicture(int style, int color) {
    return format("haircolor_hair%d_%d.png", style, color);
}

Ptr<ScratchOffLayer> HairColorScreen::makeDyeLayer(const std::string& picture) {
    Ptr<ScratchOffLayer> layer(new ScratchOffLayer());
    background->addChild(layer, kDyeZ);
    Ptr<Sprite> target = Sprite::create(picture);
    target->setPosition(kHairPosition);
    layer->setTargetSprite(target, false, false);
    layer->setBrushSize(kBrushSize, kBrushSize);
    return layer;
}

void HairColorScreen::addHairSprite() {
    Ptr<Sprite> hair = Sprite::create(hairPicture(currentStyle, 1));
    hair->setPosition(kHairPosition);
    background->addChild(hair, kHairZ);
    hairSprite = hair;
}

void HairColorScreen::buildContent() {
    currentStyle = 1;
    targetItem = 1;
    Ptr<Sprite> figure = Sprite::create("haircolor_body.png");
    figure->setPosition(kBodyPosition);
    background->addChild(figure, kBodyZ);
    body = figure;

    Ptr<Sprite> cover = Sprite::create("haircolor_towel.png");
    cover->setPosition(kTowelPosition);
    cover->setVisible(false);
    addChild(cover, kStationOverlayZ);
    towel = cover;

    Ptr<Sprite> standSprite = Sprite::create("haircolor_stand.png");
    standSprite->setAnchorPoint(kStandAnchor);
    standSprite->setPosition(kStandRest);
    addChild(standSprite, kStationOverlayZ);
    stand = standSprite;

    Ptr<Sprite> faceSprite = Sprite::create("haircolor_face1.png");
    faceSprite->setPosition(kFacePosition);
    background->addChild(faceSprite, kFaceZ);
    face = faceSprite;
    std::vector<Ptr<SpriteFrame>> expressions;
    for (int k = 1; k <= kFaceFrames; ++k)
        if (Ptr<SpriteFrame> frame = SpriteFrame::create(format("haircolor_face%d.png", k)))
            expressions.push_back(frame);
    if (!expressions.empty())
        face->runAction(repeatForever(animate(Animation::create(expressions, kFaceFrameTime))));

    addHairSprite();
    dyeLayer = makeDyeLayer(hairPicture(currentStyle, 1));
}

void HairColorScreen::setToolButtonsVisible(bool visible) {
    for (MenuItemToggle* button : toolButtons)
        button->setVisible(visible);
}

bool HairColorScreen::onTouchBegan(Touch* touch) {
    Vec2 point = convertTouchToNodeSpace(touch);
    if (bItemInHand) {
        if (currentTool == TOOL_STYLE)
            startRestyle();
        else if (currentTool == TOOL_COLOR)
            startColorStroke(point);
    }
    if (bItemInHand) startStrokeSound();
    purgeCaches();
    // A colour touch is claimed; the touch that starts a restyle has put the item down and is not.
    return bItemInHand;
}

void HairColorScreen::startRestyle() {
    bItemInHand = false;
    currentStyle = selectedItem;
    restyling = true;
    setToolButtonsVisible(false);
    toolHint->setVisible(false);
    towel->setVisible(true);

    // A restyle discards all dye, including what a background period kept.
    if (hairSprite) background->removeChild(hairSprite);
    hairSprite = nullptr;
    if (dyeLayer) {
        dyeLayer->clear();
        background->removeChild(dyeLayer);
        dyeLayer.reset();
    }
    dyeSnapshot.reset();
    snapshotPending = false;

    stand->stopAllActions();
    stand->setPosition(kStandRest);
    stand->runAction(sequence({moveBy(0.5f, Vec2(kAcross, 0)), moveBy(0.5f, Vec2(0, -kDown)),
                               moveBy(0.2f, Vec2(0, kBounce)), moveBy(0.2f, Vec2(0, -kBounce)),
                               callFunc([this] { changeHairStyle(); })}));
}

void HairColorScreen::changeHairStyle() {
    if (!hairSprite) addHairSprite();
    if (!dyeLayer) dyeLayer = makeDyeLayer(hairPicture(currentStyle, 1));
    // The new layer's target is the natural colour: the next dye starts a new target anyway.
    targetItem = 1;
    towel->setVisible(false);
    stand->runAction(sequence({moveBy(0.5f, Vec2(0, kDown)), moveBy(0.5f, Vec2(-kAcross, 0)),
                               callFunc([this] { showToolMenuItems(); })}));
}

void HairColorScreen::showToolMenuItems() {
    restyling = false;
    setToolButtonsVisible(true);
}

void HairColorScreen::startColorStroke(Vec2 point) {
    replaceFingerTool(colorTool, format("haircolor_tool%d.png", selectedItem), point, kBrushAnchor);
    if (dyeLayer) {
        if (appliedItem != selectedItem) {
            // Another colour, or the first stroke after a tool change, dyes from empty.
            Ptr<Sprite> target = Sprite::create(hairPicture(currentStyle, selectedItem));
            target->setPosition(kHairPosition);
            dyeLayer->setTargetSprite(target, false, false);
            targetItem = selectedItem;
        }
        // Only puts the brush under the finger.
        if (!dyeLayer->bDrawing) dyeLayer->doScratch(point, false);
        dyeLayer->bDrawing = true;
        appliedItem = selectedItem;
    }
    setToolButtonsVisible(false);
    toolHint->setVisible(false);
}

void HairColorScreen::onTouchMoved(Touch* touch) {
    if (!bItemInHand || currentTool != TOOL_COLOR) return;
    Vec2 point = convertTouchToNodeSpace(touch);
    if (colorTool) colorTool->setPosition(point);
    if (dyeLayer) dyeLayer->doScratch(point, false);
}

void HairColorScreen::finishStroke() {
    stopStrokeSound();
    bItemInHand = false;
    if (currentTool == TOOL_COLOR) {
        if (colorTool) colorTool->setVisible(false);
        if (dyeLayer) dyeLayer->bDrawing = false;
        setToolButtonsVisible(true);
    }
    showItemSelectMenu();
}

void HairColorScreen::saveScratch() {
    if (!dyeLayer) {
        // Mid-restyle there is no dye to keep, and the old dye must not come back.
        dyeSnapshot.reset();
        snapshotPending = false;
        return;
    }
    takeSnapshot(dyeLayer, dyeSnapshot);
    snapshotPending = true;
}

void HairColorScreen::loadScratch() {
    if (!snapshotPending || dyeSnapshot.empty() || !dyeLayer) {
        engine::log("HairColorScreen: no dye snapshot to restore, the hair stays as it is");
        return;
    }
    snapshotPending = false;
    // The brush is not sized again: the restored layer's brush has its picture's own size.
    dyeLayer = restoreSnapshot(dyeLayer, dyeSnapshot, hairPicture(currentStyle, targetItem), kHairPosition,
                               false, kDyeZ);
}

void HairColorScreen::describe(Json& d) const {
    StationScreen::describe(d);
    d["currentStyle"] = currentStyle;
    d["targetItem"] = targetItem;
    d["dye"] = Json{{"present", bool(dyeLayer)}, {"color", dyeLayer ? targetItem : 0}};
    d["hairShown"] = hairSprite != nullptr;
    d["toolButtonsVisible"] = !toolButtons.empty() && toolButtons[0]->isVisible();
    d["restyle"] = Json{{"running", restyling},
                        {"towel", towel && towel->isVisible()},
                        {"stand", Json{{"x", stand ? stand->getPositionX() : 0.0f},
                                       {"y", stand ? stand->getPositionY() : 0.0f}}}};
}
