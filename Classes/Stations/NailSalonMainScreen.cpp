// SPDX-License-Identifier: MIT
#include "Stations/NailSalonMainScreen.h"

#include "Controls/ItemScrollView.h"
#include "ScreenScene.h"
#include "Stations/StationRegistry.h"
#include "engine/Actions.h"
#include "engine/Base.h"

#include <cstdio>
#include <filesystem>

using namespace engine;

namespace {

// The hand, pane and decoration orders rank children of background, while the tip and sign orders
// rank children of the screen itself, so numbers from the two groups are not comparable.
constexpr int kHandZ = 1, kPaneZ = 2, kDecorationZ = 2, kTipZ = 1, kSignZ = 3;
const Vec2 kHandPoint(400, 640);
const Vec2 kFingerPoint(370, 640);
const Vec2 kDecorationPoint(400, 640);
const Vec2 kBraceletPoint(433, 89);
const Vec2 kSignPoint(400, 920);
const Vec2 kResetPoint(700, 900);
const Vec2 kHandButtonPoint(100, 1100);
constexpr float kPolishSize = 50, kPolishLineSize = 25;
// The nail marks pulse one after another, one every 2.8 s, in a 14 s cycle.
constexpr float kTipStep = 2.8f, kTipFade = 0.8f, kTipHold = 1.0f, kTipRest = 0.2f;
// tipMarks holds the nail marks at 0 to 4 and the ring marks at 5 to 8, the same split specialArea
// uses. The start and stop methods rely on this boundary.
constexpr int kFirstRingTip = NailSalonMainScreen::kPaneCount;

// fmt must hold exactly one int conversion. A result longer than 127 characters is cut short
// instead of overrunning the buffer.
std::string numbered(const char* fmt, int n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, fmt, n);
    return buffer;
}

Ptr<Sprite> pattern(const char* fmt, int n) {
    return Sprite::create(numbered(fmt, n));
}

} // namespace

const Vec2 NailSalonMainScreen::panePoint[kPaneCount] = {
    {194, 318}, {242, 597}, {333, 684}, {425, 642}, {502, 512}};
const float NailSalonMainScreen::paneAngle[kPaneCount] = {-30, -10, 0, 10, 6};
// No two boxes overlap, so the first hit onTouchBegan finds is the only one. Ring place 2, for
// example, is entry 5 + 2 = 7 and spans x 473 to 552 and y 485 to 523.
const Rect NailSalonMainScreen::specialArea[kPaneCount + kRingCount] = {
    {181, 462, 82, 85}, {274, 738, 82, 85}, {394, 808, 82, 85}, {503, 751, 82, 85}, {578, 621, 82, 85},
    {286, 490, 92, 61}, {386, 499, 79, 38}, {473, 485, 79, 38}, {558, 445, 79, 38}};
const Vec2 NailSalonMainScreen::ringPoint[kRingCount] = {{334, 502}, {432, 521}, {521, 497}, {597, 446}};
// The first five marks belong to the nails. The last four stand 40 above their ringPoint, for
// example 502 + 40 = 542 for the first, so a moved ring point needs its mark moved too.
const Vec2 NailSalonMainScreen::tipPoints[kTipCount] = {{214, 528}, {316, 787}, {431, 854},
                                                        {545, 797}, {612, 667}, {334, 542},
                                                        {432, 561}, {521, 537}, {597, 486}};

// Needs background to exist already. handPicture and fingerPicture are plain pointers that rely on
// background keeping the sprites as children, so removing either sprite would leave its pointer
// dangling.
void NailSalonMainScreen::buildContent() {
    salonMode = SALON_MODE_HAND;
    currentNailType = 1;
    currentRingType = 1;
    grabbedDecoration = -1;
    handDecorations.clear();

    Ptr<Sprite> hand = Sprite::create("nailsalon_hand.png");
    hand->setPosition(kHandPoint);
    background->addChild(hand, kHandZ);
    handPicture = hand;
    Ptr<Sprite> finger = Sprite::create("nailsalon_finger.png");
    finger->setPosition(kFingerPoint);
    finger->setVisible(false);
    background->addChild(finger, kHandZ);
    fingerPicture = finger;
}

