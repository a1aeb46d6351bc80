// SPDX-License-Identifier: MIT
// Menu items: the plain item, the picture items and the toggle.
#include "engine/Menus.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// MenuItem
// ---------------------------------------------------------------------------------------------

Ptr<MenuItem> MenuItem::create(MenuCallback callback) {
    return make<MenuItem>(std::move(callback));
}

// An empty callback is accepted; activate() then does nothing.
bool MenuItem::init(MenuCallback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

namespace {
// One listener shared by all menu items, called just before an item's own callback.
MenuCallback g_activationListener;
}

// Replaces the previous listener; an empty one turns the notice off.
void MenuItem::setActivationListener(MenuCallback listener) {
    g_activationListener = std::move(listener);
}

// A disabled item, or one without a callback, does not reach the listener either. The callback is
// copied before the listener runs, so a change the listener makes to it counts from the next
// activation.
void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ptr<MenuItem> keep = keepAlive(this); // the callback may remove the item from its menu
    MenuCallback callback = callback_;    // ... or replace its callback
    if (g_activationListener) g_activationListener(this);
    callback(this);
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

// ---------------------------------------------------------------------------------------------
// MenuItemSprite
// ---------------------------------------------------------------------------------------------

namespace {
enum ImageTag { kNormalImageTag = 0x1001, kSelectedImageTag = 0x1002, kDisabledImageTag = 0x1003 };
}

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                           MenuCallback callback) {
    return make<MenuItemSprite>(std::move(normal), std::move(selected), std::move(disabled),
                                std::move(callback));
}

// Any of the three pictures may be null. The base is initialised first, as the setters add
// children to this node and read its enabled state.
bool MenuItemSprite::init(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, MenuCallback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    return true;
}

namespace {
// Pictures sit at the item's bottom-left corner and fill it.
void swapImage(Node* item, Ptr<Node>& slot, Ptr<Node> image, int tag) {
    // Setting the same picture again must not detach it with cleanup and add it back.
    if (image == slot) return;
    if (slot) item->removeChild(slot, true);
    slot = std::move(image);
    if (slot) {
        slot->setAnchorPoint(Vec2(0, 0));
        slot->setPosition(0, 0);
        item->addChild(slot, 0, tag);
    }
}
} // namespace

void MenuItemSprite::setNormalImage(Ptr<Node> n) {
    swapImage(this, normal_, std::move(n), kNormalImageTag);
    // The normal picture alone decides the item's size. Menu tests touches against that size, so a
    // larger pressed or disabled picture does not widen the touch area.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    updateImagesVisibility();
}

// The new picture starts hidden; the next selected() shows it.
void MenuItemSprite::setSelectedImage(Ptr<Node> n) {
    swapImage(this, selectedImage_, std::move(n), kSelectedImageTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Ptr<Node> n) {
    swapImage(this, disabled_, std::move(n), kDisabledImageTag);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    if (!selectedImage_) return; // without a pressed picture the normal one stays
    if (normal_) normal_->setVisible(false);
    if (disabled_) disabled_->setVisible(false);
    selectedImage_->setVisible(true);
}

// The resting look is worked out afresh from enabled_, so an item disabled while pressed comes
// back with its disabled picture.
void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool e) {
    // The base call comes first because the visibility update reads enabled_.
    MenuItem::setEnabled(e);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The disabled picture replaces the normal one only if there is one; a disabled item without
    // it goes on showing the normal picture. The pressed picture is hidden in both cases.
    const bool showDisabled = !enabled_ && disabled_;
    if (normal_) normal_->setVisible(!showDisabled);
    if (selectedImage_) selectedImage_->setVisible(false);
    if (disabled_) disabled_->setVisible(showDisabled);
}

// Passed on only to the pictures held now; one set later keeps its own opacity. setColor() works
// the same way.
void MenuItemSprite::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (image) image->setOpacity(o);
}

void MenuItemSprite::setColor(Color3B c) {
    MenuItem::setColor(c);
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (image) image->setColor(c);
}

// ---------------------------------------------------------------------------------------------
// MenuItemImage
// ---------------------------------------------------------------------------------------------

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         MenuCallback callback) {
    return make<MenuItemImage>(normal, selected, std::string(), std::move(callback));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, MenuCallback callback) {
    return make<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

namespace {
// A missing picture gives an empty sprite (the sprite logs the name).
Ptr<Node> pictureOrNull(const std::string& name) {
    // No name and a missing picture differ: a null pressed picture leaves the normal one showing
    // during a press, while an empty sprite takes its place.
    if (name.empty()) return nullptr;
    Ptr<Sprite> sprite = Sprite::create(name);
    if (!sprite) sprite = Sprite::create();
    return sprite;
}
} // namespace

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         MenuCallback callback) {
    Ptr<Node> normalImage = pictureOrNull(normal);
    // The normal slot is filled even without a name, so the item has a node to take its size from.
    if (!normalImage) normalImage = Sprite::create();
    return MenuItemSprite::init(normalImage, pictureOrNull(selected), pictureOrNull(disabled),
                                std::move(callback));
}

// ---------------------------------------------------------------------------------------------
// MenuItemToggle
// ---------------------------------------------------------------------------------------------

namespace {
constexpr int kToggleShownTag = 0x1004;
}

Ptr<MenuItemToggle> MenuItemToggle::create(std::vector<Ptr<MenuItem>> items, MenuCallback callback) {
    return make<MenuItemToggle>(std::move(items), std::move(callback));
}

bool MenuItemToggle::init(std::vector<Ptr<MenuItem>> items, MenuCallback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    for (Ptr<MenuItem>& item : items)
        if (item) items_.push_back(item);
    // An index no item can have: setSelectedIndex(0) then does not return early as unchanged and
    // finds no old item to remove. With no items it stays, and getSelectedItem() gives null.
    index_ = static_cast<unsigned>(-1);
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size() || index == index_) return;
    // Removed without cleanup, since items_ still holds the item and it may be shown again.
    if (index_ < items_.size()) removeChild(items_[index_], false);
    index_ = index;
    MenuItem* item = items_[index_];
    // An item that already has a parent must be detached before it is added here.
    if (item->getParent()) item->removeFromParent(false);
    const Size s = item->getContentSize();
    setContentSize(s);
    // Puts the item's bottom-left corner at the toggle's origin whatever its anchor: a 100 by 40
    // item anchored at (0.5, 0.5) goes to (50, 20).
    item->setPosition(s.width * item->getAnchorPoint().x, s.height * item->getAnchorPoint().y);
    addChild(item, 0, kToggleShownTag);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

// The index moves on before the callback, so the callback reads the new state.
void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Wraps round: with three items, index 2 goes to 0. The empty test also prevents a modulo by
    // zero. The index advances even when there is no callback.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % static_cast<unsigned>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

// Menu calls this before activate(), so the item that was pressed is released before the toggle
// moves on to the next one.
void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    // Hidden items are set as well, so whichever is shown next agrees with the toggle.
    for (Ptr<MenuItem>& item : items_)
        item->setEnabled(e);
}

} // namespace engine
