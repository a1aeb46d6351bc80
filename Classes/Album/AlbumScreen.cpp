// SPDX-License-Identifier: MIT
#include "Album/AlbumScreen.h"

#include "ScreenScene.h"
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Shows the kept looks as a scrolling grid of thumbnails, with a full view and a delete question
// laid over it. The phase decides which handlers act, so each of them tests it first. The looks
// are held in a list, and the cells, which exist only for rows in view, are keyed by position in
// that list, while textures are cached by name and outlive their cells. Scrolling creates the
// cells, the frame update fills them, and a tap opens one that is filled. Removing a look shifts
// the positions after it, so removal goes through dropLook, which rebuilds the cells.
constexpr const char* kFont = "Comic Sans MS";
// A touch that travels less than this is a tap on a thumbnail; more is a scroll.
constexpr float kTapSlop = 14;
constexpr float kGridTopMargin = 20;

Ptr<MenuItemImage> button(const char* picture, MenuCallback callback, Vec2 at) {
    Ptr<MenuItemImage> item = MenuItemImage::create(picture, picture, std::move(callback));
    item->setPosition(at);
    return item;
}

} // namespace

Ptr<Scene> AlbumScreen::scene() {
    return sceneOf(create());
}

bool AlbumScreen::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::instance().getVisibleSize();
    Ptr<Sprite> background = Sprite::create("album_background.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, 0);

    Ptr<ScrollView> grid = ScrollView::create(kGridRect.size);
    grid->setPosition(kGridRect.origin);
    grid->setDirection(ScrollDirection::Vertical);
    // This callback is the one place that calls refreshVisibleRows, so the grid gets its cells
    // only through scroll events, including those that scrollTo sets off.
    grid->setOnScroll([this](ScrollView*) { refreshVisibleRows(); });
    addChild(grid, 1);
    grid_ = grid;

    Ptr<Label> empty = Label::create("No looks yet.\nEvery makeover you finish is kept here.", kFont, 40,
                                     Size(640, 0), TextAlignment::Center);
    empty->setPosition(visible.width / 2, visible.height / 2);
    empty->setColor({91, 36, 84});
    addChild(empty, 1);
    emptyLabel_ = empty;

    // The full view and its confirmation, hidden until a look is tapped.
    Ptr<Node> viewer = Node::create();
    viewer->setVisible(false);
    addChild(viewer, 2);
    viewer_ = viewer;
    viewer->addChild(LayerColor::create({40, 16, 38, 225}, visible.width, visible.height), 0);
    Ptr<Sprite> look = Sprite::create();
    look->setPosition(kLookCentre);
    look->setScale(kLookScale);
    viewer->addChild(look, 1);
    lookSprite_ = look;
    Ptr<Label> title = Label::create("", kFont, 40);
    title->setPosition(visible.width / 2 + 40, 1190);
    viewer->addChild(title, 1);
    lookTitle_ = title;
    Ptr<Label> message = Label::create("", kFont, 26, Size(700, 0), TextAlignment::Center);
    message->setPosition(visible.width / 2, 190);
    viewer->addChild(message, 1);
    message_ = message;
    Ptr<Menu> lookMenu = Menu::createWithItems(
        {button(
             "album_btn_save.png", [this](MenuItem* s) { onBtnSave(s); }, kSavePosition),
         button(
             "album_btn_delete.png", [this](MenuItem* s) { onBtnDelete(s); }, kDeletePosition)});
    lookMenu->setPosition(0, 0);
    viewer->addChild(lookMenu, 1);
    lookMenu_ = lookMenu;

    Ptr<Node> confirm = Node::create();
    confirm->setVisible(false);
    // As a child of the viewer the question disappears with it, and its higher order puts it above
    // the look and its buttons.
    viewer->addChild(confirm, 2);
    confirm_ = confirm;
    Ptr<Sprite> panel = Sprite::create("album_panel.png");
    panel->setPosition(visible.width / 2, 640);
    confirm->addChild(panel, 0);
    Ptr<Label> ask = Label::create("Delete this look?", kFont, 44);
    ask->setPosition(visible.width / 2, 700);
    ask->setColor({91, 36, 84});
    confirm->addChild(ask, 1);
    Ptr<Menu> answers =
        Menu::createWithItems({button(
                                   "album_btn_yes.png", [this](MenuItem* s) { onBtnYes(s); }, kYesPosition),
                               button(
                                   "album_btn_no.png", [this](MenuItem* s) { onBtnNo(s); }, kNoPosition)});
    answers->setPosition(0, 0);
    confirm->addChild(answers, 1);

    Ptr<Menu> back = Menu::createWithItems({button(
        "btn_back.png", [this](MenuItem* s) { onBtnBack(s); }, kBackPosition)});
    back->setPosition(0, 0);
    // Order 3 lies above the viewer's 2, so the same back button serves the grid, the full view
    // and the question.
    addChild(back, 3);
    backMenu_ = back;

    // The list has to be filled before rebuildGrid, which takes the container's height and the
    // empty label's visibility from it. Both nodes must exist by then as well.
    looks_ = Album::entries();
    rebuildGrid();
    setTouchEnabled(true);
    // The layer watches for taps on the same touches that scroll the grid, so it must not keep
    // them to itself.
    setSwallowsTouches(false);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

// --- the grid --------------------------------------------------------------------------------

float AlbumScreen::containerHeight() const {
    // Rounds up to whole rows: with 4 columns, 9 looks would need (9 + 3) / 4 = 3 rows.
    const int rows = (int(looks_.size()) + kColumns - 1) / kColumns;
    // The container is never lower than the view. This keeps the lowest offset in scrollTo at zero
    // or below, as std::clamp needs its lower bound not to exceed the upper one.
    return std::max(kGridRect.size.height, kGridTopMargin + float(rows) * kCellHeight);
}

// Throws away all the cells, because their keys may no longer match the list. Cached textures
// stay, so looks seen recently come back without reading their files again.
void AlbumScreen::rebuildGrid() {
    for (auto& [index, cell] : cells_)
        cell.node->removeFromParent();
    cells_.clear();
    grid_->setContainerSize(Size(kGridRect.size.width, containerHeight()));
    emptyLabel_->setVisible(looks_.empty());
    // The newest looks at the top: the container's top edge against the view's.
    scrollTo(scrollOffset());
}

// Turns a distance from the top into the container's y and limits it to the content. With a view
// of 1000 and a container of 1500, lowest is -500: offset 0 gives y = -500, offset 200 gives -300
// and anything from 500 up gives 0.
void AlbumScreen::scrollTo(float offsetY) {
    // Offset 0 is the top; the container moves up (its y grows less negative) as the player scrolls.
    const float lowest = kGridRect.size.height - containerHeight();
    grid_->setContentOffset(Vec2(0, lowest + std::clamp(offsetY, 0.0f, -lowest)));
}

// The inverse of scrollTo: with lowest at -500, a container y of -300 is an offset of 200.
float AlbumScreen::scrollOffset() const {
    const float lowest = kGridRect.size.height - containerHeight();
    return grid_->getContentOffset().y - lowest;
}

Vec2 AlbumScreen::thumbnailCentre(int index) const {
    const int row = index / kColumns, column = index % kColumns;
    const float x = kGridRect.size.width / 2 + (float(column) - (kColumns - 1) / 2.0f) * kCellWidth;
    const float yInContainer =
        containerHeight() - kGridTopMargin - kCellHeight / 2 - float(row) * kCellHeight;
    return Vec2(kGridRect.origin.x + x, kGridRect.origin.y + grid_->getContentOffset().y + yInContainer);
}

// A cell that shows only in part counts as in view; one that merely touches the edge does not.
bool AlbumScreen::isThumbnailInView(int index) const {
    const float y = thumbnailCentre(index).y;
    return y + kCellHeight / 2 > kGridRect.getMinY() && y - kCellHeight / 2 < kGridRect.getMaxY();
}

void AlbumScreen::refreshVisibleRows() {
    // The scroll callback is installed in init before grid_ is assigned, so a scroll event in
    // between would find no grid.
    if (!grid_) return;
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (isThumbnailInView(it->first)) {
            ++it;
            continue;
        }
        it->second.node->removeFromParent();
        // erase returns the next element, which is why the loop header does not advance the
        // iterator.
        it = cells_.erase(it);
    }
    Node* container = grid_->getContainer();
    for (int i = 0; i < int(looks_.size()); ++i) {
        if (cells_.count(i) || !isThumbnailInView(i)) continue;
        Cell cell;
        cell.node = Sprite::create("album_frame.png");
        // Takes the view's origin and the scroll offset off again, which leaves a position inside
        // the container. The cell then moves with the container and needs no update while
        // scrolling.
        const Vec2 centre = thumbnailCentre(i) - kGridRect.origin - grid_->getContentOffset();
        cell.node->setPosition(centre);
        Ptr<Sprite> thumb = Sprite::create();
        const Size frame = cell.node->getContentSize();
        thumb->setPosition(frame.width / 2, frame.height / 2);
        cell.node->addChild(thumb);
        cell.thumbnail = thumb;
        // A cached texture fills the cell at once and uses up none of the loads allowed per frame.
        if (Texture2D* texture = cachedThumbnail(looks_[size_t(i)].name)) {
            cell.thumbnail->setTexture(texture);
            cell.loaded = true;
        }
        container->addChild(cell.node);
        cells_.emplace(i, std::move(cell));
    }
}

