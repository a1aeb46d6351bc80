// SPDX-License-Identifier: MIT
// The album screen: every look the player finished, newest first, in a scrolling grid of
// thumbnails; a tap shows the look full size with its station and date, to save it to her
// pictures folder or delete it after a confirmation. Back and the back key step back out: the
// confirmation, then the full view, then the screen itself.
//
// Only the rows in view have nodes, and thumbnails are loaded a few a frame into a bounded
// cache, so hundreds of looks cost no more to draw than a screenful.
#pragma once

#include "Album/Album.h"
#include "ScreenDescription.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

#include <list>
#include <map>
#include <string>
#include <vector>

class AlbumScreen : public engine::Layer, public DescribesItself {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<AlbumScreen> create() { return engine::make<AlbumScreen>(); }
    bool init() override;

    enum class Phase { GRID, LOOK, CONFIRM };
    Phase phase() const { return phase_; }
    const std::vector<AlbumEntry>& looks() const { return looks_; }

    void onBtnBack(engine::MenuItem* sender);
    void onBackKey() override { onBtnBack(nullptr); }
    void showLook(int index); // the full view of looks()[index]
    void onBtnSave(engine::MenuItem* sender);
    void onBtnDelete(engine::MenuItem* sender);
    void onBtnYes(engine::MenuItem* sender);
    void onBtnNo(engine::MenuItem* sender);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void update(float dt) override;

    void describe(Json& d) const override;
    std::string describeClass() const override { return "AlbumScreen"; }

    // Layout, in design coordinates.
    static constexpr engine::Vec2 kBackPosition{80, 1190};
    static constexpr engine::Rect kGridRect{{0, 30}, {800, 1090}}; // the scrolling window
    static constexpr int kColumns = 4;
    static constexpr float kCellWidth = 190, kCellHeight = 300;
    static constexpr engine::Vec2 kLookCentre{400, 650};
    static constexpr float kLookScale = 0.72f;
    static constexpr engine::Vec2 kSavePosition{250, 100};
    static constexpr engine::Vec2 kDeletePosition{550, 100};
    static constexpr engine::Vec2 kYesPosition{300, 560};
    static constexpr engine::Vec2 kNoPosition{500, 560};
    // At most this many thumbnails are read from disk in one frame, and this many are kept.
    static constexpr int kThumbnailsPerFrame = 2;
    static constexpr size_t kThumbnailCacheSize = 64;

    // Where look i sits on the screen now (its thumbnail's centre), and whether it is in view.
    engine::Vec2 thumbnailCentre(int index) const;
    bool isThumbnailInView(int index) const;
    int cellCount() const { return int(cells_.size()); }
    int thumbnailsWaiting() const;
    void scrollTo(float offsetY); // the grid's offset; 0 shows the newest looks at the top
    float scrollOffset() const;

private:
    void rebuildGrid();        // after the looks change
    void refreshVisibleRows(); // after a scroll: the cells of the rows in view
    engine::Texture2D* cachedThumbnail(const std::string& name);
    void dropLook(int index);
    void closeLook();
    void setMessage(const std::string& text);
    float containerHeight() const;

    std::vector<AlbumEntry> looks_;
    Phase phase_ = Phase::GRID;
    int shownLook_ = -1;

    engine::ScrollView* grid_ = nullptr;
    engine::Label* emptyLabel_ = nullptr;
    engine::Menu* backMenu_ = nullptr;
    struct Cell {
        engine::Ptr<engine::Node> node;
        engine::Sprite* thumbnail = nullptr;
        bool loaded = false;
    };
    std::map<int, Cell> cells_; // by look index, the rows in view only

    // Thumbnails by look name, most recently used first.
    std::map<std::string, engine::Ptr<engine::Texture2D>> thumbnails_;
    std::list<std::string> thumbnailUse_;

    engine::Node* viewer_ = nullptr; // the full view, over the grid
    engine::Sprite* lookSprite_ = nullptr;
    engine::Label* lookTitle_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Menu* lookMenu_ = nullptr;
    engine::Node* confirm_ = nullptr;
    std::string messageText_;

    engine::Vec2 touchStart_;
    bool touchInGrid_ = false;
};
