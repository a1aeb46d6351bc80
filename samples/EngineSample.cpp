// SPDX-License-Identifier: MIT
// engine_sample: one scene using the engine's parts together — a generated picture as sprites,
// a label, a menu, an action sequence and a render texture painted with a brush by the finger.
// Every touch's design point is logged ("touch began at design (x, y)"), which the window test
// reads back after clicking the window.
//
//   engine_sample [--size WxH] [--resources DIR]                 a window (Escape quits)
//   engine_sample --headless --out DIR [--size WxH] [--frames N]  writes DIR/engine_sample.png
#include "engine/Engine.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace engine;

namespace {

// A 64 x 64 ring with a soft edge, drawn in code so the sample needs no picture files.
Ptr<Texture2D> makeRingTexture(Color4B colour) {
    Image image;
    image.width = image.height = 64;
    image.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
            // Alpha is full at radius 22 and fades to zero 8 pixels to either side, so the ring
            // spans radii 14 to 30 and stays inside the picture's half side of 32. At d = 26 it is
            // 1 - 4 / 8 = 0.5.
            float a = std::clamp(1.0f - std::fabs(d - 22) / 8, 0.0f, 1.0f);
            uint8_t* p = &image.rgba[size_t(y * 64 + x) * 4];
            p[0] = colour.r;
            // Green shades from half strength in the top row to nearly full in the bottom one: 160
            // becomes 80 at y = 0 and 158 at y = 63.
            p[1] = uint8_t(colour.g * (0.5f + 0.5f * float(y) / 64));
            p[2] = colour.b;
            p[3] = uint8_t(a * colour.a);
        }
    // The colours above are not multiplied by alpha, because createWithImage does that on its own
    // copy.
    return Texture2D::createWithImage(image);
}

// A soft round brush, white, so the sprite colour chooses the paint.
Ptr<Texture2D> makeBrushTexture() {
    Image image;
    image.width = image.height = 32;
    image.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Distance from the centre in units of the radius: alpha is 127 halfway out, and the
            // corners, where d passes 1, are clamped to zero.
            float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
            uint8_t* p = &image.rgba[size_t(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::clamp(1.0f - d, 0.0f, 1.0f) * 255);
        }
    return Texture2D::createWithImage(image);
}