// The base init has to succeed first, because everything after it is hung on topMenu and
// background. The panes are made here and not in buildContent, so code that runs during the base
// init must not touch them.
bool NailSalonMainScreen::init() {
    if (!StationScreen::init()) return false;

    // The reset and hand buttons join the top menu, both hidden until the first close-up.
    Ptr<MenuItemImage> reset =
        MenuItemImage::create("nailsalon_btn_reset_normal.png", "nailsalon_btn_reset_pressed.png",
                              [this](MenuItem* s) { onBtnReset(s); });
    reset->setPosition(kResetPoint);
    reset->setVisible(false);
    topMenu->addChild(reset);
    resetButton = reset;
    Ptr<MenuItemImage> handItem =
        MenuItemImage::create("nailsalon_btn_hand_normal.png", "nailsalon_btn_hand_pressed.png",
                              [this](MenuItem* s) { onBtnHand(s); });
    handItem->setPosition(kHandButtonPoint);
    handItem->setVisible(false);
    topMenu->addChild(handItem);
    handButton = handItem;

    for (int i = 0; i < kTipCount; ++i) {
        Ptr<Sprite> mark = Sprite::create("nailsalon_tip.png");
        mark->setPosition(tipPoints[i]);
        // The mark stays invisible until the show() step of its hint sequence runs. A ring mark
        // gets such a sequence only once a ring has been chosen.
        mark->setVisible(false);
        addChild(mark, kTipZ);
        tipMarks[size_t(i)] = mark;
    }
    startFingerTip();

    // Every nail starts in one shape, drawn at random among the first four.
    int startType = int(random32() & 3) + 1;
    // owner and nailType are set before the pane's init so that it can work with them.
    // rebuildPanes keeps the same order when the shape changes.
    for (int i = 0; i < kPaneCount; ++i) {
        Ptr<NailPane> pane(new NailPane());
        pane->owner = this;
        pane->nailType = startType;
        pane->init();
        panes[size_t(i)] = pane;
        placePaneOnHand(i);
        background->addChild(pane, kPaneZ);
    }

    Ptr<Sprite> sign = Sprite::create("paintnow.png");
    sign->setPosition(kSignPoint);
    sign->setVisible(false);
    addChild(sign, kSignZ);
    paintNowSign = sign;
    return true;
}

// Undoes the close-up placement that changeMode gives the selected pane. Pane 0, for example, goes
// back to (194, 318), turned by -30 and at a quarter of its size.
void NailSalonMainScreen::placePaneOnHand(int index) {
    NailPane* pane = panes[size_t(index)];
    pane->setScale(kHandScale);
    pane->setPosition(panePoint[index]);
    pane->setRotation(paneAngle[index]);
}

// --- hints ---

void NailSalonMainScreen::startFingerTip() {
    // The waits before and after the pulse add up to the same total for every nail, which keeps
    // the marks in step. Nail 2 waits 5.6 s, pulses for 0.8 + 1.0 + 0.8 + 0.2 = 2.8 s and waits (4
    // - 2) * 2.8 = 5.6 s, giving 14 s. The 4 is kPaneCount - 1 and must follow it.
    for (int i = 0; i < kPaneCount; ++i) {
        Sprite* mark = tipMarks[size_t(i)];
        if (!mark) continue;
        // Without this a second call would run two sequences on one mark, each changing its
        // opacity.
        mark->stopAllActions();
        mark->runAction(
            repeatForever(sequence({delay(float(i) * kTipStep), fadeIn(kTipFade), show(), delay(kTipHold),
                                    fadeOut(kTipFade), delay(kTipRest), delay(float(4 - i) * kTipStep)})));
    }
}

