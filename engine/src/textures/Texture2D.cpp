// SPDX-License-Identifier: MIT
#include "engine/Render.h"
#include "engine/Textures.h"
#include "textures/Premultiply.h"
#include "textures/TextureAtlas.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstring>
#include <set>

namespace engine {

namespace {

// Every texture alive, cached or not, so that a lost context can bring all of them back.
// Never destroyed: textures held by statics may outlive any other static.
std::set<Texture2D*>& liveTextures() {
    static auto* live = new std::set<Texture2D*>();
    return *live;
}

// Straight RGBA (row 0 = top of the picture) to premultiplied, in the same row order: the top
// row lands at t = 0, which the sprite shows as its top edge.
std::vector<uint8_t> premultiply(const Image& image) {
    Image copy = image;
    premultiplyInPlace(copy);
    return std::move(copy.rgba);
}

} // namespace

void premultiplyInPlace(Image& image) {
    uint8_t* p = image.rgba.data();
    const size_t n = image.rgba.size();
    for (size_t i = 0; i + 3 < n; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) continue; // opaque pixels (most of a background) stay as they are
        p[i] = uint8_t((p[i] * a + 127) / 255);
        p[i + 1] = uint8_t((p[i + 1] * a + 127) / 255);
        p[i + 2] = uint8_t((p[i + 2] * a + 127) / 255);
    }
}

Ptr<Texture2D> Texture2D::createWithImage(Image&& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return nullptr;
    premultiplyInPlace(image);
    return createWithPremultipliedImage(std::move(image), path);
}

Ptr<Texture2D> Texture2D::createWithPremultipliedImage(Image&& premultiplied, const std::string& path) {
    if (premultiplied.width <= 0 || premultiplied.height <= 0 ||
        premultiplied.rgba.size() != size_t(premultiplied.width) * size_t(premultiplied.height) * 4)
        return nullptr;
    Ptr<Texture2D> t(new Texture2D());
    t->width_ = premultiplied.width;
    t->height_ = premultiplied.height;
    t->path_ = path;
    t->visibleBox_ = scanVisibleBox(premultiplied.rgba.data(), t->width_, t->height_);
    t->upload(premultiplied.rgba.data());
    // A picture with no file behind it (a label's text) can only come back from a copy.
    if (path.empty()) t->cpuCopy_ = std::move(premultiplied.rgba);
    return t;
}

Ptr<Texture2D> Texture2D::createWithImage(const Image& image, const std::string& path) {
    return createWithImage(Image(image), path);
}

Ptr<Texture2D> Texture2D::createWithPremultipliedPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    Ptr<Texture2D> t(new Texture2D());
    t->width_ = width;
    t->height_ = height;
    t->cpuCopy_.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    t->visibleBox_ = scanVisibleBox(t->cpuCopy_.data(), width, height);
    t->upload(t->cpuCopy_.data());
    return t;
}

Ptr<Texture2D> Texture2D::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    Ptr<Texture2D> t(new Texture2D());
    t->width_ = width;
    t->height_ = height;
    t->renderTarget_ = true;
    t->visibleBox_ = {0, 0, width, height};
    t->uploadTransparent();
    return t;
}

Ptr<Texture2D> Texture2D::createPage(int side) {
    if (side <= 0) return nullptr;
    Ptr<Texture2D> t(new Texture2D());
    t->width_ = t->height_ = side;
    t->isPage_ = true;
    // Transparent where no picture sits; the pictures bring themselves back after a context loss.
    t->uploadTransparent();
    return t;
}

