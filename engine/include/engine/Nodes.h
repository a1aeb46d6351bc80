// SPDX-License-Identifier: MIT
// Nodes module: the scene graph. Node, Scene, Layer, LayerColor, Sprite, Label, RenderTexture,
// GLDrawNode (draws with GL directly) and ScrollView.
#pragma once

#include "engine/Actions.h"
#include "engine/Base.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Textures.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Scheduler;

// ---------------------------------------------------------------------------------------------
// Node
// ---------------------------------------------------------------------------------------------

// A node of the scene graph. Children are drawn in ascending z-order; among equal z-orders the
// child added later is drawn on top (order of arrival). Children with negative z are drawn
// before the node's own content. The transform is: translate(position) * rotate(-rotation,
// i.e. clockwise degrees) * scale * translate(-anchorPoint * contentSize).
class Node : public Ref {
public:
    static Ptr<Node> create() { return make<Node>(); }
    virtual bool init() { return true; }

    // --- tree ---
    virtual void addChild(const Ptr<Node>& child); // with its own z-order and tag (0 and -1 when new)
    virtual void addChild(const Ptr<Node>& child, int zOrder);
    virtual void addChild(const Ptr<Node>& child, int zOrder, int tag);
    // cleanup: stop the child's actions and timers (recursively) as it leaves.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const; // first child with the tag, or null
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    Node* getParent() const { return parent_; }

    int getZOrder() const { return zOrder_; }
    void setZOrder(int z); // reorders within the parent
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    static constexpr int kInvalidTag = -1;

    // --- geometry ---
    void setPosition(Vec2 p) {
        position_ = p;
        geometryChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        geometryChanged();
    }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    virtual void setContentSize(Size s) {
        contentSize_ = s;
        geometryChanged();
    }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        geometryChanged();
    }
    void setScaleX(float s) {
        scaleX_ = s;
        geometryChanged();
    }
    void setScaleY(float s) {
        scaleY_ = s;
        geometryChanged();
    }
    float getScale() const { return scaleX_; } // the x scale (equal to y when uniform)
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise) {
        rotation_ = degreesClockwise;
        geometryChanged();
    }
    float getRotation() const { return rotation_; }

    // --- appearance (not cascaded to children) ---
    virtual void setVisible(bool v) {
        visible_ = v;
        invalidateKeptDrawing();
    }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) {
        opacity_ = o;
        invalidateKeptDrawing();
    }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) {
        color_ = c;
        invalidateKeptDrawing();
    }
    Color3B getColor() const { return color_; }

    // --- transforms and spaces ---
    // Worked out again only after the position, anchor, size, scale or rotation changed: a scene
    // of nodes that stand still costs no trigonometry or arithmetic per frame.
    const AffineTransform& nodeToParentTransform() const {
        if (transformDirty_) updateTransform();
        return transform_;
    }
    AffineTransform nodeToWorldTransform() const; // world = design space of the scene
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Axis-aligned box of the content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- lifecycle ---
    // onEnter: the node became part of the running scene (registrations made, timers and
    // actions resume). onExit: it stopped being so (registrations end, timers and actions
    // pause). cleanup: stop every action and timer, recursively (called on removal with
    // cleanup and on the destruction of a popped or replaced scene).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing ---
    // visit() draws this node and its subtree with the full transform of its parents (or with
    // its own transform alone when it has no parent). Used on the screen by the director and
    // by code that draws a node into a render texture between begin() and end().
    void visit();
    virtual void visit(const AffineTransform& parentToWorld);
    // Draws the node's own content; nodeToWorld includes the node's transform.
    virtual void draw(const AffineTransform& nodeToWorld);

    // --- actions ---
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- timers ---
    // Per-frame update(dt) while scheduled; keyed callbacks repeat every interval seconds (0:
    // every frame), keeping their remainder so a 1 s timer fires 60 times in 60 s at any rate.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xfffffffe;
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks(); // keyed timers and the update
    bool isScheduled(const std::string& key) const;

    // Pauses or resumes this node's actions and timers (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // For `state` descriptions and diagnostics: the class name a screen reports.
    virtual std::string describeClass() const { return "Node"; }

protected:
    template <class T, class... Args>
    friend Ptr<T> make(Args&&... args); // two-phase construction reaches the constructor
    Node();
    ~Node() override;
    void sortChildrenIfNeeded();
    // Something this node draws from changed: what it and its parents kept of earlier frames'
    // drawing no longer holds. Every setter of what a node draws calls it.
    void invalidateKeptDrawing() {
        for (Node* n = this; n; n = n->parent_)
            n->drawingChanged_ = true;
    }

