// SPDX-License-Identifier: MIT
#include "Surfaces/NailPane.h"

#include <GLES2/gl2.h>
#include <cstdio>
#include <filesystem>

using namespace engine;

// Shows one nail as a stack of polish, texture, glaze, sticker and loose decorations, and lets the
// finger paint or drag on it. init() builds the stack from nailType, so the type has to be set
// before it and the brush and patterns after it. The owner's current tool category decides whether
// a touch goes to the polish brush or to a decoration. saveFinalTexture and loadFinalTexture carry
// the polish alone over a rebuild of its texture.
const Color3B NailPane::colors[kColorCount] = {{168, 228, 65},  {22, 157, 130}, {35, 116, 100}, {32, 96, 83},
                                               {148, 192, 184}, {84, 193, 196}, {247, 192, 57}, {246, 96, 48},
                                               {243, 58, 52},   {250, 0, 250},  {207, 207, 207}};

// Indexed by nailType - 1 and counted downwards, since MaskLayer subtracts it from y: type 2 puts
// its sticker 21 lower, type 4 puts it 5 higher.
const float NailPane::stickerOffset[12] = {159, 21, 24, -5, 98, 29, -5, -5, 159, 79, 16, -5};

const Vec2 NailPane::kNailPosition(400, 628);

NailPane::NailPane() {
    Layer::init();
}

NailPane::~NailPane() = default;

std::string NailPane::nailPicture(int type) {
    char name[64];
    std::snprintf(name, sizeof name, "nailsalon_nailtype%d.png", type);
    return name;
}

// Makes a new sprite on each call, because the layers move the one they are given to the centre of
// their texture and change its blending; a shared sprite would be spoilt for the next user.
Ptr<Sprite> NailPane::nailSprite() const {
    Ptr<Sprite> nail = Sprite::create(nailPicture(nailType));
    nail->setPosition(kNailPosition);
    return nail;
}

Ptr<MaskLayer> NailPane::replaceMaskLayer(const Ptr<MaskLayer>& old) {
    if (old) old->removeFromParent();
    Ptr<MaskLayer> layer(new MaskLayer());
    // Every pattern is cut to the nail's outline.
    layer->maskSprite = nailSprite();
    addChild(layer, 0);
    return layer;
}

// Also serves as a reset. The new brush layer starts with a fresh brush, so colour and size must
// be set again afterwards.
bool NailPane::init() {
    setTouchEnabled(true);
    for (const Ptr<NailPaneItem>& item : decorations)
        item->removeFromParent();
    decorations.clear();
    grabbedItem = -1;

    if (brushLayer) brushLayer->removeFromParent();
    brushLayer = Ptr<DrawScratchLayer>(new DrawScratchLayer());
    brushLayer->setCropSprite(nailSprite());
    addChild(brushLayer, 0);

    // All children have z-order 0, so the order of adding is the order of drawing: polish,
    // texture, glaze, sticker, then the decorations added later.
    textureLayer = replaceMaskLayer(textureLayer);
    transparentLayer = replaceMaskLayer(transparentLayer);
    stickerLayer = replaceMaskLayer(stickerLayer);
    return true;
}

void NailPane::setPattern(MaskLayer* layer, const Ptr<Sprite>& sprite, int yOffset) {
    if (!layer || !sprite) return;
    // Has to come first: setTargetSprite copies this position to the texture it shows. A null
    // sprite never gets here, so the old pattern stays.
    sprite->setPosition(kNailPosition);
    layer->setTargetSprite(sprite, yOffset);
}

void NailPane::setTextureSprite(const Ptr<Sprite>& sprite) {
    setPattern(textureLayer, sprite, 0);
}

void NailPane::setTransparentSprite(const Ptr<Sprite>& sprite) {
    setPattern(transparentLayer, sprite, 0);
}

void NailPane::setStickerSprite(const Ptr<Sprite>& sprite) {
    // Each nail shape puts its sticker at its own height; a shape outside the table gets none.
    int shift = nailType >= 1 && nailType <= 12 ? int(stickerOffset[nailType - 1]) : 0;
    setPattern(stickerLayer, sprite, shift);
}

void NailPane::setBrushColor(int item) {
    // Items count from 1: item 4 takes colors[3], which is (32, 96, 83). A number out of range
    // keeps the previous colour.
    if (item < 1 || item > kColorCount) {
        engine::log("NailPane: no polish colour %d", item);
        return;
    }
    brushLayer->setColor(colors[item - 1]);
}

void NailPane::setBrushSize(float size) {
    brushLayer->setBrushSize(size, size);
}

void NailPane::addDecoration(NailPaneItem* item) {
    if (!item) return;
    addChild(item, 0);
    decorations.emplace_back(item);
}

bool NailPane::painting() const {
    int category = owner ? owner->getCurrentToolCategory() : -1;
    return category == kPolishCategory || category == kPolishLineCategory;
}

