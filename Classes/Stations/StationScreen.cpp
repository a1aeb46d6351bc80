// SPDX-License-Identifier: MIT
#include "Stations/StationScreen.h"

#include "Album/Album.h"
#include "Controls/CoinBar.h"
#include "Controls/ItemScrollView.h"
#include "Controls/LevelBar.h"
#include "Controls/NSPMenuItemImage.h"
#include "GameState.h"
#include "ScreenFactories.h"
#include "Stations/StationRegistry.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Notifications.h"
#include "engine/Settings.h"
#include "engine/Textures.h"

using namespace engine;

namespace {

// For example, the prefix "spa", the kind "_toolmenu" and n = 2 give "spa_toolmenu2.png".
std::string toolPicture(const std::string& prefix, const char* kind, int n) {
    return prefix + kind + std::to_string(n) + ".png";
}

} // namespace

// Only stores the description. The nodes are made in init, because a call to buildContent from
// this constructor would not reach the derived station's override.
StationScreen::StationScreen(StationDescription description) : desc(std::move(description)) {}

StationScreen::~StationScreen() {
    // No answer may reach a station that no longer exists.
    NotificationCenter::instance().removeAllObservers(this);
}

bool StationScreen::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    // Tools count from 0 here, with -1 for none, while the tags and pictures of their toggles
    // count from 1.
    currentTool = -1;
    selectedItem = 0;
    appliedItem = 0;
    bItemInHand = false;

    Ptr<Sprite> back = Sprite::create(desc.backgroundPicture);
    back->setAnchorPoint(Vec2(0, 0));
    back->setPosition(0, 0);
    addChild(back, 0);
    background = back;
    // Runs once the background exists, so a station can hang its content on it, but before the
    // bars, menus, item strip and hint are made, so buildContent must not use those.
    buildContent();

    Ptr<LevelBar> level = LevelBar::create(Vec2(280, 1100), g_nExperience);
    addChild(level, 1);
    levelBar = level;

    Ptr<CoinBar> coins = CoinBar::create(Vec2(520, 1100), g_nCoin, [this](MenuItem* s) { onCoinBar(s); });
    coinBar = coins;
    Ptr<MenuItemImage> backItem =
        MenuItemImage::create("btn_back.png", "btn_back_pressed.png", [this](MenuItem* s) { onBtnBack(s); });
    backItem->setPosition(80, 1100);
    backButton = backItem;
    std::vector<Ptr<MenuItem>> topItems{coins};
    // Without this button nextButton is never set, which is why later code tests it before use.
    // Where it exists it starts hidden.
    if (desc.hasNextButton) {
        Ptr<MenuItemImage> nextItem = MenuItemImage::create("btn_next.png", "btn_next_pressed.png",
                                                            [this](MenuItem* s) { onBtnNext(s); });
        nextItem->setPosition(720, 1100);
        nextItem->setVisible(false);
        nextButton = nextItem;
        topItems.push_back(nextItem);
    }
    topItems.push_back(backItem);
    Ptr<Menu> top = Menu::createWithItems(topItems);
    top->setPosition(0, 0);
    addChild(top, 3);
    topMenu = top;

    initToolMenu();
    Ptr<ItemScrollView> strip = ItemScrollView::create();
    strip->setPosition(0, kStripHiddenY);
    addChild(strip, 2);
    itemStrip = strip;

    Ptr<Sprite> hint = Sprite::create("arrow.png");
    hint->setPosition(desc.toolHintPosition);
    addChild(hint, 3);
    hint->runAction(repeatForever(sequence({fadeOut(1.0f), fadeIn(1.0f)})));
    toolHint = hint;

    showAdBannerAtTopSide(true);
    return true;
}

