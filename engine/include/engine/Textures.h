// SPDX-License-Identifier: MIT
// Textures module: pictures (PNG in and out), textures with premultiplied alpha, the texture
// cache, sprite frames, the sprite-frame cache and frame animations.
#pragma once

#include "engine/Base.h"

#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A decoded picture: straight (un-premultiplied) RGBA8, row 0 = the top row of the file.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // The largest picture loaded, on either side: a file that claims more is refused before it is
    // decoded, so a few bytes cannot make the game allocate gigabytes.
    static constexpr int kMaxSide = 4096;
    // Returns nothing, and says why in *error, for a missing, truncated or corrupt file, or one
    // larger than kMaxSide on a side.
    static std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr);
    // Writes atomically (temporary file beside it, then rename, then the directory synced, so the
    // picture also survives a power cut). False, with *error, on failure.
    bool savePng(const std::string& path, std::string* error = nullptr) const;
    // Removes the temporary files ("NAME.png.tmp-XXXXXX") that saves cut short by a kill left in
    // dir, and returns how many went. Only for a directory no other program is saving into.
    static int removeStaleTemporaries(const std::string& dir);
    Color4B pixel(int x, int y) const; // x from the left, y from the top
};

// A GL texture, always holding premultiplied alpha. A texture remembers where its pixels came
// from (a file, given pixels, or a render target's CPU copy) so it can come back after the GL
// context is lost. Rows are stored as given: the first row sits at texture coordinate t = 0,
// which a sprite shows as its top edge. A picture's first row is its top, so it shows upright;
// a render target's row 0 is its bottom, so a sprite showing it upright is flipped vertically.
class Texture2D : public Ref {
public:
    // Straight alpha in, premultiplied on upload. Row 0 of rgba is the top.
    static Ptr<Texture2D> createWithImage(const Image& image, const std::string& path = "");
    // The same, premultiplying the picture's own pixels instead of a copy of them.
    static Ptr<Texture2D> createWithImage(Image&& image, const std::string& path = "");
    // Pixels already premultiplied, row 0 at t = 0 (GL order), e.g. a stripes texture.
    static Ptr<Texture2D> createWithPremultipliedPixels(int width, int height, const uint8_t* rgba);
    // An empty texture for a render target (contents kept across context loss by its owner).
    static Ptr<Texture2D> createRenderTarget(int width, int height);

    // The GL texture to bind: a small picture's is the page it shares (see getPageX).
    unsigned getName() const { return page_ ? page_->name_ : name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Where the picture sits in the GL texture it is drawn from: small pictures loaded by the
    // texture cache share a page with others, so texture coordinates are (getPageX() + x) /
    // getPageWide(). A texture of its own sits at (0, 0) of itself.
    bool sharesPage() const { return page_ != nullptr; }
    int getPageX() const { return pageX_; }
    int getPageY() const { return pageY_; }
    int getPageWide() const { return page_ ? page_->width_ : width_; }
    int getPageHigh() const { return page_ ? page_->height_ : height_; }
    // The same picture on a texture of its own, made from its file on first use and kept while
    // this texture lives (this one when it has its own already, or the file cannot be read).
    Texture2D* textureOfItsOwn();
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getPath() const { return path_; }
    bool isRenderTarget() const { return renderTarget_; }
    size_t getByteSize() const { return size_t(width_) * size_t(height_) * 4; }

    // The box (texel columns x0..x1, rows y0..y1 from row 0, ends exclusive) outside which every
    // texel is zero, fully transparent: a sprite leaves that part out of its quad. Pictures and
    // given pixels are scanned once when they are made; a render target's box is the whole
    // texture unless its owner knows what it will hold and narrows it, and so is the box of a
    // texture made any other way (a picture on a shared page).
    struct TexelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const TexelBox&) const = default;
    };
    const TexelBox& getVisibleBox() const { return visibleBox_; }
    // Changes whenever any texture's visible box or wrap changes or its GL name goes (a context
    // loss): quads kept from an earlier frame (which part of a sprite to fill, which texture to
    // bind) are then made again. Making or deleting a texture changes nothing kept: kept quads
    // only name textures that the sprites which drew them still hold.
    static unsigned drawStateEpoch() { return drawStateEpoch_; }
    void setVisibleBox(const TexelBox& box); // clamped to the texture
    // The box that holds every texel other than zero (empty when there is none).
    static TexelBox scanVisibleBox(const uint8_t* premultipliedRows, int width, int height);

    // Both set the GL texture's own state: a picture sharing a page keeps the page's (linear,
    // clamped) and the call logs.
    void setLinearFilter(bool linear); // default linear
    void setRepeat(bool repeat);       // GL_REPEAT wrap (power-of-two sizes only in ES 2.0)
    bool isRepeating() const { return repeat_; }

    // Context loss: keep a CPU copy (render targets), forget the GL name, and come back.
    void saveForContextLoss();
    void forgetGLName();
    void restoreAfterContextLoss();

