// SPDX-License-Identifier: MIT
#include "Stations/WaxSalonScreen.h"

#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Actions.h"
#include "engine/Base.h"
#include "engine/Textures.h"

using namespace engine;

namespace {

// Builds the leg with three paintable surfaces over it and turns the finger into strokes of the
// current tool. A touch counts only while bItemInHand is set: its beginning makes the tool sprite
// and puts the brushes under the finger, its moves paint or scrape, and its end or cancellation
// goes through finishStroke, which disarms the layers and brings the item strip back. The tape
// leaves the layers alone until it is released. loadScratch restores only what an earlier
// saveScratch took, and only once.
constexpr const char* kHairPicture = "waxsalon_hairs.png";
constexpr const char* kShampooPicture = "waxsalon_shampoo.png";
// The finger holds a tool halfway across and 80% of the way up its picture: of a picture 100 high,
// 80 lie below the finger and 20 above.
const Vec2 kToolAnchor(0.5f, 0.8f);
constexpr float kTapeTurn = 45;
constexpr float kTapeFrameTime = 0.5f;
constexpr float kBrushSize = 50;
constexpr int kLegZ = 1, kHairZ = 3, kSoapZ = 4, kShampooZ = 5;

std::string soapPicture(int item) {
    return format("waxsalon_soap%d.png", item);
}

} // namespace

const Vec2 WaxSalonScreen::kLegPosition(417, 500);

// Target and leg share kLegPosition, so the picture lies exactly over the leg. fillNow decides
// whether it shows at once, like the hair, or has to be painted on. The layer hangs under
// `background`, which must exist by now, so renderLook() includes it.
Ptr<ScratchOffLayer> WaxSalonScreen::makeLayer(const std::string& picture, bool fillNow, int zOrder) {
    Ptr<ScratchOffLayer> layer(new ScratchOffLayer());
    background->addChild(layer, zOrder);
    Ptr<Sprite> target = Sprite::create(picture);
    target->setPosition(kLegPosition);
    layer->setTargetSprite(target, fillNow, false);
    layer->setBrushSize(kBrushSize, kBrushSize);
    return layer;
}

void WaxSalonScreen::buildContent() {
    Ptr<Sprite> legSprite = Sprite::create("waxsalon_leg.png");
    legSprite->setPosition(kLegPosition);
    background->addChild(legSprite, kLegZ);
    leg = legSprite;
    // All hair shows at the start; soap and shampoo are painted on.
    hairLayer = makeLayer(kHairPicture, true, kHairZ);
    soapLayer = makeLayer(soapPicture(1), false, kSoapZ);
    shampooLayer = makeLayer(kShampooPicture, false, kShampooZ);
    bResetHairs = true;
}

bool WaxSalonScreen::onTouchBegan(Touch* touch) {
    Vec2 view = touch->getLocationInView();
    engine::log("Position %f %f", view.x, view.y);
    // One point serves both the tool sprites, which are children of the station, and the layers,
    // because `background` has its corner at the station's origin.
    Vec2 point = convertTouchToNodeSpace(touch);
    if (!bItemInHand) {
        purgeCaches();
        return false;
    }
    // These first doScratch calls only put the brushes under the finger.
    switch (currentTool) {
    case TOOL_SOAP:
        replaceFingerTool(soapTool, format("waxsalon_soaptool%d.png", selectedItem), point, kToolAnchor);
        // appliedItem is the soap already on the leg: a second stroke with soap 2 adds to the
        // lather, while soap 3 after it swaps in waxsalon_soap3.png unfilled.
        if (appliedItem != selectedItem) {
            // Another soap starts the lather again, in the new soap's colour.
            Ptr<Sprite> target = Sprite::create(soapPicture(selectedItem));
            target->setPosition(kLegPosition);
            soapLayer->setTargetSprite(target, false, false);
        }
        soapLayer->doScratch(point, false);
        // Raised only after doScratch has moved the brush; the other way round, that call would
        // draw a line from where the last stroke ended.
        soapLayer->bDrawing = true;
        appliedItem = selectedItem;
        break;
    case TOOL_KNIFE:
        replaceFingerTool(knifeTool, format("waxsalon_knife%d.png", selectedItem), point, kToolAnchor);
        soapLayer->doScratch(point, false);
        soapLayer->bDrawing = true;
        if (bResetHairs) {
            // The first knife touch brings all the hair back once (tape rips made before it
            // are undone).
            Ptr<Sprite> target = Sprite::create(kHairPicture);
            target->setPosition(kLegPosition);
            hairLayer->setTargetSprite(target, true, false);
            bResetHairs = false;
        }
        // The knife works on all three surfaces at once, so every brush is placed and every layer
        // armed; finishStroke has to disarm the same three.
        hairLayer->doScratch(point, false);
        hairLayer->bDrawing = true;
        shampooLayer->doScratch(point, false);
        shampooLayer->bDrawing = true;
        break;
    case TOOL_SHAMPOO:
        replaceFingerTool(shampooTool, format("waxsalon_shampootool%d.png", selectedItem), point,
                          kToolAnchor);
        shampooLayer->doScratch(point, false);
        shampooLayer->bDrawing = true;
        appliedItem = selectedItem;
        break;
    case TOOL_TAPE:
        replaceFingerTool(tapeStrip, format("waxsalon_tape%d_1.png", selectedItem), point, kToolAnchor);
        tapeStrip->setRotation(kTapeTurn);
        break;
    default:
        break;
    }
    startStrokeSound();
    purgeCaches();
    return true;
}