private:
    friend class Director;
    std::vector<Ptr<Node>> children_;
    Node* parent_ = nullptr;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    unsigned arrival_ = 0; // order of arrival among siblings, for stable z sorting
    bool childrenNeedSort_ = false;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    void geometryChanged() {
        transformDirty_ = true;
        invalidateKeptDrawing();
    }
    void updateTransform() const;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    // What the subtree put in the screen's batch last time (valid), to be put back as it is while
    // nothing it was made from changed, and the surroundings it was last drawn in (see visit).
    struct KeptDrawing {
        AffineTransform parentToWorld;
        unsigned rendererStamp = 0, textureEpoch = 0;
        bool valid = false;
        QuadRun run;
    };
    std::unique_ptr<KeptDrawing> kept_;
    bool drawingChanged_ = true;       // since the subtree was last drawn on the screen
    mutable int8_t drawsPlainly_ = -1; // unknown until first asked
    bool drawsPlainly() const;
    void visitSubtree(const AffineTransform& parentToWorld);
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = kWhite;
    bool running_ = false;
};

// ---------------------------------------------------------------------------------------------
// Scene and layers. Scenes and layers sit at their bottom-left corner (anchor (0,0)) and cover
// the visible size.
// ---------------------------------------------------------------------------------------------

class Scene : public Node {
public:
    static Ptr<Scene> create() { return make<Scene>(); }
    bool init() override;
    std::string describeClass() const override { return "Scene"; }
};

// A layer can receive touches (a targeted handler at a priority, swallowing or not), the back
// key and accelerometer samples. Registration happens when the layer enters the running scene
// and ends when it exits; enabling while running registers at once.
class Layer : public Node, public TouchHandler, public KeypadHandler, public AccelerometerHandler {
public:
    static Ptr<Layer> create() { return make<Layer>(); }
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    // Touch handler: return true from onTouchBegan to claim the touch.
    bool onTouchBegan(Touch* touch) override {
        (void)touch;
        return false;
    }
    void onTouchMoved(Touch* touch) override { (void)touch; }
    void onTouchEnded(Touch* touch) override { (void)touch; }
    void onTouchCancelled(Touch* touch) override { (void)touch; }
    void onBackKey() override {}
    void onAcceleration(const Acceleration& a) override { (void)a; }

    void onEnter() override;
    void onExit() override;
    std::string describeClass() const override { return "Layer"; }

protected:
    ~Layer() override;
    // Registers this layer with the touch dispatcher; menus override it to pick their
    // priority and swallowing.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
    bool touchRegistered_ = false;
};

class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create(Color4B color) { return make<LayerColor>(color); }
    static Ptr<LayerColor> create(Color4B color, float width, float height) {
        return make<LayerColor>(color, width, height);
    }
    bool init(Color4B color); // covers the visible size
    bool init(Color4B color, float width, float height);
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    void draw(const AffineTransform& nodeToWorld) override;
    std::string describeClass() const override { return "LayerColor"; }

private:
    using Layer::init;
    BlendFunc blend_{0x0302, 0x0303}; // (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA): colour is straight
};

// ---------------------------------------------------------------------------------------------
// Sprite
// ---------------------------------------------------------------------------------------------

// A textured quad. A picture's first file row is the top of the sprite. Texels are
// premultiplied; colour and opacity multiply them. A picture that cannot be loaded gives an
// empty sprite (no texture, size 0) and one log line naming the file.
class Sprite : public Node {
public:
    static Ptr<Sprite> create();                               // empty
    static Ptr<Sprite> create(const std::string& pictureName); // through the texture cache
    static Ptr<Sprite> createWithTexture(const Ptr<Texture2D>& texture);
    static Ptr<Sprite> createWithTexture(const Ptr<Texture2D>& texture, Rect rectInPixels);
    static Ptr<Sprite> createWithSpriteFrame(const Ptr<SpriteFrame>& frame);
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    bool init() override;

    bool hasTexture() const { return texture_ != nullptr; }
    Texture2D* getTexture() const { return texture_; }
    void setTexture(const Ptr<Texture2D>& texture); // shows the whole texture
    void setTextureRect(Rect rectInPixels);         // also sets the content size
    Rect getTextureRect() const { return rect_; }
    void setDisplayFrame(const Ptr<SpriteFrame>& frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    Ptr<SpriteFrame> displayFrame() const;

    void setFlippedX(bool f) {
        flippedX_ = f;
        invalidateKeptDrawing();
    }
    void setFlippedY(bool f) {
        flippedY_ = f;
        invalidateKeptDrawing();
    }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(BlendFunc b) {
        blend_ = b;
        invalidateKeptDrawing();
    }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(const AffineTransform& nodeToWorld) override;
    std::string describeClass() const override { return "Sprite"; }

protected:
    // One quad over the sprite's rectangle showing that texture (laid out as the sprite's own),
    // tinted by the colour times the sprite's opacity.
    void drawQuad(const AffineTransform& nodeToWorld, Texture2D* texture, Color3B color);
    Ptr<Texture2D> texture_;
    Rect rect_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = kBlendPremultiplied;
    float uvLeft_ = 0, uvRight_ = 0, uvTop_ = 0, uvBottom_ = 0; // of rect_, unflipped
};

// ---------------------------------------------------------------------------------------------
// Label: text rasterised with FreeType into a texture; the colour tints it.
// ---------------------------------------------------------------------------------------------

enum class TextAlignment { Left, Center, Right };

class Label : public Sprite {
public:
    // fontName is a family name ("Comic Sans MS" resolves to the bundled comic face; unknown
    // names fall back to any sans face on the machine) or a .ttf/.otf file on the search paths.
    // dimensions (0, 0) sizes the label to its text; otherwise text wraps to the width.
    static Ptr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions = {0, 0}, TextAlignment alignment = TextAlignment::Center);
    bool init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
              TextAlignment alignment);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size);
    // A ring `width` points wide around the glyphs, drawn under them in its own colour (the
    // label's colour tints the glyphs only). The label grows by the width on every side, so
    // its position still centres the text. A width of 0 takes the outline away.
    void enableOutline(Color3B color, int width);
    bool hasOutline() const { return outlineWidth_ > 0; }
    Color3B getOutlineColor() const { return outlineColor_; }
    int getOutlineWidth() const { return outlineWidth_; }
    void draw(const AffineTransform& nodeToWorld) override;
    std::string describeClass() const override { return "Label"; }

