// SPDX-License-Identifier: MIT
// The view, the scene stack and the main-loop step.
#include "engine/Director.h"

#include "engine/Render.h"

#include <algorithm>

namespace engine {

// ---------------------------------------------------------------------------------------------
// View
// ---------------------------------------------------------------------------------------------

void View::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        log("View: ignoring a frame size of %.0f x %.0f", width, height);
        return;
    }
    frame_ = Size(width, height);
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    (void)policy; // exact fit is the only policy: each axis is scaled on its own
    if (width <= 0 || height <= 0) {
        log("View: ignoring a design resolution of %.0f x %.0f", width, height);
        return;
    }
    design_ = Size(width, height);
}

Vec2 View::viewToDesign(Vec2 p) const {
    return {p.x / getScaleX(), design_.height - p.y / getScaleY()};
}

Vec2 View::designToView(Vec2 p) const {
    return {p.x * getScaleX(), (design_.height - p.y) * getScaleY()};
}

Rect View::designRectToFramePixels(const Rect& r) const {
    return Rect(r.origin.x * getScaleX(), r.origin.y * getScaleY(), r.size.width * getScaleX(),
                r.size.height * getScaleY());
}

// ---------------------------------------------------------------------------------------------
// Director
// ---------------------------------------------------------------------------------------------

Director& Director::instance() {
    // Never destroyed: nodes released during the program's exit still reach it.
    static Director* director = new Director();
    return *director;
}

namespace {
bool onStack(const std::vector<Ptr<Scene>>& stack, const Scene* scene) {
    return std::any_of(stack.begin(), stack.end(), [scene](const Ptr<Scene>& s) { return s.get() == scene; });
}
} // namespace

void Director::runWithScene(Ptr<Scene> scene) {
    if (!scene) {
        log("Director::runWithScene: the scene is null");
        return;
    }
    if (!stack_.empty()) {
        log("Director::runWithScene: a scene is already running; the new one is pushed");
        pushScene(std::move(scene));
        return;
    }
    stack_.push_back(scene);
    next_ = std::move(scene);
    nextPending_ = true;
    topChanged();
}

void Director::pushScene(Ptr<Scene> scene) {
    if (!scene) {
        log("Director::pushScene: the scene is null");
        return;
    }
    stack_.push_back(scene);
    next_ = std::move(scene);
    nextPending_ = true;
    topChanged();
}

void Director::popScene() {
    if (stack_.empty()) {
        log("Director::popScene: the scene stack is empty");
        return;
    }
    popToSceneStackLevel(getSceneStackLevel() - 1);
}

void Director::replaceScene(Ptr<Scene> scene) {
    if (!scene) {
        log("Director::replaceScene: the scene is null");
        return;
    }
    if (stack_.empty()) {
        runWithScene(std::move(scene));
        return;
    }
    Ptr<Scene> old = stack_.back();
    stack_.back() = scene;
    next_ = std::move(scene);
    nextPending_ = true;
    topChanged();
    sceneLeftStack(old);
}

void Director::popToRootScene() {
    popToSceneStackLevel(1);
}

void Director::popToSceneStackLevel(int level) {
    if (level < 0) level = 0;
    if (level >= getSceneStackLevel()) return;
    std::vector<Ptr<Scene>> popped(stack_.begin() + level, stack_.end());
    stack_.resize(static_cast<size_t>(level));
    if (stack_.empty()) log("Director: the scene stack is empty; nothing runs");
    next_ = stack_.empty() ? nullptr : stack_.back();
    nextPending_ = true;
    topChanged();
    for (auto it = popped.rbegin(); it != popped.rend(); ++it)
        sceneLeftStack(*it);
}

void Director::topChanged() {
    topChangedMillis_ = clock().timeOfDayMillis();
}

bool Director::isOnTop(const Node* node) const {
    if (!node || !running_ || stack_.empty() || stack_.back() != running_) return false;
    const Node* root = node;
    while (root->getParent())
        root = root->getParent();
    return root == running_.get();
}

void Director::sceneLeftStack(Scene* scene) {
    if (!scene || scene == running_.get() || onStack(stack_, scene)) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}

void Director::setNextScene() {
    nextPending_ = false;
    Ptr<Scene> old = running_;
    Ptr<Scene> next = next_;
    next_ = nullptr;
    if (old == next) return;
    running_ = next;
    if (old) {
        if (old->isRunning()) old->onExit();
        if (!onStack(stack_, old)) old->cleanup();
    }
    if (!next) return;
    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    if (transition && !transition->finished_ && !transition->out_) transition->out_ = old;
    if (!next->isRunning()) next->onEnter();
    if (!transition) next->onEnterTransitionDidFinish();
}

void Director::setInputEnabled(bool enabled) {
    touch_.setDispatchEvents(enabled);
    keypad_.setDispatchEvents(enabled);
    accelerometer_.setDispatchEvents(enabled);
}