// Touches paint on the canvas: the first contact leaves one stamp and sets last_, and each move
// stamps along the line from there. Points are turned into canvas coordinates before they are
// stored or painted.
class SampleLayer : public Layer {
public:
    static Ptr<SampleLayer> create() { return make<SampleLayer>(); }

    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create({30, 34, 60, 255}, 800, 1280), -1);

        Ptr<Label> title = Label::create("Engine sample", "Comic Sans MS", 64);
        title->setPosition(400, 1180);
        title->setColor({255, 220, 120});
        addChild(title);

        // The canvas: a render texture the finger paints on.
        Ptr<RenderTexture> canvas = RenderTexture::create(600, 500);
        // The touch handlers and the menu callback use canvas_ without a check, so the layer must
        // not come up without it.
        if (!canvas) return false;
        canvas->setPosition(400, 560);
        canvas->clear(0.95f, 0.95f, 0.9f, 1);
        addChild(canvas);
        canvas_ = canvas; // the layer holds it from here on
        // The brush is not a child of the layer; it is drawn only where the code visits it between
        // the canvas's begin and end.
        brush_ = Sprite::createWithTexture(makeBrushTexture());
        brush_->setColor({200, 40, 120});

        // A ring that moves, turns and fades in a loop.
        Ptr<Texture2D> ring = makeRingTexture({255, 160, 40, 255});
        Ptr<Sprite> mover = Sprite::createWithTexture(ring);
        mover->setPosition(150, 950);
        // The two moves cancel out and the second fade restores full opacity, so laps do not
        // drift; the half turn carries over, and the ring is upright again every second lap. One
        // lap lasts 1.5 + 0.5 + 0.4 + 0.4 + 1.5 = 4.3 seconds.
        mover->runAction(repeatForever(
            sequence({moveBy(1.5f, {500, 0}), rotateBy(0.5f, 180), fadeTo(0.4f, 90), fadeTo(0.4f, 255),
                      moveBy(1.5f, {-500, 0}), callFunc([] { log("sample: the ring finished a lap"); })})));
        addChild(mover);

        // A menu: pressing the button clears the canvas.
        Ptr<Sprite> normal = Sprite::createWithTexture(makeRingTexture({80, 200, 120, 255}));
        Ptr<Sprite> pressed = Sprite::createWithTexture(makeRingTexture({255, 255, 255, 255}));
        // The callback captures a plain this, so the menu must not outlive the layer it is a child
        // of.
        Ptr<MenuItemSprite> clearButton = MenuItemSprite::create(normal, pressed, nullptr, [this](MenuItem*) {
            log("sample: menu item pressed, clearing the canvas");
            canvas_->clear(0.95f, 0.95f, 0.9f, 1);
        });
        clearButton->setPosition(700, 180);
        clearButton->setScale(1.5f);
        Ptr<Menu> menu = Menu::createWithItems({clearButton});
        addChild(menu, 1);

        Ptr<Label> hint = Label::create("Paint with the finger; the ring clears", "Comic Sans MS", 32,
                                        Size(560, 0), TextAlignment::Left);
        hint->setAnchorPoint({0, 0.5f});
        hint->setPosition(40, 180);
        addChild(hint);

        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }

    bool onTouchBegan(Touch* touch) override {
        Vec2 p = touch->getLocation();
        log("touch began at design (%.1f, %.1f) view (%.1f, %.1f)", p.x, p.y, touch->getLocationInView().x,
            touch->getLocationInView().y);
        // Stamping at once makes a tap without movement leave a dot.
        last_ = toCanvas(p);
        stamp(last_);
        return true;
    }
    void onTouchMoved(Touch* touch) override {
        Vec2 p = toCanvas(touch->getLocation());
        // Stamps two points apart along the move, so fast strokes leave no gaps.
        Vec2 d = p - last_;
        float length = d.length();
        // One begin and end around the whole loop, so the canvas is entered once per move and not
        // once per stamp.
        canvas_->begin();
        for (float s = 2; s <= length; s += 2) {
            // The loop runs only when length is at least 2, so this never divides by zero. For a
            // move of length 10 it stamps at 0.2, 0.4, 0.6, 0.8 and 1 of the way.
            brush_->setPosition(last_ + d * (s / length));
            brush_->visit();
        }
        canvas_->end();
        // Shorter moves leave last_ where it was, so they add up: with three moves of 0.8 in one
        // direction, the third measures 2.4 and stamps. Updating it each time would make a slow
        // finger paint nothing.
        if (length >= 2) last_ = p;
    }
    void onTouchEnded(Touch* touch) override {
        Vec2 p = touch->getLocation();
        log("touch ended at design (%.1f, %.1f)", p.x, p.y);
    }
    void onBackKey() override {
        log("sample: back key, quitting");
        Application::requestQuit();
    }

private:
    Vec2 toCanvas(Vec2 design) const {
        // The canvas is positioned by its centre, so half its size moves the origin to its corner.
        // With the canvas at (400, 560) and 600 x 500 in size, design point (200, 500) becomes
        // (100, 190). This holds only while the canvas is neither scaled nor rotated.
        return design - canvas_->getPosition() +
               Vec2(float(canvas_->getPixelsWide()) / 2, float(canvas_->getPixelsHigh()) / 2);
    }
    void stamp(Vec2 p) {
        canvas_->begin();
        brush_->setPosition(p);
        brush_->visit();
        canvas_->end();
    }

    // Not an owner: the canvas must stay a child of this layer for as long as touches arrive.
    RenderTexture* canvas_ = nullptr;
    Ptr<Sprite> brush_;
    Vec2 last_;
};

class SampleApp : public Application {
public:
    explicit SampleApp(std::string resources) : resources_(std::move(resources)) {}
    bool applicationDidFinishLaunching() override {
        Director& director = Director::instance();
        // The layer places its children by these 800 x 1280 numbers. The default 400 x 640 window
        // has the same proportions; a size with others stretches the picture.
        director.getView().setDesignResolutionSize(800, 1280, ResolutionPolicy::ExactFit);
        // Root and search paths are set before the layer is built, so that what its init looks up
        // can be found.
        FileUtils::instance().setResourceRoot(resources_);
        FileUtils::instance().setSearchPaths({"fonts", "images"});
        Ptr<Scene> scene = Scene::create();
        Ptr<SampleLayer> layer = SampleLayer::create();
        if (!layer) return false;
        scene->addChild(layer);
        director.runWithScene(scene);
        log("sample: started, frame %.0f x %.0f", director.getView().getFrameSize().width,
            director.getView().getFrameSize().height);
        return true;
    }
    void applicationDidEnterBackground() override { log("sample: entered the background"); }
    void applicationWillEnterForeground() override { log("sample: back in the foreground"); }

private:
    std::string resources_;
};