// Makes a toggle for every tool, even one that starts hidden, so that toolButtons[i] is always
// tool i + 1. Index 0 of a toggle is the plain picture and index 1 the selected one; the two inner
// items need no callback because the toggle itself reports the tap.
void StationScreen::initToolMenu() {
    std::vector<Ptr<MenuItem>> toggles;
    toolButtons.clear();
    for (size_t i = 0; i < desc.tools.size(); ++i) {
        int n = int(i) + 1;
        Ptr<MenuItem> off =
            MenuItemImage::create(toolPicture(desc.toolPicturePrefix, "_toolmenu", n),
                                  toolPicture(desc.toolPicturePrefix, "_toolmenu", n), nullptr);
        Ptr<MenuItem> on =
            MenuItemImage::create(toolPicture(desc.toolPicturePrefix, "_toolmenuselected", n),
                                  toolPicture(desc.toolPicturePrefix, "_toolmenuselected", n), nullptr);
        Ptr<MenuItemToggle> toggle = MenuItemToggle::create({off, on}, [this](MenuItem* s) { onBtnTool(s); });
        toggle->setTag(n);
        toggle->setSelectedIndex(0);
        toggle->setPosition(desc.tools[i].position);
        toggle->setVisible(desc.tools[i].visible);
        toolButtons.push_back(toggle);
        toggles.push_back(toggle);
    }
    Ptr<Menu> menu = Menu::createWithItems(toggles);
    menu->setPosition(0, 0);
    addChild(menu, 3);
    toolMenu = menu;
}

void StationScreen::onToolOneTapped() {
    toolHint->stopAllActions();
    toolHint->setVisible(false);
    if (desc.toolOneShowsNext && nextButton) nextButton->setVisible(true);
}

// Three outcomes: tapping the selected tool again closes the strip and deselects it, a tool tapped
// while none is current opens the strip at once, and in other cases the strip slides out before it
// returns for the tapped tool.
void StationScreen::onBtnTool(MenuItem* sender) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    if (!toggle) return;
    int tag = toggle->getTag();
    if (tag == 1) onToolOneTapped();
    // The toggle has already flipped: index 0 means the selected tool was tapped again.
    if (toggle->getSelectedIndex() == 0) {
        // Has to come before currentTool is cleared, since it uses currentTool to find the toggle
        // to switch off.
        hideItemSelectMenu();
        currentTool = -1;
        bItemInHand = false;
        return;
    }
    // The tag counts from 1, so tag 3 is the current tool when currentTool is 2. That case arises
    // after an item was picked: useItem switches the toggle off but keeps currentTool, so the next
    // tap reopens the strip with the item still in hand.
    if (tag != currentTool + 1) {
        // An item in hand never outlives its tool.
        bItemInHand = false;
        if (desc.resetsOnToolChange) {
            selectedItem = 0;
            appliedItem = 0;
        }
    }
    if (currentTool != -1) {
        hideItemSelectMenuAndShowNew(tag - 1);
    } else {
        currentTool = tag - 1;
        showItemSelectMenu();
    }
}

// Fills the strip anew each time, from the tool that is current when it runs. After a tool change
// it runs at the end of the hiding slide.
void StationScreen::showItemSelectMenu() {
    if (currentTool == -1) return;
    itemStrip->init(categoryOfCurrentTool(), desc.stripMode, [this](MenuItem* s) { onItemClicked(s); });
    itemStrip->stopAllActions();
    itemStrip->runAction(moveTo(kStripShowTime, Vec2(0, 0)));
}

// Leaves currentTool alone, so the tool stays current while its item is being used; a caller that
// deselects the tool sets -1 itself.
void StationScreen::hideItemSelectMenu() {
    if (currentTool != -1 && currentTool < int(toolButtons.size()))
        toolButtons[currentTool]->setSelectedIndex(0);
    // A slide still under way (a pending show among them) gives way to this one.
    itemStrip->stopAllActions();
    itemStrip->runAction(moveTo(kStripHideTime, Vec2(0, kStripHiddenY)));
}

void StationScreen::hideItemSelectMenuAndShowNew(int tool) {
    // The old tool's toggle goes back to unselected; when the player re-chose the same tool its
    // toggle has just been selected and stays so, so that tapping it again closes the strip.
    if (currentTool != -1 && currentTool != tool && currentTool < int(toolButtons.size()))
        toolButtons[currentTool]->setSelectedIndex(0);
    // Set before the slide starts, because showItemSelectMenu reads it when the slide is over.
    currentTool = tool;
    itemStrip->stopAllActions();
    itemStrip->runAction(sequence(
        {moveTo(kStripHideTime, Vec2(0, kStripHiddenY)), callFunc([this] { showItemSelectMenu(); })}));
}