// Removes the nail marks for good: only init creates them, and startFingerTip skips the emptied
// entries. Calling it again is harmless for the same reason.
void NailSalonMainScreen::stopFingerTip() {
    for (int i = 0; i < kPaneCount; ++i) {
        if (Ptr<Sprite>& mark = tipMarks[size_t(i)]) {
            mark->stopAllActions();
            mark->removeFromParent();
            mark.reset();
        }
    }
}

// All ring marks pulse together, once every 2.8 s. A mark that already has actions is left alone,
// so choosing another ring does not restart its pulse.
void NailSalonMainScreen::startRingTip() {
    for (int i = kFirstRingTip; i < kTipCount; ++i) {
        Sprite* mark = tipMarks[size_t(i)];
        if (!mark || mark->getNumberOfRunningActions() > 0) continue;
        mark->runAction(repeatForever(
            sequence({fadeIn(kTipFade), show(), delay(kTipHold), fadeOut(kTipFade), delay(kTipRest)})));
    }
}

// Runs when a ring is put on. The marks do not come back afterwards, as startRingTip finds only
// empty entries.
void NailSalonMainScreen::stopRingTip() {
    for (int i = kFirstRingTip; i < kTipCount; ++i) {
        if (Ptr<Sprite>& mark = tipMarks[size_t(i)]) {
            mark->stopAllActions();
            mark->removeFromParent();
            mark.reset();
        }
    }
}

// --- strip ---

void NailSalonMainScreen::showItemSelectMenu() {
    // With no tool chosen there is no item category to show, so the strip stays as it is.
    if (currentTool == -1) return;
    StationScreen::showItemSelectMenu();
    // An earlier call may still have a delayed show() waiting. It is cancelled first, or the sign
    // could pop up after the player has switched to a tool that does not paint.
    paintNowSign->stopAllActions();
    if (currentTool == TOOL_POLISH || currentTool == TOOL_POLISHLINE)
        paintNowSign->runAction(sequence({delay(kStripShowTime), show()}));
    else
        paintNowSign->setVisible(false);
}

// Stopping the actions matters as much as hiding the sign: a show() still waiting out its delay
// would bring the sign back after the strip has gone.
void NailSalonMainScreen::hideItemSelectMenu() {
    StationScreen::hideItemSelectMenu();
    paintNowSign->stopAllActions();
    paintNowSign->setVisible(false);
}

// --- items: applied at once, the strip stays up ---

void NailSalonMainScreen::useItem(int n) {
    selectedItem = n;
    // Only the tools from TOOL_POLISH on use this pane. The first four act on the hand or on all
    // five nails.
    NailPane* pane = shownPane();
    switch (currentTool) {
    case TOOL_NAILTYPE:
        currentNailType = n;
        rebuildPanes(n);
        break;
    case TOOL_BUTTERFLY:
        // Each tap adds one more butterfly at the same starting point, and earlier ones stay. When
        // create returns null nothing is added, so handDecorations holds no null entries and the
        // loops over it need no check.
        if (Ptr<NailPaneItem> butterfly = NailPaneItem::create(numbered("nailsalon_butterfly%d.png", n))) {
            butterfly->setPosition(kDecorationPoint);
            background->addChild(butterfly, kDecorationZ);
            handDecorations.push_back(butterfly);
        }
        break;
    case TOOL_RING:
        // The ring goes where the player touches next.
        currentRingType = n;
        startRingTip();
        // Choosing a ring also ends the nail hints for good, so that only the ring marks ask for a
        // touch.
        stopFingerTip();
        break;
    case TOOL_BRACELET:
        // The old bracelet must be taken off background explicitly. Assigning a new one only drops
        // this screen's reference, and the old picture would still be drawn.
        if (bracelet) bracelet->removeFromParent();
        bracelet = Sprite::create(numbered("nailsalon_bracelet%d.png", n));
        bracelet->setPosition(kBraceletPoint);
        background->addChild(bracelet, kDecorationZ);
        break;
    case TOOL_POLISH:
    case TOOL_POLISHLINE:
        pane->setBrushColor(n);
        // The two polish tools differ only in brush size: 50 for polish, 25 for a polish line.
        pane->setBrushSize(currentTool == TOOL_POLISH ? kPolishSize : kPolishLineSize);
        break;
    case TOOL_TEXTURE:
        pane->setTextureSprite(pattern("nailsalon_texture%d.png", n));
        break;
    case TOOL_TRANSPARENT:
        pane->setTransparentSprite(pattern("nailsalon_transparent%d.png", n));
        break;
    case TOOL_STICKER:
        pane->setStickerSprite(pattern("nailsalon_sticker%d.png", n));
        break;
    case TOOL_BEAR:
    case TOOL_FIMO: {
        const char* fmt = currentTool == TOOL_BEAR ? "nailsalon_bear%d.png" : "nailsalon_fimos%d.png";
        if (Ptr<NailPaneItem> item = NailPaneItem::create(numbered(fmt, n))) {
            item->setPosition(kDecorationPoint);
            pane->addDecoration(item);
        }
        break;
    }
    default:
        break;
    }
    appliedItem = n;
    purgeCaches();
}

