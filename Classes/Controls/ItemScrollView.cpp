// SPDX-License-Identifier: MIT
#include "Controls/ItemScrollView.h"

#include "GameState.h"
#include "engine/Actions.h"

#include <utility>

using namespace engine;

namespace {
constexpr int kSlideActionTag = 0x5111;

std::string iconPicture(int category, int itemNumber) {
    return engine::format("%s_icon%d.png", strFileNamePrefix[category], itemNumber);
}
} // namespace

bool ItemScrollView::init() {
    if (!LayerColor::init(Color4B{0, 0, 0, 0})) return false;
    return true;
}

NSPMenuItemImage* ItemScrollView::getItem(int itemNumber) const {
    if (!menu_) return nullptr;
    return dynamic_cast<NSPMenuItemImage*>(menu_->getChildByTag(itemNumber));
}

std::vector<NSPMenuItemImage*> ItemScrollView::items() const {
    std::vector<NSPMenuItemImage*> result;
    if (!menu_) return result;
    for (const Ptr<Node>& child : menu_->getChildren())
        if (auto* item = dynamic_cast<NSPMenuItemImage*>(child.get())) result.push_back(item);
    return result;
}

void ItemScrollView::placeDecorations(NSPMenuItemImage* item, int index, float menuX) {
    const float x = itemX(index) + menuX;
    item->getLockSprite()->setPosition(x - 50, kDecorationY);
    item->getCoinIcon()->setPosition(x - 30, kDecorationY);
    item->getPriceLabel()->setPosition(x - 50, kDecorationY);
}

void ItemScrollView::removeItems() {
    if (!menu_) return;
    for (NSPMenuItemImage* item : items()) {
        removeChild(item->getLockSprite());
        removeChild(item->getCoinIcon());
        removeChild(item->getPriceLabel());
    }
    menu_->removeAllChildren();
    removeChild(menu_);
    menu_.reset();
}

void ItemScrollView::init(int category, NSPM_MODE mode, MenuCallback callback) {
    mode_ = mode;
    if (!isTouchEnabled()) {
        // Registered once, at the strip priority (after the menus), swallowing only for a
        // NORMAL menu.
        setTouchPriority(0);
        setSwallowsTouches(mode == NSPM_MODE_NORMAL);
        setTouchEnabled(true);
    }
    if (category == category_) return;
    if (category < 0 || category >= ITEM_CATEGORY_COUNT) {
        log("ItemScrollView: no item category %d", category);
        return;
    }

    category_ = category;
    const int count = itemCount[category];
    pageCount_ = (count + kItemsPerPage - 1) / kItemsPerPage;
    page_ = 0;

    if (!background_) {
        background_ = Sprite::create("itemsmenuback.png");
        background_->setAnchorPoint({0, 0});
        background_->setPosition(0, 0);
        addChild(background_, 0);
    }

    removeItems();

    // The strip hears of every item fired, so that the touch that fired it does not page it.
    MenuCallback picked = [this, callback](MenuItem* sender) {
        itemFired_ = true;
        if (callback) callback(sender);
    };
    std::vector<Ptr<MenuItem>> newItems;
    for (int i = 0; i < count; ++i) {
        const std::string picture = iconPicture(category, i + 1);
        Ptr<NSPMenuItemImage> item = NSPMenuItemImage::create(picture, picture, picked);
        if (!item) continue;
        if (i == 0) {
            item->setType(NSPMI_TYPE_FREE);
        } else if (i <= 3) {
            item->setType(NSPMI_TYPE_UNLOCK);
            item->setLock(!g_opendItems[category * FLAGS_PER_CATEGORY + i - 1]);
        } else {
            item->setType(NSPMI_TYPE_COIN);
            item->setCoin(ITEM_PRICE);
        }
        item->setPosition(itemX(i), kItemY);
        item->setTag(i + 1);
        placeDecorations(item, i, 0);
        addChild(item->getLockSprite(), 2);
        addChild(item->getCoinIcon(), 2);
        addChild(item->getPriceLabel(), 2);
        newItems.push_back(item);
    }
    menu_ = NSPMenu::createWithArray(newItems, mode);
    // The items keep the tags given above (the menu adds them with its own default tag).
    for (int i = 0; i < int(newItems.size()); ++i)
        newItems[i]->setTag(i + 1);
    menu_->setPosition(0, 0);
    addChild(menu_, 0);

    for (const Ptr<Sprite>& mark : pageMarks_)
        removeChild(mark);
    pageMarks_.clear();
    buildPageMarks();
}