Texture2D* AlbumScreen::cachedThumbnail(const std::string& name) {
    auto it = thumbnails_.find(name);
    if (it == thumbnails_.end()) return nullptr;
    // Moving the name to the front keeps the list ordered by last use, so update can evict from
    // the back.
    thumbnailUse_.remove(name);
    thumbnailUse_.push_front(name);
    return it->second;
}

int AlbumScreen::thumbnailsWaiting() const {
    return int(std::count_if(cells_.begin(), cells_.end(), [](const auto& c) { return !c.second.loaded; }));
}

void AlbumScreen::update(float) {
    // The rows in view get their thumbnails a few at a time, so scrolling never stalls a frame
    // on reading many pictures at once.
    int loads = 0;
    for (auto it = cells_.begin(); it != cells_.end() && loads < kThumbnailsPerFrame;) {
        const int index = it->first;
        Cell& cell = it->second;
        // The iterator moves on before the work starts; index and cell still refer to the current
        // element.
        ++it;
        if (cell.loaded) continue;
        ++loads;
        const AlbumEntry& look = looks_[size_t(index)];
        std::optional<Image> image = Album::loadThumbnail(look);
        if (!image) {
            dropLook(index); // logged; the grid closes the gap
            // dropLook has cleared cells_ and shortened looks_, so the iterator and both
            // references are no longer valid. The remaining cells wait for the next frame.
            return;
        }
        Ptr<Texture2D> texture = Texture2D::createWithImage(*image, look.thumbnailPath());
        thumbnails_[look.name] = texture;
        thumbnailUse_.push_front(look.name);
        // The cache map and the use list hold the same names, so both lose an entry together.
        while (thumbnailUse_.size() > kThumbnailCacheSize) {
            thumbnails_.erase(thumbnailUse_.back());
            thumbnailUse_.pop_back();
        }
        cell.thumbnail->setTexture(texture);
        cell.loaded = true;
    }
}

