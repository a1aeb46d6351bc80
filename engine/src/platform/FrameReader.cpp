// SPDX-License-Identifier: MIT
#include "platform/FrameReader.h"

#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstring>

namespace engine {

// Turns a box of a framebuffer into an image. The read flushes the renderer, borrows the
// framebuffer binding and puts it back, then hands the raw pixels on to be flipped and have their
// alpha divided out.
Image unpremultipliedTopDown(const std::vector<uint8_t>& bottomUp, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = &bottomUp[size_t(height - 1 - y) * rowBytes];
        uint8_t* dst = &image.rgba[size_t(y) * rowBytes];
        for (size_t i = 0; i < rowBytes; i += 4) {
            unsigned a = src[i + 3];
            // Opaque pixels need no change, and zero alpha cannot be divided by.
            if (a == 255 || a == 0) {
                std::memcpy(dst + i, src + i, 4);
            } else {
                // Half of alpha is added to round: 64 at alpha 128 gives 16384 / 128 = 128. A
                // colour above its alpha would pass 255, hence the cap.
                for (int c = 0; c < 3; ++c)
                    dst[i + c] = uint8_t(std::min(255u, (src[i + c] * 255u + a / 2) / a));
                dst[i + 3] = uint8_t(a);
            }
        }
    }
    return image;
}

Image readFramebuffer(unsigned fbo, int width, int height, int x, int y) {
    // Batched drawing has to reach its target before the binding changes.
    Renderer::instance().flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return unpremultipliedTopDown(pixels, width, height);
}

} // namespace engine
