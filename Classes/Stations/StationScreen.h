// SPDX-License-Identifier: MIT
// StationScreen: the station template shared by the seven makeover stations and hall
// furnishing. The player picks a tool on the left, an item of that tool in the strip that
// slides up from the bottom, and uses the item with her finger on the picture; Next pays her,
// saves the picture and shows it on the finish screen.
//
// Everything that differs between the stations in the common behaviour is data: a
// StationDescription (background, first category, tools and their places, strip mode, resets,
// Back target). A station builds its own content under `background` in buildContent() and
// overrides only what is its own (item use, touches, saveScratch / loadScratch).
#pragma once

#include "Controls/NSPMenu.h"
#include "HostBridge.h"
#include "ScreenDescription.h"
#include "SoundTable.h"
#include "engine/Menus.h"
#include "engine/Nodes.h"

#include <string>
#include <vector>

class CoinBar;
class LevelBar;
class ItemScrollView;
class NSPMenuItemImage;

// The family description of a station: the part of its registry row the template builds from.
struct StationDescription {
    struct ToolPlace {
        engine::Vec2 position;
        bool visible = true;
    };

    std::string className;         // what `state` and the logs call the station
    std::string backgroundPicture; // the root picture, anchor (0, 0) at the origin
    int firstCategory = 0;         // tool k uses item category firstCategory + k
    std::string toolPicturePrefix; // "<prefix>_toolmenu%d.png", "<prefix>_toolmenuselected%d.png"
    std::vector<ToolPlace> tools;  // tool n (1-based) at tools[n - 1]
    NSPM_MODE stripMode = NSPM_MODE_PRESS;
    bool resetsOnToolChange = true; // a new tool clears selectedItem and appliedItem too
    engine::Vec2 toolHintPosition{270, 950};
    bool hasNextButton = true;    // hall furnishing has none
    bool toolOneShowsNext = true; // tapping tool 1 stops the hint and shows Next
};

class StationScreen : public engine::Layer, public HostBridgeMembers, public DescribesItself {
public:
    static constexpr float kStripHiddenY = -278;
    static constexpr float kStripShowTime = 0.1f;
    static constexpr float kStripHideTime = 0.2f;
    static constexpr float kFadeTime = 0.5f;

    bool init() override;
    const StationDescription& description() const { return desc; }
    int categoryOfCurrentTool() const { return currentTool < 0 ? -1 : desc.firstCategory + currentTool; }

    // --- tools and strip ---
    virtual void initToolMenu();
    virtual void onBtnTool(engine::MenuItem* sender);
    virtual void showItemSelectMenu();
    virtual void hideItemSelectMenu();
    void hideItemSelectMenuAndShowNew(int tool);

    // --- items, unlocks, coins ---
    virtual void onItemClicked(engine::MenuItem* sender);
    void onUnlockSuccessed(engine::Integer* value);
    void onCoinBar(engine::MenuItem* sender);
    void coinUpdate(engine::Integer* value);

    // --- finishing and leaving ---
    virtual void onBtnNext(engine::MenuItem* sender);
    // Renders `background` and everything under it into "screenshot%d.png" in the writable
    // directory. On success the finish screen replaces the station; on failure the player
    // stays here, already paid. Returns whether the picture was written.
    bool saveToFile();
    // `background` and everything under it, drawn into a render texture of the visible size.
    engine::Ptr<engine::RenderTexture> renderLook();
    virtual void onBtnBack(engine::MenuItem* sender);
    void onBackKey() override { onBtnBack(nullptr); }

    // --- the finger ---
    // Lifting the finger with an item in hand ends the stroke (finishStroke). A touch the
    // platform takes away ends it the same way, so that the next touch does not draw a line from
    // here.
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // --- background and foreground (the stations that keep scratch state override) ---
    virtual void saveScratch() {}
    virtual void loadScratch() {}

    // Empties the sprite-frame and texture caches; pictures on screen keep their textures.
    static void purgeCaches();

    void describe(Json& d) const override;
    std::string describeClass() const override { return desc.className; }

    // Members shared by every station, named as the game's rules name them.
    engine::Sprite* background = nullptr;
    LevelBar* levelBar = nullptr;
    CoinBar* coinBar = nullptr;
    engine::MenuItemImage* backButton = nullptr;
    engine::MenuItemImage* nextButton = nullptr;
    engine::Menu* topMenu = nullptr;
    std::vector<engine::MenuItemToggle*> toolButtons;
    engine::Menu* toolMenu = nullptr;
    ItemScrollView* itemStrip = nullptr;
    engine::Sprite* toolHint = nullptr;
    int currentTool = -1;
    int pendingUnlockSlot = 0;
    int selectedItem = 0;
    int appliedItem = 0;
    bool bItemInHand = false;

protected:
    explicit StationScreen(StationDescription description);
    ~StationScreen() override;

    // The station's own content under `background`, built between the background and the
    // top menu.
    virtual void buildContent() {}
    // Step 3 of an item tap, once the lock and the price let the item through.
    virtual void useItem(int itemNumber);
    // The station's own end of a stroke, once the finger with the item lifts or is taken away
    // (nothing by default).
    virtual void finishStroke() {}
    // What tapping tool 1 does besides the common tool tap.
    virtual void onToolOneTapped();
    // Where Back leads (the salon hall of g_currentHall by default).
    virtual void leaveStation();

    // Push the mini-game picker in unlock mode, or the coin-earning screen, through a 0.5 s
    // fade. Both are made through ScreenFactories.h; a screen that could not be made leaves the
    // station as it is.
    void openUnlockPicker();
    void openCoinScreen();

    // A sprite of a picture added to the station at z-order 2 under the finger.
    // The old one, if any, leaves the station.
    void replaceFingerTool(engine::Ptr<engine::Sprite>& tool, const std::string& picture, engine::Vec2 at,
                           engine::Vec2 anchor);

    // The current tool's stroke heard while the finger paints (the sound table's row for this
    // station and tool); a station starts it as a stroke begins and stops it as the finger lifts.
    void startStrokeSound() { strokeSound.start(strokeOf(desc.className, currentTool)); }
    void stopStrokeSound() { strokeSound.stop(); }

    StationDescription desc;

private:
    StrokeSound strokeSound;
};
