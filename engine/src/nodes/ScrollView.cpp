// SPDX-License-Identifier: MIT
// The scroll view: a clipped window onto a container that the finger drags.
#include "engine/Director.h"
#include "engine/Nodes.h"
#include "engine/Render.h"

#include <algorithm>

namespace engine {

Ptr<ScrollView> ScrollView::create(Size viewSize, const Ptr<Node>& container) {
    return make<ScrollView>(viewSize, container);
}

bool ScrollView::init(Size viewSize, const Ptr<Node>& container) {
    if (!Layer::init()) return false;
    Ptr<Node> content = container ? Ptr<Node>(container) : Node::create();
    if (content->getParent()) content->removeFromParent(false);
    container_ = content;
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(0, 0);
    addChild(container_);
    setViewSize(viewSize);
    // Claims touches inside the view without swallowing them: menus in it see them too.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size s) {
    viewSize_ = s;
    setContentSize(s);
}

void ScrollView::setContainerSize(Size s) {
    if (container_) container_->setContentSize(s);
}

Size ScrollView::getContainerSize() const {
    return container_ ? container_->getContentSize() : Size();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size c = container_->getContentSize();
    return {viewSize_.width - c.width * container_->getScaleX(),
            viewSize_.height - c.height * container_->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

namespace {
// A container smaller than the view rests at the minimum offset: its top at the view's top.
float clampAxis(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}
} // namespace

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // An axis the view does not scroll along keeps the offset it is given, so a list narrower
    // than its view stays where it was placed instead of being pushed against the far edge.
    const bool alongX = direction_ != ScrollDirection::Vertical;
    const bool alongY = direction_ != ScrollDirection::Horizontal;
    const Vec2 clamped(alongX ? clampAxis(offset.x, lo.x, hi.x) : offset.x,
                       alongY ? clampAxis(offset.y, lo.y, hi.y) : offset.y);
    if (animated) {
        container_->stopActionByTag(kScrollActionTag);
        Action* a = container_->runAction(sequence({moveTo(0.15f, clamped), callFunc([this] {
                                                        if (onScroll_) onScroll_(this);
                                                    })}));
        if (a) a->setTag(kScrollActionTag);
        return;
    }
    container_->setPosition(clamped);
    if (onScroll_) onScroll_(this);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) return false;
    if (container_) container_->stopActionByTag(kScrollActionTag);
    dragging_ = true;
    touchMoved_ = false;
    lastTouch_ = p;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_ || !container_) return;
    const Vec2 p = convertTouchToNodeSpace(touch);
    Vec2 delta = p - lastTouch_;
    lastTouch_ = p;
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    if (delta.x == 0 && delta.y == 0) return;
    touchMoved_ = true;
    const Vec2 wanted = container_->getPosition() + delta;
    if (bounceable_) {
        // Follows the finger past the ends; springs back when the finger lifts.
        container_->setPosition(wanted);
        if (onScroll_) onScroll_(this);
    } else {
        setContentOffset(wanted, false);
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    (void)touch;
    if (!dragging_) return;
    dragging_ = false;
    if (bounceable_) setContentOffset(getContentOffset(), true);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    onTouchEnded(touch);
}

void ScrollView::visit(const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    Renderer& renderer = Renderer::instance();
    const bool clip = renderer.isReady();
    if (clip) {
        const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
        renderer.pushClip(world.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
    }
    Node::visit(parentToWorld);
    if (clip) renderer.popClip();
}

} // namespace engine