protected:
    ~Texture2D() override;

private:
    Texture2D() = default;
    friend class TextureCache; // uploads the pictures it decoded ahead, already premultiplied
    friend class TextureAtlas; // makes pages and the pictures on them
    static Ptr<Texture2D> createWithPremultipliedImage(Image&& premultiplied, const std::string& path);
    static Ptr<Texture2D> createPage(int side);    // transparent
    void upload(const uint8_t* premultipliedRows); // row 0 at t = 0
    void uploadTransparent();                      // every texel (0, 0, 0, 0)
    void uploadIntoPage(const uint8_t* premultipliedRows);
    unsigned name_ = 0;
    Ptr<Texture2D> page_;  // the page a small picture shares, or null
    Ptr<Texture2D> alone_; // a picture on a page: the same on a texture of its own, once asked for
    int pageX_ = 0, pageY_ = 0;
    bool isPage_ = false;
    bool noneOfItsOwn_ = false; // its file could not give it one
    int width_ = 0, height_ = 0;
    std::string path_;
    bool renderTarget_ = false;
    bool linear_ = true, repeat_ = false;
    TexelBox visibleBox_{0, 0, 1 << 30, 1 << 30}; // not scanned: all of it, whatever the size
    static inline unsigned drawStateEpoch_ = 0;
    std::vector<uint8_t> cpuCopy_; // premultiplied, row 0 at t = 0 (render targets, given pixels)
};

// Loads pictures by bare name through the search paths. A picture that cannot be loaded gives
// null and one log line naming the file.
class TextureCache {
public:
    static TextureCache& instance();
    ~TextureCache();
    Ptr<Texture2D> addImage(const std::string& pictureName);
    // Small pictures loaded from now on share pages (the default), so sprites of different
    // pictures draw in one call; off, each gets a texture of its own (tests compare the two).
    void setSharesPages(bool share) { sharesPages_ = share; }
    bool sharesPages() const { return sharesPages_; }
    // Starts decoding pictures the next screen needs, each on a thread of its own, while the
    // caller goes on (making the GL context, opening the store); addImage then only waits for
    // its picture and uploads it. The names are looked up on the search paths now; the caller
    // starts one thread, which starts the decoding ones. A picture that fails to decode here is
    // loaded again by addImage, which logs why.
    void prefetch(const std::vector<std::string>& pictureNames);
    Ptr<Texture2D> textureForKey(const std::string& pictureName) const; // cached, or null
    void removeUnusedTextures();                                        // those only the cache holds
    void removeAllTextures(); // drops the cache's references; sprites keep theirs
    // Logs one line per texture (name, size, references) and the total bytes.
    void dumpCachedTextureInfo() const;
    size_t getTextureCount() const { return textures_.size(); }
    size_t getTotalBytes() const;

    // Every live texture (cached or not), for context loss and diagnostics.
    static void forEachLiveTexture(const std::function<void(Texture2D*)>& fn);

private:
    std::map<std::string, Ptr<Texture2D>> textures_;
    struct Pending {
        std::string path;
        std::future<std::optional<Image>> image; // premultiplied
    };
    std::map<std::string, Pending> pending_;
    std::vector<std::thread> decodeStarters_; // each starts one prefetch's decoding threads
    void joinDecodeStarters();
    bool sharesPages_ = true;
    Ptr<Texture2D> makeTexture(Image&& premultiplied, const std::string& path) const;
};

class SpriteFrame : public Ref {
public:
    static Ptr<SpriteFrame> create(const Ptr<Texture2D>& texture, Rect rectInPixels);
    static Ptr<SpriteFrame> create(const std::string& pictureName); // whole picture; null if missing
    Texture2D* getTexture() const { return texture_; }
    Rect getRect() const { return rect_; }

private:
    Ptr<Texture2D> texture_;
    Rect rect_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    void addSpriteFrame(const Ptr<SpriteFrame>& frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    size_t getFrameCount() const { return frames_.size(); }

private:
    std::map<std::string, Ptr<SpriteFrame>> frames_;
};

// Frames shown in turn, each for delayPerUnit seconds, loops times.
class Animation : public Ref {
public:
    static Ptr<Animation> create(std::vector<Ptr<SpriteFrame>> frames, float delayPerUnit,
                                 unsigned loops = 1);
    const std::vector<Ptr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    float getDuration() const { return delay_ * float(frames_.size()) * float(loops_); }
    void setRestoreOriginalFrame(bool r) { restoreOriginalFrame_ = r; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    std::vector<Ptr<SpriteFrame>> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