private:
    using Sprite::init;
    void rebuildTexture();
    std::string text_, fontName_;
    Ptr<Texture2D> outline_; // coverage of the ring (and the glyphs), white
    Color3B outlineColor_;
    int outlineWidth_ = 0;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
};

// ---------------------------------------------------------------------------------------------
// RenderTexture: an RGBA8 off-screen colour buffer (no depth). Its pixel row 0 is its bottom.
// The node shows its picture centred on its position (anchor (0.5, 0.5), content size = the
// texture size) with premultiplied blending, through its sprite, which is flipped vertically.
// Between begin() and end(), visited nodes draw into it: design point (x, y) lands on pixel
// (x, y).
// ---------------------------------------------------------------------------------------------

class RenderTexture : public Node {
public:
    static Ptr<RenderTexture> create(int width, int height);
    bool init(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a); // begin, clear, end (honours the scissor box)

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const;
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    // Writes an un-premultiplied RGBA PNG, top row first, into the writable directory
    // (temporary file, then rename). Returns false, and logs why, on any failure.
    bool saveToFile(const std::string& fileName);
    // Premultiplied RGBA, row 0 = bottom (as GL reads it).
    std::vector<uint8_t> readPixels();
    // The picture as saveToFile writes it: straight RGBA, top row first.
    Image readImage();
    Color4B readPixel(int x, int y);

    void visit(const AffineTransform& parentToWorld) override;
    using Node::visit;
    void draw(const AffineTransform& nodeToWorld) override;
    std::string describeClass() const override { return "RenderTexture"; }

protected:
    ~RenderTexture() override;

private:
    using Node::init; // a render target always has a size
    // Makes the framebuffer again when the context it was made in is gone.
    bool ensureFramebuffer();
    int width_ = 0, height_ = 0;
    Ptr<Sprite> sprite_;
    unsigned fbo_ = 0;
    unsigned fboGeneration_ = 0;
    int drawingDepth_ = 0;
    bool drawing_ = false;
};

// ---------------------------------------------------------------------------------------------
// GLDrawNode: a node that draws with GL ES 2.0 directly (the hill terrain). The engine's batch
// is flushed before drawGL is called; the node binds its own program and buffers.
// ---------------------------------------------------------------------------------------------

struct DrawContext {
    float mvp[16]; // column-major projection * nodeToWorld
    AffineTransform nodeToWorld;
    float opacity = 1; // the node's opacity, 0..1
};

class GLDrawNode : public Node {
public:
    void draw(const AffineTransform& nodeToWorld) override;
    std::string describeClass() const override { return "GLDrawNode"; }

protected:
    virtual void drawGL(const DrawContext& context) = 0;
};

// ---------------------------------------------------------------------------------------------
// ScrollView: a window of viewSize onto a container that the finger drags. The container is
// clipped to the view. Claims touches that begin inside the view; does not swallow, so menus
// inside it (asked first at their own priority) can still see the touch.
// ---------------------------------------------------------------------------------------------

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    static Ptr<ScrollView> create(Size viewSize, const Ptr<Node>& container = nullptr);
    bool init(Size viewSize, const Ptr<Node>& container);

    void setViewSize(Size s);
    Size getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContainerSize(Size s); // the scrollable content's size
    Size getContainerSize() const;
    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool b) { bounceable_ = b; }
    // The container's position relative to the view. Clamped to [minOffset, maxOffset] along the
    // axes the view scrolls; an axis it does not scroll keeps the offset given.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    void setOnScroll(std::function<void(ScrollView*)> callback) { onScroll_ = std::move(callback); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void visit(const AffineTransform& parentToWorld) override;
    using Node::visit;
    std::string describeClass() const override { return "ScrollView"; }

private:
    using Layer::init;
    static constexpr int kScrollActionTag = 0x5C01;
    Size viewSize_;
    Node* container_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounceable_ = false;
    bool dragging_ = false, touchMoved_ = false;
    Vec2 lastTouch_;
    std::function<void(ScrollView*)> onScroll_;
};

} // namespace engine
