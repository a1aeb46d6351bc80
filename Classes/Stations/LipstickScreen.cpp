// SPDX-License-Identifier: MIT
#include "Stations/LipstickScreen.h"

#include "ScreenScene.h"
#include "Stations/SpotRemover.h"
#include "Stations/StationRegistry.h"
#include "engine/Actions.h"
#include "engine/Base.h"
#include "engine/Textures.h"

using namespace engine;

namespace {

constexpr float kBrushSize = 50;
constexpr int kLipsZ = 1, kColourZ = 2, kFaceDetailZ = 3;
constexpr int kTapeFrames = 4;

struct FingerPicture {
    const char* name;
    Vec2 anchor;
    bool numbered; // one picture per item, else the same for every item
};

// What the finger holds for each tool, and where on the picture the finger is.
const FingerPicture kFingerPictures[] = {
    {"lipstick_paper.png", {0.5f, 0.8f}, false},        {"lipstick_sticker1.png", {0.5f, 0.4f}, false},
    {"lipstick_spotremover%d.png", {0.5f, 0.9f}, true}, {"lipstick_lipsticktool%d.png", {0.5f, 0.9f}, true},
    {"lipstick_lighttool%d.png", {0.5f, 0.9f}, true},
};

const char* const kToolNames[] = {"paper", "tape", "spot remover", "lipstick", "light"};

} // namespace

const Vec2 LipstickScreen::PROBLEM_POS[kMarkCount] = {{233, 886}, {701, 727}, {420, 420}};
const Vec2 LipstickScreen::SPOT_POS[kSpotCount] = {{251, 380}, {701, 416}, {558, 720}, {110, 505}};
const Vec2 LipstickScreen::kHairPosition(414, 752);
const Vec2 LipstickScreen::kLipsPosition(380, 582);

std::string LipstickScreen::colourPicture(int tool, int item) {
    return format(tool == TOOL_LIGHT ? "lipstick_light%d.png" : "lipstick_lip%d.png", item);
}

void LipstickScreen::buildContent() {
    Ptr<Sprite> lips = Sprite::create("lipstick_orglip.png");
    lips->setPosition(kLipsPosition);
    background->addChild(lips, kLipsZ);
    bareLips = lips;
    for (int i = 0; i < kMarkCount; ++i) {
        Ptr<Sprite> mark = Sprite::create(format("lipstick_problem%d.png", i + 1));
        mark->setPosition(PROBLEM_POS[i]);
        background->addChild(mark, kFaceDetailZ);
        problemMarks[size_t(i)] = mark;
    }
    for (int i = 0; i < kSpotCount; ++i) {
        Ptr<Sprite> spot = Sprite::create("lipstick_spot.png");
        spot->setPosition(SPOT_POS[i]);
        background->addChild(spot, kFaceDetailZ);
        spots[size_t(i)] = spot;
    }
    lipHair = Sprite::create("lipstick_hair.png");
    lipHair->setPosition(kHairPosition);
    background->addChild(lipHair, kFaceDetailZ);

    // The colour lies over the bare lips and under the marks, the spots and the hair.
    lipLayer = Ptr<ScratchOffLayer>(new ScratchOffLayer());
    background->addChild(lipLayer, kColourZ);
    setColourTarget(colourPicture(TOOL_LIPSTICK, 1));
    lipLayer->setBrushSize(kBrushSize, kBrushSize);
}

// A new target discards the colour painted so far.
void LipstickScreen::setColourTarget(const std::string& picture) {
    Ptr<Sprite> target = Sprite::create(picture);
    target->setPosition(kLipsPosition);
    lipLayer->setTargetSprite(target, false, false);
    layerPicture = picture;
}

Ptr<Sprite>* LipstickScreen::currentToolSprite() {
    switch (currentTool) {
    case TOOL_PAPER:
        return &paperTool;
    case TOOL_TAPE:
        return &tapeTool;
    case TOOL_SPOT_REMOVER:
        return &spotRemoverTool;
    case TOOL_LIPSTICK:
        return &lipstickTool;
    case TOOL_LIGHT:
        return &lightTool;
    default:
        return nullptr;
    }
}

void LipstickScreen::setToolButtonsVisible(bool visible) {
    for (MenuItemToggle* button : toolButtons)
        button->setVisible(visible);
}

bool LipstickScreen::onTouchBegan(Touch* touch) {
    Vec2 point = convertTouchToNodeSpace(touch);
    Ptr<Sprite>* tool = currentToolSprite();
    if (!bItemInHand || !tool) {
        purgeCaches();
        return false;
    }
    const FingerPicture& finger = kFingerPictures[currentTool];
    replaceFingerTool(*tool, finger.numbered ? format(finger.name, selectedItem) : finger.name, point,
                      finger.anchor);
    if (paintsColour()) {
        // Another colour, the other tool, or either again after another tool starts the lips
        // afresh in the new colour.
        if (appliedItem != selectedItem) setColourTarget(colourPicture(currentTool, selectedItem));
        // The first doScratch of a touch only puts the brush under the finger.
        lipLayer->bDrawing = false;
        lipLayer->doScratch(point, false);
        lipLayer->bDrawing = true;
        appliedItem = selectedItem;
        // The buttons step aside while the lips are painted; the hint, once gone, stays gone.
        setToolButtonsVisible(false);
        toolHint->stopAllActions();
        toolHint->setVisible(false);
    }
    startStrokeSound();
    purgeCaches();
    return true;
}