void Texture2D::uploadIntoPage(const uint8_t* premultipliedRows) {
    liveTextures().insert(this);
    // The batch may still draw what sat in this box before.
    Renderer::instance().flushIfUsing(page_->name_);
    const int border = TextureAtlas::kBorder;
    const std::vector<uint8_t> boxed = TextureAtlas::withBorder(premultipliedRows, width_, height_);
    glBindTexture(GL_TEXTURE_2D, page_->name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, pageX_ - border, pageY_ - border, width_ + 2 * border,
                    height_ + 2 * border, GL_RGBA, GL_UNSIGNED_BYTE, boxed.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture2D* Texture2D::textureOfItsOwn() {
    if (!page_ || noneOfItsOwn_) return this;
    if (alone_) return alone_.get();
    std::string why;
    auto image = Image::loadPng(path_, &why);
    if (image && image->width == width_ && image->height == height_) {
        premultiplyInPlace(*image);
        alone_ = createWithPremultipliedImage(std::move(*image), path_);
    }
    if (!alone_) {
        log("Texture2D: \"%s\" has no texture of its own (%s); it is drawn from its page", path_.c_str(),
            image ? "its size changed" : why.c_str());
        noneOfItsOwn_ = true; // asked once: the page serves from now on
        return this;
    }
    return alone_.get();
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    if (page_) TextureAtlas::release(page_.get(), pageX_, pageY_, width_, height_);
    if (isPage_) TextureAtlas::forgetPage(this);
    if (name_) {
        Renderer::instance().flushIfUsing(name_);
        GLuint name = name_;
        glDeleteTextures(1, &name);
    }
}

void Texture2D::uploadTransparent() {
    // ES leaves new storage undefined, so it is cleared; by the driver, as a framebuffer, rather
    // than from a buffer of zeros the texture's size made, written and copied on the CPU (4 MB
    // for a page: milliseconds at launch, and a transient of its size in memory).
    upload(nullptr);
    if (!name_) return; // no context: the texture is made when one comes
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    GLboolean writeMask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, writeMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        glColorMask(writeMask[0], writeMask[1], writeMask[2], writeMask[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &fbo);
    if (complete) return;
    // A driver that cannot draw into the texture still gets it transparent.
    std::vector<uint8_t> zeros(getByteSize(), 0);
    upload(zeros.data());
}

void Texture2D::upload(const uint8_t* premultipliedRows) {
    liveTextures().insert(this);
    if (!name_) {
        GLuint name = 0;
        glGenTextures(1, &name);
        name_ = name;
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRows);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture2D::TexelBox Texture2D::scanVisibleBox(const uint8_t* rows, int width, int height) {
    const size_t stride = size_t(width) * 4;
    auto clear = [&](int x, int y) {
        uint32_t texel;
        std::memcpy(&texel, rows + size_t(y) * stride + size_t(x) * 4, 4);
        return texel == 0;
    };
    auto rowClear = [&](int y) {
        for (int x = 0; x < width; ++x)
            if (!clear(x, y)) return false;
        return true;
    };
    // Only the transparent margins are read: the rows above and below, then each row from
    // either end up to what the rows before it already showed.
    int y0 = 0;
    while (y0 < height && rowClear(y0))
        ++y0;
    if (y0 == height) return TexelBox{};
    int y1 = height;
    while (rowClear(y1 - 1))
        --y1;
    int x0 = width, x1 = 0;
    for (int y = y0; y < y1; ++y) {
        int left = 0;
        while (left < x0 && clear(left, y))
            ++left;
        x0 = left;
        int right = width;
        while (right > x1 && clear(right - 1, y))
            --right;
        x1 = right;
    }
    return TexelBox{x0, y0, x1, y1};
}

void Texture2D::setVisibleBox(const TexelBox& box) {
    visibleBox_ = {std::clamp(box.x0, 0, width_), std::clamp(box.y0, 0, height_),
                   std::clamp(box.x1, 0, width_), std::clamp(box.y1, 0, height_)};
    ++drawStateEpoch_;
}

void Texture2D::setLinearFilter(bool linear) {
    if (page_) {
        log("Texture2D: \"%s\" shares a page with other pictures and keeps its linear filter", path_.c_str());
        return;
    }
    linear_ = linear;
    if (!name_) return;
    Renderer::instance().flushIfUsing(name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture2D::setRepeat(bool repeat) {
    if (page_) {
        log("Texture2D: \"%s\" shares a page with other pictures and cannot repeat", path_.c_str());
        return;
    }
    repeat_ = repeat;
    ++drawStateEpoch_;
    if (!name_) return;
    Renderer::instance().flushIfUsing(name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture2D::saveForContextLoss() {
    // File textures come back from their file and given pixels from their copy; only what was
    // painted into a render target exists nowhere but in GL.
    if (!renderTarget_ || !name_) return;
    Renderer::instance().flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    cpuCopy_.assign(getByteSize(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, cpuCopy_.data());
    } else {
        log("Texture2D: cannot read render target %u (%d x %d) before the context goes", name_, width_,
            height_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &fbo);
}

void Texture2D::forgetGLName() {
    name_ = 0;
    ++drawStateEpoch_;
}

void Texture2D::restoreAfterContextLoss() {
    ++drawStateEpoch_; // a new name
    if (page_) {
        // The page comes back transparent (whichever of its pictures asks first), then each
        // picture puts itself back from its file.
        page_->restoreAfterContextLoss();
        std::string why;
        auto image = Image::loadPng(path_, &why);
        if (image && image->width == width_ && image->height == height_) {
            premultiplyInPlace(*image);
            uploadIntoPage(image->rgba.data());
            return;
        }
        log("Texture2D: cannot reload \"%s\" after the context loss: %s", path_.c_str(),
            image ? "its size changed" : why.c_str());
        std::vector<uint8_t> zeros(getByteSize(), 0);
        uploadIntoPage(zeros.data());
        return;
    }
    if (name_) return; // never lost
    if (!cpuCopy_.empty()) {
        upload(cpuCopy_.data());
        // A render target's pixels live in GL again; the copy would only go stale.
        if (renderTarget_) cpuCopy_.clear();
        return;
    }
    if (!path_.empty()) {
        std::string why;
        auto image = Image::loadPng(path_, &why);
        if (image && image->width == width_ && image->height == height_) {
            std::vector<uint8_t> pixels = premultiply(*image);
            visibleBox_ = scanVisibleBox(pixels.data(), width_, height_);
            ++drawStateEpoch_;
            upload(pixels.data());
            return;
        }
        log("Texture2D: cannot reload \"%s\" after the context loss: %s", path_.c_str(),
            image ? "its size changed" : why.c_str());
    }
    uploadTransparent();
}

void TextureCache::forEachLiveTexture(const std::function<void(Texture2D*)>& fn) {
    // Copied first: the callback may drop references.
    std::vector<Texture2D*> all(liveTextures().begin(), liveTextures().end());
    for (Texture2D* t : all)
        if (liveTextures().count(t)) fn(t);
}

} // namespace engine
