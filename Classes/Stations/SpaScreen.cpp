// SPDX-License-Identifier: MIT
#include "Stations/SpaScreen.h"

#include "ScreenScene.h"
#include "Stations/SpotRemover.h"
#include "Stations/StationRegistry.h"
#include "engine/Actions.h"
#include "engine/Base.h"
#include "engine/Textures.h"

using namespace engine;

namespace {

constexpr float kBrushSize = 50;
constexpr int kBodyZ = 1, kPackZ = 2, kFaceDetailZ = 3;

std::string packPicture(int item) {
    return format("spa_bowlpack%d.png", item);
}

std::string nosePicture(int item) {
    return format("spa_nose%d.png", item);
}

struct FingerPicture {
    // A format pattern with one %d when numbered is true, otherwise the finished file name.
    const char* name;
    Vec2 anchor;
    bool numbered; // one picture per item, else the same for every item
};

// What the finger holds for each tool, and where on the picture the finger is.
const FingerPicture kFingerPictures[] = {
    {"spa_brush.png", {0.5f, 0.96f}, false},
    {"spa_towel%d.png", {0.4f, 0.7f}, true},
    {"spa_spotremover%d.png", {0.5f, 0.9f}, true},
    {"spa_nose%d.png", {0.5f, 0.5f}, true},
};

// "spa_eye2.png" of ".../images/spa_eye2.png".
std::string pictureName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Indexed by currentTool and by button position, so the order must match the tool values, as in
// kFingerPictures. A new tool needs an entry in both tables and a higher limit in describe.
const char* const kToolNames[] = {"bowl", "towel", "spot remover", "nose piece"};

} // namespace

const Vec2 SpaScreen::SPOT_POSITION[kSpotCount] = {
    {288, 515}, {342, 400}, {466, 400}, {530, 490}, {425, 590}};
const Vec2 SpaScreen::kBodyPosition(400, 640);
const Vec2 SpaScreen::kNosePosition(410, 475);
const Vec2 SpaScreen::kEyesPosition(403, 574);
const Vec2 SpaScreen::kPackPosition(401, 496);

// Every picture hangs on background, which must exist by now. The order of adding does not decide
// the layering here: the spots are added before the face, yet their higher z keeps them in front.
void SpaScreen::buildContent() {
    for (int i = 0; i < kSpotCount; ++i) {
        Ptr<Sprite> spot = Sprite::create("spa_spot.png");
        spot->setPosition(SPOT_POSITION[i]);
        background->addChild(spot, kFaceDetailZ);
        spots[size_t(i)] = spot;
    }
    Ptr<Sprite> face = Sprite::create("spa_body.png");
    face->setPosition(kBodyPosition);
    background->addChild(face, kBodyZ);
    body = face;

    Ptr<Sprite> nose = Sprite::create("spa_blacknose.png");
    nose->setPosition(kNosePosition);
    background->addChild(nose, kFaceDetailZ);
    blackNose = nose;

    // The pack lies over the face and under the spots, the eyes and the nose.
    packLayer = Ptr<ScratchOffLayer>(new ScratchOffLayer());
    background->addChild(packLayer, kPackZ);
    // Gives the layer a target from the start, so the towel, describe and loadScratch have a valid
    // pack picture even before the bowl is used.
    setPackTarget(1);
    packLayer->setBrushSize(kBrushSize, kBrushSize);

    Ptr<Sprite> blinking = Sprite::create("spa_eye1.png");
    blinking->setPosition(kEyesPosition);
    background->addChild(blinking, kFaceDetailZ);
    eyes = blinking;
    // Frames that fail to load are left out, and with none at all the eyes keep their first
    // picture without blinking. The loop shows each frame for kBlinkFrameTime, so three frames
    // make a cycle of three times that.
    std::vector<Ptr<SpriteFrame>> frames;
    for (int k = 1; k <= 3; ++k)
        if (Ptr<SpriteFrame> frame = SpriteFrame::create(format("spa_eye%d.png", k))) frames.push_back(frame);
    if (!frames.empty()) eyes->runAction(repeatForever(animate(Animation::create(frames, kBlinkFrameTime))));
}

