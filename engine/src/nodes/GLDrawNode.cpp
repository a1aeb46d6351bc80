// SPDX-License-Identifier: MIT
#include "engine/Nodes.h"
#include "engine/Render.h"

#include <GLES2/gl2.h>
#include <algorithm>

namespace engine {

void GLDrawNode::draw(const AffineTransform& nodeToWorld) {
    Renderer& renderer = Renderer::instance();
    if (!renderer.isReady()) return;
    // The node's own GL calls must land after everything batched before it, in the current
    // target.
    renderer.flushToDraw();
    DrawContext context;
    const std::array<float, 16> mvp = multiplyMatrix(renderer.getProjection(), affineToMatrix(nodeToWorld));
    for (size_t i = 0; i < 16; ++i)
        context.mvp[i] = mvp[i];
    context.nodeToWorld = nodeToWorld;
    context.opacity = float(getOpacity()) / 255.0f;
    drawGL(context);
    // The node may leave arrays enabled that point at its own memory; the batch that follows
    // must not read through them.
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < std::min(attributes, 16); ++i)
        glDisableVertexAttribArray(GLuint(i));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace engine