// The name is needed for the cache, so the look itself is erased last. Dropping position 3 turns
// position 4 into 3, hence the rebuild. References into looks_ that a caller still holds must not
// be used afterwards.
void AlbumScreen::dropLook(int index) {
    thumbnails_.erase(looks_[size_t(index)].name);
    thumbnailUse_.remove(looks_[size_t(index)].name);
    looks_.erase(looks_.begin() + index);
    rebuildGrid();
}

bool AlbumScreen::onTouchBegan(Touch* touch) {
    const Vec2 p = touch->getLocation();
    // Remembers where the touch began, so that one starting outside the grid cannot open a look by
    // ending on it.
    touchInGrid_ = phase_ == Phase::GRID && kGridRect.containsPoint(p);
    touchStart_ = p;
    return touchInGrid_;
}

void AlbumScreen::onTouchEnded(Touch* touch) {
    if (!touchInGrid_ || phase_ != Phase::GRID) return;
    touchInGrid_ = false;
    const Vec2 p = touch->getLocation();
    // The straight distance counts: 8 across and 8 up is about 11.3 and still a tap, while 10 and
    // 10 is about 14.1 and a scroll.
    if (std::hypot(p.x - touchStart_.x, p.y - touchStart_.y) > kTapSlop) return; // a scroll
    for (const auto& [index, cell] : cells_) {
        const Vec2 c = thumbnailCentre(index);
        const Rect box(c.x - Album::kThumbnailWidth / 2.0f, c.y - Album::kThumbnailHeight / 2.0f,
                       Album::kThumbnailWidth, Album::kThumbnailHeight);
        // A row scrolled halfway out reaches beyond the grid, so the point must lie inside the
        // grid as well as the thumbnail. Cells still waiting for their thumbnail do not react.
        if (cell.loaded && box.containsPoint(p) && kGridRect.containsPoint(p)) {
            showLook(index);
            // Going on with the loop would not be possible: showLook may drop the look and clear
            // the very cells being walked.
            return;
        }
    }
}