// A new target discards the pack painted so far.
void SpaScreen::setPackTarget(int item) {
    Ptr<Sprite> target = Sprite::create(packPicture(item));
    target->setPosition(kPackPosition);
    packLayer->setTargetSprite(target, false, false);
    // Remembered because loadScratch needs the picture of the pack on the face, which selectedItem
    // no longer names once another tool's item is chosen.
    targetItem = item;
}

// Returns the address of the member and not the sprite, so that onTouchBegan can have the sprite
// replaced. The result is null when no tool is chosen, and the member it points to may itself
// still be empty, so callers that use the sprite check both.
Ptr<Sprite>* SpaScreen::currentToolSprite() {
    switch (currentTool) {
    case TOOL_BOWL:
        return &brushTool;
    case TOOL_TOWEL:
        return &towelTool;
    case TOOL_SPOT_REMOVER:
        return &spotRemoverTool;
    case TOOL_NOSE:
        return &nosePieceTool;
    default:
        return nullptr;
    }
}

bool SpaScreen::onTouchBegan(Touch* touch) {
    Vec2 point = convertTouchToNodeSpace(touch);
    Ptr<Sprite>* tool = currentToolSprite();
    // Without a chosen item the touch is not claimed. The check on tool also protects the table
    // lookup below, since a non-null result means currentTool is one of the four tools.
    if (!bItemInHand || !tool) {
        purgeCaches();
        return false;
    }
    const FingerPicture& finger = kFingerPictures[currentTool];
    // Towel item 2 gives "spa_towel2.png", while the bowl gives "spa_brush.png" for every item.
    replaceFingerTool(*tool, finger.numbered ? format(finger.name, selectedItem) : finger.name, point,
                      finger.anchor);
    // The first doScratch of a touch only puts the brush under the finger.
    switch (currentTool) {
    case TOOL_BOWL:
        // Another pack, or the bowl again after another tool, starts the pack from empty.
        if (appliedItem != selectedItem) setPackTarget(selectedItem);
        packLayer->bDrawing = false;
        packLayer->doScratch(point, false);
        packLayer->bDrawing = true;
        // Stored after the comparison above. While it still holds 2, another stroke with pack 2
        // finds them equal and adds to the pack instead of starting over.
        appliedItem = selectedItem;
        break;
    case TOOL_TOWEL:
        packLayer->bDrawing = false;
        // The towel works on the same layer as the bowl; only the second argument differs, true
        // here and false there. It sets no new target, so the pack painted so far is kept.
        packLayer->doScratch(point, true);
        packLayer->bDrawing = true;
        break;
    default:
        break;
    }
    startStrokeSound();
    purgeCaches();
    return true;
}

void SpaScreen::onTouchMoved(Touch* touch) {
    // Turns false in the middle of a drag once the nose piece is laid, and the rest of that drag
    // is then ignored.
    if (!bItemInHand) return;
    Vec2 point = convertTouchToNodeSpace(touch);
    if (Ptr<Sprite>* tool = currentToolSprite(); tool && *tool) (*tool)->setPosition(point);
    switch (currentTool) {
    case TOOL_BOWL:
        packLayer->doScratch(point, false);
        break;
    case TOOL_TOWEL:
        packLayer->doScratch(point, true);
        break;
    case TOOL_SPOT_REMOVER:
        spotremover::fadeSpotsAt(spots, point);
        break;
    case TOOL_NOSE:
        // Runs after the sprite has been moved above, because the test uses the sprite's box at
        // its new position.
        placeNosePieceIfOverNose();
        break;
    default:
        break;
    }
}