// Runs init again on the same five objects, so nothing has to be added to background a second
// time. All panes are made visible because the shape tool and the reset button belong to the hand
// view. The touch state is set last, since init changes it.
void NailSalonMainScreen::rebuildPanes(int nailType) {
    for (const Ptr<NailPane>& pane : panes) {
        pane->setVisible(true);
        pane->nailType = nailType;
        pane->init();
    }
    updatePaneTouches();
}

void NailSalonMainScreen::updatePaneTouches() {
    // init() lets a pane take touches again; once the view has changed only the selected one may.
    if (!bViewChanged) return;
    for (int i = 0; i < kPaneCount; ++i)
        panes[size_t(i)]->setTouchEnabled(i == selectedPane);
}

// --- views ---

void NailSalonMainScreen::changeMode(SALON_MODE mode) {
    // Before switching to the close-up the caller must have set selectedPane, because that pane is
    // the one enlarged and kept visible. Asking for the current mode returns at once and leaves
    // the strip alone.
    if (mode == salonMode) return;
    hideItemSelectMenu();
    salonMode = mode;
    bool hand = mode == SALON_MODE_HAND;
    handPicture->setVisible(hand);
    fingerPicture->setVisible(!hand);

    NailPane* pane = shownPane();
    if (hand) {
        placePaneOnHand(selectedPane);
    } else {
        pane->setPosition(0, 0);
        pane->setRotation(0);
        pane->setScale(1.0f);
        toolHint->setVisible(false);
    }
    // A button shows when its group matches the view. In the hand view button 2 gives true == true
    // and shows, while button 6 gives true == false and is hidden; in the close-up both results
    // flip.
    for (size_t t = 0; t < toolButtons.size(); ++t)
        toolButtons[t]->setVisible(hand == (t <= size_t(TOOL_BRACELET)));

    for (const Ptr<Sprite>& ring : rings)
        if (ring) ring->setVisible(hand);
    if (bracelet) bracelet->setVisible(hand);
    for (const Ptr<NailPaneItem>& item : handDecorations)
        item->setVisible(hand);
    // The ring marks belong to the hand: they wait while the nail is shown close up.
    for (int i = kFirstRingTip; i < kTipCount; ++i) {
        if (Sprite* mark = tipMarks[size_t(i)]) {
            if (hand) {
                // Resuming does not make the mark visible by itself; the next show() in its
                // sequence does. A mark whose hint was never started therefore stays hidden.
                mark->resumeSchedulerAndActions();
            } else {
                mark->pauseSchedulerAndActions();
                mark->setVisible(false);
            }
        }
    }

    for (int i = 0; i < kPaneCount; ++i)
        panes[size_t(i)]->setVisible(hand || i == selectedPane);
    // Must be set before updatePaneTouches, which returns without doing anything while this is
    // false.
    bViewChanged = true;
    updatePaneTouches();

    // In the close-up the hand button replaces reset, back and next, so the player returns to the
    // hand before leaving the station.
    handButton->setVisible(!hand);
    resetButton->setVisible(hand);
    backButton->setVisible(hand);
    nextButton->setVisible(hand);
}