// A locked item ends in the mini game picker and an unpaid one in a refusal; both return before
// useItem. Any other item goes on to useItem.
void StationScreen::onItemClicked(MenuItem* sender) {
    auto* item = dynamic_cast<NSPMenuItemImage*>(sender);
    int category = categoryOfCurrentTool();
    if (!item || category < 0) return;
    int n = item->getTag();
    // A priced item's charge and what using it stores (hall furnishing's furniture key) are one
    // step: one transaction, so a kill or a full disk keeps both or neither.
    engine::SettingsStore::Batch step(engine::SettingsStore::instance());
    switch (item->getType()) {
    case NSPMI_TYPE_UNLOCK:
        // Slots start at item 2, so item 5 is slot 3; onUnlockSuccessed adds the 2 back to find
        // the item again.
        pendingUnlockSlot = n - 2;
        if (!g_opendItems[openedItemIndex(category, n)]) {
            NotificationCenter::instance().addObserver(this, NOTIFICATION_ITEM_UNLOCKED,
                                                       [this](Integer* v) { onUnlockSuccessed(v); });
            g_isGameForUnlock = true;
            playCue(CUE_ITEM_REFUSED);
            openUnlockPicker();
            return;
        }
        break; // already won: used like a free item
    case NSPMI_TYPE_COIN: {
        // Charged on every use; too small a balance is lost and the item is not chosen.
        bool paid = chargePricedItem();
        // Refreshed before the result is looked at, since a refused charge changes the balance
        // too.
        coinBar->updateCoin(g_nCoin);
        if (!paid) {
            playCue(CUE_ITEM_REFUSED);
            return;
        }
        break;
    }
    default:
        break;
    }
    playCue(CUE_ITEM_PICK);
    useItem(n);
}

// From here until bItemInHand is cleared, the end of a touch counts as the end of a stroke.
void StationScreen::useItem(int itemNumber) {
    hideItemSelectMenu();
    selectedItem = itemNumber;
    bItemInHand = true;
}

// The picker is pushed over the station, not put in its place, so the station is still there to
// receive the unlock notification.
void StationScreen::openUnlockPicker() {
    Ptr<Scene> picker = makeMiniGamePickerScene(MINIGAME_PICKER_UNLOCK);
    if (!picker) return;
    Director::instance().pushScene(TransitionFade::create(kFadeTime, picker));
}

// Answers one request: the observer is removed first, whatever the result, and the next locked
// item tapped adds it again. Only a value of 1 opens the item; null or another value leaves it
// locked. The category comes from the current tool, which must therefore still be the one whose
// item was refused. The item is opened but not used, so the player has to tap it again.
void StationScreen::onUnlockSuccessed(Integer* value) {
    NotificationCenter::instance().removeObserver(this, NOTIFICATION_ITEM_UNLOCKED);
    int category = categoryOfCurrentTool();
    if (value && value->getValue() == 1 && category >= 0) {
        openItem(category, pendingUnlockSlot + 2);
        // The strip may not hold a button for this item, so the lock picture is changed only when
        // one is found.
        if (NSPMenu* menu = itemStrip->getMenu()) {
            if (auto* button = dynamic_cast<NSPMenuItemImage*>(menu->getChildByTag(pendingUnlockSlot + 2)))
                button->setLock(false);
        }
    }
    showAdBannerAtTopSide(true);
}

// Observes only while the coin screen is awaited; coinUpdate removes the observer again.
void StationScreen::onCoinBar(MenuItem*) {
    NotificationCenter::instance().addObserver(this, NOTIFICATION_COIN_UPDATE,
                                               [this](Integer* v) { coinUpdate(v); });
    openCoinScreen();
}

void StationScreen::openCoinScreen() {
    // The coin-earning screen posts "COIN_UPDATE" as it closes.
    Ptr<Scene> coins = makeCoinEarningScene();
    if (!coins) return;
    Director::instance().pushScene(TransitionFade::create(kFadeTime, coins));
}

// Takes the balance from g_nCoin and ignores the value sent with the notification.
void StationScreen::coinUpdate(Integer*) {
    NotificationCenter::instance().removeObserver(this, NOTIFICATION_COIN_UPDATE);
    coinBar->updateCoin(g_nCoin);
}