void WaxSalonScreen::onTouchMoved(Touch* touch) {
    if (!bItemInHand) return;
    Vec2 point = convertTouchToNodeSpace(touch);
    switch (currentTool) {
    case TOOL_SOAP:
        if (soapTool) soapTool->setPosition(point);
        soapLayer->doScratch(point, false);
        break;
    case TOOL_KNIFE:
        if (knifeTool) knifeTool->setPosition(point);
        // The flag is true for the knife, which takes paint away, and false for soap and shampoo,
        // which put it on.
        soapLayer->doScratch(point, true);
        engine::log("Hair Scratching");
        hairLayer->doScratch(point, true);
        shampooLayer->doScratch(point, true);
        break;
    case TOOL_SHAMPOO:
        if (shampooTool) shampooTool->setPosition(point);
        shampooLayer->doScratch(point, false);
        break;
    case TOOL_TAPE:
        if (tapeStrip) tapeStrip->setPosition(point);
        break;
    default:
        break;
    }
}

void WaxSalonScreen::onTouchEnded(Touch*) {
    if (!bItemInHand) return;
    finishStroke(true);
}

// A touch the platform takes away ends the stroke like a release, so that the next touch does
// not draw a line from here; a tape that was not released rips nothing.
void WaxSalonScreen::onTouchCancelled(Touch*) {
    if (!bItemInHand) return;
    finishStroke(false);
}

// Not an override: the base's finishStroke() takes no argument, and the touch handlers here call
// this one directly. stampTape is true for a release, false for a cancelled touch, and matters
// only to the tape.
void WaxSalonScreen::finishStroke(bool stampTape) {
    stopStrokeSound();
    bItemInHand = false;
    switch (currentTool) {
    case TOOL_SOAP:
        if (soapTool) soapTool->setVisible(false);
        soapLayer->bDrawing = false;
        break;
    case TOOL_KNIFE:
        if (knifeTool) knifeTool->setVisible(false);
        soapLayer->bDrawing = false;
        hairLayer->bDrawing = false;
        shampooLayer->bDrawing = false;
        break;
    case TOOL_SHAMPOO:
        if (shampooTool) shampooTool->setVisible(false);
        shampooLayer->bDrawing = false;
        break;
    case TOOL_TAPE:
        // A tape whose picture is missing is not there to rip anything: only the strip comes back.
        if (!tapeStrip || !tapeStrip->hasTexture()) break;
        if (!stampTape) {
            tapeStrip->setVisible(false);
            break;
        }
        playCue(CUE_WAX_RIP);
        // The stamps need the strip as it was released, so they come before the animation changes
        // its picture and fades it.
        hairLayer->doStamp(tapeStrip, true);
        soapLayer->doStamp(tapeStrip, true);
        shampooLayer->doStamp(tapeStrip, true);
        {
            // The strip is pulled off in three frames, then vanishes 1.5 s after release.
            std::vector<Ptr<SpriteFrame>> frames;
            for (int k = 1; k <= 3; ++k) {
                std::string name = format("waxsalon_tape%d_%d.png", selectedItem, k);
                if (Ptr<SpriteFrame> frame = SpriteFrame::create(name)) frames.push_back(frame);
            }
            // Three frames of 0.5 s make the 1.5 s; with one picture missing the strip goes after
            // 1 s, and with none the zero-length fade hides it at once.
            std::vector<ActionPtr> steps;
            if (!frames.empty()) steps.push_back(animate(Animation::create(frames, kTapeFrameTime)));
            steps.push_back(fadeOut(0));
            tapeStrip->runAction(sequence(steps));
        }
        break;
    default:
        break;
    }
    // The tape's early breaks lead here too, so a stroke that ripped nothing still lets the player
    // pick again.
    showItemSelectMenu();
}

void WaxSalonScreen::saveScratch() {
    takeSnapshot(hairLayer, hairSnapshot);
    takeSnapshot(soapLayer, soapSnapshot);
    takeSnapshot(shampooLayer, shampooSnapshot);
    snapshotsPending = true;
}

void WaxSalonScreen::loadScratch() {
    if (!snapshotsPending) {
        engine::log("WaxSalonScreen: no snapshot to restore, the layers stay as they are");
        return;
    }
    // Lowered at the first restore, so a second call without a new saveScratch stops at the check
    // above and cannot put older paint over newer.
    snapshotsPending = false;
    hairLayer = restoreSnapshot(hairLayer, hairSnapshot, kHairPicture, kLegPosition, true, kHairZ);
    if (currentTool == TOOL_SOAP) {
        soapLayer =
            restoreSnapshot(soapLayer, soapSnapshot, soapPicture(selectedItem == 0 ? 1 : selectedItem),
                            kLegPosition, false, kSoapZ);
    }
    shampooLayer =
        restoreSnapshot(shampooLayer, shampooSnapshot, kShampooPicture, kLegPosition, false, kShampooZ);
}

void WaxSalonScreen::describe(Json& d) const {
    StationScreen::describe(d);
    d["bResetHairs"] = bResetHairs;
}