void NailSalonMainScreen::onBtnHand(MenuItem*) {
    changeMode(SALON_MODE_HAND);
}

// Clears the rings, the bracelet and the butterflies and rebuilds the nails in the current shape.
// The chosen tool and ring type are kept, and hint marks already removed do not return.
void NailSalonMainScreen::onBtnReset(MenuItem*) {
    for (Ptr<Sprite>& ring : rings) {
        if (ring) ring->removeFromParent();
        ring.reset();
    }
    rebuildPanes(currentNailType);
    if (bracelet) bracelet->removeFromParent();
    bracelet.reset();
    // The grabbed index is dropped before the list is emptied, so it cannot point at a butterfly
    // added later.
    releaseHandDecoration();
    for (const Ptr<NailPaneItem>& item : handDecorations)
        item->removeFromParent();
    handDecorations.clear();
}

// --- touches (the panes are asked first) ---

void NailSalonMainScreen::placeRing(int place) {
    // A reference into rings, so the assignment below stores the new ring. A ring already on this
    // finger is replaced, and the other three fingers keep theirs.
    Ptr<Sprite>& ring = rings[size_t(place)];
    if (ring) ring->removeFromParent();
    ring = Sprite::create(numbered("nailsalon_ring%d.png", currentRingType));
    ring->setPosition(ringPoint[place]);
    background->addChild(ring, kDecorationZ);
}

// Tries ring places first, then nails, then butterflies. With the ring tool chosen, a touch that
// misses every ring place can still open a nail. A touch that hits no ring place or nail also puts
// the strip away.
bool NailSalonMainScreen::onTouchBegan(Touch* touch) {
    Vec2 point = convertTouchToNodeSpace(touch);
    bool hand = salonMode == SALON_MODE_HAND;
    // Rings are worn on the hand: in the close-up there is no finger base to put one on.
    if (hand && currentTool == TOOL_RING) {
        for (int place = 0; place < kRingCount; ++place) {
            if (specialArea[kPaneCount + place].containsPoint(point)) {
                placeRing(place);
                stopRingTip();
                purgeCaches();
                return true;
            }
        }
    }
    // In the close-up the small nails are not on screen, so their areas mean nothing there:
    // the nail shown stays the one the tools act on.
    if (hand) {
        for (int i = 0; i < kPaneCount; ++i) {
            if (specialArea[i].containsPoint(point)) {
                stopFingerTip();
                // Set before changeMode, which reads it to decide which pane to enlarge.
                selectedPane = i;
                changeMode(SALON_MODE_NAIL);
                purgeCaches();
                return true;
            }
        }
    }
    hideItemSelectMenu();
    purgeCaches();
    if (!hand) return false;
    for (size_t i = 0; i < handDecorations.size(); ++i) {
        if (handDecorations[i]->getBoundingBox().containsPoint(point)) {
            grabbedDecoration = int(i);
            // Remembers where in the picture the finger landed, so the butterfly does not jump.
            // Touched at (420, 650) while at (400, 640), the offset is (20, 10), and onTouchMoved
            // subtracts it from each new point.
            grabbedOffset = point - handDecorations[i]->getPosition();
            break;
        }
    }
    return true;
}

void NailSalonMainScreen::onTouchMoved(Touch* touch) {
    // The index is -1 while nothing is held. The upper check covers a list that has become shorter
    // during the drag.
    if (grabbedDecoration < 0 || grabbedDecoration >= int(handDecorations.size())) return;
    handDecorations[size_t(grabbedDecoration)]->setPosition(convertTouchToNodeSpace(touch) - grabbedOffset);
}

