// SPDX-License-Identifier: MIT
// The paged strip of item buttons at the bottom of every station: the items of one item
// category, four to a page of 800, pages side by side. A swipe of more than 30 points moves one
// page; a row of dots shows the page. Each item's lock, coin icon and price label sit just below
// it, on the strip itself. Tapping an item calls the station's callback with the item (its tag
// is the item number).
#pragma once

#include "Controls/NSPMenu.h"
#include "Controls/NSPMenuItemImage.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

#include <vector>

class ItemScrollView : public engine::LayerColor {
public:
    // A transparent, empty strip: no background yet, no category, no menu, no dots.
    static engine::Ptr<ItemScrollView> create() { return engine::make<ItemScrollView>(); }
    bool init() override;

    // Fills the strip with the items of `category` in a menu of `mode`. Called each time the
    // station shows the strip; the same category again keeps the items and the page.
    void init(int category, NSPM_MODE mode, engine::MenuCallback callback);

    // The dot of the current page white, the others grey (nothing with fewer than 2 pages).
    void updatePageMarks();

    int getCategory() const { return category_; }
    int getPage() const { return page_; }
    int getPageCount() const { return pageCount_; }
    NSPM_MODE getMode() const { return mode_; }
    NSPMenu* getMenu() const { return menu_; }
    engine::Sprite* getBackground() const { return background_; }
    const std::vector<engine::Ptr<engine::Sprite>>& getPageMarks() const { return pageMarks_; }
    // Item n (1-based) of the current category, or null.
    NSPMenuItemImage* getItem(int itemNumber) const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    std::string describeClass() const override { return "ItemScrollView"; }

    static constexpr float kPageWidth = 800;
    static constexpr float kItemSpacing = 200;
    static constexpr float kItemY = 80;
    static constexpr float kDecorationY = 20;
    static constexpr float kDotY = 160;
    static constexpr float kDotSpacing = 40;
    static constexpr float kSwipeThreshold = 30; // a swipe must be longer than this
    static constexpr float kSpringSeconds = 0.1f;
    static constexpr int kItemsPerPage = 4;

private:
    float itemX(int index) const { return kItemSpacing * float(index) + kItemSpacing / 2; }
    void placeDecorations(NSPMenuItemImage* item, int index, float menuX);
    void removeItems();
    void buildPageMarks();
    std::vector<NSPMenuItemImage*> items() const;

    engine::Ptr<NSPMenu> menu_;
    NSPM_MODE mode_ = NSPM_MODE_NORMAL;
    engine::Ptr<engine::Sprite> background_;
    std::vector<engine::Ptr<engine::Sprite>> pageMarks_;
    int category_ = -1;
    int page_ = 0;
    int pageCount_ = 0;
    engine::Vec2 touchStart_;
    engine::Vec2 lastTouch_;
    bool itemFired_ = false;       // an item's callback ran and no strip touch has heard of it yet
    bool touchPickedItem_ = false; // the touch being followed fired an item as it began
};