void ItemScrollView::buildPageMarks() {
    if (pageCount_ < 2) return;
    const float rowStart = 400 - (kDotSpacing * float(pageCount_) - kDotSpacing) / 2;
    for (int p = 0; p < pageCount_; ++p) {
        Ptr<Sprite> dot = Sprite::create(p == 0 ? "dotwhite.png" : "dotgray.png");
        dot->setPosition(rowStart + kDotSpacing * float(p), kDotY);
        addChild(dot, 0);
        pageMarks_.push_back(dot);
    }
}

void ItemScrollView::updatePageMarks() {
    if (pageCount_ < 2) return;
    for (int p = 0; p < int(pageMarks_.size()); ++p) {
        Ptr<Texture2D> texture =
            TextureCache::instance().addImage(p == page_ ? "dotwhite.png" : "dotgray.png");
        if (texture) pageMarks_[p]->setTexture(texture);
    }
}

bool ItemScrollView::onTouchBegan(Touch* touch) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    // The menu is asked first: a press that fired an item did so just now.
    touchPickedItem_ = std::exchange(itemFired_, false);
    if (!background_ || !background_->getBoundingBox().containsPoint(p)) return false;
    touchStart_ = p;
    lastTouch_ = p;
    return true;
}

void ItemScrollView::onTouchMoved(Touch* touch) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    const float dx = p.x - lastTouch_.x;
    lastTouch_ = p;
    // A finger that picked an item carries it onto the picture: the strip stays where it is.
    if (!menu_ || touchPickedItem_) return;
    // The strip follows the finger freely, past the first and last page too.
    menu_->setPositionX(menu_->getPositionX() + dx);
    for (NSPMenuItemImage* item : items()) {
        for (Node* decoration :
             {static_cast<Node*>(item->getLockSprite()), static_cast<Node*>(item->getCoinIcon()),
              static_cast<Node*>(item->getPriceLabel())})
            decoration->setPositionX(decoration->getPositionX() + dx);
    }
}

void ItemScrollView::onTouchEnded(Touch* touch) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    // A menu that fires on release has done so just before this; either way a touch that
    // picked an item pages nothing, however far sideways its stroke ended.
    const bool pickedItem = std::exchange(touchPickedItem_, false) || std::exchange(itemFired_, false);
    const float d = pickedItem ? 0 : p.x - touchStart_.x;
    if (d < -kSwipeThreshold && page_ < pageCount_ - 1)
        ++page_;
    else if (d > kSwipeThreshold && page_ > 0)
        --page_;
    if (!menu_) return;

    const float menuX = -kPageWidth * float(page_);
    menu_->stopActionByTag(kSlideActionTag);
    ActionPtr slide = moveTo(kSpringSeconds, {menuX, menu_->getPositionY()});
    slide->setTag(kSlideActionTag);
    menu_->runAction(slide);

    // The decorations jump to where their items will rest; they do not slide with the menu.
    const std::vector<NSPMenuItemImage*> all = items();
    for (int i = 0; i < int(all.size()); ++i) {
        all[i]->setPosition(itemX(i), kItemY);
        all[i]->setTag(i + 1);
        placeDecorations(all[i], i, menuX);
    }
    updatePageMarks();
}
