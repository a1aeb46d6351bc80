// SPDX-License-Identifier: MIT
// The scene-graph node: tree, transforms, lifecycle, drawing order, actions and timers.
#include "engine/Director.h"
#include "engine/Nodes.h"
#include "engine/Notifications.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <typeinfo>

namespace engine {

namespace {
// Order of arrival is global: comparing two siblings' numbers tells which came later.
unsigned g_nextArrival = 1;
} // namespace

Node::Node() = default;

Node::~Node() {
    // Nothing may outlive its target: timers, actions and observers go with the node.
    Director& director = Director::instance();
    director.getScheduler().forgetTarget(this);
    director.getActionManager().forgetTarget(this);
    NotificationCenter::instance().removeAllObservers(this);
    for (Ptr<Node>& child : children_)
        child->parent_ = nullptr;
}

// --- tree ---

void Node::addChild(const Ptr<Node>& child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}
void Node::addChild(const Ptr<Node>& child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(const Ptr<Node>& child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: the child is null");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child (%s) already has a parent", child->describeClass().c_str());
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    children_.push_back(child);
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = g_nextArrival++;
    childrenNeedSort_ = true;
    invalidateKeptDrawing();
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ptr<Node> keep = *it; // alive until it has left
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // onExit or cleanup may have changed the children: look again.
    it = std::find_if(children_.begin(), children_.end(),
                      [child](const Ptr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
    invalidateKeptDrawing();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ptr<Node>> old;
    old.swap(children_);
    invalidateKeptDrawing();
    for (Ptr<Node>& child : old) {
        if (running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->arrival_ = g_nextArrival++; // a reordered child counts as arriving now
    childrenNeedSort_ = true;
    invalidateKeptDrawing();
}

void Node::setZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (const Ptr<Node>& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenNeedSort_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& l, const Ptr<Node>& r) {
        if (l->zOrder_ != r->zOrder_) return l->zOrder_ < r->zOrder_;
        return l->arrival_ < r->arrival_;
    });
    childrenNeedSort_ = false;
}

// --- transforms ---

void Node::updateTransform() const {
    // Most nodes never turn: their cosine and sine are exactly 1 and 0, without the calls.
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 ap = getAnchorPointInPoints();
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}
Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- lifecycle ---

void Node::onEnter() {
    running_ = true;
    resumeSchedulerAndActions();
    std::vector<Ptr<Node>> children = children_; // a child's onEnter may change the tree
    for (Ptr<Node>& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Ptr<Node>> children = children_;
    for (Ptr<Node>& child : children)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    std::vector<Ptr<Node>> children = children_;
    for (Ptr<Node>& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Ptr<Node>> children = children_;
    for (Ptr<Node>& child : children)
        child->cleanup();
}

// --- drawing ---

void Node::visit() {
    visit(parent_ ? parent_->nodeToWorldTransform() : AffineTransform::identity());
}

// A node of the engine's own plain kinds draws nothing but what its state says (a sprite its
// quad, the others nothing), and that state changes only through setters that say so. A class of
// the game's or another of the engine's may draw from anything (a clock, a member of its own),
// so neither it nor any subtree holding it is ever put back from an earlier frame.
bool Node::drawsPlainly() const {
    if (drawsPlainly_ < 0) {
        const std::type_info& type = typeid(*this);
        drawsPlainly_ =
            type == typeid(Node) || type == typeid(Scene) || type == typeid(Layer) || type == typeid(Sprite);
    }
    return drawsPlainly_ != 0;
}

// On the screen, a plain subtree that drew one run of quads, then neither changed nor moved
// (nor did its parents), puts the same vertices back into the batch instead of being drawn
// again: a still scene of thousands of sprites costs one copy. Anything that could make the
// vertices differ makes it draw again: its own setters and its children's, the texture state
// of any texture, the frame's size, mapping and GL context; inside a render texture or a
// clip nothing is kept.
void Node::visit(const AffineTransform& parentToWorld) {
    if (!visible_) return;
    Renderer& renderer = Renderer::instance();
    Ptr<Node> keep = keepAlive(this);
    if (!drawsPlainly()) {
        renderer.noteUnkeptDrawing();
        visitSubtree(parentToWorld);
        return;
    }
    if (!renderer.canKeepRuns()) {
        visitSubtree(parentToWorld);
        return;
    }
    const unsigned rendererStamp = renderer.keepStamp(), textureEpoch = Texture2D::drawStateEpoch();
    KeptDrawing* kept = kept_.get();
    // The same parent transform, frame and texture state as at the last visit.
    const bool sameSurroundings =
        kept && kept->rendererStamp == rendererStamp && kept->textureEpoch == textureEpoch &&
        std::memcmp(&kept->parentToWorld, &parentToWorld, sizeof parentToWorld) == 0;
    if (sameSurroundings && kept->valid && !drawingChanged_) {
        renderer.appendRun(kept->run);
        return;
    }
    // Only a subtree that stood still since it was last drawn, in the same surroundings as then,
    // is kept: one that changes or moves with its parents every frame (or under a texture state
    // that changes every frame) would pay for the copy and never use it.
    const bool standingStill = !drawingChanged_;
    drawingChanged_ = false;
    if (kept) kept->valid = false;
    const Renderer::RunMark mark = renderer.markRun();
    visitSubtree(parentToWorld);
    // Drawing may itself change the tree (or a texture): what was drawn then holds for this frame only.
    if (!standingStill || drawingChanged_ || renderer.keepStamp() != rendererStamp ||
        Texture2D::drawStateEpoch() != textureEpoch)
        return;
    if (!kept) {
        kept_ = std::make_unique<KeptDrawing>();
        kept = kept_.get();
    }
    kept->parentToWorld = parentToWorld;
    kept->rendererStamp = rendererStamp;
    kept->textureEpoch = textureEpoch;
    kept->valid = sameSurroundings && renderer.takeRun(mark, kept->run);
}

void Node::visitSubtree(const AffineTransform& parentToWorld) {
    const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    sortChildrenIfNeeded();
    // A child of a class of its own taints what this subtree draws even when its visit never
    // reaches Node::visit (it may draw nothing this frame and something the next).
    auto visitChild = [&world](const Ptr<Node>& child) {
        if (!child->drawsPlainly()) Renderer::instance().noteUnkeptDrawing();
        child->visit(world);
    };
    size_t i = 0;
    // Indexes, not iterators: drawing code may (unwisely) change the tree.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        visitChild(Ptr<Node>(children_[i]));
    draw(world);
    for (; i < children_.size(); ++i)
        visitChild(Ptr<Node>(children_[i]));
}

void Node::draw(const AffineTransform& nodeToWorld) {
    (void)nodeToWorld;
}

// --- actions ---

Action* Node::runAction(Ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // Actions started before the node runs begin when it enters.
    Director::instance().getActionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::instance().getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::instance().getActionManager().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}
int Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::scheduleUpdate() {
    Director::instance().getScheduler().scheduleUpdate(this, !running_);
}
void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().getScheduler().schedule(this, std::move(callback), interval, repeat, delay,
                                                 !running_, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    Director::instance().getScheduler().schedule(this, std::move(callback), 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(key, this);
}
void Node::unscheduleAllCallbacks() {
    Director::instance().getScheduler().unscheduleAllForTarget(this);
}
bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

void Node::pauseSchedulerAndActions() {
    Director::instance().getScheduler().pauseTarget(this);
    Director::instance().getActionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::instance().getScheduler().resumeTarget(this);
    Director::instance().getActionManager().resumeTarget(this);
}

} // namespace engine
