// SPDX-License-Identifier: MIT
#include "engine/Files.h"
#include "engine/Nodes.h"
#include "engine/Render.h"
#include "platform/FrameReader.h"

#include <GLES2/gl2.h>

namespace engine {

// Lets a scene draw into a texture and shows the result as a sprite that covers the node. begin()
// pushes a framebuffer over the sprite's texture as the renderer's target and end() pops it, so
// the two must be paired; while a pair is open the node does not show itself. The reading methods
// bind the same framebuffer, put the previous binding back, and feed readImage() and saveToFile().
// The framebuffer belongs to one GL context generation, so drawing and reading first go through
// ensureFramebuffer(), which makes it again when the generation has changed.
Ptr<RenderTexture> RenderTexture::create(int width, int height) {
    return make<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (!Node::init()) return false;
    // 8192 itself is accepted. At 8192 x 8192 a full readback takes 268,435,456 bytes.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        log("RenderTexture: refusing size %d x %d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    Ptr<Texture2D> texture = Texture2D::createRenderTarget(width, height);
    if (!texture) return false;
    // Row 0 of the target is its bottom, so the sprite that shows it right way up is flipped.
    sprite_ = Sprite::createWithTexture(texture);
    sprite_->setFlippedY(true);
    sprite_->setBlendFunc(kBlendPremultiplied);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(float(width), float(height)));
    // Without a GL context (logic-only runs) the framebuffer is made on the first begin().
    if (Renderer::instance().isReady()) ensureFramebuffer();
    return true;
}

RenderTexture::~RenderTexture() {
    // A name from an earlier context may by now belong to another object in the new one, so a
    // framebuffer is deleted only in the generation that made it.
    if (fbo_ && fboGeneration_ == Renderer::instance().contextGeneration() &&
        Renderer::instance().isReady()) {
        GLuint fbo = fbo_;
        glDeleteFramebuffers(1, &fbo);
    }
}

Texture2D* RenderTexture::getTexture() const {
    return sprite_ ? sprite_->getTexture() : nullptr;
}

// Returns at once when the framebuffer is current. Otherwise it attaches the sprite's texture to a
// new one and records the generation; false means there is no texture name yet or the driver
// refused the attachment.
bool RenderTexture::ensureFramebuffer() {
    Renderer& renderer = Renderer::instance();
    // A framebuffer made in a lost context is gone with it; the texture itself came back.
    if (fbo_ && fboGeneration_ == renderer.contextGeneration()) return true;
    Texture2D* texture = getTexture();
    if (!texture || !texture->getName()) return false;
    // Quads already queued were meant for the framebuffer bound now, so they are drawn before the
    // binding changes.
    renderer.flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer of %d x %d is incomplete (0x%04x)", width_, height_,
            unsigned(status));
        glDeleteFramebuffers(1, &fbo);
        // With zero kept here the next call tries again instead of reusing a refused framebuffer.
        fbo_ = 0;
        return false;
    }
    fbo_ = fbo;
    fboGeneration_ = renderer.contextGeneration();
    return true;
}

void RenderTexture::begin() {
    if (!ensureFramebuffer()) {
        log("RenderTexture: begin without a framebuffer; drawing goes nowhere useful");
    }
    // The push happens even after a failure, so that the matching end() has a target to pop.
    Renderer::instance().pushTarget(fbo_, width_, height_);
    ++drawingDepth_;
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // glClear honours the scissor box when the caller has switched the scissor test on.
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTexture::end() {
    if (drawingDepth_ == 0) {
        log("RenderTexture: end without begin");
        return;
    }
    Renderer::instance().popTarget();
    // Pairs may nest: after two begin() calls the first end() leaves a depth of 1 and the node
    // still hidden, and the second brings it to 0.
    drawing_ = --drawingDepth_ > 0;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

// Gives four bytes a pixel, bottom row first, with colours premultiplied. In a 2 x 3 texture pixel
// (1, 2) starts at byte (2 * 2 + 1) * 4 = 20. Without a framebuffer the buffer keeps its full size
// and is all zero.
std::vector<uint8_t> RenderTexture::readPixels() {
    std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * 4, 0);
    if (!ensureFramebuffer()) return pixels;
    Renderer::instance().flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return pixels;
}

Color4B RenderTexture::readPixel(int x, int y) {
    // The range is tested first, so a point outside costs no GL work. y counts from the bottom
    // row.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !ensureFramebuffer()) return {};
    Renderer::instance().flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    uint8_t p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return {p[0], p[1], p[2], p[3]};
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    // Only a plain file name: the picture goes into the writable directory and nowhere else.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos) {
        log("RenderTexture: refusing to save to \"%s\": not a plain file name", fileName.c_str());
        return false;
    }
    const std::string& dir = FileUtils::instance().getWritablePath();
    if (dir.empty()) {
        log("RenderTexture: cannot save \"%s\": no writable directory is set", fileName.c_str());
        return false;
    }
    Image image = readImage();
    // The two are joined as they stand, so the directory must end with its separator.
    std::string path = dir + fileName;
    std::string why;
    if (!image.savePng(path, &why)) {
        log("RenderTexture: cannot save \"%s\": %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

// A PNG holds its top row first and straight alpha, while readPixels() gives the bottom row first
// and premultiplied colours.
Image RenderTexture::readImage() {
    return unpremultipliedTopDown(readPixels(), width_, height_);
}

void RenderTexture::visit(const AffineTransform& parentToWorld) {
    // While it is the target, the texture cannot also be sampled.
    if (drawing_) return;
    Node::visit(parentToWorld);
}

void RenderTexture::draw(const AffineTransform& nodeToWorld) {
    // The sprite covers the node's content rectangle (the texture's size).
    if (sprite_) sprite_->draw(nodeToWorld);
}

} // namespace engine