bool NailPane::onTouchBegan(Touch* touch) {
    // A hidden pane is not there to touch.
    if (!owner || owner->getSalonMode() == SALON_MODE_HAND || !isVisible()) return false;
    Vec2 point = convertTouchToNodeSpace(touch);
    if (painting()) {
        brushLayer->doScratch(point); // only places the brush
        brushLayer->bDrawing = true;
        polishSound.start(CUE_STROKE_POLISH);
        return true;
    }
    // Runs from the last added to the first, so where decorations overlap the topmost is grabbed.
    for (int i = int(decorations.size()) - 1; i >= 0; --i) {
        if (decorations[size_t(i)]->getBoundingBox().containsPoint(point)) {
            grabbedItem = i;
            // Keeps the item from jumping to the finger: grabbed at (410, 590) while at (400,
            // 600), the offset is (10, -10), and a finger at (450, 650) puts it at (440, 660).
            grabOffset = point - decorations[size_t(i)]->getPosition();
            return true;
        }
    }
    return false;
}

void NailPane::onTouchMoved(Touch* touch) {
    Vec2 point = convertTouchToNodeSpace(touch);
    if (painting()) {
        brushLayer->doScratch(point);
    } else if (grabbedItem >= 0 && grabbedItem < int(decorations.size())) {
        decorations[size_t(grabbedItem)]->setPosition(point - grabOffset);
    }
}

void NailPane::onTouchEnded(Touch*) {
    polishSound.stop();
    if (painting())
        brushLayer->bDrawing = false;
    else
        grabbedItem = -1;
}

// Taken away by the platform: the same as lifting the finger, so that the next touch does
// not draw a line from here.
void NailPane::onTouchCancelled(Touch* touch) {
    polishSound.stop();
    // Both kinds of touch are ended here without asking which tool is current.
    brushLayer->bDrawing = false;
    grabbedItem = -1;
    (void)touch;
}

void NailPane::saveFinalTexture() {
    finalSnapshot.reset();
    RenderTexture* painted = brushLayer ? brushLayer->drawTexture.get() : nullptr;
    if (!painted) return;
    // Shares the picture: nothing is copied, the pixels stay alive by reference.
    finalSnapshot = Sprite::createWithTexture(painted->getTexture());
    // A render texture holds its rows bottom up, so the sprite is flipped to draw upright. Its
    // position is the texture's centre, as it will be drawn into a texture and not onto the pane.
    finalSnapshot->setFlippedY(true);
    finalSnapshot->setPosition(painted->getPixelsWide() * 0.5f, painted->getPixelsHigh() * 0.5f);
}

void NailPane::loadFinalTexture() {
    engine::log("loadFinalTexture ------ ");
    if (!finalSnapshot) {
        // Rebuilding without a snapshot would wipe the polish; the nail stays as it is.
        engine::log("NailPane: no snapshot to restore, the polish stays as it is");
        return;
    }
    brushLayer->clear();
    // This makes a new texture, so the snapshot, which still holds the old one, is never drawn
    // into the texture it reads from.
    brushLayer->setCropSprite(nailSprite());
    if (RenderTexture* painted = brushLayer->drawTexture) {
        // Onto the cleared texture (ONE, ONE_MINUS_SRC_ALPHA) copies the snapshot exactly.
        painted->clear(0, 0, 0, 0);
        // The clear above also removes the bare nail that setCropSprite drew. Left there, it would
        // thicken the soft edge: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        finalSnapshot->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
        painted->begin();
        finalSnapshot->visit();
        painted->end();
    }
    // Used once: a second return without a new background must not bring back older polish.
    finalSnapshot.reset();
}

namespace {

Json patternOf(const MaskLayer* layer) {
    // targetSprite alone proves nothing, as MaskLayer stores it before it can fail; only
    // maskedTexture shows that a pattern was really cut.
    if (!layer || !layer->targetSprite || !layer->maskedTexture) return nullptr;
    Texture2D* texture = layer->targetSprite->getTexture();
    if (!texture) return nullptr;
    return std::filesystem::path(texture->getPath()).filename().string();
}

} // namespace

Json NailPane::describe() const {
    Json items = Json::array();
    for (const Ptr<NailPaneItem>& item : decorations)
        items.push_back(
            {{"picture", item->getPicture()}, {"x", item->getPositionX()}, {"y", item->getPositionY()}});
    Json d;
    d["nailType"] = nailType;
    d["x"] = getPositionX();
    d["y"] = getPositionY();
    d["scale"] = getScale();
    d["rotation"] = getRotation();
    d["visible"] = isVisible();
    d["touchEnabled"] = isTouchEnabled();
    d["texture"] = patternOf(textureLayer);
    d["transparent"] = patternOf(transparentLayer);
    d["sticker"] = patternOf(stickerLayer);
    d["decorations"] = items;
    return d;
}
