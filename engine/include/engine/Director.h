// SPDX-License-Identifier: MIT
// Director module: the view (frame size and design resolution), the scene stack, fade
// transitions, the animation switch and the main-loop step that every backend calls.
#pragma once

#include "engine/Actions.h"
#include "engine/Base.h"
#include "engine/Input.h"
#include "engine/Nodes.h"
#include "engine/Scheduler.h"

#include <vector>

namespace engine {

enum class ResolutionPolicy { ExactFit };

// The frame is the headless surface, or the box of a window's drawable the game is drawn in (a
// window keeps the design's shape; see FrameBox in Platform.h), in pixels. The design resolution
// (800 x 1280) is stretched onto it with exact fit: each axis scaled on its own.
class View {
public:
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    float getScaleX() const { return frame_.width / design_.width; }
    float getScaleY() const { return frame_.height / design_.height; }
    // View pixels have their origin at the top left; design points at the bottom left.
    Vec2 viewToDesign(Vec2 viewPixels) const;
    Vec2 designToView(Vec2 designPoint) const;
    // A design-space rectangle as a GL box in frame pixels (origin bottom left).
    Rect designRectToFramePixels(const Rect& designRect) const;

private:
    Size frame_{800, 1280};
    Size design_{800, 1280};
};

class Director {
public:
    static Director& instance();

    View& getView() { return view_; }
    Size getVisibleSize() const { return view_.getDesignResolutionSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return view_.getDesignResolutionSize(); }
    float getContentScaleFactor() const { return 1.0f; }

    // --- the scene stack ---
    // Changes take effect on the stack at once (a level read right after is already the new
    // one); the running scene changes at the start of the next frame.
    void runWithScene(Ptr<Scene> scene);
    void pushScene(Ptr<Scene> scene);
    void popScene();
    void replaceScene(Ptr<Scene> scene);
    void popToRootScene();
    void popToSceneStackLevel(int level); // keep the bottom `level` scenes
    Scene* getRunningScene() const { return running_; }
    int getSceneStackLevel() const { return static_cast<int>(stack_.size()); }
    const std::vector<Ptr<Scene>>& getSceneStack() const { return stack_; }
    // True while the scene holding node is the running scene and the top of the stack: no
    // transition plays and no push, pop or replace made since the last frame is waiting to take
    // effect. A screen acts on back, Home or Next only then, so a second press in the same frame
    // (or one during its own fade) does nothing.
    bool isOnTop(const Node* node) const;
    // Time of day (milliseconds) when the top of the scene stack last changed: a scene pushed,
    // or uncovered by a pop, or put in place by a replace.
    int64_t getTopChangedMillis() const { return topChangedMillis_; }

    // A node drawn above every scene and transition, in design space, for what the game shows
    // whatever screen is up (a notice that progress is not being saved). It takes no input; its
    // timers and actions run like a running scene's. Null removes it; end() removes it too.
    void setOverlay(Ptr<Node> overlay);
    Node* getOverlay() const { return overlay_; }

    // --- animation ---
    void startAnimation();
    void stopAnimation(); // no frames are drawn, no timers run
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool shown); // the statistics are not drawn; turning them on logs it
    bool isDisplayStats() const { return displayStats_; }

    // One main-loop step: switch to the next scene if one is due, run timers and actions with
    // dt, then draw the running scene into the current framebuffer. Does nothing while the
    // animation is stopped.
    void mainLoopStep(float dt);
    void drawScene();
    uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return dt_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    TouchDispatcher& getTouchDispatcher() { return touch_; }
    KeypadDispatcher& getKeypadDispatcher() { return keypad_; }
    AccelerometerDispatcher& getAccelerometerDispatcher() { return accelerometer_; }

    // Ends every scene (exit and cleanup) and empties the stack, timers, actions and handlers.
    // The program calls it on the way out; tests call it between cases.
    void end();

private:
    Director() = default;
    void setNextScene();
    // A scene left off the stack: cleaned up now unless it is the running one, which is
    // cleaned up when the next frame switches away from it.
    void sceneLeftStack(Scene* scene);
    // All input dispatchers on or off (off while a transition plays).
    void setInputEnabled(bool enabled);
    void topChanged();
    View view_;
    std::vector<Ptr<Scene>> stack_;
    Ptr<Scene> running_;
    Ptr<Scene> next_;
    Ptr<Node> overlay_;
    bool nextPending_ = false; // the running scene changes at the start of the next frame
    int64_t topChangedMillis_ = 0;
    bool animating_ = true;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    float dt_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touch_;
    KeypadDispatcher keypad_;
    AccelerometerDispatcher accelerometer_;
    friend class TransitionScene;
};

// A fade through a colour (black by default): the old scene fades to the colour in the first
// half, the new one appears from it in the second. The transition is the running scene while
// it plays; both scenes draw under the colour layer; no input is dispatched until it ends,
// when the new scene takes the transition's place on the stack.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return duration_; }
    std::string describeClass() const override { return "Transition"; }

    bool isFinished() const { return finished_; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    bool initTransition(float duration, Ptr<Scene> scene);
    // Puts the incoming scene in the transition's place on the stack; it becomes the running
    // scene at the start of the next frame.
    void finish();
    Ptr<Scene> in_, out_;
    float duration_ = 0.5f;
    bool finished_ = false;
    friend class Director;
};

class TransitionFade : public TransitionScene {
public:
    static Ptr<TransitionFade> create(float duration, Ptr<Scene> scene, Color3B color = kBlack);
    bool init(float duration, Ptr<Scene> scene, Color3B color);
    void onEnter() override;
    void update(float dt) override;
    void visit(const AffineTransform& parentToWorld) override;
    using Node::visit;
    // 0 (clear) .. 1 (the colour covers everything) .. 0 over the duration.
    float coverage() const;

private:
    using Scene::init;
    Color3B color_ = kBlack;
    double elapsed_ = 0;
};

} // namespace engine