void NailSalonMainScreen::onTouchEnded(Touch*) {
    releaseHandDecoration();
}

void NailSalonMainScreen::onTouchCancelled(Touch*) {
    releaseHandDecoration();
}

void NailSalonMainScreen::releaseHandDecoration() {
    grabbedDecoration = -1;
}

// --- background and foreground ---

void NailSalonMainScreen::saveScratch() {
    // Every pane is saved, hidden ones included, because each nail keeps its own painting.
    // loadScratch restores them in the same way.
    for (const Ptr<NailPane>& pane : panes)
        pane->saveFinalTexture();
}

void NailSalonMainScreen::loadScratch() {
    for (const Ptr<NailPane>& pane : panes)
        pane->loadFinalTexture();
}

namespace {

// Gives JSON null when there is no sprite, which describe uses to tell an empty place from a
// filled one.
Json placed(const Sprite* sprite, const std::string& picture) {
    if (!sprite) return nullptr;
    return {{"picture", picture},
            {"x", sprite->getPositionX()},
            {"y", sprite->getPositionY()},
            {"visible", sprite->isVisible()}};
}

// Reduces the texture's path to its file name, and gives an empty string when the sprite or its
// texture is absent.
std::string pictureOf(const Sprite* sprite) {
    Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    return texture ? std::filesystem::path(texture->getPath()).filename().string() : std::string();
}

} // namespace

void NailSalonMainScreen::describe(Json& d) const {
    StationScreen::describe(d);
    d["salonMode"] = salonMode == SALON_MODE_HAND ? "hand" : "nail";
    d["selectedPane"] = selectedPane;
    d["currentNailType"] = currentNailType;
    d["currentRingType"] = currentRingType;
    d["stripUp"] = itemStrip && itemStrip->getPositionY() > kStripHiddenY / 2;
    d["paintNowSign"] = paintNowSign && paintNowSign->isVisible();
    Json tools = Json::array();
    // Only visible buttons are listed, so the position in the list is not the tool number. The
    // "tool" entry counts from 1, while currentTool counts from 0.
    for (size_t t = 0; t < toolButtons.size(); ++t) {
        if (toolButtons[t]->isVisible()) {
            Json tool{{"tool", int(t) + 1}};
            addPoint(tool, toolButtons[t]->getPosition());
            tool["selected"] = toolButtons[t]->getSelectedIndex() == 1;
            tools.push_back(tool);
        }
    }
    d["tools"] = tools;
    d["buttons"] = {{"reset", resetButton && resetButton->isVisible()},
                    {"hand", handButton && handButton->isVisible()},
                    {"back", backButton && backButton->isVisible()}};
    Json paneList = Json::array();
    for (int i = 0; i < kPaneCount; ++i) {
        Json pane = panes[size_t(i)]->describe();
        pane["index"] = i;
        pane["area"] = jsonRect(specialArea[i]);
        paneList.push_back(pane);
    }
    d["panes"] = paneList;
    Json ringList = Json::array();
    for (int place = 0; place < kRingCount; ++place) {
        Json ring = placed(rings[size_t(place)], pictureOf(rings[size_t(place)]));
        // An empty finger still has to report its place and area, so the null is turned into an
        // object that can take them.
        if (ring.is_null()) ring = Json::object();
        ring["place"] = place;
        ring["area"] = jsonRect(specialArea[kPaneCount + place]);
        ringList.push_back(ring);
    }
    d["rings"] = ringList;
    d["bracelet"] = placed(bracelet, pictureOf(bracelet));
    Json butterflies = Json::array();
    for (const Ptr<NailPaneItem>& item : handDecorations)
        butterflies.push_back(placed(item, item->getPicture()));
    d["handDecorations"] = butterflies;
    d["grabbedDecoration"] = grabbedDecoration;
}