bool parseSize(const char* text, int* w, int* h) {
    // Both numbers must be read and be positive: "400x" converts only one and "0x640" has no
    // width. The outputs may be overwritten even on failure, so use them only when this returns
    // true.
    return std::sscanf(text, "%dx%d", w, h) == 2 && *w > 0 && *h > 0;
}

void usage() {
    std::printf("usage: engine_sample [--size WxH] [--resources DIR]\n"
                "       engine_sample --headless --out DIR [--size WxH] [--frames N] [--resources DIR]\n");
}

} // namespace

// Exit status is 2 for a bad command line and 1 when the platform cannot be created or started or
// the picture cannot be saved; a window run passes on the status of run.
int main(int argc, char** argv) {
    bool headless = false;
    std::string out, resources;
    // An empty variable counts as unset. The --resources option is read later and so wins over
    // both choices here.
    if (const char* env = std::getenv("SALON_RESOURCES"); env && *env)
        resources = env;
    else
        resources = SAMPLE_RESOURCES_DIR;
    int width = 400, height = 640, frames = 90;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last, without its value, matches no branch below and ends as an unknown
        // argument.
        bool hasValue = i + 1 < argc;
        if (arg == "--headless")
            headless = true;
        else if (arg == "--out" && hasValue)
            out = argv[++i];
        else if (arg == "--resources" && hasValue)
            resources = argv[++i];
        else if (arg == "--frames" && hasValue)
            frames = std::atoi(argv[++i]);
        else if (arg == "--size" && hasValue) {
            if (!parseSize(argv[++i], &width, &height)) {
                std::fprintf(stderr, "engine_sample: --size wants WxH, e.g. 400x640\n");
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "engine_sample: unknown argument %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    SampleApp app(resources);
    std::string error;
    if (headless) {
        if (out.empty()) {
            std::fprintf(stderr, "engine_sample: --headless needs --out DIR\n");
            return 2;
        }
        VirtualClock virtualClock;
        setClock(&virtualClock);
        auto platform = HeadlessPlatform::create(width, height, &error);
        if (!platform) {
            std::fprintf(stderr, "engine_sample: %s\n", error.c_str());
            return 1;
        }
        if (!platform->start(app)) return 1;
        // A stroke across the canvas, as a finger would paint it.
        platform->step();
        platform->touchDownDesign({200, 500});
        for (int i = 1; i <= 20; ++i) {
            // Twenty moves of (20, 8) run from (200, 500) to (600, 660), where the finger lifts.
            // Each is about 21.5 long, which makes ten stamps.
            platform->touchMoveDesign({200 + 20.0f * float(i), 500 + 8.0f * float(i)});
            platform->step();
        }
        platform->touchUpDesign({600, 660});
        // Lets the scene run on before the picture is taken; with --frames 0 it is taken right
        // after the stroke.
        for (int i = 0; i < frames; ++i)
            platform->step();
        std::string path = out + "/engine_sample.png";
        bool saved = platform->saveFrame(path, &error);
        if (!saved)
            std::fprintf(stderr, "engine_sample: cannot write %s: %s\n", path.c_str(), error.c_str());
        else
            log("sample: wrote %s", path.c_str());
        // Comes after the frame is saved, while app and platform, both locals of this function,
        // still exist.
        Director::instance().end();
        // The clock is a local of this block, so its address is withdrawn before it goes.
        setClock(nullptr);
        return saved ? 0 : 1;
    }
    auto window = WindowPlatform::create(width, height, "engine_sample", &error);
    if (!window) {
        std::fprintf(stderr, "engine_sample: %s\n", error.c_str());
        return 1;
    }
    int status = window->run(app);
    Director::instance().end();
    return status;
}