// Keeps the look in the album, pays, plays the cues and finally saves the screenshot, which on
// success replaces this scene and so has to come last.
void StationScreen::onBtnNext(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    // The album's copy of the look is written whole before the pay, so that its entry can go
    // into the pay's own transaction: after a kill the store holds both or neither. A look the
    // album cannot keep changes nothing else.
    std::optional<AlbumEntry> kept;
    const StationRow* row = stationRowOfClass(desc.className);
    if (Ptr<RenderTexture> look = renderLook(); look && row)
        kept = Album::keepPicture(look->readImage(), row->number);
    // Read before finishMakeover changes the totals: going from 120 coins to 150 reports 30 to the
    // cues.
    const int coinsBefore = g_nCoin, levelBefore = levelOf(g_nExperience);
    {
        SettingsStore::Batch pay(SettingsStore::instance());
        // Pay first: a picture that cannot be written still leaves the player paid.
        finishMakeover();
        if (kept) Album::record(*kept);
    }
    playPayCues(g_nCoin - coinsBefore, levelOf(g_nExperience) > levelBefore);
    saveToFile();
}

void StationScreen::onTouchEnded(Touch*) {
    if (bItemInHand) finishStroke();
}

// A cancelled touch ends the stroke just as a lifted finger does, so the work in finishStroke is
// not skipped.
void StationScreen::onTouchCancelled(Touch*) {
    if (bItemInHand) finishStroke();
}

// Draws the background node and its children only. The bars, menus, strip and finger tools are
// children of the station itself and stay out of the picture, so whatever belongs to the look must
// hang under the background. Returns null when the texture cannot be made.
Ptr<RenderTexture> StationScreen::renderLook() {
    Size visible = Director::instance().getVisibleSize();
    Ptr<RenderTexture> picture = RenderTexture::create(int(visible.width), int(visible.height));
    if (!picture) return nullptr;
    picture->beginWithClear(0, 0, 0, 0);
    background->visit();
    picture->end();
    return picture;
}

// Three file names take turns: after screenshot2.png the counter returns to 0. It moves on even
// when writing fails; in that case the station stays open and false is returned.
bool StationScreen::saveToFile() {
    Ptr<RenderTexture> picture = renderLook();
    std::string fileName = format("screenshot%d.png", g_filecount);
    g_filecount += 1;
    if (g_filecount > 2) g_filecount = 0;
    std::string fullPath = FileUtils::instance().getWritablePath() + fileName;
    engine::log("fullpath = %s", fullPath.c_str());

    bool written = picture && picture->saveToFile(fileName);
    engine::log("processFile_Status::%d", written ? 1 : 0);
    if (!written) return false;
    // Done before the finish scene is built: file names are reused, and a cached texture of an
    // earlier picture must not stand in for the new one.
    purgeCaches();
    Director::instance().replaceScene(makeFinishScene(fullPath));
    return true;
}

void StationScreen::onBtnBack(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    leaveStation();
}

// Goes back to the hall without paying or keeping a picture.
void StationScreen::leaveStation() {
    TextureCache::instance().removeAllTextures();
    Director::instance().replaceScene(makeHallScene(g_currentHall));
}

void StationScreen::purgeCaches() {
    SpriteFrameCache::instance().removeSpriteFrames();
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
    TextureCache::instance().removeAllTextures();
    TextureCache::instance().dumpCachedTextureInfo();
}

// The old sprite must leave its parent first; replacing the pointer alone would leave it on
// screen. The new one becomes a child of the station, not of the background, so it does not appear
// in renderLook's picture.
void StationScreen::replaceFingerTool(Ptr<Sprite>& tool, const std::string& picture, Vec2 at, Vec2 anchor) {
    if (tool) tool->removeFromParent();
    tool = Sprite::create(picture);
    tool->setAnchorPoint(anchor);
    tool->setPosition(at);
    addChild(tool, 2);
}

// Each node is tested for null, so a station whose init has not finished can be described too,
// with 0, false or -1 in place of the missing values.
void StationScreen::describe(Json& d) const {
    d["class"] = describeClass();
    d["currentTool"] = currentTool;
    d["selectedItem"] = selectedItem;
    d["appliedItem"] = appliedItem;
    d["bItemInHand"] = bItemInHand;
    d["pendingUnlockSlot"] = pendingUnlockSlot;
    d["coinBar"] = coinBar ? coinBar->getCoin() : 0;
    d["levelBar"] = levelBar ? levelBar->getLevel() : 0;
    d["nextVisible"] = nextButton ? nextButton->isVisible() : false;
    d["hintVisible"] = toolHint ? toolHint->isVisible() : false;
    d["stripY"] = itemStrip ? itemStrip->getPositionY() : 0.0f;
    d["stripCategory"] = itemStrip ? itemStrip->getCategory() : -1;
}