// --- the full view ---------------------------------------------------------------------------

void AlbumScreen::showLook(int index) {
    if (index < 0 || index >= int(looks_.size())) return;
    const AlbumEntry& look = looks_[size_t(index)];
    std::string error;
    std::optional<Image> picture = Image::loadPng(look.picturePath(), &error);
    if (!picture) {
        // Logged before dropLook, since look refers to the element that dropLook erases. The phase
        // has not changed yet, so the player simply stays in the grid.
        log("Album: skipping %s: its picture cannot be read (%s)", look.name.c_str(), error.c_str());
        dropLook(index);
        return;
    }
    lookSprite_->setTexture(Texture2D::createWithImage(*picture, look.picturePath()));
    lookTitle_->setString(look.stationTitle() + "  " + look.date());
    // Clears what was said about the look shown before.
    setMessage("");
    shownLook_ = index;
    phase_ = Phase::LOOK;
    viewer_->setVisible(true);
    confirm_->setVisible(false);
    lookMenu_->setEnabled(true);
    grid_->setVisible(false); // no scrolling under the full view
}

void AlbumScreen::closeLook() {
    phase_ = Phase::GRID;
    shownLook_ = -1;
    viewer_->setVisible(false);
    lookSprite_->setTexture(nullptr); // the full picture is not kept
    grid_->setVisible(true);
}

void AlbumScreen::setMessage(const std::string& text) {
    // A copy is kept for describe to report.
    messageText_ = text;
    message_->setString(text);
}

void AlbumScreen::onBtnSave(MenuItem*) {
    if (phase_ != Phase::LOOK) return;
    const AlbumEntry& look = looks_[size_t(shownLook_)];
    const std::string folder = Album::picturesFolder();
    std::string savedAs, error;
    // None of the three outcomes changes the phase, so after a failure the player can press save
    // again.
    if (folder.empty()) {
        log("Album: %s is not saved: there is no pictures folder (no XDG_PICTURES_DIR or HOME)",
            look.name.c_str());
        setMessage("There is no pictures folder to save to.");
    } else if (Album::copyPicture(look, folder, &savedAs, &error)) {
        log("Album: saved %s to %s", look.name.c_str(), savedAs.c_str());
        setMessage("Saved to " + savedAs);
    } else {
        log("Album: %s is not saved: %s", look.name.c_str(), error.c_str());
        setMessage("The look could not be saved: " + error);
    }
}