// The piece is laid as soon as its box covers the nose, in the middle of the drag; the item is
// used up, so the touch's end does nothing and the strip stays down until a tool is tapped.
void SpaScreen::placeNosePieceIfOverNose() {
    if (!nosePieceTool || !nosePieceTool->hasTexture()) return;
    // The piece is anchored at its middle, so this box is centred on the finger. The test asks
    // whether the box contains the single point kNosePosition.
    if (!nosePieceTool->getBoundingBox().containsPoint(kNosePosition)) return;
    bItemInHand = false;
    // Only one piece lies on the nose at a time. The old one is removed from background first, or
    // it would stay drawn under the new one.
    if (placedNosePiece) placedNosePiece->removeFromParent();
    placedNosePiece = Sprite::create(nosePicture(selectedItem));
    placedNosePiece->setPosition(kNosePosition);
    background->addChild(placedNosePiece, kFaceDetailZ);
    placedNoseItem = selectedItem;
    nosePieceTool->setVisible(false);
}

// Each stroke uses up the item: clearing bItemInHand means the next touch does nothing until an
// item is chosen again, and the strip comes back up for that. The tool sprite is only hidden, not
// released.
void SpaScreen::finishStroke() {
    stopStrokeSound();
    bItemInHand = false;
    if (Ptr<Sprite>* tool = currentToolSprite(); tool && *tool) (*tool)->setVisible(false);
    if (currentTool == TOOL_BOWL || currentTool == TOOL_TOWEL) packLayer->bDrawing = false;
    showItemSelectMenu();
}

void SpaScreen::saveScratch() {
    takeSnapshot(packLayer, packSnapshot);
    // An empty snapshot does not count as pending, so loadScratch then leaves the current layer in
    // place.
    snapshotPending = !packSnapshot.empty();
}

void SpaScreen::loadScratch() {
    if (!snapshotPending) {
        engine::log("SpaScreen: no snapshot to restore, the pack stays as it is");
        return;
    }
    // Each snapshot is restored at most once. A second loadScratch without a new saveScratch takes
    // the early return above.
    snapshotPending = false;
    // The brush of the restored layer keeps its picture's own size.
    packLayer =
        restoreSnapshot(packLayer, packSnapshot, packPicture(targetItem), kPackPosition, false, kPackZ);
}

void SpaScreen::describe(Json& d) const {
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
    // The range check on currentTool keeps the kToolNames lookup inside its four entries. The
    // entry is null when nothing is in hand.
    d["inHand"] = bItemInHand && currentTool >= 0 && currentTool < 4
                      ? Json{{"tool", kToolNames[currentTool]}, {"item", selectedItem}}
                      : Json(nullptr);
    d["spots"] = spotremover::describeSpots(spots);
    Json blink = {{"blinking", eyes && eyes->getNumberOfRunningActions() > 0},
                  {"picture", eyes && eyes->getTexture() ? pictureName(eyes->getTexture()->getPath()) : ""}};
    d["eyes"] = addPoint(blink, kEyesPosition);
    Json nose = {{"placed", placedNosePiece != nullptr}, {"item", placedNoseItem}};
    d["nosePiece"] = addPoint(nose, kNosePosition);
    // Where the pack can show: its picture's box, centred on the face.
    Json pack = {{"item", targetItem}, {"drawing", packLayer && packLayer->bDrawing}};
    // The box is worked out from the texture's size around the pack's centre. A 300 by 200 picture
    // would give x = 401 - 150 = 251 and y = 496 - 100 = 396. Without a texture the "box" entry is
    // left out.
    if (packLayer && packLayer->displayTexture) {
        float w = float(packLayer->displayTexture->getPixelsWide());
        float h = float(packLayer->displayTexture->getPixelsHigh());
        pack["box"] = jsonRect(Rect(kPackPosition.x - w / 2, kPackPosition.y - h / 2, w, h));
    }
    d["pack"] = addPoint(pack, kPackPosition);
}
