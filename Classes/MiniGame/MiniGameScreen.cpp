// SPDX-License-Identifier: MIT
#include "MiniGame/MiniGameScreen.h"

#include "GameState.h"
#include "MiniGame/MiniGameTable.h"
#include "MiniGame/MiniGameTipScreen.h"
#include "ScreenScene.h"
#include "engine/Director.h"
#include "engine/Notifications.h"
#include "engine/Textures.h"

using namespace engine;

namespace {
// The games stand in two columns, a row of two every kRowHeight points, the first at the top.
constexpr int kColumns = 2;
// Rounds up, so an odd last game still gets a row: (8 + 1) / 2 = 4.
constexpr int kRows = (MINIGAME_COUNT + kColumns - 1) / kColumns;
constexpr float kColumnX[kColumns] = {43, 422};
constexpr float kRowHeight = 314;
constexpr Size kViewSize{800, 1050};
// Four rows make 1256 points, 206 more than the view shows.
constexpr Size kContentSize{715, kRowHeight* kRows};
// The content's origin is its bottom left corner, so its top meets the view's top at 1050 - 1256 =
// -206.
constexpr Vec2 kContentOffset{0, kViewSize.height - kContentSize.height}; // shows the top of the content
} // namespace

Ptr<Scene> MiniGameScreen::scene(int mode) {
    return sceneOf(create(mode));
}

const char* MiniGameScreen::guidePicture() const {
    return mode == MINIGAME_PICKER_UNLOCK ? "minigame_guide_unlock.png" : "minigame_guide_practise.png";
}

bool MiniGameScreen::init(int pickerMode) {
    if (!Layer::init()) return false;
    // Must be set before guidePicture is called below, since that chooses by mode.
    mode = pickerMode;
    setKeypadEnabled(true);
    Size visible = Director::instance().getVisibleSize();

    Ptr<Sprite> background = Sprite::create("minigame_background.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);

    Ptr<Sprite> guide = Sprite::create(guidePicture());
    guide->setPosition(kGuidePosition);
    addChild(guide, 1);

    Ptr<ScrollView> scroll = ScrollView::create(kViewSize);
    scroll->setDirection(ScrollDirection::Vertical);
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition(0, 100);
    scroll->setContainerSize(kContentSize);
    scroll->setContentOffset(kContentOffset, false);
    // A plain pointer for later use; the layer keeps the view alive once it is added as a child.
    scrollView = scroll;

    Ptr<NSPMenu> menu = NSPMenu::create(NSPM_MODE_SCROLL);
    menu->setContentSize(kViewSize);
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    for (int k = 0; k < MINIGAME_COUNT; ++k) {
        Ptr<MenuItemImage> button = MenuItemImage::create(miniGameRow(k).button, miniGameRow(k).button,
                                                          [this](MenuItem* s) { onSelect(s); });
        // The tag is the game number, one more than k, and onSelect hands it on to the tip screen.
        button->setTag(k + 1);
        button->setAnchorPoint({0, 1});
        // The anchor is the button's top left corner, so y is the top edge of its row. For k = 3
        // that is column 1, row 1: (422, 314 * 3 = 942).
        button->setPosition(kColumnX[k % kColumns], kRowHeight * float(kRows - k / kColumns));
        menu->addItem(button, 0, k + 1);
        gameButtons[size_t(k)] = button;
    }
    // The menu goes into the container rather than the layer, so the buttons move with the
    // scrolled content.
    scroll->getContainer()->addChild(menu);
    gameMenu = menu;
    addChild(scroll, 0);

    Ptr<MenuItemImage> close = MenuItemImage::create("minigame_close.png", "minigame_close.png",
                                                     [this](MenuItem* s) { onClose(s); });
    close->setPosition(kClosePosition);
    Ptr<Menu> closeMenu = Menu::createWithItems({close});
    closeMenu->setPosition(0, 0);
    // Outside the scroll view, so the close button stays put, and above it in z.
    addChild(closeMenu, 2);

    showAdBannerAtTopSide(false);
    return true;
}

void MiniGameScreen::onSelect(MenuItem* sender) {
    int number = sender ? sender->getTag() : 0;
    // Cleared before the tip scene is built, so a game picked here doesn't start as a coin round.
    g_isGameForCoin = false;
    Director::instance().pushScene(TransitionFade::create(0.5f, MiniGameTipScreen::scene(number)));
}

// Unlike the pause screen's answer, the notification goes out before the pop, while the picker is
// still the top scene. The check at the start keeps a second press from posting and popping again.
void MiniGameScreen::onClose(MenuItem*) {
    if (!Director::instance().isOnTop(this)) return; // leaving already, or covered
    showAdBannerAtTopSide(false);
    // Also in practice mode, where nobody listens.
    NotificationCenter::instance().post(NOTIFICATION_ITEM_UNLOCKED, Integer::create(0));
    TextureCache::instance().removeAllTextures();
    Director::instance().popScene();
}

void MiniGameScreen::onBackKey() {
    onClose(nullptr);
}

// A number outside the table gives (0, 0). The box is in the menu's space and already allows for
// the corner anchor; the conversion to world space adds the current scroll position.
Vec2 MiniGameScreen::buttonCentre(int number) const {
    if (!isMiniGameNumber(number)) return {};
    MenuItem* button = gameButtons[size_t(number - 1)];
    Rect box = button->getBoundingBox();
    return gameMenu->convertToWorldSpace({box.getMidX(), box.getMidY()});
}

void MiniGameScreen::describe(Json& d) const {
    d["class"] = "MiniGameScreen";
    d["mode"] = mode;
    d["guide"] = guidePicture();
    d["contentOffset"] = jsonPoint(scrollView->getContentOffset());
    Json& buttons = d["buttons"] = Json::array();
    for (int n = 1; n <= MINIGAME_COUNT; ++n) {
        Json button{{"number", n}};
        // Positions are worked out at the time of the call, so they are out of date once the panel
        // scrolls.
        buttons.push_back(addPoint(button, buttonCentre(n)));
    }
    d["closeButton"] = jsonPoint(kClosePosition);
}