void LipstickScreen::onTouchMoved(Touch* touch) {
    if (!bItemInHand) return;
    Vec2 point = convertTouchToNodeSpace(touch);
    if (Ptr<Sprite>* tool = currentToolSprite(); tool && *tool) (*tool)->setPosition(point);
    switch (currentTool) {
    case TOOL_PAPER:
        wipeMarksUnderPaper();
        break;
    case TOOL_TAPE:
        pullHairIfUnderTape();
        break;
    case TOOL_SPOT_REMOVER:
        spotremover::fadeSpotsAt(spots, point);
        break;
    case TOOL_LIPSTICK:
    case TOOL_LIGHT:
        lipLayer->doScratch(point, false);
        break;
    default:
        break;
    }
}

// Several marks can go in one stroke: each whose place the paper covers.
void LipstickScreen::wipeMarksUnderPaper() {
    if (!paperTool || !paperTool->hasTexture()) return;
    Rect paper = paperTool->getBoundingBox();
    for (Sprite* mark : problemMarks)
        if (mark->isVisible() && paper.containsPoint(mark->getPosition())) mark->setVisible(false);
}

// Over the hair's place the tape snaps there and plays its four frames, hair or no hair; the
// item is used up, so the touch's end does nothing and the strip stays down until a tool is
// tapped.
void LipstickScreen::pullHairIfUnderTape() {
    if (!tapeTool || !tapeTool->hasTexture()) return;
    if (!tapeTool->getBoundingBox().containsPoint(kHairPosition)) return;
    tapeTool->setPosition(kHairPosition);
    if (lipHair) {
        lipHair->removeFromParent();
        lipHair.reset();
    }
    bItemInHand = false;
    std::vector<Ptr<SpriteFrame>> frames;
    for (int k = 1; k <= kTapeFrames; ++k)
        if (Ptr<SpriteFrame> frame = SpriteFrame::create(format("lipstick_sticker%d.png", k)))
            frames.push_back(frame);
    std::vector<ActionPtr> steps;
    if (!frames.empty()) steps.push_back(animate(Animation::create(frames, kTapeFrameTime)));
    steps.push_back(hide());
    tapeTool->runAction(sequence(steps));
}

void LipstickScreen::finishStroke() {
    stopStrokeSound();
    bItemInHand = false;
    if (Ptr<Sprite>* tool = currentToolSprite(); tool && *tool) (*tool)->setVisible(false);
    if (paintsColour()) {
        lipLayer->bDrawing = false;
        setToolButtonsVisible(true);
    }
    showItemSelectMenu();
}

void LipstickScreen::saveScratch() {
    takeSnapshot(lipLayer, lipSnapshot);
    snapshotPending = !lipSnapshot.empty();
}

void LipstickScreen::loadScratch() {
    if (!snapshotPending) {
        engine::log("LipstickScreen: no snapshot to restore, the lips stay as they are");
        return;
    }
    snapshotPending = false;
    // Only a colour tool with an item chosen names the colour picture; otherwise the layer stays.
    if (!paintsColour() || selectedItem == 0) return;
    std::string picture = colourPicture(currentTool, selectedItem);
    // The brush of the restored layer keeps its picture's own size.
    Ptr<ScratchOffLayer> restored =
        restoreSnapshot(lipLayer, lipSnapshot, picture, kLipsPosition, false, kColourZ);
    if (restored != lipLayer) layerPicture = picture;
    lipLayer = restored;
}

void LipstickScreen::describe(Json& d) const {
    StationScreen::describe(d);
    Json tools = Json::array();
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        Json tool = {{"number", int(i) + 1},
                     {"name", kToolNames[i]},
                     {"selected", toolButtons[i]->getSelectedIndex() == 1},
                     {"visible", toolButtons[i]->isVisible()}};
        tools.push_back(addPoint(tool, toolButtons[i]->getPosition()));
    }
    d["tools"] = tools;
    d["inHand"] = bItemInHand && currentTool >= 0 && currentTool < kToolCount
                      ? Json{{"tool", kToolNames[currentTool]}, {"item", selectedItem}}
                      : Json(nullptr);
    Json marks = Json::array();
    for (size_t i = 0; i < problemMarks.size(); ++i) {
        Json mark = {{"number", int(i) + 1}, {"visible", problemMarks[i]->isVisible()}};
        marks.push_back(addPoint(mark, problemMarks[i]->getPosition()));
    }
    d["marks"] = marks;
    d["spots"] = spotremover::describeSpots(spots);
    Json hair = {{"present", lipHair != nullptr}};
    d["hair"] = addPoint(hair, kHairPosition);
    Json tape = {{"pulling", tapeTool && tapeTool->isVisible() && tapeTool->getNumberOfRunningActions() > 0}};
    d["tape"] = tape;
    Json colour = {{"picture", layerPicture}, {"drawing", lipLayer && lipLayer->bDrawing}};
    d["lips"] = addPoint(colour, kLipsPosition);
}