void Director::setDisplayStats(bool shown) {
    if (shown && !displayStats_) log("Director: frame statistics are not drawn by this engine");
    displayStats_ = shown;
}

void Director::startAnimation() {
    animating_ = true;
}
void Director::stopAnimation() {
    animating_ = false;
}

void Director::mainLoopStep(float dt) {
    if (!animating_) return;
    dt_ = dt;
    if (nextPending_) setNextScene();
    scheduler_.update(dt);
    actions_.update(dt);
    drawScene();
    ++frames_;
}

void Director::drawScene() {
    Renderer& renderer = Renderer::instance();
    if (!renderer.isReady()) return; // logic-only runs have no GL context
    const Size frame = view_.getFrameSize();
    const Size design = view_.getDesignResolutionSize();
    renderer.beginFrame(static_cast<int>(frame.width), static_cast<int>(frame.height), design.width,
                        design.height);
    if (running_) running_->visit();
    if (overlay_) overlay_->visit();
    renderer.endFrame();
}

void Director::setOverlay(Ptr<Node> overlay) {
    if (overlay_ == overlay) return;
    if (overlay_) {
        if (overlay_->isRunning()) overlay_->onExit();
        overlay_->cleanup();
    }
    overlay_ = std::move(overlay);
    if (overlay_ && !overlay_->isRunning()) overlay_->onEnter();
}

void Director::end() {
    setOverlay(nullptr);
    Ptr<Scene> running = running_;
    running_ = nullptr;
    next_ = nullptr;
    nextPending_ = false;
    std::vector<Ptr<Scene>> stack;
    stack.swap(stack_);
    if (running) {
        if (running->isRunning()) running->onExit();
        running->cleanup();
    }
    for (Ptr<Scene>& scene : stack) {
        if (scene == running) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    stack.clear();
    running.reset();
    scheduler_.unscheduleAll();
    actions_.removeAllActions();
    touch_.removeAllHandlers();
    keypad_.removeAllHandlers();
    accelerometer_.removeAllHandlers();
    setInputEnabled(true);
    animating_ = true;
}

// ---------------------------------------------------------------------------------------------
// Transitions
// ---------------------------------------------------------------------------------------------

bool TransitionScene::initTransition(float duration, Ptr<Scene> scene) {
    if (!scene) {
        log("Transition: the incoming scene is null");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration > 0 ? duration : 0;
    in_ = std::move(scene);
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::instance().setInputEnabled(false);
    if (in_ && !in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::instance().setInputEnabled(true);
    // Left before it finished: the incoming scene never took over.
    if (!finished_ && in_ && in_->isRunning() && in_ != Director::instance().next_) in_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    Director& director = Director::instance();
    if (!finished_ && in_ && !onStack(director.stack_, in_) && in_ != director.running_) in_->cleanup();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    unscheduleUpdate();
    Director& director = Director::instance();
    auto it = std::find_if(director.stack_.begin(), director.stack_.end(),
                           [this](const Ptr<Scene>& s) { return s.get() == this; });
    if (it == director.stack_.end()) return; // the stack moved on while it played
    const bool top = it + 1 == director.stack_.end();
    *it = in_; // may release this transition's stack reference; the director still runs it
    if (top) {
        director.next_ = in_;
        director.nextPending_ = true;
    }
}

Ptr<TransitionFade> TransitionFade::create(float duration, Ptr<Scene> scene, Color3B color) {
    return make<TransitionFade>(duration, std::move(scene), color);
}

bool TransitionFade::init(float duration, Ptr<Scene> scene, Color3B color) {
    if (!initTransition(duration, std::move(scene))) return false;
    color_ = color;
    elapsed_ = 0;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ + 1e-6 >= duration_) finish();
}

float TransitionFade::coverage() const {
    if (duration_ <= 0) return 0;
    const float t = std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
    return t < 0.5f ? t * 2 : (1 - t) * 2;
}

void TransitionFade::visit(const AffineTransform& parentToWorld) {
    (void)parentToWorld;
    if (!isVisible()) return;
    // The old scene fades out to the colour in the first half, the new one in from it after.
    const bool firstHalf = duration_ > 0 && elapsed_ < duration_ * 0.5;
    if (Scene* shown = firstHalf ? out_.get() : in_.get()) shown->visit();
    Renderer& renderer = Renderer::instance();
    if (!renderer.isReady()) return;
    const Size s = Director::instance().getVisibleSize();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)};
    const auto alpha = static_cast<uint8_t>(std::lround(coverage() * 255));
    // Premultiplied: the colour scaled by its alpha.
    const Color4B c{static_cast<uint8_t>(color_.r * alpha / 255),
                    static_cast<uint8_t>(color_.g * alpha / 255),
                    static_cast<uint8_t>(color_.b * alpha / 255), alpha};
    renderer.drawSolidQuad(corners, c, 1 /* GL_ONE */, 0x0303 /* GL_ONE_MINUS_SRC_ALPHA */);
}

} // namespace engine