void AlbumScreen::onBtnDelete(MenuItem*) {
    if (phase_ != Phase::LOOK) return;
    phase_ = Phase::CONFIRM;
    confirm_->setVisible(true);
    lookMenu_->setEnabled(false);
}

void AlbumScreen::onBtnYes(MenuItem*) {
    if (phase_ != Phase::CONFIRM) return;
    // Copied because closeLook resets shownLook_ to -1 before dropLook needs the position.
    const int index = shownLook_;
    if (!Album::remove(looks_[size_t(index)])) {
        // The store still has the record and the files were not touched, so the full view returns
        // with its buttons working.
        phase_ = Phase::LOOK;
        confirm_->setVisible(false);
        lookMenu_->setEnabled(true);
        setMessage("The look could not be deleted.");
        return;
    }
    closeLook();
    dropLook(index);
}

void AlbumScreen::onBtnNo(MenuItem*) {
    if (phase_ != Phase::CONFIRM) return;
    phase_ = Phase::LOOK;
    confirm_->setVisible(false);
    lookMenu_->setEnabled(true);
}

void AlbumScreen::onBtnBack(MenuItem*) {
    // Each press goes back one step: from the question to the look, from the look to the grid, and
    // from there out of the screen.
    switch (phase_) {
    case Phase::CONFIRM:
        onBtnNo(nullptr);
        break;
    case Phase::LOOK:
        closeLook();
        break;
    case Phase::GRID:
        // Without the test, a press that arrives when another scene is on top would close that
        // scene instead.
        if (Director::instance().isOnTop(this)) Director::instance().popScene();
        break;
    }
}

// --- state -----------------------------------------------------------------------------------

void AlbumScreen::describe(Json& d) const {
    d["class"] = "AlbumScreen";
    d["phase"] = phase_ == Phase::GRID ? "grid" : phase_ == Phase::LOOK ? "look" : "confirm";
    d["backButton"] = jsonPoint(kBackPosition);
    d["grid"] = jsonRect(kGridRect);
    d["scroll"] = scrollOffset();
    // This is the largest offset scrollTo accepts, and 0 when all the rows fit in the view.
    d["maxScroll"] = containerHeight() - kGridRect.size.height;
    Json looks = Json::array();
    for (int i = 0; i < int(looks_.size()); ++i) {
        const AlbumEntry& look = looks_[size_t(i)];
        auto cell = cells_.find(i);
        Json one{{"name", look.name},
                 {"station", look.stationTitle()},
                 {"date", look.date()},
                 {"inView", isThumbnailInView(i)},
                 {"loaded", cell != cells_.end() && cell->second.loaded}};
        // Looks outside the view get a point as well, so a reader has to check "inView" before
        // using it as a place to tap.
        looks.push_back(addPoint(one, thumbnailCentre(i)));
    }
    d["looks"] = std::move(looks);
    if (phase_ != Phase::GRID && shownLook_ >= 0) {
        const AlbumEntry& look = looks_[size_t(shownLook_)];
        d["look"] = Json{{"name", look.name},
                         {"station", look.stationTitle()},
                         {"date", look.date()},
                         {"picture", look.picturePath()}};
        d["saveButton"] = jsonPoint(kSavePosition);
        d["deleteButton"] = jsonPoint(kDeletePosition);
        d["message"] = messageText_;
    }
    if (phase_ == Phase::CONFIRM) {
        d["question"] = "Delete this look?";
        d["yesButton"] = jsonPoint(kYesPosition);
        d["noButton"] = jsonPoint(kNoPosition);
    }
}
